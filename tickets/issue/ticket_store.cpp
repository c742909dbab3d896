/*
 * Stores a ticket and counts it on its schedule line in one transaction, and finds a stored ticket
 * again by its token. store() reads the day's highest number, begins the transaction, takes the
 * next number, advances the line, reads the earlier tickets and the new counters, inserts the row
 * and commits. Only a number collision starts this over, up to kAttempts times. When the commit
 * reports an error the outcome stays Unknown, and findByToken() is the way to learn whether the
 * ticket exists.
 */
#include "tickets/issue/ticket_store.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "app/db/number_counter.h"
#include "plant/songjang.h"

namespace {

const char* const kToken = "ISSUE_TOKEN";

bool run(QSqlQuery& q, QString* error) {
  if (q.exec()) return true;
  if (error) *error = q.lastError().text();
  return false;
}

}  // namespace

QString TicketStore::counterKey(const QDate& day) {
  // One counter per date. The text is the counter's key, so another date format would leave the
  // counters already in use behind.
  return QStringLiteral("songjang ") + day.toString(QStringLiteral("yyyy.MM.dd"));
}

std::optional<long long> TicketStore::highestCono(const QDate& day, QString* error) {
  return songjang::highestCono(db_, dialect_, day, error);
}

std::optional<long long> TicketStore::takeNumber(const QDate& day, long long floor, QString* error) {
  const auto n = NumberCounter(db_, dialect_).next(counterKey(day), floor, error);
  if (!n) return std::nullopt;
  return *n;
}

bool TicketStore::exists(const QDate& day, long long cono) {
  QSqlQuery q(db_);
  q.prepare(QStringLiteral("SELECT COUNT(*) FROM ") + dialect_.quote("songjang") + QStringLiteral(" WHERE ") +
            dialect_.quote("DATE") + QStringLiteral(" = ? AND ") + dialect_.quote("CONO") + QStringLiteral(" = ?"));
  q.addBindValue(day);
  q.addBindValue(cono);
  // A query that fails also gives false, so store() then reports the insert's error instead of
  // trying again.
  return q.exec() && q.next() && q.value(0).toLongLong() > 0;
}

std::optional<std::vector<EarlierTicket>> TicketStore::earlierTickets(const QDate& day, int code, long long beforeCono,
                                                                      QString* error) {
  const SqlDialect& d = dialect_;
  QSqlQuery q(db_);
  q.setForwardOnly(true);
  q.prepare(QStringLiteral("SELECT ") + d.quote("CONO") + ", " + d.quote("CNO") + ", " + d.quote("NAME") + ", " +
            d.quote("CHEK") + ", " + d.quote("NUGE1") + ", " + d.quote("LUBE") + QStringLiteral(" FROM ") +
            d.quote("songjang") + QStringLiteral(" WHERE ") + d.quote("DATE") + QStringLiteral(" = ? AND ") +
            d.quote("CODE") + QStringLiteral(" = ? AND ") + d.quote("CONO") + QStringLiteral(" < ? ORDER BY ") +
            d.quote("CONO"));
  q.addBindValue(day);
  q.addBindValue(code);
  q.addBindValue(beforeCono);
  if (!run(q, error)) return std::nullopt;
  std::vector<EarlierTicket> out;
  while (q.next())
    out.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                   q.value(3).toInt(), q.value(4).toInt(), q.value(5).toDouble()});
  // next() returns false both at the end of the rows and on an error; without this check a broken
  // read would pass for a short list and the counts would be too low.
  if (q.lastError().isValid()) {
    if (error) *error = q.lastError().text();
    return std::nullopt;
  }
  return out;
}

