#include "program_main.h"

#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>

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
  const Options options = parse(app.arguments());
  config.workFolder = options.work;
  StartProgram program(app, std::move(config));
  if (registerForms) registerForms(program);
  if (!program.start()) {
    if (!program.restartPending()) return 1;
    program.restartNewVersion();
    return 0;
  }
  if (!options.screenshot.isEmpty()) scheduleScreenshot(program, options);
  else if (options.exitWhenShown) {
    program.window().installEventFilter(new EndAfterFirstPaint(&program.window()));
    program.window().update();  // a paint is due even if one went before the filter
  }
  return program.exec();
}
