#pragma once
// The ticket issue (`song_prt` / `song2_prt`) as the plant link calls it.
//
// The contract that keeps a load from being lost or issued twice, also when the
// program dies at any instruction:
//  1. the queue row gets a durable "issuing" mark with a new token
//     (PlantQueue::markIssuing);
//  2. one server transaction numbers the ticket, stores it with the token and
//     advances the schedule's counters;
//  3. the row is marked issued with the final number (PlantQueue::markIssued);
//  4. the ticket is printed and the row marked printed.
// A row found with the issuing mark is reconciled by its token before anything
// else happens to it. An issue that cannot store its ticket rolls back, prints
// nothing and leaves the row marked failed (PlantQueue::markFailed), so the
// link tries again at the next reply and keeps the finished load from leaving
// the queue unrecorded.

#include <QString>

class PlantQueue;

class TicketIssuer {
 public:
  virtual ~TicketIssuer() = default;
  struct Result {
    bool issued = false;
    long long cono = 0;  // final number
    QString message;     // why not, when not (for the status line)
    QString warning;     // issued, with something the dispatcher must know
  };
  // Issues the ticket of queue row `row` (`ip_pos`) of the plant.
  virtual Result issue(int plant, int row, PlantQueue& queue) = 0;
};
