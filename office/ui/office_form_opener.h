#pragma once
// The office console's way to other subsystems' forms: by their registry
// names through the station's FormRegistry (a form that is not a master
// switches the console off while it is open), waiting for the ones the console
// waits for, and the per-schedule ticket view.

#include "office/console/office_actions.h"

class QWidget;
class TicketStatusActions;

class RegistryFormOpener final : public 사무폼열기 {
 public:
  RegistryFormOpener(Station& station, QWidget* parent, TicketStatusActions* ticketActions)
      : s_(station), parent_(parent), ticketActions_(ticketActions) {}

  bool 있음(const QString& name) const override;
  bool 열기(const QString& name, bool wait) override;
  void 차량관리(int code) override;

 private:
  Station& s_;
  QWidget* parent_;
  TicketStatusActions* ticketActions_;
};
