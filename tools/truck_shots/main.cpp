// chulha_truck_shots --work DIR --form 차량|CAR --out FILE: starts a dispatch
// station on a working folder, opens one of the truck forms as an operator
// would (the truck master from the menu, the older truck form as the
// per-truck panel's caption opens it, for keeping the trucks) and saves a
// picture of the screen (for the documentation, under a virtual X server).
#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <cstdio>

#include "form_opener.h"
#include "main_window.h"
#include "register_truck_forms.h"
#include "start_program.h"
#include "station_application.h"

namespace {

void openForm(StartProgram& program, const QString& form) {
  Station& s = program.station();
  if (form == QLatin1String("CAR")) {
    s.g.isediting = true;
    s.g.CAR_RECNO = 3;
    openRegisteredForm(*s.forms, {QStringLiteral("CAR"), &program.window(), s.dspch, {}});
    return;
  }
  if (QAction* bar = program.window().menuBar()->findChild<QAction*>(QStringLiteral("차량"))) bar->trigger();
}

}  // namespace

int main(int argc, char** argv) {
  StationApplication app(argc, argv);
  QString work = QDir::currentPath(), form = QStringLiteral("차량"), out;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args.at(i) == QLatin1String("--work"))
      work = args.at(++i);
    else if (args.at(i) == QLatin1String("--form"))
      form = args.at(++i);
    else if (args.at(i) == QLatin1String("--out"))
      out = args.at(++i);
  }
  if (out.isEmpty()) {
    std::fprintf(stderr, "usage: chulha_truck_shots --work DIR --form 차량|CAR --out FILE\n");
    return 2;
  }
  StartProgram::Config config;
  config.variant = Variant::Dispatch;
  config.workFolder = work;
  StartProgram program(app, std::move(config));
  registerTruckForms(program);
  if (!program.start()) return 1;
  QTimer::singleShot(600, &program.window(), [&program, form, out] {
    openForm(program, form);
    QTimer::singleShot(900, &program.window(), [out] {
      QGuiApplication::primaryScreen()->grabWindow(0).save(out);
      QCoreApplication::exit(0);
    });
  });
  return program.exec();
}
