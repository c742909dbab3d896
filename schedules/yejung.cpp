/*
 * Reads rows of the yejung table into records, tells their status from STA_TIME and finds the next
 * number of a date. The reads go through the router into a temporary named cursor, which is copied
 * or converted and then dropped, so nothing stays in the store. The next number is instead queried
 * directly on the caller's connection.
 */
#include "schedules/yejung.h"

#include "app/core/text.h"
#include "app/db/data_router.h"
#include "schedules/statement.h"

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
}  // namespace

예정 예정::fromCursor(const Cursor& c, int r) {
  auto t = [&](const char* f) { return c.value(r, S(f)).toString(); };
  예정 e;
  e.date = c.value(r, S("date")).toDate();
  e.code = c.value(r, S("code")).toInt();
  e.scode = t("scode");
  e.saho = t("saho");
  e.hcode = t("hcode");
  e.hyun = t("hyun");
  e.bcode = t("bcode");
  e.bhap = t("bhap");
  e.hon = c.value(r, S("hon")).toInt();
  e.ye = c.value(r, S("ye")).toDouble();
  e.ch = c.value(r, S("ch")).toDouble();
  e.jan = c.value(r, S("jan")).toDouble();
  e.nuge = c.value(r, S("nuge")).toInt();
  e.f_time = t("f_time");
  e.f_carno = t("f_carno");
  e.spc_time = t("spc_time");
  e.STA_TIME = t("STA_TIME");
  e.remk = t("remk");
  e.jagup = t("jagup");
  e.mg = t("mg");
  e.법인코드 = t("법인코드");
  e.공장코드 = t("공장코드");
  e.매출코드 = t("매출코드");
  e.gol = t("gol");
  e.simen = t("simen");
  return e;
}

// Trimmed first, so a padded "2 " still counts as finished.
bool 예정::완료() const { return STA_TIME.trimmed() == 예정상태::완료; }
bool 예정::대기() const { return STA_TIME.trimmed() == 예정상태::대기; }
bool 예정::진행() const { return text::leadingNumber(STA_TIME.trimmed()) == 0; }

QString 예정::상태글() const {
  if (대기()) return S("대기");
  if (완료()) return S("완료");
  return S("진행");
}

namespace 예정번호 {

// MAX over a date without rows returns one row holding NULL, hence the null test instead of a row
// count. With numbers 1, 2 and 5 stored the result is 6.
std::optional<int> 다음(QSqlDatabase db, const QDate& date, QString* error) {
  QVariant highest;
  const auto r = 문장::값읽기(db, S("SELECT MAX(code) FROM yejung WHERE date = ?date"), {{S("date"), date}}, &highest);
  if (!r) {
    if (error) *error = r.오류.text();
    return std::nullopt;
  }
  return highest.isNull() ? 1 : highest.toInt() + 1;
}

QString 두자리(int code) { return QStringLiteral("%1").arg(code, 2); }

}  // namespace 예정번호

bool 예정하루읽기(DataRouter& router, const QDate& date, bool 진행만, Cursor* out, QString* error) {
  const QString name = S("t_rye_disp");
  const 처리결과 r =
      router.데이타처리("*", "yejung", "date = ?v_date ORDER BY code", name, S("R"), {{S("v_date"), date}});
  if (!r) {
    if (error) *error = r.오류;
    return false;
  }
  // Copied before the drop, because the store's cursor goes away under that name. On a failed read
  // *out is left as it was.
  Cursor day = *router.cursors().get(name);
  router.cursors().drop(name);
  *out = 진행만 ? 진행중만(day) : std::move(day);
  out->goTop();
  return true;
}

Cursor 진행중만(const Cursor& day) {
  Cursor out = day.filtered(
      [](const Cursor& c, int r) { return text::leadingNumber(c.value(r, S("STA_TIME")).toString().trimmed()) == 0; });
  out.goTop();
  return out;
}

// *found is set only after a successful read, and *out is written only when a row exists, so check
// the return value first, then *found.
bool 예정한건(DataRouter& router, const QDate& date, int code, 예정* out, bool* found, QString* error) {
  const QString name = S("t_yejung_one");
  const 처리결과 r = router.데이타처리("*", "yejung", "date = ?v_date AND code = ?v_code", name, S("R"),
                                       {{S("v_date"), date}, {S("v_code"), code}});
  if (!r) {
    if (error) *error = r.오류;
    return false;
  }
  const auto c = router.cursors().get(name);
  *found = c && c->rowCount() > 0;
  if (*found) *out = 예정::fromCursor(*c, 0);
  router.cursors().drop(name);
  return true;
}
