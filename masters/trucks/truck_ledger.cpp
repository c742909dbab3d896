/*
 * Reads and writes the truck table `car` through the data router. Reads land in a named cursor,
 * which take() moves to the caller and drops. Each write opens its own transaction and returns
 * without a commit when a statement fails. Trucks are matched by their number, trimmed in the
 * values and right-trimmed in the table.
 */
#include "masters/trucks/truck_ledger.h"

#include "app/core/text.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

const SqlText kColumns = "cno, belong, name, cellphone, rem, gubun";
const SqlText kTaken = "SELECT COUNT(*) AS n FROM car WHERE RTRIM(cno) = ?key";
// The master statements write gubun but not belong, while the view statements below write belong
// but not gubun. An update through one pair thus leaves the other's column as it is.
const SqlText kInsertMaster =
    "INSERT INTO car (cno, name, cellphone, gubun, rem) VALUES (?cno, ?name, ?cellphone, ?gubun, ?rem)";
const SqlText kUpdateMaster =
    "UPDATE car SET cno = ?cno, name = ?name, cellphone = ?cellphone, gubun = ?gubun, rem = ?rem "
    "WHERE RTRIM(cno) = ?key";
const SqlText kInsertView =
    "INSERT INTO car (cno, belong, name, cellphone, rem) VALUES (?cno, ?belong, ?name, ?cellphone, ?rem)";
const SqlText kUpdateView =
    "UPDATE car SET cno = ?cno, belong = ?belong, name = ?name, cellphone = ?cellphone, rem = ?rem "
    "WHERE RTRIM(cno) = ?key";
const SqlText kInsertMark = "INSERT INTO car (cno, belong, name) VALUES (?cno, ?belong, ?name)";
const SqlText kUpdateMark = "UPDATE car SET belong = ?belong WHERE RTRIM(cno) = ?key";
const QString kNoTransaction = S("트랜잭션을 시작할 수 없습니다.");

// cno and key are the same trimmed number, so the updates find a truck by the number they write
// and cannot rename it. The map carries more values than some statements name.
QVariantMap valuesOf(const 차량값& v) {
  const QString cno = v.cno.trimmed();
  return {{S("cno"), cno},
          {S("key"), cno},
          {S("belong"), v.belong},
          {S("name"), v.name},
          {S("cellphone"), v.cellphone},
          {S("rem"), v.rem},
          {S("gubun"), v.gubun}};
}

// True means failure, so callers can leave at once; error may be null.
bool failed(const 처리결과& r, QString* error) {
  if (r.ok()) return false;
  if (error) *error = r.오류;
  return true;
}

// Dropping the name keeps a later read from finding these rows. If there is no such cursor, *out
// stays as it was.
void take(DataRouter& router, const QString& name, Cursor* out) {
  if (auto c = router.cursors().get(name)) *out = std::move(*c);
  router.cursors().drop(name);
}

}  // namespace

// The handle is asked of the router, so the transactions follow the table's route if it changes.
QString 차량원장::handle() { return DataRouter::route(DataRouter::Table::Primary, S("car")); }

bool 차량원장::목록(Cursor* out, QString* error) {
  const 처리결과 r = router_.데이타처리(kColumns, "car", "", OrderBy("cno"), S("t_car_list"), S("R"));
  if (failed(r, error)) return false;
  take(router_, S("t_car_list"), out);
  return true;
}

// False means the read failed. A missing truck is a success with *found false, and out is then
// left alone; out may be null, found may not.
bool 차량원장::찾기(const QString& cno, 차량값* out, bool* found, QString* error) {
  const 처리결과 r =
      router_.데이타처리(kColumns, "car", "RTRIM(cno) = ?key", S("t_car_one"), S("R"), {{S("key"), cno.trimmed()}});
  if (failed(r, error)) return false;
  Cursor c;
  take(router_, S("t_car_one"), &c);
  *found = !c.isEmpty();
  if (*found && out) {
    auto t = [&](const char* col) { return c.value(0, S(col)).toString(); };
    *out = {t("cno"), t("belong"), t("name"), t("cellphone"), t("rem"), t("gubun")};
  }
  return true;
}

bool 차량원장::taken(const QString& cno, bool* found, QString* error) {
  const 처리결과 r = router_.데이타처리(kTaken, "car", "", S("t_car_taken"), S("W"), {{S("key"), cno.trimmed()}});
  if (failed(r, error)) return false;
  Cursor c;
  take(router_, S("t_car_taken"), &c);
  *found = !c.isEmpty() && c.value(0, S("n")).toInt() > 0;
  return true;
}

