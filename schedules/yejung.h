#pragma once
// The schedule record `yejung`: one order line of a work date, numbered per
// date from 1 to 99. A row, its status, the number a new row of a date gets,
// and the day's rows as the console's schedule list `rye_disp` holds them.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "app/db/cursor.h"

class DataRouter;

// Status values of `STA_TIME`.
namespace 예정상태 {
inline const QString 대기 = QStringLiteral("1");
inline const QString 완료 = QStringLiteral("2");
inline const QString 진행 = QStringLiteral(" ");  // written as one blank
}  // namespace 예정상태

// One schedule row as the page, the grid and the pick read it.
struct 예정 {
  QDate date;
  int code = 0;
  QString scode, saho, hcode, hyun, bcode, bhap;
  int hon = 0;
  double ye = 0, ch = 0, jan = 0;
  int nuge = 0;
  QString f_time, f_carno, spc_time, STA_TIME, remk, jagup, mg;
  QString 법인코드, 공장코드, 매출코드, gol, simen;

  // The row of a cursor of `yejung`'s shape (missing columns stay empty).
  static 예정 fromCursor(const Cursor& c, int row);

  // "2" finished, "1" waiting; anything whose numeric value is 0 (blank) is in progress.
  bool 완료() const;
  bool 대기() const;
  bool 진행() const;
  // "완료", "대기" or "진행", as the grid's status column shows it.
  QString 상태글() const;
};

namespace 예정번호 {

inline constexpr int 최대 = 99;  // two digits wherever a number is shown or exchanged

// The number a new schedule of the date gets: the highest number of the date
// plus one, 1 for a date without schedules. So a deleted top number is given
// again and a freed middle number never is. nullopt when the read failed.
std::optional<int> 다음(QSqlDatabase db, const QDate& date, QString* error);

// The number right-aligned in two characters (" 5", "12").
QString 두자리(int code);

}  // namespace 예정번호

// `rye_disp`: every column of the date's schedules, ordered by number; with
// 진행만 only those in progress. False with the reason when the read failed.
bool 예정하루읽기(DataRouter& router, const QDate& date, bool 진행만, Cursor* out, QString* error);

// Only the rows in progress of a day's cursor (the filter of `v_ye_chk` 1).
Cursor 진행중만(const Cursor& day);

// One stored schedule of a date; *found false when there is none. False when
// the read failed.
bool 예정한건(DataRouter& router, const QDate& date, int code, 예정* out, bool* found, QString* error);
