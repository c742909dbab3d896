#pragma once
// The ticket issue (`song_prt` / `song2_prt`) as the plant link calls it. The
// issue allocates the final number and stores the ticket in one transaction;
// right after the commit it calls PlantQueue::markIssued for the row (the final
// number and `s_prt` 1 reach the queue file before anything is printed), and
// then prints.

#include <QString>

class PlantQueue;

class TicketIssuer {
 public:
  virtual ~TicketIssuer() = default;
  struct Result {
    bool issued = false;
    long long cono = 0;  // final number
    QString message;     // why not, when not
  };
  // Issues the ticket of queue row `row` (`ip_pos`) of the plant.
  virtual Result issue(int plant, int row, PlantQueue& queue) = 0;
};
