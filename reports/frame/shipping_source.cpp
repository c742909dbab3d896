/*
 * Builds the SELECTs behind the report figures and hands each answer back as a Cursor whose dates,
 * sums and counts have the same types on every backend. 집계 and 목록 share read(), which puts the
 * statement together from a fixed table of column texts and binds the dates and the prefix as
 * values; the other reads pass columns, table and condition to the router. Each result lands in
 * one scratch cursor, which take() empties before the next read.
 */
#include "reports/frame/shipping_source.h"

#include "app/db/data_router.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// A column's output name and its expression in each table ("" where the table
// has no such column).
struct ColumnText {
  SqlText name, ticket, trip;
};

// The table is indexed by the enum's number, so its rows must stand in the order 송장열 declares
// them: honhwa is number 9 and finds the tenth row, whose empty trip text tells read() that wator
// has no such column.
const ColumnText& columnText(송장열 c) {
  static const ColumnText texts[] = {
      {"date", "date", "wdate"}, {"cono", "cono", "cono"},    {"code", "code", "code"},  {"scode", "scode", "scode"},
      {"saho", "saho", "saho"},  {"hcode", "hcode", "hcode"}, {"hyun", "hyun", "hyun"},  {"bcode", "bcode", "bcode"},
      {"bhap", "bhap", "bhap"},  {"honhwa", "honhwa", ""},    {"time", "time", "wtime"}, {"cno", "cno", "cno"},
      {"name", "name", "name"},  {"lube", "lube", ""},        {"chek", "chek", "chek"},  {"chek_cont", "chek_cont", ""},
      {"bno", "bno", "bno"},
  };
  return texts[int(c)];
}

bool isDateColumn(const QString& name) {
  return name == QLatin1String("date") || name == QLatin1String("min_date") || name == QLatin1String("max_date");
}

// The columns the router cannot know from the table's definition (sums,
// counts, a trip's date under the ticket name) as every backend should give
// them: dates as dates, sums and counts as numbers. SQLite hands dates back as
// text, ODBC numbers now and then as text.
void normalise(Cursor& c) {
  const QStringList cols = c.columns();
  for (int i = 0; i < cols.size(); ++i) {
    const QString n = cols.at(i).toLower();
    const bool date = isDateColumn(n), sum = n.startsWith(QLatin1String("sum_")), count = n == QLatin1String("cnt");
    if (!date && !sum && !count) continue;
    const QString& col = cols.at(i);
    for (int r = 0; r < c.rowCount(); ++r) {
      // Read in place; only a value of another kind is written (which copies nothing else).
      const QVariant& v = c.row(r).at(i);
      if (date) {
        // A time stamp loses its time of day, and a text is parsed from its first ten characters:
        // "2000-01-02 00:00:00" gives 2000-01-02. A null or unreadable text becomes an invalid
        // QDate.
        if (v.typeId() == QMetaType::QDateTime)
          c.setValue(r, col, v.toDateTime().date());
        else if (v.typeId() != QMetaType::QDate)
          c.setValue(r, col,
                     v.isNull() ? QVariant(QDate()) : QVariant(QDate::fromString(v.toString().left(10), Qt::ISODate)));
      } else if (sum) {
        // A null that is not already typed as a double, such as a SUM over no rows may give,
        // becomes 0.0 here.
        if (v.typeId() != QMetaType::Double) c.setValue(r, col, v.toDouble());
      } else if (v.typeId() != QMetaType::Int) {
        c.setValue(r, col, v.toInt());
      }
    }
  }
}

const QString kScratch = QStringLiteral("_일보읽기");

// Moves the scratch rows into out and drops the scratch name on success and failure alike, so a
// later read cannot pick up old rows. On failure out keeps what it held.
bool take(DataRouter& router, const 처리결과& r, Cursor* out, QString* error) {
  if (!r.ok()) {
    if (error) *error = r.오류;
    router.cursors().drop(kScratch);
    return false;
  }
  if (auto c = router.cursors().get(kScratch))
    *out = std::move(*c);
  else
    *out = Cursor();
  router.cursors().drop(kScratch);
  normalise(*out);
  return true;
}

}  // namespace

