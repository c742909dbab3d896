/*
 * Reads a day's orders and shipments from the legacy Firebird tables r_suju and cholha into
 * Cursors shaped like the newer songjang and yejung tables, and writes rows back. The day's reads
 * go through readOrders() and loads() on the Qt connection. Reads by range, the price lookup and
 * the writes share LegacyShipments::run(), which uses either that connection or the transaction
 * held by a 쓰기. LegacyTexts supplies the select form, placeholder and bound value of texts, and
 * the three must be used together. Failures come back as results, and lost connections are
 * reported to connections_, which reopens them.
 */
#include "app/db/legacy_shipments.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "app/core/dates.h"
#include "app/core/text.h"
#include "app/db/firebird_transaction.h"
#include "app/db/legacy_text.h"
#include "app/db/schema.h"

namespace {

// Texts of the legacy database lose their trailing blanks: its CHAR columns come
// back padded by the driver.
QString textOf(const QSqlQuery& q, int i, const LegacyTexts& texts) {
  return text::rtrim(texts.read(q.value(i)).toString());
}

// The legacy columns that hold numbers; every other column is a text.
bool isNumberColumn(const QString& column) {
  // Compared without case because the column lists here mix upper and lower case. A number column
  // left out of this list would be selected in the text form.
  static const QStringList numbers = {"order_m3",   "danga",     "dist",       "v_outorder", "v_reorder",
                                      "v_ccount",   "v_nocarin", "o_outorder", "o_moltal"};
  return numbers.contains(column, Qt::CaseInsensitive);
}

// A select list of legacy columns with each text column read in the
// connection's text form.
QString selectList(const QStringList& columns, const LegacyTexts& texts) {
  QStringList items;
  for (const QString& c : columns) items << (isNumberColumn(c) ? c : texts.column(c));
  return items.join(QStringLiteral(", "));
}

// "YYYY-MM-DD" taken apart by position, as the legacy reads did.
QDate dashDate(const QString& s) {
  // A text shorter than ten characters gives no date. The separators are not looked at, so
  // "2024.03.05" reads like "2024-03-05"; parts that are not digits become 0 and make the date
  // invalid.
  if (s.size() < 10) return {};
  return QDate(s.mid(0, 4).toInt(), s.mid(5, 2).toInt(), s.mid(8, 2).toInt());
}

// "HH:MM" -> "HHMM".
QString fourDigitTime(const QString& s) { return s.mid(0, 2) + s.mid(3, 2); }

// A cursor of the table's shape whose every column holds the empty value of its
// kind: '' for texts, 0 for numbers, no date.
QVariantList blankRow(const TableDef& t) {
  // The values follow t.columns in order, which is what lets put() use a Cursor's column index on
  // the row.
  QVariantList row;
  row.reserve(int(t.columns.size()));
  for (const ColumnDef& c : t.columns) {
    switch (c.type) {
      case ColType::Text: row.append(QString()); break;
      case ColType::Integer: row.append(0); break;
      case ColType::Numeric: row.append(0.0); break;
      case ColType::Date:
      case ColType::DateTime: row.append(QVariant()); break;
    }
  }
  return row;
}

// A name that the shape lacks is passed over in silence, so a misspelt column shows only as its
// blank value.
void put(QVariantList& row, const Cursor& shape, const char* column, const QVariant& v) {
  const int i = shape.columnIndex(QString::fromUtf8(column));
  if (i >= 0) row[i] = v;
}

// One row of r_suju with its texts already decoded and trimmed on the right; seq is what a
// shipment's O_SCODE refers to.
struct Order {
  QString seq, grcd, inout, code, station, remiCode, rule, japum, gravel, cement, memo, ground;
  double ordered = 0, shipped = 0, remaining = 0;
  int trucks = 0;
  QDate ilja;
};

// readOrders() reads the results by position, so a column added or moved here must be matched
// there.
const QStringList kOrderColumns = {"ilja",       "seq",       "GRCD",     "V_INOUT", "CODE",   "V_STATION",
                                   "REMI_CODE",  "V_RULE",    "ORDER_M3", "V_OUTORDER", "V_REORDER",
                                   "V_CCOUNT",   "JAPUM",     "GRAVEL",   "CEMENT",  "MEMO",   "GROUND"};

// The driver's message of a failed statement. A lost connection is told to the
// station's keeper, which reopens it once the legacy server is back.
QString failureOf(const QSqlQuery& q, const Connections& connections, const QString& handle) {
  // The error is reported before the text is returned, so callers must not report it a second
  // time.
  connections.reportFailure(handle, q.lastError());
  return q.lastError().text();
}

// An empty vector means a day without orders; nullopt means that the read failed and error, when
// given, holds the reason.
std::optional<std::vector<Order>> readOrders(const Connections& connections, const QString& handle, const QDate& day,
                                             QString* error) {
  QSqlDatabase db = connections.database(handle);
  const LegacyTexts texts(db);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  const QString date = dates::dashText(day);
  if (!q.prepare(QStringLiteral("SELECT ") + selectList(kOrderColumns, texts) +
                 QStringLiteral(" FROM r_suju WHERE ilja = ") + texts.placeholder(date) +
                 QStringLiteral(" ORDER BY seq"))) {
    if (error) *error = failureOf(q, connections, handle);
    return std::nullopt;
  }
  // placeholder() and bind() are both asked about the same text, so that the mark in the statement
  // and the value sent for it agree.
  q.addBindValue(texts.bind(date));
  if (!q.exec()) {
    if (error) *error = failureOf(q, connections, handle);
    return std::nullopt;
  }
  std::vector<Order> out;
  while (q.next()) {
    Order o;
    o.ilja = dashDate(textOf(q, 0, texts));
    o.seq = textOf(q, 1, texts);
    o.grcd = textOf(q, 2, texts);
    o.inout = textOf(q, 3, texts);
    o.code = textOf(q, 4, texts);
    o.station = textOf(q, 5, texts);
    o.remiCode = textOf(q, 6, texts);
    o.rule = textOf(q, 7, texts);
    o.ordered = q.value(8).toDouble();
    o.shipped = q.value(9).toDouble();
    o.remaining = q.value(10).toDouble();
    o.trucks = q.value(11).toInt();
    o.japum = textOf(q, 12, texts);
    o.gravel = textOf(q, 13, texts);
    o.cement = textOf(q, 14, texts);
    o.memo = textOf(q, 15, texts);
    o.ground = textOf(q, 16, texts);
    out.push_back(std::move(o));
  }
  // next() returns false at the end and on a failure alike. Without this check, a connection lost
  // halfway would pass for a short day.
  if (q.lastError().isValid()) {
    if (error) *error = failureOf(q, connections, handle);
    return std::nullopt;
  }
  return out;
}

}  // namespace

