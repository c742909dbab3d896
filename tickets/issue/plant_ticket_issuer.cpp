/*
 * Turns a queue row into a stored and printed ticket, in steps that can be taken up again after a
 * stop. issue() marks the row as issuing with a new token, stores the ticket in the database under
 * that token, marks the row issued, lists the ticket as unprinted and prints it. The token ties
 * queue, database and unprinted list together: resolveIssuing() uses it to settle a row whose
 * issue did not finish, and printStored() to print from the database. reconcile() settles the rows
 * left open and then offers the unprinted tickets.
 */
#include "tickets/issue/plant_ticket_issuer.h"

#include <QUuid>

#include "app/core/dates.h"
#include "app/local/local_tables.h"
#include "tickets/issue/ticket_reads.h"
#include "tickets/issue/ticket_time.h"

namespace {

QString plantText(int plant) { return QString::number(plant); }

}  // namespace

// The gate may be null: the methods that take a hold test it first and run without one.
PlantTicketIssuer::PlantTicketIssuer(Station& station, const LayoutPrinter& printer, PlantOperationGate* gate)
    : station_(station), printer_(station.folder, printer), unprinted_(station.local), gate_(gate) {}

// Falls back to ddate when the text in yydate is no valid date. Rows whose own s_tday does not
// parse are given this day as well.
QDate PlantTicketIssuer::workDate() const {
  const QDate d = dates::parse(station_.g.yydate);
  return d.isValid() ? d : station_.g.ddate;
}

TicketStore PlantTicketIssuer::store() const {
  return TicketStore(station_.connections.database(handles::nhnd1), station_.connections.dialect(handles::nhnd1));
}

void PlantTicketIssuer::remember(const Issued& i) {
  issued_.push_back(i);
  // Keeps the latest 200 issues: the 201st pushes out the oldest.
  if (issued_.size() > 200) issued_.erase(issued_.begin());
  if (onIssued) onIssued(i);
}

