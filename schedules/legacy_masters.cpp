/*
 * Reads the mix, customer and site masters from the legacy database into plain records, and turns
 * such records into tables for display. Each reader names its columns and passes a callback to one
 * shared routine, which checks the connection, runs the query and hands over row by row. The
 * callbacks fetch values by position, so a column list and its callback must change together. The
 * table builders touch no database and work on the records already read.
 */
#include "schedules/legacy_masters.h"

#include <QSqlQuery>
#include <functional>

#include "app/db/connections.h"
#include "app/db/legacy_text.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// A text of the legacy database in its text form: null stays null, blanks at
// the ends go.
QVariant textOf(const QVariant& v, const LegacyTexts& texts) {
  // Null is tested first because the conversion below would turn it into an ordinary text value.
  if (v.isNull()) return QVariant();
  return texts.read(v).toString().trimmed();
}

// "SELECT a, b FROM t" with the text columns read in the connection's text form.
QString selectOf(const QStringList& texts, const QStringList& numbers, const QString& rest, const LegacyTexts& form) {
  // Text columns come first and numbers after them, whatever their order in the table. The first
  // number therefore sits at the position equal to the count of text columns.
  QStringList items;
  for (const QString& c : texts) items << form.column(c);
  items << numbers;
  return S("SELECT ") + items.join(S(", ")) + S(" FROM ") + rest;
}

// A missing number becomes 0, so a record cannot tell an empty column from a stored zero.
double numberOf(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

bool readAll(Connections& c, const QStringList& texts, const QStringList& numbers, const QString& rest,
             QSqlError* error, const std::function<void(const QSqlQuery&, const LegacyTexts&)>& each) {
  // A closed connection is reported with an error of its own, before a query is made. As elsewhere
  // here, `error` may be null.
  if (!c.isOpen(handles::onhnd1)) {
    if (error) *error = QSqlError(레거시::연결없음, {}, QSqlError::ConnectionError);
    return false;
  }
  const LegacyTexts form(c.database(handles::onhnd1));
  QSqlQuery q(c.database(handles::onhnd1));
  // The rows are visited once, front to back, so the driver need not keep earlier ones for going
  // back.
  q.setForwardOnly(true);
  if (!q.exec(selectOf(texts, numbers, rest, form))) {
    if (error) *error = q.lastError();
    return false;
  }
  while (q.next()) each(q, form);
  // `next` returns false both at the end and on a failure, and only the error tells them apart.
  // Without this test a broken read would pass for a complete but shorter list.
  if (q.lastError().isValid()) {
    if (error) *error = q.lastError();
    return false;
  }
  return true;
}

// Calls `row` with 0 to `rows` - 1, and each returned list must match `columns` in number and
// order.
Cursor listOf(const QStringList& columns, int rows, const std::function<QVariantList(int)>& row) {
  Cursor c(columns);
  for (int i = 0; i < rows; ++i) c.appendRow(row(i));
  c.goTop();
  return c;
}

}  // namespace

