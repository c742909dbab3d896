#pragma once
// The logic of the schedule entry panel `yej_input`: its unit price, the
// island-delivery note, the cap on the planned volume of a public order, and
// its reads and writes of the working date's schedules on the shipping
// database. A new schedule is numbered by the schedules' own registration
// (highest number of the date + 1, taken again when another station got
// there first) and carries the station's company keys.

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "schedules/schedule_writes.h"

class DataRouter;
class TrafficLog;
struct Globals;

namespace 예정판 {

// The applied unit price: list price × rate / 100 cut down to whole won (unit
// 1), tens (2), hundreds (3) or thousands (4). Whole numbers only: money never
// passes through floating point.
long long 적용단가(long long 정상단가, long long 적용율, int 단위);

// The unit digit of the unit list's text ("3.백단위" -> 3); 1 when unreadable.
int 단위값(const QString& unitText);
inline const QStringList& 단위목록() {
  static const QStringList l{QStringLiteral("1.단단위"), QStringLiteral("2.십단위"), QStringLiteral("3.백단위"),
                             QStringLiteral("4.천단위")};
  return l;
}
// The class list: 민수, 관수, 개인, 수의 with their class digits.
const QStringList& 구분목록();

// The note of `Text31` after the island box was left with value v.
QString 도서비고(const QString& v);
inline const QString kIslandMask = QStringLiteral("염화 물량 : 9.99 ㎏/㎥이하 공  기  량 : 9.9±9.9 %");

// A public order's allotment and what has been shipped on it.
struct 배정 {
  double 배정량 = 0;    // `d18_qty` of the order sheet (0 when none)
  double 전체출하 = 0;  // counted tickets of the order on every date
  double 금일출하 = 0;  // of them, the working date's
  double 이전출하() const { return 전체출하 - 금일출하; }
  // The cap of the planned volume: the allotment less what went before today,
  // at least 0.
  double 상한() const;
};
// The allotment message and the message of a volume above the cap.
QString 배정문구(const 배정& b);
QString 초과문구(double cap);

}  // namespace 예정판

class 예정입력판 {
 public:
  예정입력판(DataRouter& router, const Globals& g, TrafficLog* log = nullptr);

  // The number a new schedule of the date would get now (highest + 1).
  std::optional<int> 다음번호(const QDate& date, QString* error);
  // The stored schedule row; *found false when there is none.
  bool 읽기(const QDate& date, int code, QVariantMap* row, bool* found, QString* error);
  // The allotment of the order whose number's numeric value is orderNo.
  std::optional<예정판::배정> 배정읽기(const QDate& date, long long orderNo, QString* error);

  // Why the station may not write schedules of the date; empty when it may.
  QString 쓰기거절(const QDate& date) const { return writes_.쓰기거절(date); }
  // A new schedule (its number from the server), or the columns of schedule
  // `code` that differ from `loaded` (the boxes as the schedule filled them;
  // empty: every column) written, each on the condition that the stored value
  // is still the loaded one. Another form's or station's change of a column
  // this operator left alone stays, the last-truck time included; a
  // column changed here and elsewhere meanwhile writes nothing and refuses
  // with 예정문구::다른곳수정. The shipped volume and truck count stay as
  // stored and `jan` follows from them.
  쓰기결과 신규(const QDate& date, const QVariantMap& columns);
  쓰기결과 수정(const QDate& date, int code, const QVariantMap& loaded, const QVariantMap& columns);

 private:
  쓰기결과 수정한번(const QDate& date, int code, const QVariantMap& loaded, const QVariantMap& columns);
  DataRouter& router_;
  const Globals& g_;
  TrafficLog* log_;
  예정쓰기 writes_;
};