// A true result means that the ticket is stored, even if printing failed; the print failure then
// travels in the last field as a warning. A caller must not take a warning as a reason to issue
// the row again.
TicketIssuer::Result PlantTicketIssuer::issue(int plant, int row, PlantQueue& queue) {
  Globals& g = station_.g;
  TrafficLog& log = station_.log;
  const QString p = plantText(plant);
  g.panno = p;
  if (g.viewOnly()) return {false, 0, QStringLiteral("여기서는 조회만 됩니다"), {}};
  // The notice of an issued row is a status-line text: nothing waits on it.
  if (queue.issued(row)) return {false, 0, p + QStringLiteral(" 호기 이미 발행되었습니다."), {}};
  QueueRow r = queue.row(row);
  if (!r.carriesTicket()) return {};  // a free row or a mortar companion: no ticket, no word

  // The mark is left from an attempt that did not finish. It has to be settled by its token before
  // a new token is written over it, or a ticket stored by that attempt would be stored a second
  // time.
  if (r.s_mark == QueueRow::kIssuing) {
    QString why;
    switch (resolveIssuing(plant, row, queue, &why)) {
      case Resolve::Unknown:
        return {false,
                0,
                p +
                    QStringLiteral("호기 %1 번 송장이 저장되었는지 확인하지 못했습니다. 서버 연결을 확인하세요: ")
                        .arg(row) +
                    why,
                {}};
      case Resolve::Adopted: {
        // Stored before: adopted, never stored again; it still has to be printed.
        QString printError;
        // r was copied before resolveIssuing() marked the row issued, so the row is read again for
        // the ticket's final number.
        const QueueRow adopted = queue.row(row);
        QDate adoptedDay = dates::parse(adopted.s_tday);
        if (!adoptedDay.isValid()) adoptedDay = workDate();
        const bool printed = printStored(plant, adoptedDay, adopted.s_token, &queue, &printError);
        const QueueRow now = queue.row(row);
        // An adopted ticket is remembered with 0 where a fresh issue gives the row's provisional
        // number.
        remember({plant, row, 0, now.cono, now.cno.trimmed()});
        if (station_.dspch) station_.dspch->tot_yejung();
        return {true,
                now.cono,
                {},
                printed ? QString() : p + QStringLiteral("호기 송장 %1 번 인쇄 실패: ").arg(now.cono) + printError};
      }
      case Resolve::NotStored:
        // resolveIssuing() has just marked the row failed, so it is read again and goes on below
        // as a new issue with a new token.
        r = queue.row(row);
        break;
    }
  }

  const QDate day = workDate();
  // For the cases where no ticket was stored. A doubtful outcome must not come through here, as
  // marking the row failed would replace the issuing mark that leads back to the token.
  auto failWith = [&](const QString& what) -> Result {
    QString e;
    queue.markFailed(row, &e);
    log.editlog(p + QStringLiteral("호기 송장 발행 실패 (%1번 줄 차량 %2): ").arg(row).arg(r.cno.trimmed()) + what);
    return {false, 0, p + QStringLiteral("호기 송장 저장 실패: ") + what, {}};
  };

  // The reads (step 5 to 8 of the issue).
  QString why;
  TicketReads reads(station_.router);
  const auto truck = reads.truck(plant, r.cno, &why);
  if (!truck) return failWith(QStringLiteral("차량 자료를 읽지 못했습니다 (") + why + u')');
  // The result has two levels: an empty outer optional is a failed read and ends the issue, while
  // an empty inner one means there is no such schedule line, and the row's own values are used
  // instead.
  const auto line = reads.scheduleLine(plant, day, r.code, &why);
  if (!line) return failWith(QStringLiteral("예정 자료를 읽지 못했습니다 (") + why + u')');
  std::optional<MixGradeValues> mix;
  // Only plant 1 needs mix values; for another plant mix stays empty.
  if (plant == 1) {
    const auto m = reads.mixGrade(*line ? (*line)->bcode : r.bcode, &why);
    if (!m) return failWith(QStringLiteral("배합 자료를 읽지 못했습니다 (") + why + u')');
    mix = *m;
  }
  const QString time =
      tickettime::ticketTime(r.time, station_.clock.now().time(), *line ? (*line)->spc_time : QString());
  // The draft goes into the store without its final number; from the commit on, stored.ticket is
  // the one to use.
  const TicketValues draft = ticketvalues::draft(plant, r, *line, *truck, mix, day, time, g);

  // (1) The durable issuing mark with the ticket's token.
  const QString token = QUuid::createUuid().toString(QUuid::Id128);
  // The day is written along with the token because findByToken() needs both. A row settled on a
  // later work day is still looked up under the day of its issue.
  if (!queue.markIssuing(row, token, dates::text(day), &why))
    return failWith(QStringLiteral("생산대기에 발행 중 표시를 하지 못했습니다 (") + why + u')');
  step(Step::Issuing);

  // (2) One transaction: number, ticket, counters.
  TicketStore db = store();
  TicketStore::Result stored = db.store(draft, token, [this] { step(Step::BeforeCommit); });
  if (stored.outcome == TicketStore::Outcome::Unknown) {
    // The commit did not answer: the token tells whether it is stored.
    const auto found = db.findByToken(day, token, &why);
    // The lookup failed as well, so nothing is known. The row keeps its issuing mark, and the next
    // issue() or reconcile() settles it by the token.
    if (!found) {
      station_.connections.verify(handles::nhnd1);  // a server gone away is reopened by the keeper
      log.editlog(p + QStringLiteral("호기 송장 저장 확인 못함 (%1번 줄 차량 %2): ").arg(row).arg(r.cno.trimmed()) +
                  stored.error);
      return {false, 0, p + QStringLiteral("호기 송장이 저장되었는지 확인하지 못했습니다: ") + stored.error, {}};
    }
    // The database answered and has no such ticket, so the row may be marked failed and issued
    // again.
    if (!*found) return failWith(stored.error);
    // The ticket is stored, so the result is completed as for a plain success. If the earlier
    // tickets can't be read, the list is left empty rather than failing a ticket that exists.
    const auto before = db.earlierTickets(day, (*found)->code, (*found)->cono, &why);
    stored.outcome = TicketStore::Outcome::Stored;
    stored.ticket = **found;
    stored.earlier = before.value_or(std::vector<EarlierTicket>{});
  }
  if (stored.outcome == TicketStore::Outcome::Failed) {
    station_.connections.verify(handles::nhnd1);
    return failWith(stored.error);
  }
  step(Step::Committed);
  const TicketValues& t = stored.ticket;

  // (3) The row is issued, with the final number.
  if (!queue.markIssued(row, t.cono, token, &why)) {
    // The issuing mark stays: the next attempt finds the ticket by its token.
    log.editlog(p + QStringLiteral("호기 송장 %1 번 저장, 생산대기 표시 실패: ").arg(t.cono) + why);
    return {false,
            0,
            p + QStringLiteral("호기 송장 %1 번은 저장되었으나 생산대기에 표시하지 못했습니다: ").arg(t.cono) + why,
            {}};
  }
  step(Step::Marked);
  // Listed before the print is tried: if the print fails or the station stops from here on, the
  // ticket can still be offered later. printTicket() takes it off once the print is handed over.
  listUnprinted(plant, day, token, t.cono, t.code, t.cno);
  log.editlog(p + QStringLiteral("호기 송장 발행 %1번 줄 차량 %2: 가번호 %3 -> 송장번호 %4")
                      .arg(row)
                      .arg(t.cno)
                      .arg(r.cono)
                      .arg(t.cono));
  QString warning;
  if (!stored.scheduleFound) {
    warning = p + QStringLiteral("호기 예정 %1 번이 없어 생산대기 자료로 송장 %2 번을 저장했습니다. 확인하세요.")
                      .arg(t.code)
                      .arg(t.cono);
    log.editlog(warning);
  }

  // (4) Print, then the printed mark.
  QString printError;
  // A failed print does not undo the issue. Its text is added below a missing-schedule warning, if
  // there is one, and the result stays true.
  if (!printTicket(plant, &queue, token, t, stored.earlier, *line, *truck, mix, &printError)) {
    const QString w = p + QStringLiteral("호기 송장 %1 번 인쇄 실패: ").arg(t.cono) + printError;
    warning = warning.isEmpty() ? w : warning + u'\n' + w;
  }

  // The day load returns to the schedule of this ticket, and the ticket page's
  // schedule filter shows its tickets.
  g.ccode = g.v_ccode = t.code;
  if (station_.dspch) station_.dspch->tot_yejung();
  remember({plant, row, r.cono, t.cono, t.cno});
  return {true, t.cono, {}, warning};
}