namespace 레거시 {

bool 연결됨(const Connections& connections) { return connections.isOpen(handles::onhnd1); }

bool 배합읽기(Connections& c, std::vector<레거시배합>* out, QSqlError* error) {
  // Emptied first, so repeated reads do not pile up. If a read fails midway, the records fetched
  // until then remain in `out`.
  out->clear();
  return readAll(c, {S("remi_code"), S("standard"), S("rul_ks")},
                 {S("gravel_1"), S("gravel_2"), S("gravel_3"), S("gravel_4"), S("sand_1"), S("sand_2"), S("sand_3"),
                  S("cement_1"), S("cement_2"), S("cement_3"), S("cement_4"), S("cement_5"), S("water_1"),
                  S("water_2"), S("ad_1"), S("ad_2"), S("ad_3"), S("ad_4"), S("wc"), S("sa"), S("slg")},
                 S("r_size ORDER BY remi_code"), error, [&](const QSqlQuery& q, const LegacyTexts& t) {
                   레거시배합 m;
                   m.remi_code = textOf(q.value(0), t);
                   m.standard = textOf(q.value(1), t);
                   m.rul_ks = textOf(q.value(2), t);
                   // The three texts take positions 0 to 2, so the numbers begin at 3. The loops
                   // then use up gravel 3 to 6, sand 7 to 9, cement 10 to 14, water 15 and 16 and
                   // ad 17 to 20, leaving 21 to 23 for the last three. Each array's length must
                   // equal its count of selected columns, or all later values shift.
                   int i = 3;
                   for (double& v : m.gravel) v = numberOf(q.value(i++));
                   for (double& v : m.sand) v = numberOf(q.value(i++));
                   for (double& v : m.cement) v = numberOf(q.value(i++));
                   for (double& v : m.water) v = numberOf(q.value(i++));
                   for (double& v : m.ad) v = numberOf(q.value(i++));
                   m.wc = numberOf(q.value(i++));
                   m.sa = numberOf(q.value(i++));
                   m.slg = numberOf(q.value(i++));
                   out->push_back(m);
                 });
}

bool 거래처읽기(Connections& c, std::vector<레거시거래처>* out, QSqlError* error) {
  out->clear();
  // The query sets no order, so the records come in whatever order the database returns them.
  return readAll(c,
                 {S("grcd"), S("name"), S("tel"), S("saupja"), S("daepyo"), S("uptae"), S("jongmok"), S("address1"),
                  S("post"), S("fax"), S("kawn_sa")},
                 {}, S("customer"), error, [&](const QSqlQuery& q, const LegacyTexts& t) {
                   out->push_back({textOf(q.value(0), t), textOf(q.value(1), t), textOf(q.value(2), t),
                                   textOf(q.value(3), t), textOf(q.value(4), t), textOf(q.value(5), t),
                                   textOf(q.value(6), t), textOf(q.value(7), t), textOf(q.value(8), t),
                                   textOf(q.value(9), t), textOf(q.value(10), t)});
                 });
}

bool 현장읽기(Connections& c, std::vector<레거시현장>* out, QSqlError* error) {
  out->clear();
  return readAll(c, {S("code"), S("name"), S("grcd"), S("man_code"), S("man_name")}, {}, S("r_hyunjang"), error,
                 [&](const QSqlQuery& q, const LegacyTexts& t) {
                   out->push_back({textOf(q.value(0), t), textOf(q.value(1), t), textOf(q.value(2), t),
                                   textOf(q.value(3), t), textOf(q.value(4), t)});
                 });
}

Cursor 배합목록(const std::vector<레거시배합>& rows) {
  // The table shows only the first value of each material; the others stay in the record. Row i
  // belongs to record i.
  return listOf({S("remi_code"), S("standard"), S("rul_ks"), S("gravel_1"), S("sand_1"), S("cement_1"), S("water_1"),
                 S("ad_1"), S("wc"), S("sa")},
                int(rows.size()), [&](int i) {
                  const 레거시배합& m = rows[size_t(i)];
                  return QVariantList{m.remi_code, m.standard, m.rul_ks, m.gravel[0], m.sand[0],
                                      m.cement[0], m.water[0], m.ad[0],  m.wc,        m.sa};
                });
}

Cursor 거래처목록(const std::vector<레거시거래처>& rows) {
  // Leaves out `uptae`, `jongmok` and `post`, which are read but must be taken from the record
  // itself.
  return listOf({S("grcd"), S("name"), S("tel"), S("saupja"), S("daepyo"), S("address1"), S("fax"), S("kawn_sa")},
                int(rows.size()), [&](int i) {
                  const 레거시거래처& r = rows[size_t(i)];
                  return QVariantList{r.grcd, r.name, r.tel, r.saupja, r.daepyo, r.address1, r.fax, r.kawn_sa};
                });
}

Cursor 현장목록(const std::vector<레거시현장>& rows) {
  return listOf({S("code"), S("name"), S("grcd"), S("man_code"), S("man_name")}, int(rows.size()), [&](int i) {
    const 레거시현장& r = rows[size_t(i)];
    return QVariantList{r.code, r.name, r.grcd, r.man_code, r.man_name};
  });
}

}  // namespace 레거시
