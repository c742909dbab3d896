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

  // The ticket output switch `송장인쇄` was changed elsewhere (a report's
  // approval button); a console that shows the switch shows the new state.
  virtual void showTicketPrintSwitch(int 송장인쇄) { (void)송장인쇄; }
};
