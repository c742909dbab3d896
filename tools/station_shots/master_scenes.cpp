// Scenes of the masters, each on a dispatch station with only the master's
// forms, opened as an operator opens them:
// "customers": the registration form "현장기초", its postal-code lookup, or the
// customer picker "ger" as the office console's grid header opens it;
// "mixes": a mix master from the bar of "기초자료관리", or the mix picker
// "bhap" by name as the office console's mix headings open it, on its second row;
// "trucks": the truck master from the menu, or the older truck form "CAR" as
// the per-truck panel's caption opens it, for keeping the trucks.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "app/station.h"
#include "app/ui/start/form_opener.h"
#include "app/ui/start/main_window.h"
#include "app/ui/start/start_program.h"
#include "app/ui/start/station_application.h"
#include "masters/customers/ui/customer_site_form.h"
#include "masters/customers/ui/register_customer_forms.h"
#include "masters/customers/ui/zip_code_dialog.h"
#include "masters/mixes/ui/register_mix_forms.h"
#include "masters/trucks/ui/register_truck_forms.h"
#include "tools/station_shots/scene_kit.h"

namespace {

void openCustomerForm(StartProgram& program, const QString& form) {
  Station& s = program.station();
  if (form == QLatin1String("ger")) {
    // As the office console's grid header opens it: list and add.
    s.g.HEAD = 10;
    s.g.isediting = true;
    openRegisteredForm(*s.forms, {QStringLiteral("ger"), &program.window(), s.dspch, {}});
    return;
  }
  auto* registration = qobject_cast<CustomerSiteForm*>(
      openRegisteredForm(*s.forms, {QStringLiteral("현장기초"), &program.window(), s.dspch, {}}));
  if (!registration || form != QLatin1String("zipcode")) return;
  registration->findChild<QPushButton*>(QStringLiteral("우편번호검색"))->click();
  if (ZipCodeDialog* zip = registration->zipDialog()) {
    zip->findChild<QLineEdit*>(QStringLiteral("Text6"))->setText(QStringLiteral("리"));
    zip->findChild<QPushButton*>(QStringLiteral("동명검색"))->click();
    zip->list()->setCurrentIndex(zip->list()->model()->index(1, 0));
  }
}

void chooseRow(QWidget* form, int row) {
  auto* grid = form ? form->findChild<QTableView*>(QStringLiteral("Grid1")) : nullptr;
  if (!grid || row >= grid->model()->rowCount()) return;
  grid->setCurrentIndex(grid->model()->index(row, 1));
  grid->setFocus();
}

void openMixForm(StartProgram& program, const QString& form) {
  Station& s = program.station();
  QWidget* opened = nullptr;
  if (form == QLatin1String("bhap")) {
    s.g.HEAD = 10;
    s.g.isediting = true;
    opened = openRegisteredForm(*s.forms, {form, &program.window(), s.dspch, {}});
  } else if (QAction* bar = program.window().menuBar()->findChild<QAction*>(form)) {
    bar->trigger();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == form && w->isVisible()) opened = w;
  }
  chooseRow(opened, 1);
}

void openTruckForm(StartProgram& program, const QString& form) {
  Station& s = program.station();
  if (form == QLatin1String("CAR")) {
    s.g.isediting = true;
    s.g.CAR_RECNO = 3;
    openRegisteredForm(*s.forms, {QStringLiteral("CAR"), &program.window(), s.dspch, {}});
    return;
  }
  if (QAction* bar = program.window().menuBar()->findChild<QAction*>(QStringLiteral("차량"))) bar->trigger();
}

// Starts the station with the master's forms, opens the form and saves the screen.
int shootMaster(StationApplication& app, const SceneOptions& o, const QString& fallbackForm,
                void (*registerForms)(StartProgram&), void (*open)(StartProgram&, const QString&)) {
  if (!o.has(QStringLiteral("out"))) return 2;
  StartProgram::Config config;
  config.variant = Variant::Dispatch;
  config.workFolder = o.work();
  StartProgram program(app, std::move(config));
  registerForms(program);
  if (!program.start()) return 1;
  const QString form = o.value(QStringLiteral("form"), fallbackForm), out = o.out();
  QTimer::singleShot(600, &program.window(), [&program, open, form, out] {
    open(program, form);
    QTimer::singleShot(900, &program.window(), [out] {
      saveScreen(out);
      QCoreApplication::exit(0);
    });
  });
  return program.exec();
}

}  // namespace

std::vector<Scene> masterScenes() {
  const QStringList form{QStringLiteral("form")};
  return {
      {QStringLiteral("customers"), form, QStringLiteral("--form 현장기초|zipcode|ger --out FILE"),
       [](StationApplication& app, const SceneOptions& o) {
         return shootMaster(app, o, QStringLiteral("현장기초"), registerCustomerForms, openCustomerForm);
       }},
      {QStringLiteral("mixes"), form, QStringLiteral("--form 규격|gol|siment|FLY|honhwa|bhap --out FILE"),
       [](StationApplication& app, const SceneOptions& o) {
         return shootMaster(app, o, QStringLiteral("규격"), registerMixForms, openMixForm);
       }},
      {QStringLiteral("trucks"), form, QStringLiteral("--form 차량|CAR --out FILE"),
       [](StationApplication& app, const SceneOptions& o) {
         return shootMaster(app, o, QStringLiteral("차량"), registerTruckForms, openTruckForm);
       }},
  };
}
