#pragma once
// The ticket issue of the demo host. It numbers the ticket and moves the queue
// on exactly as the real issue must (the final number and the issued mark reach
// the queue file at once), but stores no ticket and prints nothing: it writes
// "송장 발행" with both numbers into the day's log instead.

#include <QString>
#include <functional>
#include <vector>

#include "core/globals.h"
#include "core/traffic_log.h"
#include "songjang.h"
#include "ticket_issuer.h"

class DemoIssuer final : public TicketIssuer {
 public:
  DemoIssuer(TicketNumbers& numbers, TrafficLog& log, const Globals& g);

  Result issue(int plant, int row, PlantQueue& queue) override;

  struct Issued {
    int plant = 0, row = 0;
    long long provisional = 0, final = 0;
    QString truck;
  };
  const std::vector<Issued>& issued() const { return issued_; }

  // Called after each issue (the window refreshes its queue lists).
  std::function<void(const Issued&)> onIssued;

 private:
  TicketNumbers& numbers_;
  TrafficLog& log_;
  const Globals& g_;
  long long last_ = 0;  // the demo stores no tickets: it counts on from the day's highest
  std::vector<Issued> issued_;
};
