#include "app/ui/start/program_main.h"

#include <QDir>
#include <QEvent>
#include <QTimer>
#include <cstdio>

#include "app/core/termination_signals.h"
#include "app/ui/start/main_window.h"
#include "app/ui/start/station_application.h"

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

// Ends the application once the watched window has been painted: the whole
// window with its console is drawn in that one paint pass.
class EndAfterFirstPaint : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !ending_) {
      ending_ = true;
      // Said once the paint pass is over, for whoever times the start.
      QTimer::singleShot(0, qApp, [] {
        std::fputs("painted\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool ending_ = false;
};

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
  if (options.exitWhenShown) {
    program.window().installEventFilter(new EndAfterFirstPaint(&program.window()));
    program.window().update();  // a paint is due even if one went before the filter
  }
  return program.exec();
}
