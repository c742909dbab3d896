#pragma once
// The tickets that were stored but whose print was not handed over (a broken
// layout, an unwritable PDF folder, no printer): a list of their own in the
// local store ("SODBF\SONG_NOPR"), so a ticket is never forgotten when its
// load leaves the queue. A ticket joins the list when it is stored and leaves
// it only once its print was handed over.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "app/local/local_store.h"

class UnprintedTickets {
 public:
  struct Ticket {
    QDate day;        // work date of the ticket
    int plant = 0;
    long long cono = 0;
    QString token;    // finds the stored ticket
    int code = 0;     // schedule line
    QString truck;
    QString since;    // when it was stored, "yyyy.MM.dd hh:mm:ss"
    QString reason;   // why it is not printed yet
  };

  explicit UnprintedTickets(LocalStore& store) : store_(store) {}

  // Adds the ticket unless its token is listed already; false with the reason.
  bool add(const Ticket& t, QString* error);
  // Notes why the ticket's print failed again.
  bool note(const QString& token, const QString& reason, QString* error);
  // Takes the ticket off the list: its print was handed over.
  bool drop(const QString& token, QString* error);
  // Every listed ticket, oldest first (of one plant when plant is not 0);
  // nullopt when the list cannot be read.
  std::optional<std::vector<Ticket>> list(int plant, QString* error) const;
  bool contains(const QString& token) const;

  static QString stamp(const QDateTime& t) { return t.toString(QStringLiteral("yyyy.MM.dd hh:mm:ss")); }

 private:
  // The table, made when missing.
  LocalTable table(QString* error) const;
  int recnoOf(const LocalTable& t, const QString& token) const;

  LocalStore& store_;
};
