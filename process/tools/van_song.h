#pragma once
// `van_song`, the ticket-file editor of process control: the day file
// DA<yymmdd>.DBF built from (or reopened over) the panel ticket table VANPAN,
// with the day's batch-record table va<yymmdd>.DBF; the print run whose kept
// report is shown and printed with the panel's own day totals (readtxt.txt);
// and the local copy of the panel's month totals.
//
// The panel's own records are only read here: replacing the panel's batch
// rows or its day totals with computed or edited values would put numbers
// nobody weighed in place of what the panel recorded for each load.

#include <QString>
#include <QVariantMap>
#include <vector>

#include "process/control/process_session.h"
#include "process/tools/panel_database.h"

namespace process {

class VanSong {
 public:
  explicit VanSong(ProcessSession& session);

  ProcessSession& session() { return s_; }
  QString dayPath() const { return s_.dayFilePath(); }
  QString vanPath() const;
  QString readtxtPath() const;
  QString monthCopyPath() const;

  // The opening: HHON 1, then the day file built from VANPAN (which is then
  // emptied) or, for an existing one, kept or rebuilt after the question. An
  // existing day file is never emptied when VANPAN has no rows. False when a
  // step failed or stopped (its message shown).
  bool open();

  // The band values of the day file for a time: every passing, retention and
  // moisture value and the recycled water, not the water ratios.
  static QVariantMap bandValues(const BandTable& bands, const QString& time);
  // The fill of every row; false (with the message, rows unchanged) when the
  // first band's time is not "0000".
  bool fillBands(std::vector<QVariantMap>& rows);
  // The time of a row was entered or its cell left: the band of the new time
  // (the first band when it lies in none), only when the time changed.
  bool timeEdited(int recno, const QString& oldTime, const QString& newTime);
  // A mix code typed into a row: a bare code takes the series `mmsx` ("1"
  // for 0); not in the series' file, the mix browse gives the mix.
  bool mixCodeEntry(int recno, const QString& cell);

  // "인쇄": the print program fills the batch-record table and writes the
  // report; a kept report is shown with the panel's totals and offered for raw printing.
  bool print();
  // readtxt.txt from the day report; false after "화일 열기 에라 ...." or a write failure.
  bool buildReadtxt();

  // "일계조회": the month's totals in the local copy, read again when missing
  // or on Yes. The copy's path, or empty after the message.
  QString monthCopy();

  // The exit: the standard mixes of the series the form was opened with.
  void restoreSeries();

  double total() const;

  static inline const QString kFirstBand = QStringLiteral("표면수의 맨처음시간은 0000 으로 입력 하세요!");
  static inline const QString kExitQuestion = QStringLiteral(" 종료하시겠습니까?");
  static inline const QString kNotBuilt = QStringLiteral(
      "판넬이 기록한 자료는 바꾸지 않습니다.\n판넬의 배치/일계 기록은 실제 계량 기록이므로 계산하거나 고친 값으로 "
      "덮어쓰지 않습니다.");

 private:
  bool buildFrom(std::vector<QVariantMap> rows, QString* why);

  ProcessSession& s_;
};

}  // namespace process
