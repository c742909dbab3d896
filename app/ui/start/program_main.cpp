#include "program_main.h"

#include <QDir>
#include <QTimer>

#include "core/termination_signals.h"
#include "station_application.h"

namespace {

// The two options of a station's command line.
struct Options {
  QString work = QDir::currentPath();
  bool exitWhenShown = false;
};

Options parse(const QStringList& args) {
  Options o;
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args.at(i);
    if (a == QLatin1String("--work") && i + 1 < args.size()) o.work = args.at(++i);
    else if (a == QLatin1String("--exit-when-shown")) o.exitWhenShown = true;
  }
  return o;
}

}  // namespace

int runStation(int argc, char** argv, StartProgram::Config config,
               const std::function<void(StartProgram&)>& registerForms) {
  StationApplication app(argc, argv);
  // A shutdown or service stop closes the station as its own close does.
  terminationsignals::install();
  const Options options = parse(app.arguments());
  config.workFolder = options.work;
  StartProgram program(app, std::move(config));
  if (registerForms) registerForms(program);
  if (!program.start()) {
    if (!program.restartPending()) return 1;
    program.restartNewVersion();
    return 0;
  }
  // Ended while it started (the signal left a message box of the start).
  if (terminationsignals::requested()) {
    program.finish();
    return 0;
  }
  program.station().log.editlog(QStringLiteral("station running, pid %1").arg(QCoreApplication::applicationPid()));
  if (options.exitWhenShown) QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
  return program.exec();
}
