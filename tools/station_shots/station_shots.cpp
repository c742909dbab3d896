// station_shots dispatch|office --work DIR --out FILE [--open-menu N]
//               [--page CAPTION] [--schedule N]
// Starts a station as dspch or rzelk starts it, on a seeded working folder,
// and saves the whole screen (the window manager's caption included) once the
// console shows: with a menu pad opened (0-based), or, on the dispatch
// console, with a page of its first frame chosen after a schedule was picked
// (the ticket page lists that schedule's tickets). For the documentation;
// every question takes its default answer.
#include <QDir>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "console_form.h"
#include "dispatch_station.h"
#include "main_window.h"
#include "office_station.h"
#include "page_frame.h"
#include "page_rules.h"
#include "station.h"
#include "station_application.h"

namespace {

struct Options {
  bool office = false;
  QString work = QDir::currentPath();
  QString out;
  int openPad = -1;
  QString page;
  int schedule = 0;
};

bool parse(const QStringList& args, Options* o) {
  if (args.size() < 2) return false;
  if (args.at(1) == QLatin1String("office")) o->office = true;
  else if (args.at(1) != QLatin1String("dispatch")) return false;
  for (int i = 2; i + 1 < args.size(); ++i) {
    const QString& a = args.at(i);
    const QString& v = args.at(++i);
    if (a == QLatin1String("--work")) o->work = v;
    else if (a == QLatin1String("--out")) o->out = v;
    else if (a == QLatin1String("--open-menu")) o->openPad = v.toInt();
    else if (a == QLatin1String("--page")) o->page = v;
    else if (a == QLatin1String("--schedule")) o->schedule = v.toInt();
    else return false;
  }
  return !o->out.isEmpty();
}

}  // namespace

int main(int argc, char** argv) {
  StationApplication app(argc, argv);
  Options o;
  if (!parse(app.arguments(), &o)) {
    std::fputs("usage: station_shots dispatch|office --work DIR --out FILE [--open-menu N] [--page CAPTION] "
               "[--schedule N]\n", stderr);
    return 2;
  }
  HeadlessDialogs dialogs;
  StartProgram::Config config = o.office ? officeStationConfig() : dispatchStationConfig();
  config.workFolder = o.work;
  config.dialogs = &dialogs;
  config.updateStep = {};  // no update check for a picture
  StartProgram program(app, std::move(config));
  if (o.office) registerOfficeForms(program);
  else registerDispatchForms(program);
  if (!program.start()) {
    std::fprintf(stderr, "station_shots: %s\n", qPrintable(dialogs.texts().join(QStringLiteral(" / "))));
    return 1;
  }
  MainWindow* window = &program.window();
  auto* console = dynamic_cast<ConsoleForm*>(program.station().dspch);
  if (!o.page.isEmpty() && console) {
    if (o.schedule > 0) program.station().g.ccode = o.schedule;
    const 콘솔페이지::페이지 p = 콘솔페이지::페이지of(1, o.page);
    if (p.page <= 0) {
      std::fprintf(stderr, "station_shots: no page %s\n", qPrintable(o.page));
      return 2;
    }
    QTimer::singleShot(0, console, [console, p] {
      console->frame(1)->showPage(p.page);
      console->choosePage(1, p.page);
    });
  }
  int status = 0;
  QTimer::singleShot(600, window, [&] {
    if (o.openPad >= 0 && o.openPad < window->menuBar()->actions().size())
      window->menuBar()->setActiveAction(window->menuBar()->actions().at(o.openPad));
    QTimer::singleShot(600, window, [&] {
      if (!QGuiApplication::primaryScreen()->grabWindow(0).save(o.out)) status = 1;
      else std::printf("saved %s\n", qPrintable(o.out));
      QCoreApplication::exit(0);
    });
  });
  program.exec();
  return status;
}
