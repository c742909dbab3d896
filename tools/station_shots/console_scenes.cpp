// Scenes of the dispatch console on a seeded working folder:
// "console": with its plant lines on the batch-panel simulators (answering by
// themselves), page "예정관리" with the schedule grid's colours
// ("schedules.png"), then, after three loads of a schedule were entered on
// the production-entry panel as a dispatcher enters them, the console with the
// queue list and the plant-1 status line while the first load weighs
// ("dispatch.png").
// "console-pages": without plant lines, the pages "출하설정" and "송장설정",
// the totals pages "총출하현황" and "세부출하현황", the water-truck page
// "물차현황", the per-truck page "차량별출하현황" with a truck picked, and the
// settings popup.
// Every question takes its default answer.
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <cstdio>

#include "app/station.h"
#include "app/ui/start/form_opener.h"
#include "app/ui/start/main_window.h"
#include "app/ui/start/start_program.h"
#include "app/ui/start/station_application.h"
#include "dispatch/schedule/ui/schedule_grid_view.h"
#include "dispatch/schedule/ui/schedule_page.h"
#include "dispatch/settings/ui/register_settings_forms.h"
#include "dispatch/ui/car_review.h"
#include "dispatch/ui/console_form.h"
#include "dispatch/ui/console_production.h"
#include "dispatch/ui/entry_panel_widget.h"
#include "dispatch/ui/page_frame.h"
#include "fleet/water/ui/register_water_forms.h"
#include "masters/mixbrowse/ui/mix_browse_window.h"
#include "process/panel/ui/daily_totals_form.h"
#include "reports/ui/register_reports.h"
#include "tools/station_shots/scene_kit.h"

namespace {

void enter(QWidget* box) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &press);
}

StartProgram::Config consoleConfig(const SceneOptions& o, HeadlessDialogs* dialogs) {
  StartProgram::Config config;
  config.variant = Variant::Dispatch;
  config.workFolder = o.work();
  config.dialogs = dialogs;
  config.console = dispatchConsole;
  return config;
}

int shootConsole(StationApplication& app, const SceneOptions& o) {
  HeadlessDialogs dialogs;
  StartProgram program(app, consoleConfig(o, &dialogs));
  if (!program.start()) {
    std::fprintf(stderr, "station_shots: %s\n", qPrintable(dialogs.texts().join(QStringLiteral(" / "))));
    return 1;
  }
  auto* console = dynamic_cast<ConsoleForm*>(program.station().dspch);
  if (!console) return 1;
  program.window().showMaximized();

  QTimer::singleShot(1200, &program.window(), [&] {
    saveScreen(o.outFile(QStringLiteral("schedules.png")));
    // The dispatcher picks the first schedule still in progress and enters
    // three trucks; the panels answer by themselves.
    ScheduleGridView* grid = console->schedulePage()->grid();
    for (int r = 0; r < grid->gridModel()->rowCount(); ++r)
      if (grid->gridModel()->row(r).STA_TIME.trimmed().isEmpty()) {
        grid->setCurrentIndex(grid->model()->index(r, 2));
        break;
      }
    EntryBoxes* p1 = console->production()->entryPanel()->plant(1);
    for (const char* truck : {"1001", "1002", "1003"}) {
      p1->box(QStringLiteral("Text22"))->setText(QString::fromLatin1(truck));
      enter(p1->box(QStringLiteral("Text23")));
    }
  });
  // The picture once the first load weighs.
  QTimer look;
  int waited = 0;
  QObject::connect(&look, &QTimer::timeout, &program.window(), [&] {
    waited += 100;
    auto* caption = console->findChild<QLabel*>(QStringLiteral("통신메세지1"));
    const bool weighing = caption && caption->text().contains(QStringLiteral("계량"));
    if (!weighing && waited < 30000) return;
    look.stop();
    saveScreen(o.outFile(QStringLiteral("dispatch.png")));
    if (!weighing) std::fputs("station_shots: the first load did not weigh within 30 s\n", stderr);
    QCoreApplication::exit(weighing ? 0 : 1);
  });
  QTimer::singleShot(1500, &program.window(), [&] { look.start(100); });
  return program.exec();
}

int shootConsolePages(StationApplication& app, const SceneOptions& o) {
  HeadlessDialogs dialogs;
  StartProgram program(app, consoleConfig(o, &dialogs));
  registerReportForms(program);
  registerSettingsPopup(program);
  registerWaterForms(program);
  registerMixBrowseForms(program);
  registerDailyTotalsForm(program);
  if (!program.start()) {
    std::fprintf(stderr, "station_shots: %s\n", qPrintable(dialogs.texts().join(QStringLiteral(" / "))));
    return 1;
  }
  auto* console = dynamic_cast<ConsoleForm*>(program.station().dspch);
  if (!console) return 1;
  program.window().showMaximized();

  SceneSteps steps(700);
  auto page = [&](int frame, const QString& caption, const QString& file) {
    steps.add([=] {
      const int p = 콘솔페이지::페이지of(frame, caption).page;
      console->frame(frame)->setCurrentIndex(p - 1);
    });
    steps.add([=, &o] { saveScreen(o.outFile(file)); });
  };
  steps.add([&] { console->frame(2)->setCurrentIndex(1); });  // "송장설정"
  page(3, QStringLiteral("출하설정"), QStringLiteral("console-settings.png"));
  page(3, QStringLiteral("총출하현황"), QStringLiteral("console-year-totals.png"));
  page(3, QStringLiteral("세부출하현황"), QStringLiteral("console-class-totals.png"));
  page(1, QStringLiteral("물차현황"), QStringLiteral("console-water-trucks.png"));
  steps.add([&] {
    console->frame(1)->setCurrentIndex(5);
    if (auto* p = console->panel(QStringLiteral("차량운행판"))->findChild<CarReviewPanel*>())
      if (p->rows().rowCount() > 1) p->rowChanged(1);
  });
  steps.add([&] { saveScreen(o.outFile(QStringLiteral("console-per-truck.png"))); });
  QWidget* popup = nullptr;
  steps.add([&] {
    popup = openRegisteredForm(program.forms(), {QStringLiteral("설정메뉴"), &program.window(), console, {}});
    if (popup) popup->move(500, 250);
  });
  steps.add([&] { saveScreen(o.outFile(QStringLiteral("console-settings-popup.png"))); });
  steps.add([&] {
    if (popup) popup->close();
  });
  steps.start();
  program.exec();
  return 0;
}

}  // namespace

std::vector<Scene> consoleScenes() {
  return {
      {QStringLiteral("console"), {}, QStringLiteral("--out DIR  (plant lines as in station.ini)"), shootConsole},
      {QStringLiteral("console-pages"), {}, QStringLiteral("--out DIR"), shootConsolePages},
  };
}