// Tests and inserts in one transaction. A number that is already there gives 중복 before anything is
// written.
차량원장::저장결과 차량원장::insertChecked(const SqlText& sql, const QVariantMap& values, QString* error) {
  const QString cno = values.value(S("cno")).toString();
  {
    // The block ends the transaction before the second test below, which therefore does not run
    // inside a failed one.
    ServerTransaction tx(router_.connections(), handle());
    if (!tx.active()) {
      if (error) *error = kNoTransaction;
      return 저장결과::실패;
    }
    bool found = false;
    if (!taken(cno, &found, error)) return 저장결과::실패;
    if (found) return 저장결과::중복;
    const 처리결과 r = router_.데이타처리(sql, "car", "", {}, S("W"), values);
    if (!failed(r, error) && tx.commit(error)) return 저장결과::저장됨;
  }
  // Another station that inserted the number between the test and the insert
  // makes the key refuse this one: the number is taken, nothing is broken.
  bool found = false;
  // The second test has its own error text, so the reason the insert gave is kept. If this test
  // fails too, the result is 실패.
  QString ignored;
  return taken(cno, &found, &ignored) && found ? 저장결과::중복 : 저장결과::실패;
}

차량원장::저장결과 차량원장::등록(const 차량값& v, QString* error) {
  return insertChecked(kInsertMaster, valuesOf(v), error);
}

차량원장::저장결과 차량원장::수정(const 차량값& v, QString* error) {
  ServerTransaction tx(router_.connections(), handle());
  if (!tx.active()) {
    if (error) *error = kNoTransaction;
    return 저장결과::실패;
  }
  const 처리결과 r = router_.데이타처리(kUpdateMaster, "car", "", {}, S("W"), valuesOf(v));
  if (failed(r, error)) return 저장결과::실패;
  // No row matched: the truck is not in the table. Unlike 기록(), this adds none and leaves error
  // unset.
  if (r.행수 == 0) return 저장결과::없음;
  return tx.commit(error) ? 저장결과::저장됨 : 저장결과::실패;
}

bool 차량원장::삭제(const QString& cno, QString* error) {
  ServerTransaction tx(router_.connections(), handle());
  if (!tx.active()) {
    if (error) *error = kNoTransaction;
    return false;
  }
  // The row count is not looked at, so removing a number that is not there also returns true.
  const 처리결과 r = router_.데이타처리("", "car", "RTRIM(cno) = ?key", {}, S("D"), {{S("key"), cno.trimmed()}});
  if (failed(r, error)) return false;
  return tx.commit(error);
}

// Updates first and inserts only when no row matched, both in one transaction, so the caller need
// not know whether the truck exists.
차량원장::저장결과 차량원장::기록(const 차량값& v, QString* error) {
  const QVariantMap values = valuesOf(v);
  ServerTransaction tx(router_.connections(), handle());
  if (!tx.active()) {
    if (error) *error = kNoTransaction;
    return 저장결과::실패;
  }
  처리결과 r = router_.데이타처리(kUpdateView, "car", "", {}, S("W"), values);
  if (failed(r, error)) return 저장결과::실패;
  if (r.행수 == 0 && failed(router_.데이타처리(kInsertView, "car", "", {}, S("W"), values), error))
    return 저장결과::실패;
  return tx.commit(error) ? 저장결과::저장됨 : 저장결과::실패;
}

// The name matters only for a truck that is added: kUpdateMark sets belong alone, so a stored
// truck keeps its driver.
차량원장::저장결과 차량원장::용차표시(const QString& cno, const QString& name, bool hired, QString* error) {
  차량값 v;
  v.cno = cno;
  // A truck added here takes its driver from the trip table, whose names come
  // from the tickets and may be wider than the truck table's column.
  v.name = trucks::기사명10(name);
  v.belong = hired ? trucks::k용차 : trucks::k용차아님;
  const QVariantMap values = valuesOf(v);
  ServerTransaction tx(router_.connections(), handle());
  if (!tx.active()) {
    if (error) *error = kNoTransaction;
    return 저장결과::실패;
  }
  const 처리결과 r = router_.데이타처리(kUpdateMark, "car", "", {}, S("W"), values);
  if (failed(r, error)) return 저장결과::실패;
  // The insert is tried only after an update that matched 0 rows; with 1 row the test stops there
  // and the commit follows.
  if (r.행수 == 0 && failed(router_.데이타처리(kInsertMark, "car", "", {}, S("W"), values), error))
    return 저장결과::실패;
  return tx.commit(error) ? 저장결과::저장됨 : 저장결과::실패;
}