// Asking has a side effect: a closed connection is reported to the keeper with an empty error, so
// even a refused read sets off the reopening.
bool LegacyShipments::isOpen() const {
  if (connections_.isOpen(handle_)) return true;
  // Closed after it was open: its server went away, and the keeper reopens it.
  connections_.reportFailure(handle_, QSqlError());
  return false;
}

QString LegacyShipments::연결없음() const {
  // The backup has its own section in the settings, so the operator is sent to the right one.
  if (handle_ == handles::onhnd1b)
    return QStringLiteral("이전 출하 데이터베이스의 백업본(%1)에 연결되어 있지 않습니다.\n"
                          "connections.ini의 [legacy.backup] 구역에 그 위치를 설정하십시오.")
        .arg(handle_);
  return QStringLiteral("이전 출하 데이터베이스(%1)에 연결되어 있지 않습니다.\n"
                        "작업 폴더에 lan.txt를 두고 connections.ini의 [legacy] 구역에 그 서버를 설정하십시오.")
      .arg(handle_);
}

// Joins shipments to orders in memory: the day's orders are read first and indexed by seq, then
// each shipment row looks up its order. A null order takes the whole day, and shape decides the
// last few columns and the sorting.
std::optional<Cursor> LegacyShipments::loads(const QDate& day, const QString* order, Shape shape,
                                             QString* error) const {
  if (!isOpen()) {
    if (error) *error = 연결없음();
    return std::nullopt;
  }
  QSqlDatabase db = connections_.database(handle_);
  const auto orders = readOrders(connections_, handle_, day, error);
  if (!orders) return std::nullopt;
  // Holds pointers into orders, which must neither change nor go away before the loop ends. When
  // two orders share a seq, emplace keeps the first. Keys are trimmed on both sides, so " 07" and
  // "07" meet.
  std::map<QString, const Order*> bySeq;
  for (const Order& o : *orders) bySeq.emplace(o.seq.trimmed(), &o);

  const LegacyTexts texts(db);
  const QString date = dates::dashText(day);
  QString sql = QStringLiteral("SELECT ") +
                selectList({"O_DATE", "O_COUNT", "O_SCODE", "O_OTIME", "O_CCODE", "O_OUTORDER", "O_HOGI"}, texts) +
                QStringLiteral(" FROM cholha WHERE O_DATE = ") + texts.placeholder(date);
  if (order) sql += QStringLiteral(" AND O_SCODE = ") + texts.placeholder(*order);
  // With one order fixed, the count alone gives the sequence; OfficeList sorts again further down.
  sql += order ? QStringLiteral(" ORDER BY O_COUNT") : QStringLiteral(" ORDER BY O_SCODE, O_COUNT");
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!q.prepare(sql)) {
    if (error) *error = failureOf(q, connections_, handle_);
    return std::nullopt;
  }
  // Values are bound in the order of their marks in the statement: the date, then the order.
  q.addBindValue(texts.bind(date));
  if (order) q.addBindValue(texts.bind(*order));
  if (!q.exec()) {
    if (error) *error = failureOf(q, connections_, handle_);
    return std::nullopt;
  }

  // The result takes its columns from the schema's definition, which must contain songjang: the
  // pointer is used unchecked.
  const TableDef& t = *schema::findServerTable(QStringLiteral("songjang"));
  Cursor out(t.columnNames());
  const QVariantList blank = blankRow(t);
  std::vector<QVariantList> rows;
  while (q.next()) {
    QVariantList row = blank;
    const QString scode = textOf(q, 2, texts);
    auto it = bySeq.find(scode.trimmed());
    // A shipment whose order is gone still gives a row: CODE is 0 and the columns taken from the
    // order stay blank.
    const Order* o = it == bySeq.end() ? nullptr : it->second;
    put(row, out, "DATE", dashDate(textOf(q, 0, texts)));
    put(row, out, "CONO", int(text::leadingNumber(textOf(q, 1, texts).trimmed())));
    put(row, out, "CODE", o ? int(text::leadingNumber(o->seq)) : 0);
    put(row, out, "법인코드", kCompany);
    if (o) {
      put(row, out, "SCODE", o->grcd);
      put(row, out, "SAHO", o->inout);
      put(row, out, "HCODE", o->code);
      put(row, out, "HYUN", o->station);
      put(row, out, "BCODE", o->remiCode);
      put(row, out, "BHAP", o->rule);
      put(row, out, "YE", o->ordered);
      put(row, out, "HONHWA", o->japum);
      put(row, out, "GOL", o->gravel);
      put(row, out, "SIMEN", o->cement);
    }
    put(row, out, "TIME", fourDigitTime(textOf(q, 3, texts)));
    put(row, out, "CNO", textOf(q, 4, texts));
    put(row, out, "LUBE", q.value(5).toDouble());
    put(row, out, "BNO", textOf(q, 6, texts));
    // The numbers the legacy shape sets to 0 whatever their column holds.
    for (const char* zero :
         {"HON", "NUGE2", "CHEK", "NUGE1", "MOLTAL", "MOLLUBE", "PRT", "FLY", "BOPRICE", "BINCAR", "TEMP"})
      put(row, out, zero, 0);
    // Comes after the zeros on purpose, since it fills NUGE2 and NUGE1 again with the order's
    // shipped volume and truck count.
    if (shape == Shape::TicketList && o) {
      put(row, out, "NUGE2", o->shipped);
      put(row, out, "NUGE1", o->trucks);
      put(row, out, "REMK", o->memo);
    }
    if (shape == Shape::OfficeList) {
      // The office's list of one order: the date as "YYYYMMDD" and the
      // running number as the order's truck count.
      put(row, out, "DATE", textOf(q, 0, texts).remove(u'-'));
      // Replaces the 0 set above, so the third truck of an order shows 3 here, where TicketList
      // shows the order's total.
      put(row, out, "NUGE1", int(text::leadingNumber(textOf(q, 1, texts))));
    }
    rows.push_back(std::move(row));
  }
  if (q.lastError().isValid()) {
    if (error) *error = failureOf(q, connections_, handle_);
    return std::nullopt;
  }
  if (shape == Shape::OfficeList) {
    const int saho = out.columnIndex(QStringLiteral("SAHO")), hyun = out.columnIndex(QStringLiteral("HYUN")),
              time = out.columnIndex(QStringLiteral("TIME"));
    // Sorts by SAHO, then HYUN, then TIME. Rows equal in all three keep the O_COUNT order of the
    // query, which a plain sort would not promise. "0830" comes before "1015" as text because the
    // times have four digits.
    std::stable_sort(rows.begin(), rows.end(), [&](const QVariantList& a, const QVariantList& b) {
      for (int c : {saho, hyun, time}) {
        const int d = QString::compare(a[c].toString(), b[c].toString());
        if (d != 0) return d < 0;
      }
      return false;
    });
  }
  for (QVariantList& row : rows) out.appendRow(std::move(row));
  // Leaves the cursor on its first row for the caller, after the appends.
  out.goTop();
  return out;
}

