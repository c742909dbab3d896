#include "app/db/odbc_bulk_read.h"

#include <QDate>
#include <QDateTime>
#include <QLibrary>
#include <QSqlDriver>
#include <QTime>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <type_traits>

// Declares the Unicode entry points (SQLPrepareW, SQLDescribeColW) beside the
// plain ones; SQLWCHAR is two bytes, as QString's code units are.
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "ODBC's wide characters must be UTF-16 code units");

namespace odbcbulk {

namespace {

// The driver manager's entry points, found in the library Qt's ODBC driver
// has loaded: a station that never opens an ODBC handle never loads it.
struct Api {
  decltype(&::SQLAllocHandle) allocHandle = nullptr;
  decltype(&::SQLFreeHandle) freeHandle = nullptr;
  decltype(&::SQLSetStmtAttr) setStmtAttr = nullptr;
  decltype(&::SQLPrepareW) prepare = nullptr;
  decltype(&::SQLBindParameter) bindParameter = nullptr;
  decltype(&::SQLExecute) execute = nullptr;
  decltype(&::SQLNumResultCols) numResultCols = nullptr;
  decltype(&::SQLDescribeColW) describeCol = nullptr;
  decltype(&::SQLColAttributeW) colAttribute = nullptr;
  decltype(&::SQLBindCol) bindCol = nullptr;
  decltype(&::SQLFetchScroll) fetchScroll = nullptr;
};

const Api* api() {
  static const std::optional<Api> resolved = []() -> std::optional<Api> {
    QLibrary lib(QStringLiteral("odbc"), 2);
    if (!lib.load()) return std::nullopt;
    Api a;
    auto find = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(lib.resolve(name));
      return fn != nullptr;
    };
    const bool all = find(a.allocHandle, "SQLAllocHandle") && find(a.freeHandle, "SQLFreeHandle") &&
                     find(a.setStmtAttr, "SQLSetStmtAttr") && find(a.prepare, "SQLPrepareW") &&
                     find(a.bindParameter, "SQLBindParameter") && find(a.execute, "SQLExecute") &&
                     find(a.numResultCols, "SQLNumResultCols") && find(a.describeCol, "SQLDescribeColW") &&
                     find(a.colAttribute, "SQLColAttributeW") && find(a.bindCol, "SQLBindCol") &&
                     find(a.fetchScroll, "SQLFetchScroll");
    if (!all) return std::nullopt;
    return a;  // the library stays loaded: Qt's driver holds it too
  }();
  return resolved ? &*resolved : nullptr;
}

// The bytes of one fetch's buffers, all columns together: large enough that
// a day's tickets come in a few fetches, small enough to stay in the cache's
// neighbourhood.
constexpr SQLLEN kFetchBudget = 512 * 1024;
constexpr SQLULEN kMaxRowsPerFetch = 512;
// A text column wider than this (in characters) is left to the plain read.
constexpr SQLULEN kMaxTextWidth = 8190;

SQLHDBC connectionOf(const QSqlDatabase& db) {
  if (!db.isOpen() || db.driverName() != QLatin1String("QODBC") || !api()) return nullptr;
  const QSqlDriver* driver = db.driver();
  if (!driver || !driver->hasFeature(QSqlDriver::Unicode)) return nullptr;
  // Qt's ODBC driver hands out its connection handle (an SQLHANDLE, a void*).
  const QVariant h = driver->handle();
  if (!h.isValid() || (qstrcmp(h.typeName(), "void*") != 0 && qstrcmp(h.typeName(), "SQLHANDLE") != 0))
    return nullptr;
  return *static_cast<const SQLHDBC*>(h.constData());
}

class Statement {
 public:
  explicit Statement(SQLHDBC dbc) {
    if (!SQL_SUCCEEDED(api()->allocHandle(SQL_HANDLE_STMT, dbc, &h_))) h_ = SQL_NULL_HSTMT;
  }
  ~Statement() {
    if (h_ != SQL_NULL_HSTMT) api()->freeHandle(SQL_HANDLE_STMT, h_);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  SQLHSTMT handle() const { return h_; }

 private:
  SQLHSTMT h_ = SQL_NULL_HSTMT;
};

// One bound value; its storage lives until the statement has run.
struct Parameter {
  QByteArray storage;
  SQLLEN indicator = 0;
};

// Binds a value the way Qt's ODBC driver binds it, so the server sees the
// same statement; false for a kind of value the bulk read leaves to Qt.
bool bindValue(SQLHSTMT st, SQLUSMALLINT n, const QVariant& v, Parameter& p) {
  const bool null = v.isNull();
  p.indicator = null ? SQL_NULL_DATA : 0;
  SQLLEN* nullIndicator = null ? &p.indicator : nullptr;
  auto scalar = [&](auto value, SQLSMALLINT cType, SQLSMALLINT sqlType) {
    p.storage = QByteArray(reinterpret_cast<const char*>(&value), sizeof(value));
    return SQL_SUCCEEDED(api()->bindParameter(st, n, SQL_PARAM_INPUT, cType, sqlType, 0, 0, p.storage.data(), 0,
                                          nullIndicator));
  };
  switch (v.typeId()) {
    case QMetaType::QDate: {
      const QDate d = v.toDate();
      DATE_STRUCT ds{SQLSMALLINT(d.year()), SQLUSMALLINT(d.month()), SQLUSMALLINT(d.day())};
      return scalar(ds, SQL_C_DATE, SQL_DATE);
    }
    case QMetaType::Int:
      return scalar(SQLINTEGER(v.toInt()), SQL_C_SLONG, SQL_INTEGER);
    case QMetaType::LongLong:
      return scalar(SQLBIGINT(v.toLongLong()), SQL_C_SBIGINT, SQL_BIGINT);
    case QMetaType::Double:
      return scalar(SQLDOUBLE(v.toDouble()), SQL_C_DOUBLE, SQL_DOUBLE);
    case QMetaType::Bool:
      return scalar(SQLCHAR(v.toBool() ? 1 : 0), SQL_C_BIT, SQL_BIT);
    case QMetaType::QString: {
      const QString s = v.toString();
      p.storage = QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * qsizetype(sizeof(char16_t)));
      const SQLLEN bytes = SQLLEN(p.storage.size());
      if (!null) p.indicator = bytes;
      return SQL_SUCCEEDED(api()->bindParameter(st, n, SQL_PARAM_INPUT, SQL_C_WCHAR,
                                            bytes > 254 ? SQL_WLONGVARCHAR : SQL_WVARCHAR, SQLULEN(bytes), 0,
                                            p.storage.data(), bytes, &p.indicator));
    }
    default:
      return false;
  }
}

// How a result column is bound and what its values become.
enum class Kind { Text, Int, BigInt, Double, Date, DateTime, Time };

struct Column {
  QString name;
  Kind kind = Kind::Text;
  SQLSMALLINT cType = SQL_C_WCHAR;
  SQLLEN width = 0;  // bytes of one value's buffer
  QByteArray buffer;
  std::vector<SQLLEN> indicators;
};

// The binding of a described column; false for one the bulk read leaves to Qt.
bool describe(SQLHSTMT st, SQLUSMALLINT n, Column* c) {
  SQLWCHAR name[256];
  SQLSMALLINT nameLength = 0, type = 0, scale = 0, nullable = 0;
  SQLULEN size = 0;
  if (!SQL_SUCCEEDED(api()->describeCol(st, n, name, SQLSMALLINT(std::size(name)), &nameLength, &type, &size, &scale,
                                     &nullable)) ||
      nameLength >= SQLSMALLINT(std::size(name)))
    return false;
  c->name = QString::fromUtf16(reinterpret_cast<const char16_t*>(name), nameLength);
  SQLLEN isUnsigned = SQL_FALSE;
  switch (type) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
      if (size == 0 || size > kMaxTextWidth) return false;
      c->kind = Kind::Text;
      c->cType = SQL_C_WCHAR;
      // One more code unit for the terminator. A character outside the basic
      // plane takes two: such a value shows as cut and goes to the plain read.
      c->width = SQLLEN((size + 1) * sizeof(SQLWCHAR));
      return true;
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
      if (!SQL_SUCCEEDED(api()->colAttribute(st, n, SQL_DESC_UNSIGNED, nullptr, 0, nullptr, &isUnsigned)) ||
          isUnsigned != SQL_FALSE)
        return false;
      c->kind = type == SQL_BIGINT ? Kind::BigInt : Kind::Int;
      c->cType = type == SQL_BIGINT ? SQL_C_SBIGINT : SQL_C_SLONG;
      c->width = type == SQL_BIGINT ? SQLLEN(sizeof(SQLBIGINT)) : SQLLEN(sizeof(SQLINTEGER));
      return true;
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
      c->kind = Kind::Double;
      c->cType = SQL_C_DOUBLE;
      c->width = sizeof(SQLDOUBLE);
      return true;
    case SQL_DATE:
    case SQL_TYPE_DATE:
      c->kind = Kind::Date;
      c->cType = SQL_C_DATE;
      c->width = sizeof(DATE_STRUCT);
      return true;
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP:
      c->kind = Kind::DateTime;
      c->cType = SQL_C_TIMESTAMP;
      c->width = sizeof(TIMESTAMP_STRUCT);
      return true;
    case SQL_TIME:
    case SQL_TYPE_TIME:
      c->kind = Kind::Time;
      c->cType = SQL_C_TIME;
      c->width = sizeof(TIME_STRUCT);
      return true;
    default:
      return false;
  }
}

