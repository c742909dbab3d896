#pragma once
// `차량원장`: the one way to the truck table `car` of the shipping database,
// through the router. The truck master form reads and writes it here; so does
// the older truck form, for which it is the truck view `im_car`; and the
// console's per-truck panel sets and clears the hired mark through it.
//
// Every save and delete is one checked transaction: a statement that fails,
// or a commit the database refuses, leaves the table as it was and says why.
// A truck is found by its number with trailing blanks ignored; the number is
// the table's key, so two stations registering one new number cannot both
// succeed: the second is told the number is taken.

#include <QString>

#include "app/db/cursor.h"
#include "app/db/data_router.h"
#include "masters/trucks/truck_record.h"

class 차량원장 {
 public:
  enum class 저장결과 {
    저장됨,
    중복,  // another station registered the number first
    없음,  // the truck to change is gone (another station deleted it)
    실패,  // a statement or the commit failed; nothing was written
  };

  explicit 차량원장(DataRouter& router) : router_(router) {}

  // The handle that serves `car` (the shipping connection).
  static QString handle();

  // Every truck with every column in stored order, by number.
  bool 목록(Cursor* out, QString* error);
  // One truck by its number; *found false when there is none.
  bool 찾기(const QString& cno, 차량값* out, bool* found, QString* error);

  // The truck master's insert: number, driver, mobile number, class and
  // remark; `belong` keeps the table's default.
  저장결과 등록(const 차량값& v, QString* error);
  // The truck master's change of driver, mobile number, class and remark;
  // `belong` stays as it is.
  저장결과 수정(const 차량값& v, QString* error);
  // Deletes the truck; deleting a truck that is already gone is no failure.
  bool 삭제(const QString& cno, QString* error);

  // The older truck form's add-or-change of number, driver, mobile number,
  // affiliation and remark; the class stays (a new truck takes the default).
  저장결과 기록(const 차량값& v, QString* error);

  // The per-truck panel's hired mark: `belong` = "용차" (hired) or one blank;
  // a truck missing from the table is added with its number and driver first.
  저장결과 용차표시(const QString& cno, const QString& name, bool hired, QString* error);

 private:
  bool taken(const QString& cno, bool* found, QString* error);
  저장결과 insertChecked(const SqlText& sql, const QVariantMap& values, QString* error);

  DataRouter& router_;
};