std::optional<Cursor> LegacyShipments::사무예정별송장(const QDate& day, int code, QString* error) const {
  // O_SCODE is matched as text, so order 7 must be sought as "07". Two is the least width: 123
  // stays "123".
  const QString two = QStringLiteral("%1").arg(code, 2, 10, QChar(u'0'));
  return loads(day, &two, Shape::OfficeList, error);
}

// Makes the office's form of the day's orders. Unlike 예정(), it cuts the customer and site names to
// the office's widths and puts fixed values in several columns.
std::optional<Cursor> LegacyShipments::사무예정(const QDate& day, QString* error) const {
  if (!isOpen()) {
    if (error) *error = 연결없음();
    return std::nullopt;
  }
  const auto orders = readOrders(connections_, handle_, day, error);
  if (!orders) return std::nullopt;
  const TableDef& t = *schema::findServerTable(QStringLiteral("yejung"));
  // Rows are filled by name into copies of one blank, so columns that no put() names keep the
  // empty value of their type.
  Cursor out(t.columnNames());
  QVariantList blank = blankRow(t);
  // The legacy orders carry no customer class.
  put(blank, out, "mg", QVariant());
  for (const Order& o : *orders) {
    QVariantList row = blank;
    put(row, out, "date", o.ilja);
    put(row, out, "code", int(text::leadingNumber(o.seq)));
    put(row, out, "scode", o.grcd);
    // Trimmed before it is cut, so leading blanks do not use up the width.
    put(row, out, "saho", o.inout.trimmed().left(k사무거래처폭));
    put(row, out, "hcode", o.code);
    put(row, out, "hyun", o.station.trimmed().left(k사무현장폭));
    put(row, out, "bcode", o.remiCode);
    put(row, out, "bhap", o.rule.trimmed());
    // gol and simen get one fixed value in place of the order's gravel and cement, which 예정() does
    // pass on.
    put(row, out, "gol", k사무종류칸);
    put(row, out, "simen", k사무종류칸);
    put(row, out, "ye", o.ordered);
    put(row, out, "ch", o.shipped);
    put(row, out, "jan", o.remaining);
    put(row, out, "nuge", o.trucks);
    put(row, out, "f_time", k사무막차);
    put(row, out, "spc_time", k사무표시칸);
    put(row, out, "STA_TIME", k사무표시칸);
    put(row, out, "hon", 0);
    put(row, out, "jagup", o.memo);
    put(row, out, "h_tel", QString());
    // remk takes the order's ground and jagup its memo, while 예정() puts the memo in remk.
    put(row, out, "remk", o.ground.trimmed());
    put(row, out, "chkman", QString());
    put(row, out, "매출코드", kExchanged);
    out.appendRow(std::move(row));
  }
  out.goTop();
  return out;
}

