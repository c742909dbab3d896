/*
 * Derives what a new ticket shows about the tickets before it: trucks, customer-side names, a
 * count and a volume. The functions keep no state and share one status filter, so a ticket it
 * leaves out disappears from each result.
 */
#include "tickets/issue/earlier_tickets.h"

#include <algorithm>

#include "tickets/status/ticket_status.h"

namespace earlier {

QString earlierTruck(const std::vector<EarlierTicket>& tickets, int nugeBefore) {
  const EarlierTicket* best = nullptr;
  // The comparison is strict, so of two tickets with the same nuge1 the first in the list wins.
  for (const EarlierTicket& t : tickets)
    if (송장상태::집계(t.chek) && t.nuge1 < nugeBefore && (!best || t.nuge1 > best->nuge1)) best = &t;
  return best ? best->cno.trimmed() : QString();
}

LastThree lastThree(std::vector<EarlierTicket> tickets, long long beforeCono) {
  std::stable_sort(tickets.begin(), tickets.end(),
                   [](const EarlierTicket& a, const EarlierTicket& b) { return a.cono < b.cono; });
  // These pointers refer into the sorted by-value copy, so it must not change from here on.
  std::vector<const EarlierTicket*> counted;
  for (const EarlierTicket& t : tickets)
    if (송장상태::집계(t.chek) && t.cono < beforeCono) counted.push_back(&t);
  LastThree out;
  for (int i = 0; i < 3; ++i) {
    // With two counted tickets the index runs -1, 0, 1: slot 0 gets the blanks, slots 1 and 2 the
    // tickets.
    const int from = int(counted.size()) - 3 + i;  // [0] is the third latest
    if (from >= 0) {
      out.cno[size_t(i)] = counted[size_t(from)]->cno.trimmed();
      out.name[size_t(i)] = counted[size_t(from)]->name.trimmed();
    } else {
      out.cno[size_t(i)] = QStringLiteral("    ");
      out.name[size_t(i)] = QStringLiteral("     ");
    }
  }
  return out;
}

int countedTrucks(const std::vector<EarlierTicket>& tickets, long long beforeCono) {
  return int(std::count_if(tickets.begin(), tickets.end(),
                           [&](const EarlierTicket& t) { return 송장상태::집계(t.chek) && t.cono < beforeCono; }));
}

double countedVolume(const std::vector<EarlierTicket>& tickets, long long beforeCono) {
  double sum = 0;
  for (const EarlierTicket& t : tickets)
    if (송장상태::집계(t.chek) && t.cono < beforeCono) sum += t.lube;
  return sum;
}

}  // namespace earlier