QString 열이름(송장열 col) { return columnText(col).name.toString(); }

// These names must agree with the aliases read() writes: 합계 over bhap is selected as SUM(bhap) AS
// sum_bhap and is named "sum_bhap" here.
QString 출력이름(const 집계열& c) {
  const QString n = 열이름(c.col);
  switch (c.how) {
    case 집계::묶음:
    case 집계::대표:
      return n;
    case 집계::합계:
      return QStringLiteral("sum_") + n;
    case 집계::건수:
      return QStringLiteral("cnt");
    case 집계::최소:
      return QStringLiteral("min_") + n;
    case 집계::최대:
      return QStringLiteral("max_") + n;
  }
  return n;
}

// Grouped, a 묶음 column becomes both an output and a GROUP BY key and the others become aggregates;
// otherwise each column is selected plainly. Keys group by the table's own expression, so a trip's
// day groups by wdate though it comes out as date.
bool RouterShippingSource::read(const 출하요청& 요청, bool grouped, Cursor* out, QString* error) {
  const bool trips = 요청.자료 == 출하표::물차;
  SqlText select, groupBy;
  bool anyKey = false;
  for (const 집계열& c : 요청.열) {
    const ColumnText& t = columnText(c.col);
    const SqlText expr = trips ? t.trip : t.ticket;
    // COUNT(*) names no column, so a grouped count passes even when its col is one that trips
    // lack; a plain list reads the column itself.
    const bool needsColumn = !(grouped && c.how == 집계::건수);
    if (needsColumn && expr.isEmpty()) {
      if (error) *error = QStringLiteral("물차 자료에는 %1 열이 없습니다").arg(t.name.toString());
      return false;
    }
    SqlText item;
    if (!grouped || c.how == 집계::묶음) {
      item = expr + " AS " + t.name;
      if (grouped) {
        groupBy = anyKey ? groupBy + ", " + expr : expr;
        anyKey = true;
      }
    } else {
      switch (c.how) {
        case 집계::대표:
          item = SqlText("MAX(") + expr + ") AS " + t.name;
          break;
        case 집계::합계:
          item = SqlText("SUM(") + expr + ") AS sum_" + t.name;
          break;
        case 집계::건수:
          item = "COUNT(*) AS cnt";
          break;
        case 집계::최소:
          item = SqlText("MIN(") + expr + ") AS min_" + t.name;
          break;
        case 집계::최대:
          item = SqlText("MAX(") + expr + ") AS max_" + t.name;
          break;
        case 집계::묶음:
          break;
      }
    }
    select = select.isEmpty() ? item : select + ", " + item;
  }
  if (select.isEmpty()) {
    if (error) *error = QStringLiteral("읽을 열이 없습니다");
    return false;
  }
  SqlText sql = SqlText("SELECT ") + select +
                (trips ? SqlText(" FROM wator WHERE wdate >= ?d1 AND wdate <= ?d2")
                       : SqlText(" FROM songjang WHERE date >= ?d1 AND date <= ?d2"));
  // COALESCE keeps a row whose chek is null by reading it as 0; in SQL a bare NULL NOT IN (1, 5)
  // is not true and would drop the row.
  if (요청.상태 == 상태조건::집계대상) sql = sql + " AND COALESCE(chek, 0) NOT IN (1, 5)";
  QVariantMap values{{S("d1"), 요청.기간.시작}, {S("d2"), 요청.기간.끝}};
  const QString prefix = 요청.거래처접두.trimmed();
  // The prefix is matched by LIKE on the server and then exactly on the answer. That second check
  // reads the result's scode column, so a request with a prefix has to ask for scode under its own
  // name, which when grouped means 묶음 or 대표.
  if (!prefix.isEmpty()) {
    sql = sql + " AND scode LIKE ?pre ESCAPE '\\'";
    const QString handle = DataRouter::route(DataRouter::Table::Primary, S("songjang"));
    values.insert(S("pre"), router_.connections().dialect(handle).likeStartsWith(prefix));
  }
  if (grouped && anyKey) sql = sql + " GROUP BY " + groupBy;
  // The start is set a day after the end, so no row meets both bounds. Grouped without a key, the
  // answer still has one row, as an SQL aggregate over nothing counts 0.
  if (요청.기간.empty()) {
    // Nothing can match; the shape of the answer still comes from the database.
    values[S("d1")] = QDate(2000, 1, 2);
    values[S("d2")] = QDate(2000, 1, 1);
  }
  const 처리결과 r =
      router_.데이타처리(sql, trips ? SqlText("wator") : SqlText("songjang"), "", kScratch, S("W"), values);
  if (!take(router_, r, out, error)) return false;
  if (!prefix.isEmpty()) {
    // LIKE may fold letter case on some servers: the prefix is checked again exactly.
    *out = out->filtered(
        [&](const Cursor& c, int row) { return c.value(row, S("scode")).toString().trimmed().startsWith(prefix); });
  }
  return true;
}