// Takes the whole day in the plain shape, where the quantities that loads() sets to 0 stay 0.
std::optional<Cursor> LegacyShipments::송장(const QDate& day, QString* error) const {
  return loads(day, nullptr, Shape::Ticket, error);
}

std::optional<Cursor> LegacyShipments::예정별송장(const QDate& day, int code, QString* error) const {
  const QString two = QStringLiteral("%1").arg(code, 2, 10, QChar(u'0'));
  return loads(day, &two, Shape::Ticket, error);
}

// Differs from 송장() only in the shape, which fills in the order's totals and memo.
std::optional<Cursor> LegacyShipments::송장목록(const QDate& day, QString* error) const {
  return loads(day, nullptr, Shape::TicketList, error);
}

// Gives the orders with their names uncut and with gravel and cement as stored. The day's
// shipments are not read: shipped, remaining and truck count are the figures kept in r_suju.
std::optional<Cursor> LegacyShipments::예정(const QDate& day, QString* error) const {
  if (!isOpen()) {
    if (error) *error = 연결없음();
    return std::nullopt;
  }
  const auto orders = readOrders(connections_, handle_, day, error);
  if (!orders) return std::nullopt;
  const TableDef& t = *schema::findServerTable(QStringLiteral("yejung"));
  Cursor out(t.columnNames());
  const QVariantList blank = blankRow(t);
  for (const Order& o : *orders) {
    QVariantList row = blank;
    put(row, out, "date", o.ilja);
    put(row, out, "code", int(text::leadingNumber(o.seq)));
    put(row, out, "scode", o.grcd);
    put(row, out, "saho", o.inout);
    put(row, out, "hcode", o.code);
    put(row, out, "hyun", o.station);
    put(row, out, "gol", o.gravel);
    put(row, out, "bcode", o.remiCode);
    put(row, out, "bhap", o.rule.trimmed());
    put(row, out, "ye", o.ordered);
    put(row, out, "ch", o.shipped);
    put(row, out, "jan", o.remaining);
    put(row, out, "nuge", o.trucks);
    put(row, out, "remk", o.memo);
    put(row, out, "hon", 0);
    put(row, out, "chkman", QStringLiteral(" "));
    put(row, out, "spc_time", QStringLiteral(" "));
    put(row, out, "STA_TIME", QStringLiteral("2"));
    put(row, out, "simen", o.cement);
    put(row, out, "매출코드", kExchanged);
    put(row, out, "법인코드", kCompany);
    out.appendRow(std::move(row));
  }
  out.goTop();
  return out;
}

