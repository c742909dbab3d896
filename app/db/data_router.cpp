/*
 * Turns one router call into a statement on one connection and puts the rows it returns into a
 * named cursor. The public calls meet in run, which wraps execute: that picks the handle, checks
 * the arguments, builds text with ?name markers, makes them positional and binds the values in the
 * same order. Rows come through the bulk reader or a plain query, and both paths bring values to
 * the table's column kinds before storing them. ServerTransaction works on the same Qt connections
 * and records the open ones in a process-wide set under a mutex.
 */
#include "app/db/data_router.h"

#include <QMutex>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "app/core/traffic_log.h"
#include "app/db/odbc_bulk_read.h"
#include "app/db/schema.h"

namespace {

struct RouteRow {
  QStringList words;
  QString handle;
};

// Rows are tested from the top and the first hit decides, so their order matters: a table called
// pdmx_car goes to nhnd1 by the word car, though pdmx further down would send it to nhnd.
const std::vector<RouteRow>& primaryRoutes() {
  static const std::vector<RouteRow> rows = {
      {{"songjang", "SONGJANG", "yejung", "YEJUNG", "car", "CAR", "wator", "WATOR", "goljae", "GOLJAE", "siment",
        "SIMENT", "honhwa", "HONHWA", "fly", "FLY"},
       handles::nhnd1},
      {{"pdmx", "PDMX", "K18A", "K17A"}, handles::nhnd},
      {{"jego", "JEGO"}, handles::nhnd},
      {{"mdesign"}, handles::nhnd2},
      // The staff list lives beside the customer-site list in the quality database.
      {{"거래처정보", "제품정보", "담당자정보"}, handles::nhnd2},
  };
  return rows;
}

// Differs from the primary list in more than handles: jego goes to nhnd2 and mdesign to nhnd3,
// while honhwa, fly and the Korean names are absent, so such tables use the caller's connection
// unless another word matches.
const std::vector<RouteRow>& secondaryRoutes() {
  static const std::vector<RouteRow> rows = {
      {{"songjang", "SONGJANG", "yejung", "YEJUNG", "car", "CAR", "wator", "WATOR", "goljae", "GOLJAE", "siment",
        "SIMENT"},
       handles::nhnd1},
      {{"pdmx", "PDMX", "K18A", "K17A"}, handles::nhnd},
      {{"jego", "JEGO"}, handles::nhnd2},
      {{"mdesign"}, handles::nhnd3},
  };
  return rows;
}

bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Converts a value read from the database to the column's kind, so cursors look
// the same whichever database filled them (SQLite returns dates as text). A
// value of its kind already is handed on as it came.
QVariant normalised(QVariant v, const ColumnDef* c) {
  if (!c || v.isNull()) return v;
  switch (c->type) {
    case ColType::Date:
      if (v.typeId() == QMetaType::QDate) return v;
      if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
      return QDate::fromString(v.toString().left(10), Qt::ISODate);
    case ColType::Numeric:
      return v.typeId() == QMetaType::Double ? v : QVariant(v.toDouble());
    case ColType::Integer:
      return v.typeId() == QMetaType::Int ? v : QVariant(v.toInt());
    case ColType::Text:
      return v.typeId() == QMetaType::QString ? v : QVariant(v.toString());
    case ColType::DateTime:
      return v.typeId() == QMetaType::QDateTime ? v : QVariant(v.toDateTime());
  }
  return v;
}

// Has to name the same type for a kind as normalised produces: the bulk path compares against it
// to decide which values can skip the conversion.
int metaTypeOf(ColType t) {
  switch (t) {
    case ColType::Date: return QMetaType::QDate;
    case ColType::Numeric: return QMetaType::Double;
    case ColType::Integer: return QMetaType::Int;
    case ColType::Text: return QMetaType::QString;
    case ColType::DateTime: return QMetaType::QDateTime;
  }
  return QMetaType::UnknownType;
}

// The found flag tells a value given as null, which is bound as NULL, from a name the caller did
// not supply. An exact key wins; after that the keys are scanned without regard to case, and of
// several that fit the first in key order is taken.
QVariant lookup(const QVariantMap& values, const QString& name, bool* found) {
  auto it = values.constFind(name);
  if (it != values.constEnd()) {
    *found = true;
    return it.value();
  }
  for (auto i = values.constBegin(); i != values.constEnd(); ++i)
    if (i.key().compare(name, Qt::CaseInsensitive) == 0) {
      *found = true;
      return i.value();
    }
  *found = false;
  return {};
}

}  // namespace

