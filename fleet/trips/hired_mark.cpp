/*
 * Sets the belonging of one truck by trying an update first and inserting a row only when the
 * update touched none, both inside one transaction.
 */
#include "hired_mark.h"

#include "core/text.h"
#include "db/connections.h"

namespace 용차표시 {

bool 저장(DataRouter& router, const QString& cno, const QString& name, const QString& belong, QString* error) {
  const QString truck = cno.trimmed();
  if (truck.isEmpty()) {
    if (error) *error = QStringLiteral("차량번호가 없습니다");
    return false;
  }
  ServerTransaction tx(router.connections(), handles::nhnd1);
  if (!tx.active()) {
    if (error) *error = QStringLiteral("transaction not started");
    return false;
  }
  const QVariantMap v{{QStringLiteral("cno"), truck},
                      {QStringLiteral("name"), text::cutCp949(name.trimmed(), 10)},
                      {QStringLiteral("belong"), belong}};
  // RTRIM lets the trimmed number match a stored one padded at its end, such as "12" against "12
  // ".
  const 처리결과 set = router.데이타처리("UPDATE car SET belong = ?belong WHERE RTRIM(cno) = ?cno", "car", "",
                                         QString(), QStringLiteral("U"), v);
  if (!set.ok()) {
    if (error) *error = set.오류;
    return false;
  }
  // Zero updated rows are taken as a truck missing from the table; the insert shares v, so the new
  // row already carries the mark.
  if (set.행수 == 0) {
    const 처리결과 add = router.데이타처리(
        "INSERT INTO car (cno, belong, name, cellphone, rem, gubun) VALUES (?cno, ?belong, ?name, '', '', '')", "car",
        "", QString(), QStringLiteral("U"), v);
    if (!add.ok()) {
      if (error) *error = add.오류;
      return false;
    }
  }
  return tx.commit(error);
}

}  // namespace 용차표시