// ------------------------------------------------------------- text forms

namespace 레거시글 {

// Refuses what does not fit two digits instead of cutting it: 7 gives "07", 100 gives nothing.
std::optional<QString> 두자리(int n) {
  if (n < 0 || n > 99) return std::nullopt;
  return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

// Wraps where 두자리() refuses: 1234 becomes "234" and 1000 becomes "000", so numbers 1000 apart
// share a text.
std::optional<QString> 세자리(int n) {
  if (n < 0) return std::nullopt;
  return QStringLiteral("%1").arg(n % 1000, 3, 10, QChar(u'0'));
}

// Keeps the digits by position and writes the separators anew: "2024.03.05" becomes "2024-03-05".
// The text is not checked, so a short one leaves gaps between the dashes.
QString 날짜(const QString& text) {
  return text.mid(0, 4) + u'-' + text.mid(5, 2) + u'-' + text.mid(8, 2);
}

QString 날짜(const QDate& day) { return dates::dashText(day); }

// Expects a two-digit hour: "08:30" gives "0830", while "8:30" would give "8:0".
QString 네자리시각(const QString& text) { return text.mid(0, 2) + text.mid(3, 2); }

// Fills a missing leading zero first: "830" with seconds "15" becomes "0830" and then "08:30:15".
// An empty time gives "00:00:15".
QString 시분초(const QString& fourDigits, const QString& seconds) {
  const QString t = fourDigits.trimmed().rightJustified(4, u'0');
  return t.left(2) + u':' + t.mid(2, 2) + u':' + seconds;
}

// Takes the last two of four decimals as seconds and folds them below 60: 8.5375 ends in 75 and
// gives "15", 8.5042 gives "42". The same time always gives the same seconds, so no random number
// is needed.
QString 송장초(double hours) {
  const QString written = QString::number(hours, 'f', 4);
  int d = written.right(2).toInt();
  if (d > 59) d -= 60;
  return QStringLiteral("%1").arg(d, 2, 10, QChar(u'0'));
}

// The hour of the day scaled by random: 8.5 hours and 0.7 make 5.95, rounded to "06". With hours
// below 24 and random from 0 to 1 the result stays within 00 to 24, a valid seconds value.
QString 예정초(double hours, double random) {
  const int s = int(std::lround(hours * random));
  return QStringLiteral("%1").arg(s, 2, 10, QChar(u'0'));
}

// Hours with their fraction, as 송장초() and 예정초() take them: 08:30 is 30,600,000 ms and gives 8.5.
double 시간(const QTime& t) { return t.msecsSinceStartOfDay() / 3600000.0; }

// NULL counts as 0, and blanks around the number do not matter.
int 번호값(const QVariant& text) {
  if (text.isNull()) return 0;
  return int(text::leadingNumber(text.toString().trimmed()));
}

}  // namespace 레거시글

// ------------------------------------------------------------- writes

const QStringList& LegacyShipments::주문칸() {
  // The order is a contract: 주문추가() takes its 31 values in it, and 범위주문() returns its columns in
  // it. Moving a name shifts values into the wrong columns without an error as long as the count
  // still fits.
  static const QStringList c = {
      "saup",       "ilja",      "seq",     "grcd",      "code",    "remi_code", "cement",    "gravel",
      "order_m3",   "danga",     "time_",   "japum",     "memo",    "ground",    "dist",      "con",
      "v_inout",    "v_station", "v_rule",  "v_outorder", "v_reorder", "v_ftime", "v_ltime",  "v_ccount",
      "v_cincout",  "vat",       "v_state", "kind",      "v_okno",  "v_hon",     "v_nocarin"};
  return c;
}

const QStringList& LegacyShipments::출하칸() {
  // The same contract for the 11 columns of cholha, shared by 출하추가() and 범위출하().
  static const QStringList c = {"o_scode", "o_hogi",   "o_date",   "o_otime", "o_outorder", "o_ccode",
                                "o_carnum", "o_return", "o_fdate", "o_moltal", "o_count"};
  return c;
}

// Runs one statement inside tx when given, otherwise on the connection through Qt. The caller
// passes plain values, and they are converted for the connection here. out is replaced only on
// success, so after a failure it still holds what it held before.
LegacyShipments::결과 LegacyShipments::run(const QString& sql, const QVariantList& given, Cursor* out,
                                           firebird::Transaction* tx) const {
  결과 r;
  r.statement = sql;
  if (!isOpen()) {
    r.error = QSqlError(연결없음(), QString(), QSqlError::ConnectionError);
    return r;
  }
  const LegacyTexts texts(connections_.database(handle_));
  QVariantList values;
  values.reserve(given.size());
  for (const QVariant& v : given) values << texts.bind(v);
  QStringList names;
  std::vector<QVariantList> rows;
  if (tx) {
    firebird::Rows got;
    if (!tx->exec(sql, values, out ? &got : nullptr)) {
      r.error = tx->lastError();
      // Not reported to the keeper here: it might close the connection while the transaction is
      // still open on it. 쓰기::run() keeps the error and rollback() passes it on.
      r.busy = tx->busy();
      return r;
    }
    names = got.columns;
    rows = std::move(got.rows);
  } else {
    QSqlQuery q(connections_.database(handle_));
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
      r.error = q.lastError();
      connections_.reportFailure(handle_, r.error);
      return r;
    }
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) {
      r.error = q.lastError();
      connections_.reportFailure(handle_, r.error);
      return r;
    }
    if (out) {
      const QSqlRecord rec = q.record();
      // Lower case, as firebird::Rows has them, so that callers find the same column names on
      // either path.
      for (int i = 0; i < rec.count(); ++i) names << rec.fieldName(i).toLower();
      while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i) row.append(q.value(i));
        rows.push_back(std::move(row));
      }
      if (q.lastError().isValid()) {
        r.error = q.lastError();
        connections_.reportFailure(handle_, r.error);
        return r;
      }
    }
  }
  if (out) {
    Cursor c(names);
    for (QVariantList& row : rows) {
      for (QVariant& v : row) {
        // Decoding comes before trimming, because the raw value may not be a string yet. Only
        // strings are trimmed; numbers, dates and NULL keep their type.
        v = texts.read(v);
        if (v.typeId() == QMetaType::QString) v = text::rtrim(v.toString());
      }
      c.appendRow(std::move(row));
    }
    c.goTop();
    *out = std::move(c);
  }
  r.ok = true;
  return r;
}