// Asks the database whether the row's token was stored. If so, the row is marked issued and listed
// as unprinted; if not, it is marked failed so that it can be issued again. NotStored is returned
// only after the database has answered, which is what keeps a load from getting two tickets.
PlantTicketIssuer::Resolve PlantTicketIssuer::resolveIssuing(int plant, int row, PlantQueue& queue, QString* why) {
  const QueueRow r = queue.row(row);
  const QString p = plantText(plant);
  QDate day = dates::parse(r.s_tday);
  if (!day.isValid()) day = workDate();
  const auto found = store().findByToken(day, r.s_token, why);
  if (!found) {
    station_.connections.verify(handles::nhnd1);
    return Resolve::Unknown;
  }
  if (*found) {
    const long long cono = (*found)->cono;
    // A queue write that fails counts as Unknown too: the caller must not go on, and a later call
    // repeats the lookup.
    if (!queue.markIssued(row, cono, r.s_token, why)) return Resolve::Unknown;
    listUnprinted(plant, day, r.s_token, cono, (*found)->code, (*found)->cno);
    station_.log.editlog(
        p + QStringLiteral("호기 %1번 줄: 저장된 송장 %2 번을 찾아 발행으로 표시했습니다").arg(row).arg(cono));
    return Resolve::Adopted;
  }
  if (!queue.markFailed(row, why)) return Resolve::Unknown;
  station_.log.editlog(
      p + QStringLiteral("호기 %1번 줄: 저장된 송장이 없어 다시 발행합니다 (차량 %2)").arg(row).arg(r.cno.trimmed()));
  return Resolve::NotStored;
}

