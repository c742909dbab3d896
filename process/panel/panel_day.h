#pragma once
// `pancon`: the batch panel's own rows of one production day, taken from its
// Paradox table of that month ("<yyyy-mm>-Baser.DB" in the panel's data folder
// "L:\DATA\", a drive of the installation settings), kept as the result table
// `전표`, written with a leading 24-hour time `ttime` to "dbfDown\jun.dbf" and
// copied to "판넬백업\<yymmdd>_<hhmmss>.dbf", and totalled into the day's row
// of "panBack\TOTAL.dbf" (the first import of a day stays; the file is made
// with its columns when the station has none).
//
// The panel's files are only read. A day without panel rows adds no daily
// total: a row of zeros would stand for good in place of the day's real
// totals, since the first import of a day is the one kept.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <vector>

#include "app/core/clock.h"
#include "app/core/dialogs.h"
#include "app/core/traffic_log.h"
#include "app/core/work_folder.h"
#include "app/db/cursor.h"
#include "app/dbf/drive_letters.h"

class 판넬일계 {
 public:
  // The material columns that are totalled, in the order of the totals table.
  static const QStringList& 자재열();
  // The panel's data folder and the files below the working folder.
  static inline const QString kPanelFolder = QStringLiteral("L:\\DATA\\");
  static inline const QString kJun = QStringLiteral("dbfDown\\jun.dbf");
  static inline const QString kBackupFolder = QStringLiteral("판넬백업");
  static inline const QString kTotal = QStringLiteral("panBack\\TOTAL.dbf");
  static inline const QString kWorkTable = QStringLiteral("전표");

  enum class 결과 { 가져옴, 이미있음, 자료없음, 연결실패, 읽기실패, 쓰기실패 };
  struct 보고 {
    결과 kind = 결과::연결실패;
    int 행수 = 0;        // the day's panel rows
    QString 백업;        // the backup copy written
    QString 제목, 문구;  // what the operator was shown on a failure
    bool ok() const { return kind == 결과::가져옴 || kind == 결과::이미있음 || kind == 결과::자료없음; }
  };
  // The sums of one day: the highest `daybatch`, `m3` and each material.
  struct 합계 {
    int bno = 0;
    double m3 = 0;
    std::array<double, 22> 자재{};
  };

  판넬일계(const WorkFolder& folder, CursorStore& cursors, DialogService& dialogs, const Clock& clock,
           TrafficLog* log = nullptr);

  // The import of the day. Failures are shown (" gnhandle  " for the panel's
  // folder, " cchk " for its month table) and nothing is written then.
  보고 pancon(const QDate& day);

  // "<yyyy-mm>" of a day: the month of the panel's table.
  static QString 월(const QDate& day);
  // The panel's table of the month: "<yyyy-mm>-Baser.DB".
  static QString 월표(const QDate& day) { return 월(day) + QStringLiteral("-Baser.DB"); }

  // The drives (tests map "L" to a folder of their own).
  DriveLetters& drives() { return drives_; }

 private:
  보고 fail(결과 kind, const QString& title, const QString& text, const QString& detail);

  const WorkFolder& folder_;
  CursorStore& cursors_;
  DialogService& dialogs_;
  const Clock& clock_;
  TrafficLog* log_;
  DriveLetters drives_;
};
