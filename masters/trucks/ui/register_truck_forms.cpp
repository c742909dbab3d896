/*
 * Connects the two truck forms to a station, by name in the form registry and by a direct call for
 * the older one. The factories keep a reference to the station, so it must outlive the
 * registrations.
 */
#include "masters/trucks/ui/register_truck_forms.h"

#include <QPointer>
#include <memory>

#include "app/station.h"
#include "app/ui/start/main_window.h"
#include "app/ui/start/start_program.h"
#include "masters/trucks/ui/truck_list_form.h"
#include "masters/trucks/ui/truck_master_form.h"

namespace {

TruckFormEnv envOf(Station& s) { return {s.g, s.dialogs, s.router, s.folder, s.dspch, &s.log, nullptr}; }

}  // namespace

QWidget* openTruckList(Station& station, QWidget* parent, std::function<void(const QString&)> onPicked) {
  auto* f = new TruckListForm(envOf(station), parent);
  f->onPicked = std::move(onPicked);
  // The form deletes itself on closing, so the returned pointer must not be used after that.
  f->setAttribute(Qt::WA_DeleteOnClose);
  f->show();
  return f;
}

void registerTruckForms(StartProgram& program) {
  Station& s = program.station();
  // Shared by the copies of the factory; the QPointer turns null when the form is destroyed, so
  // the next call creates a new one.
  auto open = std::make_shared<QPointer<TruckMasterForm>>();
  program.forms().add(QStringLiteral("차량"), FormRegistry::Kind::Master, [&s, open](QWidget* parent) -> QWidget* {
    // One truck master at a time: the menu brings the open one forward.
    if (*open) {
      (*open)->raise();
      (*open)->activateWindow();
      return nullptr;
    }
    auto* form = new TruckMasterForm(envOf(s), parent);
    *open = form;
    return form;
  });
  program.forms().add(QStringLiteral("CAR"), FormRegistry::Kind::Master,
                      [&s](QWidget* parent) -> QWidget* { return new TruckListForm(envOf(s), parent); });
}
