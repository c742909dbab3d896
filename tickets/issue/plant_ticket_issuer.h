#pragma once
// `song_prt` / `song2_prt`: the ticket issue of both plants, as the plant links
// call it when a load's first batch weighs, at a link-off registration and by
// the manual issue. It reads the truck, the schedule line and (plant 1) the mix
// grade, times the ticket, then keeps the contract of TicketIssuer:
// issuing mark with a token, one transaction that numbers, stores and counts,
// the issued mark, the print and the printed mark. Afterwards the schedule
// number goes to `v_ccode` and the console reloads the day (`tot_yejung`).
//
// A row found with the issuing mark (the program died during an issue, or the
// database did not answer the commit) is reconciled by its token first: a
// stored ticket is adopted and never stored again, none means the issue runs.
// reconcile() does the same for every row at start.
//
// Every stored ticket is listed as unprinted (UnprintedTickets) until its
// print was handed over, also after its load left the queue; reconcile()
// offers the plant's listed tickets for printing, and the ticket pages offer
// them at any time (printUnprinted).

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "app/station.h"
#include "plant/operation_gate.h"
#include "plant/plant_queue.h"
#include "plant/ticket_issuer.h"
#include "tickets/issue/earlier_tickets.h"
#include "tickets/issue/ticket_printer.h"
#include "tickets/issue/ticket_store.h"
#include "tickets/issue/ticket_values.h"
#include "tickets/issue/unprinted_tickets.h"

class PlantTicketIssuer final : public TicketIssuer {
 public:
  // The station's globals, folder, clock, log, message boxes, router (reads),
  // shipping connection `nhnd1` (the transaction), local tables (print
  // buffers, `hoching`) and console `dspch` (read at each issue). The gate,
  // when given, is held by reconcile() and reprint(); the links hold it around
  // issue() themselves.
  PlantTicketIssuer(Station& station, const LayoutPrinter& printer, PlantOperationGate* gate = nullptr);

  Result issue(int plant, int row, PlantQueue& queue) override;
  // The programs without arguments: the row `ip_pos` / `ip_pos2`.
  Result song_prt(PlantQueue& queue1) { return issue(1, station_.g.ip_pos, queue1); }
  Result song2_prt(PlantQueue& queue2) { return issue(2, station_.g.ip_pos2, queue2); }

  struct Reconciliation {
    int adopted = 0;  // stored before the restart: marked issued with their numbers
    int cleared = 0;  // not stored: due again
    int blocked = 0;  // could not be checked (database): stay blocked
    int printed = 0;  // stored but not printed, printed now on the dispatcher's Yes
  };
  // Which stored but unprinted tickets reconcile() offers for printing: at
  // start every listed one of the plant, after the server came back only
  // those it has just adopted (the others were offered at start).
  enum class Offer { Listed, Adopted };
  // At start, before the plant timers run, and after the shipping server came
  // back: every row of the queue.
  Reconciliation reconcile(int plant, PlantQueue& queue, Offer offer = Offer::Listed);

  // Prints the stored ticket of an issued row again (its token finds it) and
  // marks it printed; false with the reason.
  bool reprint(int plant, int row, PlantQueue& queue, QString* error);

  // The tickets stored but not printed.
  UnprintedTickets& unprinted() { return unprinted_; }
  // Prints a listed ticket; once its print is handed over it leaves the list
  // and the queue row that may still carry it is marked printed. False with
  // the reason (the ticket stays listed).
  bool printUnprinted(const UnprintedTickets::Ticket& ticket, PlantQueue* queue, QString* error);

  TicketPrinter& printer() { return printer_; }

  // Points of the issue, for the crash tests that stop the program there.
  enum class Step { Issuing, BeforeCommit, Committed, Marked, Printed };
  std::function<void(Step)> onStep;

  struct Issued {
    int plant = 0, row = 0;
    long long provisional = 0, cono = 0;
    QString truck;
  };
  // Called after each issue that stored its ticket (the console refreshes its lists).
  std::function<void(const Issued&)> onIssued;
  // The tickets this session issued, newest last (at most the last 200).
  const std::vector<Issued>& issued() const { return issued_; }

 private:
  enum class Resolve { Adopted, NotStored, Unknown };
  Resolve resolveIssuing(int plant, int row, PlantQueue& queue, QString* why);
  // Buffer and print; once the print is handed over, the printed mark of the
  // queue row that carries the token and the ticket off the unprinted list
  // (one local transaction). False with the reason when the print failed.
  bool printTicket(int plant, PlantQueue* queue, const QString& token, const TicketValues& t,
                   const std::vector<EarlierTicket>& earlierTickets, const std::optional<ScheduleLineValues>& line,
                   const TruckValues& truck, const std::optional<MixGradeValues>& mix, QString* error);
  // The stored ticket of the token, printed as above.
  bool printStored(int plant, const QDate& day, const QString& token, PlantQueue* queue, QString* error);
  // The stored ticket goes on the unprinted list (logged when it cannot).
  void listUnprinted(int plant, const QDate& day, const QString& token, long long cono, int code,
                     const QString& truck);
  // Asks for each listed ticket of the plant (of the given tokens only, when
  // given) whether to print it now; the number printed.
  int offerUnprinted(int plant, PlantQueue& queue, const std::optional<QStringList>& only = std::nullopt);
  bool writeBuffer(int plant, const QVariantMap& record, QString* error);
  QVariantMap hoching();
  void reloadBatchSizes();
  void step(Step s) {
    if (onStep) onStep(s);
  }
  void remember(const Issued& i);
  QDate workDate() const;
  TicketStore store() const;

  Station& station_;
  TicketPrinter printer_;
  UnprintedTickets unprinted_;
  PlantOperationGate* gate_;
  std::vector<Issued> issued_;
};
