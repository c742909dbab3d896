#include "program_main.h"

#include <QDir>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "core/termination_signals.h"
#include "main_window.h"
#include "station_application.h"

namespace {

// Options for running without an operator: documentation screenshots and smoke runs.
struct Options {
  QString work = QDir::currentPath();
  bool exitWhenShown = false;
  QString screenshot;  // file to save the screen to, then end
  int openPad = -1;    // menu pad to open for the screenshot (0-based)
};

Options parse(const QStringList& args) {
  Options o;
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args.at(i);
    const bool hasValue = i + 1 < args.size();
    if (a == QLatin1String("--work") && hasValue) o.work = args.at(++i);
    else if (a == QLatin1String("--exit-when-shown")) o.exitWhenShown = true;
    else if (a == QLatin1String("--screenshot") && hasValue) o.screenshot = args.at(++i);
    else if (a == QLatin1String("--open-menu") && hasValue) o.openPad = args.at(++i).toInt();
  }
  return o;
}

void scheduleScreenshot(StartProgram& program, const Options& o) {
  MainWindow* window = &program.window();
  QTimer::singleShot(600, window, [window, o] {
    if (o.openPad >= 0 && o.openPad < window->menuBar()->actions().size())
      window->menuBar()->setActiveAction(window->menuBar()->actions().at(o.openPad));
    QTimer::singleShot(600, window, [o] {
      // The whole screen, so the window manager's caption is on the picture.
      QGuiApplication::primaryScreen()->grabWindow(0).save(o.screenshot);
      QCoreApplication::exit(0);
    });
  });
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
  if (!options.screenshot.isEmpty()) scheduleScreenshot(program, options);
  else if (options.exitWhenShown) QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
  return program.exec();
}
