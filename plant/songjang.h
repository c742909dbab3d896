#pragma once
// The ticket table `songjang` as the plant link uses it: the ticket numbers of
// a working date (for the provisional number of a registration) and the column
// list of the issue's insert.

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>
#include <optional>

#include "app/db/dialect.h"

namespace songjang {

// The 28 columns the ticket issue inserts, in the order of its cursor.
const QStringList& issueInsertColumns();

// Highest `CONO` of the date (0 when the date has none); nullopt when the read failed.
std::optional<long long> highestCono(QSqlDatabase db, const SqlDialect& dialect, const QDate& date, QString* error);

}  // namespace songjang

// Where a registration reads the date's highest ticket number.
class TicketNumbers {
 public:
  virtual ~TicketNumbers() = default;
  virtual std::optional<long long> highestCono(const QDate& date, QString* error) = 0;
};

// Reads it from the shipping database.
class SongjangNumbers final : public TicketNumbers {
 public:
  SongjangNumbers(QSqlDatabase db, SqlDialect dialect) : db_(std::move(db)), dialect_(dialect) {}
  std::optional<long long> highestCono(const QDate& date, QString* error) override {
    return songjang::highestCono(db_, dialect_, date, error);
  }

 private:
  QSqlDatabase db_;
  SqlDialect dialect_;
};