DataRouter::DataRouter(Connections& connections, CursorStore& cursors, TrafficLog* log)
    : connections_(connections), cursors_(cursors), log_(log) {}

QString DataRouter::route(Table which, const QString& table, const QString& fallback) {
  const auto& rows = which == Table::Primary ? primaryRoutes() : secondaryRoutes();
  // A word may sit anywhere in the name, but its case counts: Car matches neither car nor CAR. The
  // fallback is reached when no word fits, so a connection passed by the caller does not override
  // a match.
  for (const auto& row : rows)
    for (const auto& word : row.words)
      if (table.contains(word, Qt::CaseSensitive)) return row.handle;
  return fallback;
}

// For example "cono = ?cono1 AND t = '?x'" becomes "cono = ? AND t = '?x'" with the one name
// cono1. A name used twice is collected twice, because each positional marker takes its own value.
QString DataRouter::positional(const QString& sql, QStringList* names) {
  QString out;
  out.reserve(sql.size());
  QChar quote;
  for (int i = 0; i < sql.size(); ++i) {
    const QChar c = sql.at(i);
    if (!quote.isNull()) {
      out.append(c);
      // A doubled quote inside a literal closes it and the next character opens it again, so
      // 'it''s ?x' is passed over whole.
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == u'\'' || c == u'"') {
      quote = c;
      out.append(c);
      continue;
    }
    if (c == u'?' && i + 1 < sql.size() && isIdentChar(sql.at(i + 1))) {
      int j = i + 1;
      while (j < sql.size() && isIdentChar(sql.at(j))) ++j;
      names->append(sql.mid(i + 1, j - i - 1));
      out.append(u'?');
      i = j - 1;
      continue;
    }
    out.append(c);
  }
  return out;
}

처리결과 DataRouter::데이타처리(const SqlText& columns, const SqlText& table, const SqlText& condition,
                          const QString& cursor, const QString& code, const QVariantMap& values,
                          const QString& connection) {
  return run(Table::Primary, columns, table, condition, SqlText(), cursor, code, values, connection);
}

처리결과 DataRouter::데이타처리2(const SqlText& columns, const SqlText& table, const SqlText& condition,
                           const QString& cursor, const QString& code, const QVariantMap& values,
                           const QString& connection) {
  return run(Table::Secondary, columns, table, condition, SqlText(), cursor, code, values, connection);
}

처리결과 DataRouter::데이타처리(const SqlText& columns, const SqlText& table, const SqlText& condition,
                          const OrderBy& order, const QString& cursor, const QString& code,
                          const QVariantMap& values, const QString& connection) {
  return run(Table::Primary, columns, table, condition, order.columns, cursor, code, values, connection);
}

처리결과 DataRouter::데이타처리2(const SqlText& columns, const SqlText& table, const SqlText& condition,
                           const OrderBy& order, const QString& cursor, const QString& code,
                           const QVariantMap& values, const QString& connection) {
  return run(Table::Secondary, columns, table, condition, order.columns, cursor, code, values, connection);
}

// Splits the list first, then reduces each item to its name: "COALESCE(a.lube, 0) lube, s.saho"
// gives two items, since the comma inside the brackets is met at depth 1, and these become lube
// and saho.
QStringList DataRouter::selectedColumns(const QString& list) {
  // Top-level commas only: "ROUND(a, 1) AS r" is one column.
  QStringList items;
  QString current;
  int depth = 0;
  QChar quote;
  for (QChar c : list) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == u'\'' || c == u'"') {
      quote = c;
    } else if (c == u'(') {
      ++depth;
    } else if (c == u')') {
      --depth;
    } else if (c == u',' && depth == 0) {
      items << current.trimmed();
      current.clear();
      continue;
    }
    current.append(c);
  }
  items << current.trimmed();
  QStringList out;
  for (QString item : items) {
    if (item.isEmpty() || item == QLatin1String("*") || item.endsWith(QLatin1String(".*"))) return {};
    // "expr AS name" or "expr name": the last word names the column.
    const qsizetype blank = item.lastIndexOf(u' ');
    if (blank > 0) item = item.mid(blank + 1);
    const qsizetype dot = item.lastIndexOf(u'.');
    if (dot >= 0) item = item.mid(dot + 1);
    item.remove(u'"');
    // One item without a usable name empties the whole result, since a partial list would pass for
    // the full set of columns.
    if (!SqlDialect::isSafeIdentifier(item)) return {};
    out << item;
  }
  return out;
}