PlantTicketIssuer::Reconciliation PlantTicketIssuer::reconcile(int plant, PlantQueue& queue, Offer offer) {
  // Held until the return, so it also covers the questions and prints of offerUnprinted().
  // printUnprinted() takes a second hold meanwhile, so the gate has to allow nested holds.
  std::optional<PlantOperationGate::Hold> hold;
  if (gate_) hold.emplace(*gate_);
  Reconciliation out;
  QStringList adopted;
  // Rows are counted from 1; the searches below use row 0 for "not found".
  for (int n = 1; n < PlantQueue::kRows; ++n) {
    if (queue.row(n).s_mark != QueueRow::kIssuing) continue;
    QString why;
    const QString token = queue.row(n).s_token;
    switch (resolveIssuing(plant, n, queue, &why)) {
      case Resolve::Adopted:
        ++out.adopted;
        adopted << token;
        break;
      case Resolve::NotStored:
        ++out.cleared;
        break;
      case Resolve::Unknown:
        // A blocked row keeps its token, and the other rows are still worked through.
        ++out.blocked;
        station_.log.editlog(plantText(plant) + QStringLiteral("호기 %1번 줄 송장 확인 못함: ").arg(n) + why);
        break;
    }
  }
  // A row stored but not printed that the list lacks (the station stopped
  // between the two marks, or the row is older than the list) joins it.
  for (int n = 1; n < PlantQueue::kRows; ++n) {
    const QueueRow r = queue.row(n);
    if (!(r.s_prt == 1 && r.s_mark == QueueRow::kStored && !r.s_token.isEmpty())) continue;
    // Rows adopted in the first loop were already listed by resolveIssuing(); this test keeps them
    // from being added twice.
    if (unprinted_.contains(r.s_token)) continue;
    QDate day = dates::parse(r.s_tday);
    if (!day.isValid()) day = workDate();
    listUnprinted(plant, day, r.s_token, r.cono, r.code, r.cno.trimmed());
  }
  // With Offer::Adopted only the tickets adopted in this run are asked about, so none when the
  // list is empty. Otherwise nullopt lifts the limit and every listed ticket of the plant is
  // offered.
  out.printed =
      offerUnprinted(plant, queue, offer == Offer::Adopted ? std::optional<QStringList>(adopted) : std::nullopt);
  return out;
}

