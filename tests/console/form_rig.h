#pragma once
// The dispatch console on a ConsoleRig station for widget tests: hand-driven
// timers, scripted pick lists and message boxes, the ticket preview counted,
// and the plant side opened on request (no port opens unless the test says so).

#include "app/core/plant_timers.h"
#include "dispatch/ui/console_form.h"
#include "tests/console/console_rig.h"
#include "tests/support/manual_timers.h"
#include "tests/support/scripted_pick_list.h"

struct FormRig {
  explicit FormRig(const QString& backend = QStringLiteral("sqlite"), bool plants = false) : rig(backend) {
    if (!rig.ok) return;
    fixtureDay(rig);
    rig.g().bpan = "2";
    options.timers = &timers;
    options.picks = &picks;
    options.previewer = [this](const PagePlan&) { ++previews; };
    options.openPlants = plants;
  }
  ConsoleForm& open() {
    form = std::make_unique<ConsoleForm>(*rig.s, options, &window);
    rig.s->dspch = form.get();
    window.resize(1500, 850);
    return *form;
  }
  ~FormRig() {
    if (form) form->closeConsole();
    form.reset();
  }
  ConsoleRig rig;
  ManualTimers timers;
  ScriptedPickList picks;
  ConsoleForm::Options options;
  int previews = 0;
  QWidget window;
  std::unique_ptr<ConsoleForm> form;
};
