#pragma once
// The one place the console chooses its ticket issue: the plant links call
// whatever this returns.

#include <memory>

#include "songjang.h"
#include "ticket_issuer.h"

struct Station;

std::unique_ptr<TicketIssuer> makeTicketIssuer(Station& station, TicketNumbers& numbers);
