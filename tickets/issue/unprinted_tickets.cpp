/*
 * Keeps the list of unprinted tickets in a local table, one row per ticket, found by its token.
 * Each operation opens the table anew through table(); the writers then look up the row with
 * recnoOf and change it in a transaction whose commit is their last step. Repeated calls do no
 * harm: adding a listed ticket, or noting or dropping an unlisted one, succeeds without a write.
 */
#include "tickets/issue/unprinted_tickets.h"

#include "app/local/local_tables.h"

namespace {

UnprintedTickets::Ticket fromRecord(const QVariantMap& r) {
  UnprintedTickets::Ticket t;
  t.day = r.value(QStringLiteral("date")).toDate();
  // add stores the plant as text, hence the way back through a string.
  t.plant = r.value(QStringLiteral("plant")).toString().toInt();
  t.cono = r.value(QStringLiteral("cono")).toLongLong();
  t.token = r.value(QStringLiteral("s_token")).toString().trimmed();
  t.code = r.value(QStringLiteral("code")).toInt();
  t.truck = r.value(QStringLiteral("cno")).toString().trimmed();
  t.since = r.value(QStringLiteral("since")).toString();
  t.reason = r.value(QStringLiteral("reason")).toString();
  return t;
}

}  // namespace

// An invalid table means failure, so callers must test valid() before using it.
LocalTable UnprintedTickets::table(QString* error) const {
  const LocalTableDef* def = localtables::find(localtables::song_unprinted);
  if (!def || !store_.create(*def, error)) return {};
  LocalTable t = store_.table(localtables::song_unprinted, error);
  // Fills in a general reason only when the store gave none, so a more exact one is not
  // overwritten.
  if (!t.valid() && error && error->isEmpty()) *error = localtables::song_unprinted + QStringLiteral(": cannot open");
  return t;
}

// Gives the record number, or 0 for not found; an empty token matches nothing. Numbers and rows
// are walked in step, so both must come from the same state of the table.
int UnprintedTickets::recnoOf(const LocalTable& t, const QString& token) const {
  if (token.isEmpty()) return 0;
  const std::vector<int> numbers = t.recnos();
  const std::vector<QVariantMap> rows = t.records();
  for (size_t i = 0; i < rows.size() && i < numbers.size(); ++i)
    if (rows[i].value(QStringLiteral("s_token")).toString().trimmed() == token) return numbers[i];
  return 0;
}

bool UnprintedTickets::add(const Ticket& ticket, QString* error) {
  LocalTable t = table(error);
  if (!t.valid()) return false;
  if (recnoOf(t, ticket.token) != 0) return true;
  LocalTransaction tx(store_);
  // The reason is cut to 100 characters here and in note.
  const QVariantMap r{{QStringLiteral("date"), ticket.day},
                      {QStringLiteral("plant"), QString::number(ticket.plant)},
                      {QStringLiteral("cono"), ticket.cono},
                      {QStringLiteral("s_token"), ticket.token},
                      {QStringLiteral("code"), ticket.code},
                      {QStringLiteral("cno"), ticket.truck},
                      {QStringLiteral("since"), ticket.since},
                      {QStringLiteral("reason"), ticket.reason.left(100)}};
  if (t.append(r, error) == 0) return false;
  return tx.commit(error);
}

bool UnprintedTickets::note(const QString& token, const QString& reason, QString* error) {
  LocalTable t = table(error);
  if (!t.valid()) return false;
  const int n = recnoOf(t, token);
  // A ticket no longer listed needs no note, so this counts as success.
  if (n == 0) return true;
  LocalTransaction tx(store_);
  if (!t.update(n, {{QStringLiteral("reason"), reason.left(100)}}, error)) return false;
  return tx.commit(error);
}

bool UnprintedTickets::drop(const QString& token, QString* error) {
  LocalTable t = table(error);
  if (!t.valid()) return false;
  const int n = recnoOf(t, token);
  if (n == 0) return true;
  LocalTransaction tx(store_);
  // Two steps: the row is marked deleted, then pack removes the marked rows. A failure in either
  // returns before the commit.
  if (!t.setDeleted(n, true, error)) return false;
  // The list stays short: what was printed is removed for good.
  if (t.pack(error) < 0) return false;
  return tx.commit(error);
}

std::optional<std::vector<UnprintedTickets::Ticket>> UnprintedTickets::list(int plant, QString* error) const {
  LocalTable t = table(error);
  if (!t.valid()) return std::nullopt;
  QString why;
  // The read error is taken in a local text because the caller may pass no error pointer, and an
  // unreadable list must not pass for an empty one.
  const std::vector<QVariantMap> rows = t.records(false, &why);
  if (!why.isEmpty()) {
    if (error) *error = why;
    return std::nullopt;
  }
  std::vector<Ticket> out;
  for (const QVariantMap& r : rows) {
    Ticket ticket = fromRecord(r);
    if (plant == 0 || ticket.plant == plant) out.push_back(ticket);
  }
  return out;
}

// False also when the table cannot be opened, so false alone does not prove that the ticket was
// printed.
bool UnprintedTickets::contains(const QString& token) const {
  LocalTable t = table(nullptr);
  return t.valid() && recnoOf(t, token) != 0;
}
