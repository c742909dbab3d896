// Scenes of the reports on a seeded working folder, --day the demo day:
// "reports": a dispatch station with the report menu; each report form opened
// from the menu on the day (the truck period, by mix and by day over the
// month so far) and saved, then a preview with its approval boxes;
// "viewer": an office station; the general report viewer "rview" as the
// console's " 일보출력" opens it, kind 51 on the day, then kinds 4 (the mix
// chart) and 5 (coloured headings, totals row) over the month so far.
// Every question takes its default answer.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "app/core/dates.h"
#include "app/station.h"
#include "app/ui/controls/widgets/period_boxes.h"
#include "app/ui/start/form_opener.h"
#include "app/ui/start/main_window.h"
#include "app/ui/start/start_program.h"
#include "app/ui/start/station_application.h"
#include "reports/ui/register_reports.h"
#include "reports/ui/report_form.h"
#include "reports/viewer/ui/register_viewer.h"
#include "reports/viewer/ui/viewer_form.h"
#include "tools/station_shots/scene_kit.h"

namespace {

ReportForm* openReport(StartProgram& program, const QString& name) {
  QAction* a = program.window().menuBar()->findChild<QAction*>(name);
  if (!a) return nullptr;
  a->trigger();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<ReportForm*>(w); f && f->isVisible()) return f;
  return nullptr;
}

int shootReports(StationApplication& app, const SceneOptions& o) {
  const QDate day = o.day();
  HeadlessDialogs dialogs;
  StartProgram::Config config;
  config.variant = Variant::Dispatch;
  config.workFolder = o.work();
  config.dialogs = &dialogs;
  StartProgram program(app, std::move(config));
  registerReportForms(program);
  if (!program.start()) {
    std::fprintf(stderr, "station_shots: %s\n", qPrintable(dialogs.texts().join(QStringLiteral(" / "))));
    return 1;
  }

  SceneSteps steps;
  ReportForm* form = nullptr;
  auto showOnDay = [&](const QString& name, const QDate& from, const QDate& to) {
    steps.add([&, name, from, to] {
      form = openReport(program, name);
      if (!form) return;
      form->move(40, 40);
      form->시작일자1->Dpk1->setDate(from);
      leaveBox(form->시작일자1->Dpk1);
      form->끝일자1->Dpk1->setDate(to);
      leaveBox(form->끝일자1->Dpk1);
    });
  };
  auto shootAndQuit = [&](const QString& file) {
    steps.add([&, file] {
      saveScreen(o.outFile(file));
      if (form) form->quit();
      form = nullptr;
    });
  };
  showOnDay(QStringLiteral("출하예정현황"), day, day);
  shootAndQuit(QStringLiteral("report_schedule.png"));
  showOnDay(QStringLiteral("거래처별출하"), day, day);
  shootAndQuit(QStringLiteral("report_customer.png"));
  showOnDay(QStringLiteral("자차운행내역"), day, day);
  shootAndQuit(QStringLiteral("report_ticket_list.png"));
  showOnDay(QStringLiteral("송장일보"), day, day);
  shootAndQuit(QStringLiteral("report_ticket_time.png"));
  // The truck and volume reports; the truck period over the month so far with
  // its coloured headings and totals row, the mix report with its chart.
  const QDate monthStart(day.year(), day.month(), 1);
  auto widen = [&] {
    steps.add([&] {
      if (form) form->resize(1500, 820);
    });
  };
  showOnDay(QStringLiteral("차량별출하"), day, day);
  shootAndQuit(QStringLiteral("report_truck.png"));
  showOnDay(QStringLiteral("차량별출하상세일"), day, day);
  shootAndQuit(QStringLiteral("report_truck_detail.png"));
  showOnDay(QStringLiteral("차량별월별출하"), monthStart, day);
  widen();
  shootAndQuit(QStringLiteral("report_truck_period.png"));
  showOnDay(QStringLiteral("규격별출하"), monthStart, day);
  widen();
  shootAndQuit(QStringLiteral("report_mix.png"));
  showOnDay(QStringLiteral("일자별출하"), monthStart, day);
  shootAndQuit(QStringLiteral("report_day.png"));
  showOnDay(QStringLiteral("월별출하내역"), day, day);
  shootAndQuit(QStringLiteral("report_month.png"));
  // The preview over the month so far: the page with its approval boxes.
  showOnDay(QStringLiteral("거래처별출하"), monthStart, day);
  steps.add([&] {
    if (!form) return;
    QTimer::singleShot(1500, [&] {
      saveScreen(o.outFile(QStringLiteral("report_preview.png")));
      if (QWidget* preview = QApplication::activeModalWidget()) preview->close();
    });
    form->인쇄->click();  // the preview runs until it is closed
  });
  shootAndQuit(QStringLiteral("report_customer_month.png"));
  steps.start();
  return program.exec();
}

int shootViewer(StationApplication& app, const SceneOptions& o) {
  const QDate day = o.day();
  HeadlessDialogs dialogs;
  StartProgram::Config config;
  config.variant = Variant::Office;
  config.workFolder = o.work();
  config.dialogs = &dialogs;
  StartProgram program(app, std::move(config));
  registerViewerForms(program);
  if (!program.start()) {
    std::fprintf(stderr, "station_shots: %s\n", qPrintable(dialogs.texts().join(QStringLiteral(" / "))));
    return 1;
  }
  program.station().g.yydate = dates::text(day);

  SceneSteps steps;
  ViewerForm* viewer = nullptr;
  steps.add([&] {
    QWidget* w = openRegisteredForm(program.forms(), {QStringLiteral("rview"), nullptr, nullptr, {}});
    viewer = qobject_cast<ViewerForm*>(w);
    if (!viewer) return;
    viewer->move(20, 20);
    viewer->resize(1540, 900);
  });
  steps.add([&] { saveScreen(o.outFile(QStringLiteral("viewer_kind51.png"))); });
  steps.add([&] {
    if (!viewer) return;
    viewer->시작일자->setValue(QDate(day.year(), day.month(), 1));
    viewer->종료일자->setValue(day);
    leaveBox(viewer->종료일자);
    viewer->kindButton(4)->click();
  });
  steps.add([&] { saveScreen(o.outFile(QStringLiteral("viewer_kind4.png"))); });
  steps.add([&] {
    if (viewer) viewer->kindButton(5)->click();
  });
  steps.add([&] {
    saveScreen(o.outFile(QStringLiteral("viewer_kind5.png")));
    if (viewer) viewer->close();
  });
  steps.start();
  return program.exec();
}

}  // namespace

std::vector<Scene> reportScenes() {
  const QStringList day{QStringLiteral("day")};
  return {
      {QStringLiteral("reports"), day, QStringLiteral("--out DIR [--day yyyy-MM-dd]"), shootReports},
      {QStringLiteral("viewer"), day, QStringLiteral("--out DIR [--day yyyy-MM-dd]"), shootViewer},
  };
}
