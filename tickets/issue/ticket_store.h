#pragma once
// The ticket's database work on the shipping connection, in one transaction:
// the final number from the date's counter (never a number given before, also
// after the office deleted the day's highest tickets), the ticket row with the
// issue's token, and the schedule's counters advanced where they stand
// (`nuge = nuge + 1`, `ch = ch + lube`, `jan`, `f_time`, `f_carno`) and read
// back for the ticket's running count and volume. A (DATE, CONO) collision
// with a ticket numbered outside the counter rolls back and numbers again.
// Anything else that fails rolls everything back.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "app/db/dialect.h"
#include "tickets/issue/earlier_tickets.h"
#include "tickets/issue/ticket_values.h"

class TicketStore {
 public:
  TicketStore(QSqlDatabase shipping, SqlDialect dialect) : db_(std::move(shipping)), dialect_(dialect) {}

  enum class Outcome {
    Stored,   // committed
    Failed,   // rolled back: nothing of it is stored
    Unknown,  // the commit did not answer: stored or not, the token tells
  };
  struct Result {
    Outcome outcome = Outcome::Failed;
    TicketValues ticket;                 // numbered and counted
    bool scheduleFound = true;           // false: the line is gone, counted from its tickets
    std::vector<EarlierTicket> earlier;  // the schedule's tickets before this one
    QString error;
  };

  // `beforeCommit` runs inside the transaction right before the commit.
  Result store(const TicketValues& draft, const QString& token, const std::function<void()>& beforeCommit = {});

  // The ticket stored with the token on the date; an empty optional inside
  // when there is none, nullopt when the read failed.
  std::optional<std::optional<TicketValues>> findByToken(const QDate& day, const QString& token, QString* error);

  // The schedule's tickets of the date numbered below `beforeCono`.
  std::optional<std::vector<EarlierTicket>> earlierTickets(const QDate& day, int code, long long beforeCono,
                                                           QString* error);

  // The numbering of every new ticket of a date, in two steps: the highest
  // number stored (read before the transaction begins), then the next number
  // from the date's counter, taken as the first statement of the transaction
  // on this store's connection. A number is never given twice, also after the
  // office deleted the day's highest tickets.
  std::optional<long long> highestCono(const QDate& day, QString* error);
  std::optional<long long> takeNumber(const QDate& day, long long floor, QString* error);

  static QString counterKey(const QDate& day);
  static constexpr int kAttempts = 5;

 private:
  bool exists(const QDate& day, long long cono);

  QSqlDatabase db_;
  SqlDialect dialect_;
};
