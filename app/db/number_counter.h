#pragma once
// Numbers that must never be handed out twice (order-sheet numbers, ticket
// numbers): one counter row per key in the table `chulha_counter` of the
// database that holds the numbered rows. Taking a number updates the row
// inside the caller's transaction, so the row stays locked until that
// transaction ends: stations asking at once queue behind each other instead of
// racing, and a number that was once given out is never given again, even when
// the rows that carried it are deleted later.
//
// Call next() as the first statement of the transaction (on SQLite a write
// after a read can be refused as a stale snapshot while another station writes).

#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "app/db/dialect.h"

class NumberCounter {
 public:
  NumberCounter(QSqlDatabase db, SqlDialect dialect) : db_(std::move(db)), dialect_(dialect) {}

  // The next number of the key: one above both the counter and `floor` (the
  // highest number already stored by any path, so numbers written without the
  // counter are never repeated). nullopt with the driver's text on failure.
  std::optional<qint64> next(const QString& key, qint64 floor, QString* error);

  // Takes the key's row lock without moving the counter, for numbering that
  // stays "highest stored + 1" (a deleted highest number is given again) and
  // only needs the stations to draw one after the other. The same first
  // statement rule as next().
  bool hold(const QString& key, QString* error);

  // The counter as it stands (0 when the key has none); for checks and repair.
  std::optional<qint64> current(const QString& key, QString* error);

 private:
  // Inserts the key's row when it is missing.
  bool ensureRow(const QString& key, QString* error);
  QSqlDatabase db_;
  SqlDialect dialect_;
};