처리결과 DataRouter::fail(const QString& what, const QString& message) {
  if (log_) log_->editlog(what + QStringLiteral(": ") + message);
  처리결과 r;
  r.결과 = -1;
  r.오류 = message;
  return r;
}

처리결과 DataRouter::run(Table which, const SqlText& columnsText, const SqlText& tableText,
                      const SqlText& conditionText, const SqlText& orderText, const QString& cursorName,
                      const QString& codeText, const QVariantMap& values, const QString& connection) {
  // The cursor is replaced here, around execute, because execute can fail at many points and this
  // covers each of its returns.
  처리결과 r =
      execute(which, columnsText, tableText, conditionText, orderText, cursorName, codeText, values, connection);
  if (!r.ok() && !cursorName.isEmpty() && codeText.trimmed().toUpper() == QLatin1String("R")) {
    // Whoever tests the cursor instead of the result must not take the rows
    // of an earlier read for this one's.
    const QString list = columnsText.toString().trimmed();
    QStringList columns;
    if (list.isEmpty() || list == QLatin1String("*")) {
      if (const TableDef* def = schema::findServerTable(tableText.toString())) columns = def->columnNames();
    } else {
      columns = selectedColumns(list);
    }
    cursors_.put(cursorName, Cursor(columns));
  }
  return r;
}

