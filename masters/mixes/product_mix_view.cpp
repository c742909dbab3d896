/*
 * Presents the product table 제품정보 as a cursor shaped like a list of mix grades. 새로읽기 rebuilds that
 * cursor from the server, while 추가 and 지우기 change only the table, so a caller has to read again
 * before 행 shows the change.
 */
#include "masters/mixes/product_mix_view.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

const QString kRead = S("im_baehap_read");

QStringList viewColumns() {
  return {S("제품코드"),  S("규격"),       S("민수단가"),   S("관수단가"),   S("d14_code"),
          S("d14_name"),  S("honhwa"),     S("d14_minsu0"), S("d14_minsu1"), S("d14_sang1"),
          S("d14_sang0"), S("d14_imsan0"), S("d14_goan1"),  S("d14_goan0")};
}

}  // namespace

Cursor& 제품배합뷰::행() {
  if (auto c = router_.cursors().get(kName)) return *c;
  return router_.cursors().put(kName, Cursor(viewColumns()));
}

bool 제품배합뷰::새로읽기(QString* error) {
  CursorStore& store = router_.cursors();
  const 처리결과 r =
      router_.데이타처리("제품코드, 규격, 민수단가, 관수단가", "제품정보", "", OrderBy("제품코드"), kRead, S("R"));
  Cursor view(viewColumns());
  if (!r) {
    // A failed read leaves an empty cursor with the usual columns, so rows from an earlier read do
    // not pass for current ones.
    store.put(kName, std::move(view));
    if (error) *error = r.오류;
    return false;
  }
  const Cursor read = *store.get(kRead);
  store.drop(kRead);
  view.reserve(read.rowCount());
  for (int row = 0; row < read.rowCount(); ++row) {
    const QVariant code = read.value(row, S("제품코드")), name = read.value(row, S("규격"));
    const QVariant minsu = read.value(row, S("민수단가")), goan = read.value(row, S("관수단가"));
    // The values go by position and must follow viewColumns(): code, name and the two prices
    // appear again under their d14_ names, the admixture is empty and the other prices are 0.
    view.appendRow({code, name, minsu, goan, code, name, QString(), minsu, 0.0, 0.0, 0.0, 0.0, 0.0, goan});
  }
  view.goTop();
  store.put(kName, std::move(view));
  return true;
}

bool 제품배합뷰::지우기(const QString& 제품코드, QString* error) {
  // Both sides are trimmed, so a code stored with padding is matched as well.
  const 처리결과 d = router_.데이타처리("", "제품정보", "LTRIM(RTRIM(제품코드)) = ?code", QString(), S("D"),
                                        {{S("code"), 제품코드.trimmed()}});
  if (!d && error) *error = d.오류;
  return d.ok();
}

bool 제품배합뷰::추가(const QString& 제품코드, const QString& 규격, QString* error) {
  // Only code and name are given; the other columns are left to the table's defaults.
  const 처리결과 w = router_.데이타처리("INSERT INTO 제품정보 (제품코드, 규격) VALUES (?code, ?name)", "제품정보", "",
                                        QString(), S("W"), {{S("code"), 제품코드}, {S("name"), 규격}});
  if (!w && error) *error = w.오류;
  return w.ok();
}