// Finds the price of a mix for a month of the year. A failed query leaves *price as it was, while
// a query without rows succeeds and empties it, so the result has to be checked before the price.
LegacyShipments::결과 LegacyShipments::단가(const QString& mixCode, int month, std::optional<단가행>* price) const {
  Cursor rows;
  const LegacyTexts texts(connections_.database(handle_));
  // `ilja` is a text the server turns into a date; any year of the month counts.
  결과 r = run(QStringLiteral("SELECT danga, ") + texts.column(QStringLiteral("vat")) +
                   QStringLiteral(" FROM tax_mast WHERE remi_code = ") + texts.placeholder(mixCode) +
                   QStringLiteral(" AND EXTRACT(MONTH FROM CAST(ilja AS DATE)) = ? ORDER BY CAST(ilja AS DATE) DESC"),
               {mixCode, month}, &rows);
  if (!r) return r;
  price->reset();
  if (!rows.isEmpty()) {
    단가행 p;
    // The newest date comes first, so only row 0 counts: for month 3, a price of 2023-03-10 wins
    // over one of 2022-03-01.
    p.danga = rows.row(0).at(0).toDouble();
    p.vat = rows.row(0).at(1).toString();
    *price = p;
  }
  return r;
}

namespace {

// "column = ?" with the value's placeholder.
QString equals(const char* column, const QVariant& v, const LegacyTexts& texts) {
  // The value itself is not put into the text; the caller must bind it at this place in the order.
  return QString::fromLatin1(column) + QStringLiteral(" = ") + texts.placeholder(v);
}

QString insertText(const char* table, const QStringList& columns, const QVariantList& values,
                   const LegacyTexts& texts) {
  // Each value gets its own mark, as the placeholder depends on the value. columns and values must
  // have the same length, which the callers check first.
  QStringList marks;
  for (const QVariant& v : values) marks << texts.placeholder(v);
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
      .arg(QString::fromLatin1(table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

}  // namespace

// Tries to start the transaction at once and keeps the outcome in begun_. When that fails the
// object can still be used: run() and commit() hand the stored error back, and no statement
// reaches the server.
LegacyShipments::쓰기::쓰기(const LegacyShipments& legacy) : legacy_(legacy) {
  begun_.statement = QStringLiteral("SET TRANSACTION");
  if (!legacy_.isOpen()) {
    begun_.error = QSqlError(legacy_.연결없음(), QString(), QSqlError::ConnectionError);
    return;
  }
  tx_ = std::make_unique<firebird::Transaction>(legacy_.connections_.database(legacy_.handle_),
                                                firebird::Transaction::Access::ReadWrite);
  if (!tx_->active()) {
    begun_.error = tx_->lastError();
    legacy_.connections_.reportFailure(legacy_.handle_, begun_.error);
    return;
  }
  // Set last, so begun_ counts as good only when tx_ exists and is active.
  begun_.ok = true;
}

// Destroying tx_ rolls back whatever was not committed.
LegacyShipments::쓰기::~쓰기() = default;

LegacyShipments::결과 LegacyShipments::쓰기::run(const QString& sql, const QVariantList& values) {
  if (!begun_) {
    // Returns the failure of the start under the name of the statement that was asked for, so a
    // log shows which write did not run.
    결과 r = begun_;
    r.statement = sql;
    return r;
  }
  결과 r = legacy_.run(sql, values, nullptr, tx_.get());
  // A busy row is no sign of a lost connection and is left to the caller, who may try again in the
  // same transaction. Other errors are kept until rollback().
  if (!r && !r.busy) failure_ = r.error;
  return r;
}

LegacyShipments::결과 LegacyShipments::쓰기::commit() {
  결과 r;
  r.statement = QStringLiteral("COMMIT");
  if (!begun_) {
    r.error = begun_.error;
    return r;
  }
  if (!tx_->commit()) {
    r.error = tx_->lastError();
    // busy travels with the error here too, so a caller can tell a conflict at commit from a real
    // failure.
    r.busy = tx_->busy();
    if (!r.busy) failure_ = r.error;
    return r;
  }
  r.ok = true;
  return r;
}

void LegacyShipments::쓰기::rollback() {
  if (tx_) tx_->rollback();
  // Told only now, with the transaction gone: the keeper may close a lost
  // connection to reopen it.
  if (failure_.isValid()) legacy_.connections_.reportFailure(legacy_.handle_, failure_);
  // Cleared so that a second rollback() does not report the same failure again.
  failure_ = QSqlError();
}

// A null seq deletes every order of the date, so callers must pass a pointer whenever they mean a
// single order.
LegacyShipments::결과 LegacyShipments::쓰기::주문삭제(const QString& date, const QString* seq) {
  const LegacyTexts texts(legacy_.connections_.database(legacy_.handle_));
  QString sql = QStringLiteral("DELETE FROM r_suju WHERE ") + equals("ilja", date, texts);
  if (!seq) return run(sql, {date});
  return run(sql + QStringLiteral(" AND ") + equals("seq", *seq, texts), {date, *seq});
}

// Works like 주문삭제() on the shipments: without scode the whole day goes. Orders and shipments are
// deleted separately, and using the same 쓰기 for both makes them stand or fall together.
LegacyShipments::결과 LegacyShipments::쓰기::출하삭제(const QString& date, const QString* scode) {
  const LegacyTexts texts(legacy_.connections_.database(legacy_.handle_));
  QString sql = QStringLiteral("DELETE FROM cholha WHERE ") + equals("o_date", date, texts);
  if (!scode) return run(sql, {date});
  return run(sql + QStringLiteral(" AND ") + equals("o_scode", *scode, texts), {date, *scode});
}

// Both ends are included. The dates are compared as given, and in the form "YYYY-MM-DD" the order
// of the texts is the order of the days. With first after last nothing matches.
LegacyShipments::결과 LegacyShipments::쓰기::범위주문삭제(const QString& first, const QString& last) {
  const LegacyTexts texts(legacy_.connections_.database(legacy_.handle_));
  return run(QStringLiteral("DELETE FROM r_suju WHERE ilja >= %1 AND ilja <= %2")
                 .arg(texts.placeholder(first), texts.placeholder(last)),
             {first, last});
}

LegacyShipments::결과 LegacyShipments::쓰기::범위출하삭제(const QString& first, const QString& last) {
  const LegacyTexts texts(legacy_.connections_.database(legacy_.handle_));
  return run(QStringLiteral("DELETE FROM cholha WHERE o_date >= %1 AND o_date <= %2")
                 .arg(texts.placeholder(first), texts.placeholder(last)),
             {first, last});
}

LegacyShipments::결과 LegacyShipments::쓰기::주문추가(const QVariantList& values) {
  const LegacyTexts texts(legacy_.connections_.database(legacy_.handle_));
  // Checked before the statement is built, because a missing value would leave more columns than
  // marks. The transaction has not been touched, so the caller may go on using it.
  if (values.size() != 주문칸().size()) {
    결과 r;
    r.statement = QStringLiteral("INSERT INTO r_suju");
    r.error = QSqlError(QStringLiteral("r_suju row has %1 values").arg(values.size()), {}, QSqlError::StatementError);
    return r;
  }
  return run(insertText("r_suju", 주문칸(), values, texts), values);
}

LegacyShipments::결과 LegacyShipments::쓰기::출하추가(const QVariantList& values) {
  const LegacyTexts texts(legacy_.connections_.database(legacy_.handle_));
  // The same guard for cholha: 11 values or no statement at all.
  if (values.size() != 출하칸().size()) {
    결과 r;
    r.statement = QStringLiteral("INSERT INTO cholha");
    r.error = QSqlError(QStringLiteral("cholha row has %1 values").arg(values.size()), {}, QSqlError::StatementError);
    return r;
  }
  return run(insertText("cholha", 출하칸(), values, texts), values);
}

namespace {

// Wraps one write in a transaction of its own: start, write, commit, each only if the step before
// succeeded. After a failure w goes out of scope uncommitted, which rolls the write back.
LegacyShipments::결과 alone(const LegacyShipments& legacy,
                           const std::function<LegacyShipments::결과(LegacyShipments::쓰기&)>& write) {
  LegacyShipments::쓰기 w(legacy);
  LegacyShipments::결과 r = w.시작();
  if (r) r = write(w);
  if (r) r = w.commit();
  return r;
}

}  // namespace

// For a single row. Rows that belong together need one 쓰기, since each call here commits by itself.
LegacyShipments::결과 LegacyShipments::주문추가(const QVariantList& values) const {
  return alone(*this, [&](쓰기& w) { return w.주문추가(values); });
}

LegacyShipments::결과 LegacyShipments::출하추가(const QVariantList& values) const {
  return alone(*this, [&](쓰기& w) { return w.출하추가(values); });
}

// Columns come in the order of 주문칸(), so a returned row can be handed to 주문추가() as its values.
// Both ends of the range are included, and rows are sorted by date and then by order.
LegacyShipments::결과 LegacyShipments::범위주문(const QString& first, const QString& last, Cursor* out) const {
  const LegacyTexts texts(connections_.database(handle_));
  return run(QStringLiteral("SELECT ") + selectList(주문칸(), texts) +
                 QStringLiteral(" FROM r_suju WHERE ilja >= %1 AND ilja <= %2 ORDER BY ilja, seq")
                     .arg(texts.placeholder(first), texts.placeholder(last)),
             {first, last}, out);
}

// The counterpart for shipments, in the order of 출하칸(). Sorting by o_scode before o_count keeps
// the trucks of one order together within a day.
LegacyShipments::결과 LegacyShipments::범위출하(const QString& first, const QString& last, Cursor* out) const {
  const LegacyTexts texts(connections_.database(handle_));
  return run(QStringLiteral("SELECT ") + selectList(출하칸(), texts) +
                 QStringLiteral(" FROM cholha WHERE o_date >= %1 AND o_date <= %2 ORDER BY o_date, o_scode, o_count")
                     .arg(texts.placeholder(first), texts.placeholder(last)),
             {first, last}, out);
}
