// Scenes "dispatch" and "office": a station as dspch or rzelk starts it, its
// picture once the console shows: with a menu pad opened (0-based), or, on the
// dispatch console, with a page of its first frame chosen after a schedule was
// picked (the ticket page lists that schedule's tickets). Every question takes
// its default answer.
#include <QGuiApplication>
#include <QMenuBar>
#include <QTimer>
#include <cstdio>

#include "app/station.h"
#include "app/ui/start/main_window.h"
#include "app/ui/start/station_application.h"
#include "dispatch/console/page_rules.h"
#include "dispatch/station/dispatch_station.h"
#include "dispatch/ui/console_form.h"
#include "dispatch/ui/page_frame.h"
#include "office/station/office_station.h"
#include "tools/station_shots/scene_kit.h"

namespace {

int shootStation(StationApplication& app, const SceneOptions& o, bool office) {
  if (!o.has(QStringLiteral("out"))) return 2;
  HeadlessDialogs dialogs;
  StartProgram::Config config = office ? officeStationConfig() : dispatchStationConfig();
  config.workFolder = o.work();
  config.dialogs = &dialogs;
  config.updateStep = {};  // no update check for a picture
  StartProgram program(app, std::move(config));
  if (office) registerOfficeForms(program);
  else registerDispatchForms(program);
  if (!program.start()) {
    std::fprintf(stderr, "station_shots: %s\n", qPrintable(dialogs.texts().join(QStringLiteral(" / "))));
    return 1;
  }
  MainWindow* window = &program.window();
  auto* console = dynamic_cast<ConsoleForm*>(program.station().dspch);
  const QString page = o.value(QStringLiteral("page"));
  if (!page.isEmpty() && console) {
    const int schedule = o.value(QStringLiteral("schedule")).toInt();
    if (schedule > 0) program.station().g.ccode = schedule;
    const 콘솔페이지::페이지 p = 콘솔페이지::페이지of(1, page);
    if (p.page <= 0) {
      std::fprintf(stderr, "station_shots: no page %s\n", qPrintable(page));
      return 2;
    }
    QTimer::singleShot(0, console, [console, p] {
      console->frame(1)->showPage(p.page);
      console->choosePage(1, p.page);
    });
  }
  const int openPad = o.value(QStringLiteral("open-menu"), QStringLiteral("-1")).toInt();
  const QString out = o.out();
  int status = 0;
  QTimer::singleShot(600, window, [&] {
    if (openPad >= 0 && openPad < window->menuBar()->actions().size())
      window->menuBar()->setActiveAction(window->menuBar()->actions().at(openPad));
    QTimer::singleShot(600, window, [&] {
      if (!saveScreen(out)) status = 1;
      QCoreApplication::exit(0);
    });
  });
  program.exec();
  return status;
}

}  // namespace

std::vector<Scene> stationScenes() {
  return {
      {QStringLiteral("dispatch"), {QStringLiteral("open-menu"), QStringLiteral("page"), QStringLiteral("schedule")},
       QStringLiteral("--out FILE [--open-menu N] [--page CAPTION] [--schedule N]"),
       [](StationApplication& app, const SceneOptions& o) { return shootStation(app, o, false); }},
      {QStringLiteral("office"), {QStringLiteral("open-menu")}, QStringLiteral("--out FILE [--open-menu N]"),
       [](StationApplication& app, const SceneOptions& o) { return shootStation(app, o, true); }},
  };
}
