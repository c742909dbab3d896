/*
 * Builds the ticket printer and the issuer that works with it, and hands both to the caller as one
 * owner.
 */
#include "dispatch/console/ticket_issuer_factory.h"

#include "app/station.h"

TicketIssue makeTicketIssuer(Station& station, CommandRunner& runner, PlantOperationGate& gate) {
  TicketIssue t;
  t.printer = std::make_unique<LayoutPrinter>(LayoutPrinter::forTickets(station.folder, station.clock, runner));
  // The printer lives on the heap, so its address holds when t is moved.
  t.issuer = std::make_unique<PlantTicketIssuer>(station, *t.printer, &gate);
  return t;
}