// The null of a column as Qt's driver gives it: an invalid value for texts,
// a null of the column's type otherwise.
QVariant nullOf(Kind k) {
  switch (k) {
    case Kind::Text: return {};
    case Kind::Int: return QVariant(QMetaType::fromType<int>());
    case Kind::BigInt: return QVariant(QMetaType::fromType<qlonglong>());
    case Kind::Double: return QVariant(QMetaType::fromType<double>());
    case Kind::Date: return QVariant(QMetaType::fromType<QDate>());
    case Kind::DateTime: return QVariant(QMetaType::fromType<QDateTime>());
    case Kind::Time: return QVariant(QMetaType::fromType<QTime>());
  }
  return {};
}

// The value of row r of a fetch; false when a text came back cut.
bool valueAt(const Column& c, SQLULEN r, QVariant* out) {
  const SQLLEN length = c.indicators[r];
  if (length == SQL_NULL_DATA) {
    *out = nullOf(c.kind);
    return true;
  }
  const char* p = c.buffer.constData() + SQLLEN(r) * c.width;
  switch (c.kind) {
    case Kind::Text: {
      if (length == SQL_NO_TOTAL || length < 0 || length > c.width - SQLLEN(sizeof(SQLWCHAR))) return false;
      qsizetype units = qsizetype(length / SQLLEN(sizeof(SQLWCHAR)));
      const auto* text = reinterpret_cast<const char16_t*>(p);
      // As Qt's driver does: a terminator some drivers count in is dropped.
      if (units > 0 && text[units - 1] == 0) --units;
      *out = QString::fromUtf16(text, units);
      return true;
    }
    case Kind::Int: {
      SQLINTEGER v;
      std::memcpy(&v, p, sizeof v);
      *out = int(v);
      return true;
    }
    case Kind::BigInt: {
      SQLBIGINT v;
      std::memcpy(&v, p, sizeof v);
      *out = qlonglong(v);
      return true;
    }
    case Kind::Double: {
      SQLDOUBLE v;
      std::memcpy(&v, p, sizeof v);
      *out = double(v);
      return true;
    }
    case Kind::Date: {
      DATE_STRUCT d;
      std::memcpy(&d, p, sizeof d);
      *out = QDate(d.year, d.month, d.day);
      return true;
    }
    case Kind::DateTime: {
      TIMESTAMP_STRUCT t;
      std::memcpy(&t, p, sizeof t);
      *out = QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second, int(t.fraction / 1000000)));
      return true;
    }
    case Kind::Time: {
      TIME_STRUCT t;
      std::memcpy(&t, p, sizeof t);
      *out = QTime(t.hour, t.minute, t.second);
      return true;
    }
  }
  return false;
}