bool RouterShippingSource::집계(const 출하요청& 요청, Cursor* out, QString* error) {
  return read(요청, true, out, error);
}

bool RouterShippingSource::목록(const 출하요청& 요청, Cursor* out, QString* error) {
  return read(요청, false, out, error);
}

bool RouterShippingSource::하루예정(const QDate& 일자, Cursor* out, QString* error) {
  const 처리결과 r = router_.데이타처리("*", "yejung", "date = ?d ORDER BY code", kScratch, S("R"), {{S("d"), 일자}});
  return take(router_, r, out, error);
}

bool RouterShippingSource::기간예정(const 보고기간& 기간, const QString& scode, const QString& hcode, Cursor* out,
                                    QString* error) {
  const 처리결과 r = router_.데이타처리(
      "*", "yejung", "date >= ?d1 AND date <= ?d2 AND scode = ?scode AND hcode = ?hcode ORDER BY date, code", kScratch,
      S("R"), {{S("d1"), 기간.시작}, {S("d2"), 기간.끝}, {S("scode"), scode}, {S("hcode"), hcode}});
  return take(router_, r, out, error);
}

bool RouterShippingSource::거래처분류(Cursor* out, QString* error) {
  const 처리결과 r =
      router_.데이타처리("d11_code, d11_mgcode, d15_name", "pdmx110", "", OrderBy("d11_code"), kScratch, S("R"));
  return take(router_, r, out, error);
}

// The text is used as typed, blanks included. contains() tells "a" from "A" where the server's
// LIKE may not; an empty text skips both and reads the whole list.
bool RouterShippingSource::거래처검색(const QString& 이름포함, Cursor* out, QString* error) {
  처리결과 r;
  if (이름포함.isEmpty()) {
    r = router_.데이타처리("d11_code, d11_cname", "pdmx110", "", OrderBy("d11_cname"), kScratch, S("R"));
  } else {
    const QString handle = DataRouter::route(DataRouter::Table::Primary, S("pdmx110"));
    r = router_.데이타처리("d11_code, d11_cname", "pdmx110", "d11_cname LIKE ?pat ESCAPE '\\' ORDER BY d11_cname",
                           kScratch, S("R"),
                           {{S("pat"), router_.connections().dialect(handle).likeContains(이름포함)}});
  }
  if (!take(router_, r, out, error)) return false;
  if (!이름포함.isEmpty())
    *out = out->filtered(
        [&](const Cursor& c, int row) { return c.value(row, S("d11_cname")).toString().contains(이름포함); });
  return true;
}

bool RouterShippingSource::현장전부(Cursor* out, QString* error) {
  const 처리결과 r =
      router_.데이타처리("d11_code, d16_code, d16_cname", "pdmx165", "", OrderBy("d11_code, d16_code"), kScratch, S("R"));
  return take(router_, r, out, error);
}

bool RouterShippingSource::차량전부(Cursor* out, QString* error) {
  const 처리결과 r = router_.데이타처리("*", "car", "", OrderBy("cno"), kScratch, S("R"));
  return take(router_, r, out, error);
}
