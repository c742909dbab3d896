/*
 * Stores, deletes, corrects and lists water trips through the data router, with each trip
 * addressed by date and number. 등록 is the involved path: inside one server transaction it holds
 * the date's counter, reads the highest number, inserts the next one and commits, and it may start
 * over when the number turns out to be taken. Reads go through named cursors in the router's
 * shared set, which are dropped once their values have been taken out.
 */
#include "fleet/water/water_trips.h"

#include "app/db/connections.h"
#include "app/db/number_counter.h"
#include "app/db/write_retry.h"

namespace {

// The names d and n must match the ?d and ?n placeholders in the conditions of exists, 삭제 and 수정.
QVariantMap key(const QDate& wdate, int cono) { return {{QStringLiteral("d"), wdate}, {QStringLiteral("n"), cono}}; }

}  // namespace

// An empty optional means the query failed, while 0 means a date without trips; 등록 relies on the
// difference, since taking a failure for 0 would make it try number 1.
std::optional<int> 물차기록::최고번호(const QDate& wdate, QString* error) {
  const QString cursor = QStringLiteral("t_wator_max");
  const 처리결과 r = router_.데이타처리("MAX(cono) AS top", "wator", "wdate = ?d", cursor, QStringLiteral("R"),
                                        {{QStringLiteral("d"), wdate}});
  if (!r.ok()) {
    if (error) *error = r.오류;
    return std::nullopt;
  }
  const auto c = router_.cursors().get(cursor);
  // MAX over no rows yields one row holding NULL, which toInt turns into 0, so the first trip of a
  // date gets number 1.
  const int top = c->isEmpty() ? 0 : c->value(0, QStringLiteral("top")).toInt();
  router_.cursors().drop(cursor);
  return top;
}

// A failed query also answers false, which makes 등록 stop and report the insert's own error instead
// of drawing again.
bool 물차기록::exists(const QDate& wdate, int cono) {
  const QString cursor = QStringLiteral("t_wator_key");
  const 처리결과 r = router_.데이타처리("COUNT(*) AS n", "wator", "wdate = ?d AND cono = ?n", cursor,
                                        QStringLiteral("R"), key(wdate, cono));
  const bool found = r.ok() && router_.cursors().get(cursor)->value(0, QStringLiteral("n")).toInt() > 0;
  router_.cursors().drop(cursor);
  return found;
}