TicketStore::Result TicketStore::store(const TicketValues& draft, const QString& token,
                                       const std::function<void()>& beforeCommit) {
  const SqlDialect& d = dialect_;
  Result res;
  // Until a ticket is numbered the result carries the draft, so a Failed outcome returns the
  // caller's values without a number.
  res.ticket = draft;
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    // The floor is read before the transaction: the counter's update must be
    // its first statement (SQLite refuses a write after a read in a
    // transaction when another station wrote in between).
    const auto floor = highestCono(draft.date, &res.error);
    if (!floor) return res;
    if (!db_.transaction()) {
      res.error = db_.lastError().text();
      return res;
    }
    // Keeps the reason before rolling back, and leaves the outcome at its default, Failed.
    auto rollback = [&](const QString& why) {
      res.error = why;
      db_.rollback();
    };
    const auto cono = takeNumber(draft.date, *floor, &res.error);
    if (!cono) {
      rollback(res.error);
      return res;
    }
    // Each attempt starts from a fresh copy of the draft, so nothing of a collided attempt carries
    // over into the new ticket.
    TicketValues t = draft;
    t.cono = *cono;

    // The counters move where they stand, so another station's change of the
    // same line in between is never overwritten.
    QSqlQuery upd(db_);
    upd.prepare(QStringLiteral("UPDATE ") + d.quote("yejung") + QStringLiteral(" SET ") + d.quote("nuge") +
                QStringLiteral(" = COALESCE(") + d.quote("nuge") + QStringLiteral(", 0) + 1, ") + d.quote("ch") +
                QStringLiteral(" = COALESCE(") + d.quote("ch") + QStringLiteral(", 0) + ?, ") + d.quote("jan") +
                QStringLiteral(" = COALESCE(") + d.quote("ye") + QStringLiteral(", 0) - (COALESCE(") + d.quote("ch") +
                QStringLiteral(", 0) + ?), ") + d.quote("f_time") + QStringLiteral(" = ?, ") + d.quote("f_carno") +
                QStringLiteral(" = ? WHERE ") + d.quote("date") + QStringLiteral(" = ? AND ") + d.quote("code") +
                QStringLiteral(" = ?"));
    // The marks are filled by position: the volume goes in twice, once for `ch` and once for
    // `jan`, then time and truck, then the date and number that select the line.
    upd.addBindValue(t.lube);
    upd.addBindValue(t.lube);
    upd.addBindValue(t.time);
    upd.addBindValue(t.cno);
    upd.addBindValue(t.date);
    upd.addBindValue(t.code);
    QString why;
    if (!run(upd, &why)) {
      rollback(QStringLiteral("yejung: ") + why);
      return res;
    }
    // Runs before the insert and takes only lower numbers, so the new ticket is not in its own
    // list.
    const auto earlier = earlierTickets(t.date, t.code, t.cono, &why);
    if (!earlier) {
      rollback(QStringLiteral("songjang: ") + why);
      return res;
    }
    res.earlier = *earlier;
    // No row changed means the schedule has no such line. That is not an error: the ticket is
    // stored all the same and counted from the earlier ones.
    res.scheduleFound = upd.numRowsAffected() > 0;
    if (res.scheduleFound) {
      QSqlQuery back(db_);
      // The line's texts that the ticket carries are read here too, under the
      // line's lock: an office save that replaced the remark or the site just
      // before this issue is on the ticket, and one after it rewrites it.
      back.prepare(QStringLiteral("SELECT ") + d.quote("nuge") + ", " + d.quote("ch") + ", " + d.quote("scode") +
                   ", " + d.quote("saho") + ", " + d.quote("hcode") + ", " + d.quote("hyun") + ", " +
                   d.quote("bcode") + ", " + d.quote("bhap") + ", " + d.quote("remk") + QStringLiteral(" FROM ") +
                   d.quote("yejung") + QStringLiteral(" WHERE ") + d.quote("date") + QStringLiteral(" = ? AND ") +
                   d.quote("code") + QStringLiteral(" = ?"));
      back.addBindValue(t.date);
      back.addBindValue(t.code);
      // When the query runs but returns no row, `why` is still empty and the fixed text stands in
      // for it.
      if (!run(back, &why) || !back.next()) {
        rollback(QStringLiteral("yejung: ") + (why.isEmpty() ? QStringLiteral("counters not read back") : why));
        return res;
      }
      // Read after the update in the same transaction, so both figures include this load: with
      // `nuge` at 3 and `ch` at 18 before, a load of 6 gives 4 and 24.
      t.nuge1 = back.value(0).toInt();
      t.nuge2 = back.value(1).toDouble();
      t.scode = back.value(2).toString().trimmed();
      t.saho = back.value(3).toString().trimmed();
      t.hcode = back.value(4).toString().trimmed();
      t.hyun = back.value(5).toString().trimmed();
      t.bcode = back.value(6).toString().trimmed();
      t.bhap = back.value(7).toString().trimmed();
      t.remk = back.value(8).toString().trimmed();
    } else {
      // The line is gone: the load still counts after the schedule's tickets.
      t.nuge1 = earlier::countedTrucks(*earlier, t.cono) + 1;
      t.nuge2 = earlier::countedVolume(*earlier, t.cono) + t.lube;
    }

    const QVariantMap values = t.columns();
    QStringList cols, marks;
    for (const QString& c : songjang::issueInsertColumns()) {
      cols << d.quote(c);
      marks << QStringLiteral("?");
    }
    cols << d.quote(QString::fromLatin1(kToken));
    marks << QStringLiteral("?");
    QSqlQuery ins(db_);
    ins.prepare(QStringLiteral("INSERT INTO ") + d.quote("songjang") + QStringLiteral(" (") + cols.join(", ") +
                QStringLiteral(") VALUES (") + marks.join(", ") + u')');
    // Must walk the same list as the column names above, with the token last, or values land in
    // the wrong columns.
    for (const QString& c : songjang::issueInsertColumns()) ins.addBindValue(values.value(c));
    ins.addBindValue(token);
    if (!run(ins, &why)) {
      // Undoes the schedule's counters too, so a further attempt cannot count the load twice. The
      // check for a taken number comes after it and so sees what others have stored; the last
      // attempt returns the insert's error.
      rollback(QStringLiteral("songjang: ") + why);
      // A ticket numbered outside the counter took the number: number again.
      if (exists(t.date, t.cono) && attempt < kAttempts) continue;
      return res;
    }
    // The row is written but not committed here; a program that stops inside the callback leaves
    // no ticket behind.
    if (beforeCommit) beforeCommit();
    // The ticket is returned with its number although it may not be stored. The caller must settle
    // it by the token before issuing again, otherwise the load could get two tickets.
    if (!db_.commit()) {
      res.error = db_.lastError().text();
      db_.rollback();
      res.outcome = Outcome::Unknown;
      res.ticket = t;
      return res;
    }
    res.outcome = Outcome::Stored;
    res.ticket = t;
    // An earlier collided attempt may have left its text here.
    res.error.clear();
    return res;
  }
  return res;
}