처리결과 DataRouter::execute(Table which, const SqlText& columnsText, const SqlText& tableText,
                          const SqlText& conditionText, const SqlText& orderText, const QString& cursorName,
                          const QString& codeText, const QVariantMap& values, const QString& connection) {
  const QString code = codeText.trimmed().toUpper();
  const QString rawTable = tableText.toString();
  const QString tableName = rawTable.trimmed();
  const QString what = (which == Table::Primary ? QStringLiteral("데이타처리 ") : QStringLiteral("데이타처리2 ")) +
                       code + u' ' + tableName;

  if (tableName.isEmpty()) return fail(what, QStringLiteral("table name missing"));
  const QString handle = route(which, rawTable, connection);
  if (handle.isEmpty()) return fail(what, QStringLiteral("no connection serves this table"));
  if (!connections_.isOpen(handle)) {
    // A handle found closed is one whose server went away: the keeper reopens it.
    connections_.reportFailure(handle, QSqlError());
    const QString away = connections_.awayText(handle);
    return fail(what, away.isEmpty() ? QStringLiteral("connection %1 is not open").arg(handle) : away);
  }

  QSqlDatabase db = connections_.database(handle);
  const SqlDialect dialect = connections_.dialect(handle);
  // Null for a table the schema does not know: the statement still runs, but values read stay as
  // the driver delivered them.
  const TableDef* def = schema::findServerTable(tableName);
  const QString condition = conditionText.toString().trimmed();
  const QString order = orderText.toString().trimmed();
  // A sort written where the filter belongs would leave the statement without one.
  if (condition.startsWith(QLatin1String("order by"), Qt::CaseInsensitive)) {
    if (code == QLatin1String("K")) return fail(what, QStringLiteral("update without a condition refused"));
    return fail(what, QStringLiteral("a condition cannot begin with ORDER BY; give the sort as its own argument"));
  }
  if (!order.isEmpty() && code != QLatin1String("R")) return fail(what, QStringLiteral("only a read has a sort"));
  auto whereClause = [&]() -> QString {
    if (condition.isEmpty()) return {};
    return QStringLiteral(" WHERE ") + condition;
  };

  QString sql;
  QVariantMap bound = values;
  std::shared_ptr<Cursor> source;
  QStringList sourceColumns;

  if (code == QLatin1String("R")) {
    QString cols = columnsText.toString().trimmed();
    if (cols.isEmpty()) cols = QStringLiteral("*");
    sql = QStringLiteral("SELECT ") + cols + QStringLiteral(" FROM ") + tableName + whereClause();
    if (!order.isEmpty()) sql += QStringLiteral(" ORDER BY ") + order;
  } else if (code == QLatin1String("P") || code == QLatin1String("K")) {
    source = cursors_.get(cursorName);
    if (!source) return fail(what, QStringLiteral("cursor %1 does not exist").arg(cursorName));
    if (source->eof()) return fail(what, QStringLiteral("cursor %1 has no current row").arg(cursorName));
    // Like the delete, an update always carries its filter: one cursor row is
    // never copied over every row of the table.
    if (code == QLatin1String("K") && condition.isEmpty())
      return fail(what, QStringLiteral("update without a condition refused"));
    sourceColumns = source->columns();
    QStringList quoted, markers, assignments;
    for (const QString& c : sourceColumns) {
      if (!SqlDialect::isSafeIdentifier(c)) return fail(what, QStringLiteral("column name not allowed: ") + c);
      quoted << dialect.quote(c);
      markers << QStringLiteral("?") + c + u'1';
      assignments << dialect.quote(c) + QStringLiteral(" = ?") + c + u'1';
      // Takes the place of a caller's value under the same key. In a K with the condition cono =
      // ?cono1, the assignment and the filter therefore both get the cursor row's cono.
      bound.insert(c + u'1', source->value(c));
    }
    // With the columns cono and saho the values part reads (?cono1, ?saho1), which positional
    // later turns into (?, ?) with cono1 and saho1 to bind.
    if (code == QLatin1String("P")) {
      sql = QStringLiteral("INSERT INTO ") + tableName + QStringLiteral(" (") + quoted.join(QStringLiteral(", ")) +
            QStringLiteral(") VALUES (") + markers.join(QStringLiteral(", ")) + u')';
    } else {
      sql = QStringLiteral("UPDATE ") + tableName + QStringLiteral(" SET ") + assignments.join(QStringLiteral(", ")) +
            whereClause();
    }
  } else if (code == QLatin1String("W") || code == QLatin1String("U")) {
    // The caller's text runs as given: the table name serves for routing and column kinds, and the
    // condition is not added to it.
    sql = columnsText.toString();
    if (sql.trimmed().isEmpty()) return fail(what, QStringLiteral("statement missing"));
  } else if (code == QLatin1String("D")) {
    // The delete always carries its filter: a whole table is never deleted.
    if (condition.isEmpty()) return fail(what, QStringLiteral("delete without a condition refused"));
    sql = QStringLiteral("DELETE FROM ") + tableName + QStringLiteral(" WHERE ") + condition;
  } else {
    return fail(what, QStringLiteral("unknown operation code ") + codeText);
  }

  // A table name cannot be bound as a parameter, so it is checked as text. It may be joined into
  // the statement already, but nothing has been sent to the database yet.
  if (!SqlDialect::isSafeIdentifier(tableName)) return fail(what, QStringLiteral("table name not allowed"));

  QStringList names;
  const QString statement = positional(sql, &names);
  QVariantList params;
  params.reserve(names.size());
  for (const QString& n : names) {
    bool found = false;
    const QVariant v = lookup(bound, n, &found);
    if (!found) return fail(what, QStringLiteral("value for ?%1 not given").arg(n));
    params.append(v);
  }

  처리결과 r;
  // Set ahead of the run, since the failure paths return the result of fail instead. It means that
  // the statement ran, not that it hit a row: an UPDATE that matches nothing still gives 1.
  r.결과 = 1;
  // The result's columns under the dialect's names, with the kinds the table
  // gives them.
  std::vector<const ColumnDef*> kinds;
  // Also fills kinds, in column order, so that the loops below can use one index for value and
  // kind. It has to run once per result: the bulk path calls it after a successful read, so kinds
  // is still empty when the plain query takes over.
  auto resultColumns = [&](const QStringList& fieldNames) {
    QStringList cols;
    cols.reserve(fieldNames.size());
    for (const QString& f : fieldNames) {
      cols << dialect.fieldName(f);
      kinds.push_back(def ? def->column(cols.last()) : nullptr);
    }
    return cols;
  };
  // appendRow leaves the last row current, so the cursor is rewound before it is stored. Without a
  // cursor name the rows are dropped and just their count is returned.
  auto keep = [&](Cursor out) {
    out.goTop();
    r.행수 = out.rowCount();
    if (!cursorName.isEmpty()) cursors_.put(cursorName, std::move(out));
  };

  // A read on an ODBC handle takes its rows in bound arrays when it can.
  const bool reads = !cursorName.isEmpty() && statement.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive);
  // A false from read does not fail the call: the same statement and parameters then go through
  // the plain query, which reports its own error.
  if (reads && odbcbulk::serves(db)) {
    odbcbulk::Rows rows;
    if (odbcbulk::read(db, statement, params, &rows)) {
      Cursor out(resultColumns(rows.columns));
      out.reserve(int(rows.rows.size()));
      for (QVariantList& row : rows.rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
          // Most values come of their column's kind already and stay as they are.
          const ColumnDef* kind = kinds[size_t(i)];
          if (kind && !row.at(i).isNull() && row.at(i).typeId() != metaTypeOf(kind->type))
            row[i] = normalised(std::move(row[i]), kind);
        }
        out.appendRow(std::move(row));
      }
      keep(std::move(out));
      return r;
    }
  }

  QSqlQuery q(db);
  q.setForwardOnly(true);
  // A statement that failed because the connection is gone tells the keeper.
  auto failOnServer = [&](const QSqlError& e) {
    connections_.reportFailure(handle, e);
    return fail(what, e.text());
  };
  if (!q.prepare(statement)) return failOnServer(q.lastError());
  for (const QVariant& v : params) q.addBindValue(v);
  if (!q.exec()) return failOnServer(q.lastError());

  // Asked of the executed query and not of the operation code, so a W statement that returns rows
  // ends in a cursor too.
  if (q.isSelect()) {
    const QSqlRecord rec = q.record();
    QStringList fieldNames;
    for (int i = 0; i < rec.count(); ++i) fieldNames << rec.fieldName(i);
    Cursor out(resultColumns(fieldNames));
    const int n = int(fieldNames.size());
    while (q.next()) {
      QVariantList row;
      row.reserve(n);
      for (int i = 0; i < n; ++i) row.append(normalised(q.value(i), kinds[size_t(i)]));
      out.appendRow(std::move(row));
    }
    // next() returns false at the end and on an error alike. Without this test a read broken off
    // halfway would be stored as a complete one.
    if (q.lastError().isValid()) return failOnServer(q.lastError());
    keep(std::move(out));
  } else {
    // Qt gives -1 when the number cannot be determined.
    r.행수 = q.numRowsAffected();
  }
  return r;
}

