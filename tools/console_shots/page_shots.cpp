// console_page_shots --work DIR --out DIR: starts the dispatch station on a seeded
// working folder (no plant lines) and saves the screen with the page
// "출하설정" and "송장설정", the totals pages "총출하현황" and "세부출하현황",
// the water-truck page "물차현황", the per-truck page "차량별출하현황" with a
// truck picked, and the settings popup. For the documentation; every question
// takes its default answer.
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <functional>

#include "car_review.h"
#include "console_form.h"
#include "daily_totals_form.h"
#include "form_opener.h"
#include "main_window.h"
#include "mix_browse_window.h"
#include "page_frame.h"
#include "register_reports.h"
#include "register_settings_forms.h"
#include "register_water_forms.h"
#include "start_program.h"
#include "station_application.h"

namespace {

// Window 0 means the whole screen, so a popup lying over the main window gets into the picture
// too.
void save(const QString& file) {
  QGuiApplication::primaryScreen()->grabWindow(0).save(file);
  std::printf("saved %s\n", qPrintable(file));
}

}  // namespace

int main(int argc, char** argv) {
  StationApplication app(argc, argv);
  QString work = QDir::currentPath(), out = QDir::currentPath();
  const QStringList args = app.arguments();
  // The bound i + 1 keeps a value available for each option; an option standing last without one
  // is ignored and the current folder stays in force.
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args.at(i) == QLatin1String("--work"))
      work = args.at(++i);
    else if (args.at(i) == QLatin1String("--out"))
      out = args.at(++i);
  }
  // Declared before program because config hands over its address; it is therefore destroyed after
  // program. It also collects the texts printed when start() fails.
  HeadlessDialogs dialogs;
  StartProgram::Config config;
  config.variant = Variant::Dispatch;
  config.workFolder = work;
  config.dialogs = &dialogs;
  config.console = dispatchConsole;
  StartProgram program(app, std::move(config));
  // The registrations come before start(), so the forms are known when the station comes up; the
  // popup step below opens one of them by name.
  registerReportForms(program);
  registerSettingsPopup(program);
  registerWaterForms(program);
  registerMixBrowseForms(program);
  registerDailyTotalsForm(program);
  if (!program.start()) {
    std::fprintf(stderr, "console_shots: %s\n", qPrintable(dialogs.texts().join(QStringLiteral(" / "))));
    return 1;
  }
  auto* console = dynamic_cast<ConsoleForm*>(program.station().dspch);
  if (!console) return 1;
  program.window().showMaximized();

  // Work is queued as small steps and run one per timer tick, which gives the event loop time to
  // paint a page between switching to it and saving it.
  std::deque<std::function<void()>> steps;
  // Queues two steps, switch and save. They run long after this call has returned, so frame,
  // caption and file are captured by copy; out lives in main and can be a reference.
  auto page = [&](int frame, const QString& caption, const QString& file) {
    steps.push_back([=] {
      // Page numbers count from 1 and tab indexes from 0: page 3 is index 2.
      const int p = 콘솔페이지::페이지of(frame, caption).page;
      console->frame(frame)->setCurrentIndex(p - 1);
    });
    steps.push_back([=, &out] { save(QDir(out).filePath(file)); });
  };
  steps.push_back([&] { console->frame(2)->setCurrentIndex(1); });  // "송장설정"
  page(3, QStringLiteral("출하설정"), QStringLiteral("console-settings.png"));
  page(3, QStringLiteral("총출하현황"), QStringLiteral("console-year-totals.png"));
  page(3, QStringLiteral("세부출하현황"), QStringLiteral("console-class-totals.png"));
  page(1, QStringLiteral("물차현황"), QStringLiteral("console-water-trucks.png"));
  // Row 1 is picked only if the panel exists and has more than one row; otherwise the picture is
  // still taken, without a pick.
  steps.push_back([&] {
    console->frame(1)->setCurrentIndex(5);
    if (auto* p = console->panel(QStringLiteral("차량운행판"))->findChild<CarReviewPanel*>())
      if (p->rows().rowCount() > 1) p->rowChanged(1);
  });
  steps.push_back([&] { save(QDir(out).filePath(QStringLiteral("console-per-truck.png"))); });
  // Shared by reference between the step that opens the popup and the one that closes it. It stays
  // null if the form does not open, and both steps check for that.
  QWidget* popup = nullptr;
  steps.push_back([&] {
    popup = openRegisteredForm(program.forms(), {QStringLiteral("설정메뉴"), &program.window(), console, {}});
    if (popup) popup->move(500, 250);
  });
  steps.push_back([&] { save(QDir(out).filePath(QStringLiteral("console-settings-popup.png"))); });
  steps.push_back([&] {
    if (popup) popup->close();
    app.quit();
  });

  QTimer timer;
  timer.setInterval(700);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (steps.empty()) return;
    // The step leaves the queue before it runs, so a tick arriving inside a nested event loop goes
    // on to the next step instead of repeating this one.
    auto step = std::move(steps.front());
    steps.pop_front();
    step();
  });
  timer.start();
  app.exec();
  program.finish();
  return 0;
}
