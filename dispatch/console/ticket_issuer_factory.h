#pragma once
// The one place the console makes its ticket issue: the plant links call the
// issuer this returns. Tickets print through the station's print settings as
// they stand at each print, like every other ticket print of the station; a
// station with neither print settings nor any printer keeps each ticket as a
// PDF in "TICKETS" instead of failing to print it.

#include <memory>

#include "app/print/layout_printer.h"
#include "plant/operation_gate.h"
#include "tickets/issue/plant_ticket_issuer.h"

struct Station;

struct TicketIssue {
  std::unique_ptr<LayoutPrinter> printer;
  std::unique_ptr<PlantTicketIssuer> issuer;
};

TicketIssue makeTicketIssuer(Station& station, CommandRunner& runner, PlantOperationGate& gate);
