#pragma once
// The console that runs under the one global name `dspch`: the members that
// shared forms call, whichever console (dispatch or office) is running. Both
// consoles implement it; tests use a small fake.

#include <QString>

// The order-entry boxes that the customer and site look-up fills.
struct OrderEntry {
  QString 거래처코드, 거래처명, 현장코드, 현장명, 현장주소, 비고, 배합종류;
};

class Console {
 public:
  virtual ~Console() = default;

  // `enabled`: forms opened over the console switch it off and on again.
  virtual void setConsoleEnabled(bool enabled) = 0;
  virtual bool consoleEnabled() const = 0;

  // `tot_yejung`: reloads the schedules, tickets and totals of `yydate`.
  virtual void tot_yejung() = 0;

  // `TmrYejung.enabled`: the schedule poll.
  virtual void setPollEnabled(bool enabled) = 0;
  virtual bool pollEnabled() const = 0;

  // The schedule grid (`Grid3`) takes the focus.
  virtual void focusScheduleGrid() = 0;

  // The order-entry boxes filled by the customer and site look-up.
  virtual void setOrderEntry(const OrderEntry& entry) = 0;
  virtual OrderEntry orderEntry() const = 0;

  // --- dispatch console members that shared forms call; a console without
  // them leaves the defaults, which do nothing.

  // `grid2_ini`: reloads the day's schedules (the grid is bound only while its
  // page is the one chosen last).
  virtual void grid2_ini() {}
  // `grid1_ini`: reloads the ticket list of the ticket page.
  virtual void grid1_ini() {}
  // `grid3_ini`: redraws the trips-per-truck chart.
  virtual void grid3_ini() {}
  // `거래처별출하현황1`: lists the tickets of schedule `code` under the schedule grid.
  virtual void 거래처별출하현황1(int code) { (void)code; }
  // `carupdw`: one delivery trip more ("UP") or less ("DW") for the truck in the
  // day's trip table.
  virtual void carupdw(const QString& cno, const QString& direction) {
    (void)cno;
    (void)direction;
  }
  // `총차량운행현황` and the per-truck panel: after the truck table changed, the
  // console rebuilds the day's trip table and shows it again.
  virtual void 총차량운행현황() {}
  // The truck box `차번호` and the driver box `기사이름`.
  virtual void setTruck(const QString& cno, const QString& name) {
    (void)cno;
    (void)name;
  }
  virtual QString truckNumber() const { return {}; }
  // Before the exit steps close the tables and connections: the console gives
  // back what it holds (plant lines, queues, timers).
  virtual void closeConsole() {}
  // A page flag by its name (`예정관리`, `출하현황`, ...): the page chosen last.
  virtual bool pageFlag(const QString& name) const {
    (void)name;
    return false;
  }
  // The ticket output switch `송장인쇄` was changed elsewhere (a report's
  // approval button); a console that shows the switch shows the new state.
  virtual void showTicketPrintSwitch(int 송장인쇄) { (void)송장인쇄; }

  // --- members both consoles offer to the ticket and report forms --------------
  // `Combo3.value`: the mix set chosen on the console ("1 번배합" ...); its first
  // character is the mix series the ticket forms read.
  virtual QString mixSetValue() const { return {}; }
  // `Grid3.refresh`: redraws the schedule grid.
  virtual void refreshScheduleGrid() {}
  // `txtWorkDate.value`: a text whose first ten characters are the work date.
  virtual QString workDateText() const { return {}; }
  // The look-up moves the focus on to an order-entry box ("현장코드",
  // "배합종류", ...) after filling the boxes.
  virtual void focusOrderEntry(const QString& box) { (void)box; }
  // The production-entry panel's truck and driver boxes of both plants
  // (`Text22`/`Text35` of plant 1, `Text30`/`Text36` of plant 2): a truck picked
  // elsewhere on the console (the per-truck panel) goes there.
  virtual void setEntryTruck(const QString& cno, const QString& name) {
    (void)cno;
    (void)name;
  }
};