namespace {

// The connections with a ServerTransaction open (by Qt connection name).
QMutex openMutex;
// Callers hold openMutex while they use the set. Connection names serve as keys because copies of
// a QSqlDatabase refer to the same connection.
QSet<QString>& openConnections() {
  static QSet<QString> names;
  return names;
}

}  // namespace

// A failed begin does not throw: active() stays false and beginError() says why. A caller has to
// test this before it writes, or its statements run outside a transaction.
ServerTransaction::ServerTransaction(Connections& connections, const QString& handle)
    : db_(connections.database(handle)) {
  if (!db_.isOpen()) {
    beginError_ = QStringLiteral("connection %1 is not open").arg(handle);
    return;
  }
  if (db_.driverName() == QLatin1String("QSQLITE")) {
    QSqlQuery begin(db_);
    // immediate_ records how the transaction began, since it has to end the same way: by SQL text
    // here, by the QSqlDatabase calls for other drivers.
    immediate_ = active_ = begin.exec(QStringLiteral("BEGIN IMMEDIATE"));
    if (!active_) beginError_ = begin.lastError().text();
  } else {
    active_ = db_.transaction();
    if (!active_) beginError_ = db_.lastError().text();
  }
  if (active_) {
    QMutexLocker lock(&openMutex);
    openConnections().insert(db_.connectionName());
  }
}

ServerTransaction::~ServerTransaction() { rollback(); }

bool ServerTransaction::openOn(const QSqlDatabase& db) {
  QMutexLocker lock(&openMutex);
  return openConnections().contains(db.connectionName());
}

void ServerTransaction::forget() {
  QMutexLocker lock(&openMutex);
  openConnections().remove(db_.connectionName());
}

bool ServerTransaction::commit(QString* error) {
  if (!active_) {
    if (error) *error = QStringLiteral("no transaction");
    return false;
  }
  // Cleared before the outcome is known: a failed commit is rolled back right here, so either way
  // the object is finished and a later rollback, such as the destructor's, does nothing.
  active_ = false;
  forget();
  if (immediate_) {
    QSqlQuery end(db_);
    if (end.exec(QStringLiteral("COMMIT"))) return true;
    // Read before the ROLLBACK, which runs on the same query object and replaces its last error.
    if (error) *error = end.lastError().text();
    end.exec(QStringLiteral("ROLLBACK"));
    return false;
  }
  if (db_.commit()) return true;
  if (error) *error = db_.lastError().text();
  db_.rollback();
  return false;
}

void ServerTransaction::rollback() {
  // One transaction can get here several times, from the caller, the destructor and the
  // enlistment; the flag lets just the first one through.
  if (!active_) return;
  active_ = false;
  forget();
  if (immediate_) {
    QSqlQuery end(db_);
    end.exec(QStringLiteral("ROLLBACK"));
    return;
  }
  db_.rollback();
}
