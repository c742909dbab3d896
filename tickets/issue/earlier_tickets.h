#pragma once
// The schedule's earlier tickets as a new ticket shows them. Two rules, on
// purpose different: the earlier truck `f_carno` is the counted ticket with the
// highest running truck count below the schedule's count before this load (so,
// with no cancellation in between, the truck two loads back), while the three
// trucks `j_cno1..3` are the three newest counted tickets in ticket-number
// order (j_cno3 the previous load). Deleted and returned tickets (CHEK 1 and
// 5) count in neither.

#include <QString>
#include <array>
#include <vector>

struct EarlierTicket {
  long long cono = 0;
  QString cno, name;
  int chek = 0;
  int nuge1 = 0;
  double lube = 0;
};

namespace earlier {

// The truck of the counted ticket with the highest `nuge1` below nugeBefore;
// blank when there is none.
QString earlierTruck(const std::vector<EarlierTicket>& tickets, int nugeBefore);

struct LastThree {
  std::array<QString, 3> cno;  // [0] j_cno1 (third latest) .. [2] j_cno3 (latest)
  std::array<QString, 3> name;
};
// The newest three counted tickets below `beforeCono` in number order; missing
// ones are a truck of four blanks and a name of five blanks.
LastThree lastThree(std::vector<EarlierTicket> tickets, long long beforeCono);

// Counted tickets below `beforeCono`: how many and their volume.
int countedTrucks(const std::vector<EarlierTicket>& tickets, long long beforeCono);
double countedVolume(const std::vector<EarlierTicket>& tickets, long long beforeCono);

}  // namespace earlier