std::optional<std::optional<TicketValues>> TicketStore::findByToken(const QDate& day, const QString& token,
                                                                    QString* error) {
  const SqlDialect& d = dialect_;
  QSqlQuery q(db_);
  q.setForwardOnly(true);
  QStringList cols;
  for (const QString& c : songjang::issueInsertColumns()) cols << d.quote(c);
  q.prepare(QStringLiteral("SELECT ") + cols.join(", ") + QStringLiteral(" FROM ") + d.quote("songjang") +
            QStringLiteral(" WHERE ") + d.quote("DATE") + QStringLiteral(" = ? AND ") +
            d.quote(QString::fromLatin1(kToken)) + QStringLiteral(" = ?"));
  q.addBindValue(day);
  q.addBindValue(token);
  // nullopt means "could not look", an empty inner optional means "not stored". Mixing them up
  // would issue a stored ticket a second time.
  if (!run(q, error)) return std::nullopt;
  std::optional<TicketValues> out;
  if (q.next()) {
    QVariantMap row;
    const QStringList& names = songjang::issueInsertColumns();
    // Select list and names come from the same list, so position i belongs to name i.
    for (int i = 0; i < names.size(); ++i) row.insert(names.at(i), q.value(i));
    out = TicketValues::fromColumns(row);
  } else if (q.lastError().isValid()) {
    if (error) *error = q.lastError().text();
    return std::nullopt;
  }
  return out;
}