int PlantTicketIssuer::offerUnprinted(int plant, PlantQueue& queue, const std::optional<QStringList>& only) {
  QString why;
  const auto listed = unprinted_.list(plant, &why);
  if (!listed) {
    station_.log.editlog(plantText(plant) + QStringLiteral("호기 미인쇄 송장 목록을 읽지 못했습니다: ") + why);
    return 0;
  }
  int printed = 0;
  // Runs over the list as read above, while printing a ticket drops its entry from the stored one.
  for (const UnprintedTickets::Ticket& t : *listed) {
    if (only && !only->contains(t.token)) continue;
    // Stays 0 when no queue row carries the token any more. The ticket can still be printed, and
    // the question then names its day and truck instead of a row.
    int row = 0;
    for (int n = 1; n < PlantQueue::kRows && row == 0; ++n)
      if (queue.row(n).s_token == t.token) row = n;
    const QString q =
        row != 0 ? plantText(plant) + QStringLiteral("호기 %1 번 생산 자료의 송장 %2 번은 저장되었으나 인쇄되지 않았습니다.\n"
                                                     "지금 인쇄합니까?")
                                          .arg(row)
                                          .arg(t.cono)
                 : plantText(plant) + QStringLiteral("호기 송장 %1 번 (%2 차량 %3)은 저장되었으나 인쇄되지 않았습니다.\n"
                                                     "지금 인쇄합니까?")
                                          .arg(t.cono)
                                          .arg(dates::text(t.day), t.truck);
    // A ticket that is declined stays on the list and can be offered again.
    if (!station_.dialogs.yes(q, QStringLiteral("송장 인쇄 확인"))) continue;
    QString error;
    if (printUnprinted(t, &queue, &error))
      ++printed;
    else
      station_.dialogs.show({plantText(plant) + QStringLiteral("호기 송장 %1 번 인쇄 실패: ").arg(t.cono) + error,
                             QString(), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
  }
  return printed;
}

bool PlantTicketIssuer::printUnprinted(const UnprintedTickets::Ticket& ticket, PlantQueue* queue, QString* error) {
  std::optional<PlantOperationGate::Hold> hold;
  if (gate_) hold.emplace(*gate_);
  return printStored(ticket.plant, ticket.day, ticket.token, queue, error);
}

// A failure is only logged, since the ticket is stored either way. As long as its row is marked
// stored but not printed, the second loop of reconcile() tries to list it again.
void PlantTicketIssuer::listUnprinted(int plant, const QDate& day, const QString& token, long long cono, int code,
                                      const QString& truck) {
  QString why;
  if (!unprinted_.add({day, plant, cono, token, code, truck, UnprintedTickets::stamp(station_.clock.now()),
                       QStringLiteral("인쇄 전")},
                      &why))
    station_.log.editlog(plantText(plant) + QStringLiteral("호기 송장 %1 번을 미인쇄 목록에 넣지 못했습니다: ").arg(cono) +
                         why);
}

bool PlantTicketIssuer::reprint(int plant, int row, PlantQueue& queue, QString* error) {
  std::optional<PlantOperationGate::Hold> hold;
  if (gate_) hold.emplace(*gate_);
  const QueueRow r = queue.row(row);
  // The row must carry an issued ticket with a token; whether it was printed before makes no
  // difference.
  if (r.s_prt != 1 || r.s_token.isEmpty()) {
    if (error) *error = QStringLiteral("%1번 줄에 다시 인쇄할 송장이 없습니다").arg(row);
    return false;
  }
  QDate day = dates::parse(r.s_tday);
  if (!day.isValid()) day = workDate();
  return printStored(plant, day, r.s_token, &queue, error);
}

// Prints from the database by token, not from the queue row, so it also works when the row has
// moved on. Truck, schedule line and mix are read anew and may differ from those at the time of
// issue.
bool PlantTicketIssuer::printStored(int plant, const QDate& day, const QString& token, PlantQueue* queue,
                                    QString* error) {
  TicketStore db = store();
  QString why;
  const auto found = db.findByToken(day, token, &why);
  // A failed lookup reports its own reason; a lookup that worked but found nothing gets the fixed
  // text.
  if (!found || !*found) {
    if (error) *error = found ? QStringLiteral("저장된 송장을 찾지 못했습니다") : why;
    return false;
  }
  const TicketValues& t = **found;
  const auto before = db.earlierTickets(day, t.code, t.cono, &why);
  TicketReads reads(station_.router);
  const auto truck = reads.truck(plant, t.cno, &why);
  const auto line = reads.scheduleLine(plant, day, t.code, &why);
  if (!before || !truck || !line) {
    if (error) *error = why;
    return false;
  }
  std::optional<MixGradeValues> mix;
  if (plant == 1) {
    const auto m = reads.mixGrade(t.bcode, &why);
    if (!m) {
      if (error) *error = why;
      return false;
    }
    mix = *m;
  }
  return printTicket(plant, queue, token, t, *before, *line, *truck, mix, error);
}

// Shared by the first print and by printStored(). Only a failed print returns false; trouble with
// the buffer, the mix design or the printed mark is logged and does not change the result.
bool PlantTicketIssuer::printTicket(int plant, PlantQueue* queue, const QString& token, const TicketValues& t,
                                    const std::vector<EarlierTicket>& earlierTickets,
                                    const std::optional<ScheduleLineValues>& line, const TruckValues& truck,
                                    const std::optional<MixGradeValues>& mix, QString* error) {
  Globals& g = station_.g;
  TrafficLog& log = station_.log;
  const QString p = plantText(plant);
  const QVariantMap record =
      ticketvalues::bufferRecord(t, ticketvalues::extras(plant, line, truck, mix), earlierTickets);
  QString why;
  // The print data is built from the record itself, so the print can go on without the buffer.
  if (!writeBuffer(plant, record, &why)) log.editlog(p + QStringLiteral("호기 송장 인쇄 자료 저장 실패: ") + why);

  TicketReads reads(station_.router);
  const auto mde = reads.mixDesign(plant, g.mmsx, t.bcode, &why);
  if (!mde) log.editlog(p + QStringLiteral("호기 배합설계 읽기 실패: ") + why);
  PrintData data = PrintData::ofRecord(record);
  data.side[QStringLiteral("mde")] = mde.value_or(QVariantMap());
  data.side[QStringLiteral("hoching")] = hoching();
  data.side[QStringLiteral("station")] = QVariantMap{{QStringLiteral("nname_tel"), g.nname_tel}};

  TicketPrinter::Way used = TicketPrinter::Way::None;
  QString where;
  if (!printer_.print(plant, t.prt, data, g, &used, &why, &where)) {
    log.editlog(p + QStringLiteral("호기 송장 %1 번 인쇄 실패: ").arg(t.cono) + why);
    QString listWhy;
    // Puts the reason on the ticket's entry, which stays in the unprinted list.
    if (!unprinted_.note(token, why, &listWhy)) log.editlog(p + QStringLiteral("호기 미인쇄 목록 기록 실패: ") + listWhy);
    if (error) *error = why;
    return false;
  }
  if (used == TicketPrinter::Way::Printer) reloadBatchSizes();
  {
    // The print was handed over: the row that still carries the ticket is
    // printed and the ticket leaves the unprinted list, both or neither.
    LocalTransaction tx(station_.local);
    // Stays 0 when there is no queue or no row holds the token; then only the unprinted list is
    // changed.
    int row = 0;
    for (int n = 1; queue && n < PlantQueue::kRows && row == 0; ++n)
      if (queue->row(n).s_token == token) row = n;
    // The chain stops at the first failure, so the commit is reached only after both writes
    // worked. Failure is logged and the method still returns true, because the print has already
    // been handed over.
    const bool marked = (row == 0 || queue->markPrinted(row, token, &why)) && unprinted_.drop(token, &why) &&
                        tx.commit(&why);
    if (!marked) log.editlog(p + QStringLiteral("호기 인쇄 표시 실패: ") + why);
  }
  step(Step::Printed);
  // Where the ticket went, as it went: a printer is named only for a printer.
  if (where.isEmpty()) where = QStringLiteral("인쇄 안 함");
  // The number is padded to four digits, so ticket 37 is logged as 0037.
  log.editlog(p + QStringLiteral("호기 송장 인쇄 %1 (%2, %3)")
                      .arg(t.cono, 4, 10, QChar(u'0'))
                      .arg(TicketPrinter::layoutName(plant, t.prt), where));
  return true;
}

// Each plant's buffer table holds one record that the next ticket overwrites. Plant 2 has its own
// table; any other plant uses song_prt.
bool PlantTicketIssuer::writeBuffer(int plant, const QVariantMap& record, QString* error) {
  const QString path = plant == 2 ? localtables::song2_prt : localtables::song_prt;
  LocalStore& local = station_.local;
  const LocalTableDef* def = localtables::find(path);
  if (!def || !local.create(*def, error)) return false;
  LocalTable buffer = local.table(path);
  if (!buffer.valid()) {
    if (error) *error = path + QStringLiteral(": cannot open");
    return false;
  }
  LocalTransaction tx(local);
  // An empty table first gets a blank record, so that front() below has one to return; append()
  // gives 0 on failure. Both writes share the transaction.
  if (buffer.count() == 0 && buffer.append({}, error) == 0) return false;
  if (!buffer.update(buffer.recnos().front(), record, error)) return false;
  return tx.commit(error);
}

// The first record of the settings table, or an empty map when the table can't be opened.
QVariantMap PlantTicketIssuer::hoching() {
  LocalTable t = station_.local.table(localtables::hoching);
  return t.valid() ? t.first() : QVariantMap();
}

void PlantTicketIssuer::reloadBatchSizes() {
  // After a printed ticket the settings record is read again, as the
  // settings popup may have changed the batch sizes meanwhile.
  const QVariantMap h = hoching();
  // Without a record the sizes stay as they are; reading on would set both to 0.
  if (h.isEmpty()) return;
  // m³ per batch keeps its decimals (2.5 stays 2.5).
  station_.g.bp_cnt = h.value(QString::fromUtf8("배치수1")).toDouble();
  station_.g.bp_cnt2 = h.value(QString::fromUtf8("배치수2")).toDouble();
}
