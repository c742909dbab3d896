#pragma once
// A ticket issue that numbers the load and moves the queue on as the real issue
// does (the final number and the issued mark reach the queue file at once), but
// stores no ticket and prints nothing: it writes "송장 발행" with both numbers
// into the day's log. The console runs it until the stored, printed issue is
// built in; ticket_issuer_factory.cpp chooses it.

#include "core/globals.h"
#include "core/traffic_log.h"
#include "songjang.h"
#include "ticket_issuer.h"

class LoggingTicketIssuer final : public TicketIssuer {
 public:
  LoggingTicketIssuer(TicketNumbers& numbers, TrafficLog& log, Globals& g) : numbers_(numbers), log_(log), g_(g) {}
  Result issue(int plant, int row, PlantQueue& queue) override;
  int issued() const { return issued_; }

 private:
  TicketNumbers& numbers_;
  TrafficLog& log_;
  Globals& g_;
  long long last_ = 0;  // no ticket is stored: numbering goes on from the day's highest
  int issued_ = 0;
};
