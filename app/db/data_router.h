#pragma once
// The data-access router: one SQL operation on the connection that the table's
// name selects. The caller names the table, a column list or statement and a
// condition (all program texts) and the values to bind; the router picks the
// connection by the words of its routing table, forms the statement, binds every
// value and runs it.
//
// Operation codes: "R" read into a named cursor, "P" insert the current row of a
// cursor, "K" update from the current row of a cursor, "W"/"U" run the caller's
// statement, "D" delete by a condition. In conditions and statements "?name" is
// a bound parameter taken from the caller's values; for "P" and "K" every column
// of the cursor row is also bound as column + "1" (`cono1`).
//
// A condition is a filter and nothing else: the sort of a read is its own
// argument (OrderBy), and "K" and "D" without a filter are refused, since they
// would change or delete every row of the table. A failed "R" leaves an empty
// cursor of the statement's columns under its name, never the previous rows.

#include <QString>
#include <QVariantMap>
#include <functional>
#include <vector>

#include "app/db/connections.h"
#include "app/db/cursor.h"
#include "app/db/sql_text.h"
#include "app/startup/action_scope.h"

class TrafficLog;

// The sort of a read: a fixed ORDER BY list of the program ("msx, code").
struct OrderBy {
  explicit OrderBy(const SqlText& columns) : columns(columns) {}
  SqlText columns;
};

// The outcome of one router call: `결과` is 1 on success and negative on failure
// (as the driver reports it), `오류` the driver's message, `행수` the rows read or
// changed.
struct 처리결과 {
  int 결과 = -1;
  QString 오류;
  int 행수 = 0;
  bool ok() const { return 결과 > 0; }
  explicit operator bool() const { return ok(); }
};

class DataRouter {
 public:
  enum class Table { Primary, Secondary };  // 데이타처리, 데이타처리2

  DataRouter(Connections& connections, CursorStore& cursors, TrafficLog* log = nullptr);

  처리결과 데이타처리(const SqlText& columns, const SqlText& table, const SqlText& condition, const QString& cursor,
                 const QString& code, const QVariantMap& values = {}, const QString& connection = {});
  처리결과 데이타처리2(const SqlText& columns, const SqlText& table, const SqlText& condition, const QString& cursor,
                  const QString& code, const QVariantMap& values = {}, const QString& connection = {});
  // The same with the sort of a read ("R" only).
  처리결과 데이타처리(const SqlText& columns, const SqlText& table, const SqlText& condition, const OrderBy& order,
                 const QString& cursor, const QString& code, const QVariantMap& values = {},
                 const QString& connection = {});
  처리결과 데이타처리2(const SqlText& columns, const SqlText& table, const SqlText& condition, const OrderBy& order,
                  const QString& cursor, const QString& code, const QVariantMap& values = {},
                  const QString& connection = {});

  // The handle that a table name routes to, or the fallback when no word matches.
  static QString route(Table which, const QString& table, const QString& fallback = {});

  Connections& connections() { return connections_; }
  CursorStore& cursors() { return cursors_; }

  // Rewrites "?name" into positional markers, collecting the names in order.
  // Quoted literals are left alone.
  static QString positional(const QString& sql, QStringList* names);

  // The result columns a select list names ("code, s.saho, SUM(lube) AS s" ->
  // code, saho, s); empty for "*" or a list it cannot read.
  static QStringList selectedColumns(const QString& list);

 private:
  처리결과 run(Table which, const SqlText& columns, const SqlText& table, const SqlText& condition,
           const SqlText& order, const QString& cursor, const QString& code, const QVariantMap& values,
           const QString& connection);
  처리결과 execute(Table which, const SqlText& columns, const SqlText& table, const SqlText& condition,
               const SqlText& order, const QString& cursor, const QString& code, const QVariantMap& values,
               const QString& connection);
  처리결과 fail(const QString& what, const QString& message);

  Connections& connections_;
  CursorStore& cursors_;
  TrafficLog* log_;
};

// One transaction on one connection: the router calls made on that handle while
// it is alive belong to it. Not committed means rolled back, also when the
// action that opened it stops with an error while it is still held.
//
// On SQLite it begins as a writer (BEGIN IMMEDIATE): the busy timeout applies
// to that begin, so a station waits while another one writes. A transaction
// that took its read snapshot first would be refused at its first write
// ("database is locked") without waiting.
class ServerTransaction {
 public:
  ServerTransaction(Connections& connections, const QString& handle);
  ~ServerTransaction();
  ServerTransaction(const ServerTransaction&) = delete;
  ServerTransaction& operator=(const ServerTransaction&) = delete;

  bool active() const { return active_; }
  bool commit(QString* error = nullptr);
  void rollback();
  // Why the begin failed (empty when it did not).
  const QString& beginError() const { return beginError_; }

  // Whether a ServerTransaction is open on that connection now, so a routine
  // that needs one can join it rather than open its own.
  static bool openOn(const QSqlDatabase& db);

 private:
  void forget();

  QSqlDatabase db_;
  bool active_ = false;
  bool immediate_ = false;
  QString beginError_;
  ActionEnlistment enlisted_{[this] { rollback(); }};
};
