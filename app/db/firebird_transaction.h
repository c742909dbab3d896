#pragma once
// A transaction of its own on a Firebird connection that Qt's driver opened.
// Qt starts every Firebird transaction as a read-write snapshot that waits
// without end for a row another connection holds. The work here needs to say
// more: a database that must never change (the batch panel's) is read in
// read-only transactions, and a write that meets a row another station is
// rewriting learns so at once (busy()), so the caller can wait a bounded time
// and tell the operator instead of freezing until the other side ends.
//
// Statements run on the same attachment as the connection's own queries, with
// every value bound. Texts go to the server as UTF-8 (the connection's
// character set); CHAR values come back without their padding.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <vector>

namespace firebird {

// The rows of a SELECT: column names in lower case, values by column.
struct Rows {
  QStringList columns;
  std::vector<QVariantList> rows;
};

class Transaction {
 public:
  enum class Access { ReadOnly, ReadWrite };

  // Starts the transaction (read committed, no waiting on locks). A
  // connection that is not an open Firebird one gives an inactive
  // transaction with the reason in lastError().
  Transaction(const QSqlDatabase& db, Access access);
  ~Transaction();  // rolls back what was not committed
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  bool active() const { return tr_ != 0; }

  // Runs one statement with its values bound in order; a SELECT fills rows
  // when given. False with lastError() (and busy()) set.
  bool exec(const QString& sql, const QVariantList& values = {}, Rows* rows = nullptr);
  bool commit();
  void rollback();

  const QSqlError& lastError() const { return error_; }
  // The last failure met a row that another transaction holds or changed:
  // trying again later may succeed.
  bool busy() const { return busy_; }

 private:
  void fail(const intptr_t* status, const QString& what);

  unsigned int db_ = 0;  // isc_db_handle of the connection
  unsigned int tr_ = 0;  // isc_tr_handle
  QSqlError error_;
  bool busy_ = false;
};

}  // namespace firebird