// Example: the highest number is 7, so 8 is drawn. If the insert is refused and 8 now exists, the
// next attempt reads 8 as the highest and draws 9. When all attempts are used up, the result
// carries the last error with ok false.
물차기록::결과 물차기록::등록(const 물차행& t) {
  결과 out;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // Declared outside the block because exists needs the number after the transaction has ended.
    int cono = 0;
    {
      // The number is read and used in one transaction; a station that stored
      // the same number first makes the key refuse this insert.
      ServerTransaction tx(router_.connections(), handles::nhnd1);
      if (!tx.active()) {
        out.오류 = QStringLiteral("transaction not started: ") + tx.beginError();
        return out;
      }
      // The stations draw the date's numbers one after the other: the date's
      // counter row is held to the commit, so the highest number read next
      // is every other station's last.
      QString why;
      // The counter name contains the date, as in "wator 2025.03.09", so registrations for
      // different dates hold different rows.
      if (!NumberCounter(router_.connections().database(handles::nhnd1), router_.connections().dialect(handles::nhnd1))
               .hold(QStringLiteral("wator ") + t.wdate.toString(QStringLiteral("yyyy.MM.dd")), &why)) {
        out.오류 = why;
        // An error worth retrying leaves the block, which ends this transaction, and uses up one
        // of the attempts.
        if (다시쓰기::다시할만함(why)) continue;
        return out;
      }
      const std::optional<int> top = 최고번호(t.wdate, &why);
      if (!top) {
        out.오류 = why;
        return out;
      }
      cono = *top + 1;
      if (afterDraw) afterDraw(t.wdate, cono);
      const 처리결과 ins = router_.데이타처리(
          "INSERT INTO wator (wdate, cono, wTime, cno, name, code, scode, saho, hcode, hyun, bcode, bhap, bno, chek) "
          "VALUES (?d, ?n, ?t, ?cno, ?name, ?code, ?scode, ?saho, ?hcode, ?hyun, ?bcode, ?bhap, ?bno, 0)",
          "wator", "", QString(), QStringLiteral("U"),
          {{QStringLiteral("d"), t.wdate},
           {QStringLiteral("n"), cono},
           {QStringLiteral("t"), t.wTime},
           {QStringLiteral("cno"), t.cno},
           {QStringLiteral("name"), t.name},
           {QStringLiteral("code"), t.code},
           {QStringLiteral("scode"), t.scode},
           {QStringLiteral("saho"), t.saho},
           {QStringLiteral("hcode"), t.hcode},
           {QStringLiteral("hyun"), t.hyun},
           {QStringLiteral("bcode"), t.bcode},
           {QStringLiteral("bhap"), t.bhap},
           {QStringLiteral("bno"), t.bno}});
      // The trip counts as stored only after the commit; a successful insert alone is not enough.
      // If the commit fails, its text is in why, otherwise the insert's own error is reported.
      if (ins.ok() && tx.commit(&why)) {
        out.ok = true;
        out.cono = cono;
        out.행수 = 1;
        return out;
      }
      out.오류 = ins.ok() ? why : ins.오류;
    }
    // Rolled back. Only a number that another station took in the meantime
    // is drawn again; any other refusal is the answer.
    if (!exists(t.wdate, cono)) return out;
  }
  return out;
}

물차기록::결과 물차기록::삭제(const QDate& wdate, int cono) {
  결과 out;
  const 처리결과 r =
      router_.데이타처리("", "wator", "wdate = ?d AND cono = ?n", QString(), QStringLiteral("D"), key(wdate, cono));
  out.행수 = r.행수;
  if (!r.ok()) {
    out.오류 = r.오류;
    return out;
  }
  // A statement that ran but removed nothing is a failure too, with a text made here because the
  // database reported no error.
  out.ok = r.행수 > 0;
  if (!out.ok) out.오류 = QStringLiteral("no trip %1 on %2").arg(cono).arg(wdate.toString(Qt::ISODate));
  return out;
}

// Both columns are written each time, so a caller changing only one must pass the current value of
// the other.
물차기록::결과 물차기록::수정(const QDate& wdate, int cono, const QString& wTime, const QString& cno) {
  결과 out;
  QVariantMap v = key(wdate, cono);
  v.insert(QStringLiteral("t"), wTime);
  v.insert(QStringLiteral("cno"), cno);
  const 처리결과 r = router_.데이타처리("UPDATE wator SET wTime = ?t, cno = ?cno WHERE wdate = ?d AND cono = ?n",
                                        "wator", "", QString(), QStringLiteral("U"), v);
  out.행수 = r.행수;
  out.ok = r.ok() && r.행수 > 0;
  if (!r.ok())
    out.오류 = r.오류;
  else if (r.행수 == 0)
    out.오류 = QStringLiteral("no trip %1").arg(cono);
  return out;
}

std::optional<Cursor> 물차기록::하루(const QDate& wdate, QString* error) {
  const QString cursor = QStringLiteral("t_wator_day");
  const 처리결과 r = router_.데이타처리("*", "wator", "wdate = ?d", OrderBy("cno, wTime"), cursor, QStringLiteral("R"),
                                        {{QStringLiteral("d"), wdate}});
  if (!r.ok()) {
    if (error) *error = r.오류;
    return std::nullopt;
  }
  // The rows are copied out before the drop, so the returned cursor does not depend on the shared
  // name, which the next call uses again.
  Cursor out = *router_.cursors().get(cursor);
  router_.cursors().drop(cursor);
  return out;
}
