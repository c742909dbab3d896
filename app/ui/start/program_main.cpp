#include "program_main.h"

#include <QDir>
#include <QTimer>

#include "main_window.h"
#include "station_application.h"

int runStation(int argc, char** argv, StartProgram::Config config,
               const std::function<void(StartProgram&)>& registerForms) {
  StationApplication app(argc, argv);
  QString work = QDir::currentPath();
  bool exitWhenShown = false;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args.at(i) == QLatin1String("--work") && i + 1 < args.size()) work = args.at(++i);
    if (args.at(i) == QLatin1String("--exit-when-shown")) exitWhenShown = true;
  }
  config.workFolder = work;
  StartProgram program(app, std::move(config));
  if (registerForms) registerForms(program);
  if (!program.start()) return 1;
  if (exitWhenShown) QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
  return program.exec();
}