bool setAttribute(SQLHSTMT st, SQLINTEGER attribute, SQLPOINTER value) {
  return SQL_SUCCEEDED(api()->setStmtAttr(st, attribute, value, 0));
}

bool run(SQLHDBC dbc, const QString& statement, const QVariantList& values, Rows* out) {
  Statement stmt(dbc);
  const SQLHSTMT st = stmt.handle();
  if (st == SQL_NULL_HSTMT) return false;
  if (!setAttribute(st, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQLULEN(SQL_CURSOR_FORWARD_ONLY))))
    return false;
  if (!SQL_SUCCEEDED(api()->prepare(st, const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(statement.utf16())),
                                 SQLINTEGER(statement.size()))))
    return false;
  std::vector<Parameter> parameters(size_t(values.size()));
  for (qsizetype i = 0; i < values.size(); ++i)
    if (!bindValue(st, SQLUSMALLINT(i + 1), values.at(i), parameters[size_t(i)])) return false;
  const SQLRETURN executed = api()->execute(st);
  if (!SQL_SUCCEEDED(executed)) return false;

  SQLSMALLINT count = 0;
  if (!SQL_SUCCEEDED(api()->numResultCols(st, &count)) || count <= 0) return false;
  std::vector<Column> columns(static_cast<size_t>(count));
  SQLLEN rowBytes = 0;
  for (SQLSMALLINT i = 0; i < count; ++i) {
    if (!describe(st, SQLUSMALLINT(i + 1), &columns[size_t(i)])) return false;
    rowBytes += columns[size_t(i)].width + SQLLEN(sizeof(SQLLEN));
  }
  const SQLULEN rowsPerFetch = std::clamp<SQLULEN>(SQLULEN(kFetchBudget / std::max<SQLLEN>(rowBytes, 1)), 1,
                                                   kMaxRowsPerFetch);
  SQLULEN fetched = 0;
  std::vector<SQLUSMALLINT> status(rowsPerFetch);
  if (!setAttribute(st, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQLULEN(SQL_BIND_BY_COLUMN))) ||
      !setAttribute(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(rowsPerFetch)) ||
      !setAttribute(st, SQL_ATTR_ROWS_FETCHED_PTR, &fetched) ||
      !setAttribute(st, SQL_ATTR_ROW_STATUS_PTR, status.data()))
    return false;
  for (SQLSMALLINT i = 0; i < count; ++i) {
    Column& c = columns[size_t(i)];
    c.buffer.resize(qsizetype(c.width * SQLLEN(rowsPerFetch)));
    c.indicators.assign(rowsPerFetch, 0);
    if (!SQL_SUCCEEDED(api()->bindCol(st, SQLUSMALLINT(i + 1), c.cType, c.buffer.data(), c.width, c.indicators.data())))
      return false;
  }

  out->columns.clear();
  for (const Column& c : columns) out->columns.append(c.name);
  while (true) {
    const SQLRETURN r = api()->fetchScroll(st, SQL_FETCH_NEXT, 0);
    if (r == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(r)) return false;
    for (SQLULEN row = 0; row < fetched; ++row) {
      if (status[row] != SQL_ROW_SUCCESS && status[row] != SQL_ROW_SUCCESS_WITH_INFO) return false;
      QVariantList values;
      values.resize(count);
      for (SQLSMALLINT i = 0; i < count; ++i)
        if (!valueAt(columns[size_t(i)], row, &values[i])) return false;
      out->rows.push_back(std::move(values));
    }
  }
  return true;
}

}  // namespace

bool serves(const QSqlDatabase& db) { return connectionOf(db) != nullptr; }

bool read(const QSqlDatabase& db, const QString& statement, const QVariantList& values, Rows* out) {
  *out = Rows{};
  const SQLHDBC dbc = connectionOf(db);
  if (!dbc || !run(dbc, statement, values, out)) {
    *out = Rows{};
    return false;
  }
  return true;
}

}  // namespace odbcbulk
