#include "ticket_issuer_factory.h"

#include "logging_issuer.h"
#include "station.h"

std::unique_ptr<TicketIssuer> makeTicketIssuer(Station& station, TicketNumbers& numbers) {
  return std::make_unique<LoggingTicketIssuer>(numbers, station.log, station.g);
}
