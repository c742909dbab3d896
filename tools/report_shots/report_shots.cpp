// report_shots --work DIR --out DIR [--day yyyy-MM-dd]: starts the dispatch
// station on a seeded working folder, opens each report form from the report
// menu on the demo day (the truck period, by mix and by day over the month so
// far) and saves the screen, then a preview with its approval boxes. For the documentation; every question takes its default answer.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFocusEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <functional>

#include "main_window.h"
#include "register_reports.h"
#include "report_form.h"
#include "start_program.h"
#include "station.h"
#include "station_application.h"

namespace {

void leave(QWidget* box) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(box, &out);
}

ReportForm* openForm(StartProgram& program, const QString& name) {
  QAction* a = program.window().menuBar()->findChild<QAction*>(name);
  if (!a) return nullptr;
  a->trigger();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<ReportForm*>(w); f && f->isVisible()) return f;
  return nullptr;
}

void save(const QString& file) {
  QGuiApplication::primaryScreen()->grabWindow(0).save(file);
  std::printf("saved %s\n", qPrintable(file));
}

}  // namespace

int main(int argc, char** argv) {
  StationApplication app(argc, argv);
  QString work = QDir::currentPath(), out = QDir::currentPath();
  QDate day = QDate::currentDate();
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args.at(i) == QLatin1String("--work"))
      work = args.at(++i);
    else if (args.at(i) == QLatin1String("--out"))
      out = args.at(++i);
    else if (args.at(i) == QLatin1String("--day"))
      day = QDate::fromString(args.at(++i), Qt::ISODate);
  }
  // The demo month has no Sunday shipments.
  if (day.dayOfWeek() == Qt::Sunday) day = day.addDays(-1);
  HeadlessDialogs dialogs;
  StartProgram::Config config;
  config.variant = Variant::Dispatch;
  config.workFolder = work;
  config.dialogs = &dialogs;
  StartProgram program(app, std::move(config));
  registerReportForms(program);
  if (!program.start()) {
    std::fprintf(stderr, "report_shots: %s\n", qPrintable(dialogs.texts().join(QStringLiteral(" / "))));
    return 1;
  }

  // One step after another, each when the screen has settled.
  std::deque<std::function<void()>> steps;
  ReportForm* form = nullptr;
  auto showOnDay = [&](const QString& name, const QDate& from, const QDate& to) {
    steps.push_back([&, name, from, to] {
      form = openForm(program, name);
      if (!form) return;
      form->move(40, 40);
      form->시작일자1->Dpk1->setDate(from);
      leave(form->시작일자1->Dpk1);
      form->끝일자1->Dpk1->setDate(to);
      leave(form->끝일자1->Dpk1);
    });
  };
  auto shootAndQuit = [&](const QString& file) {
    steps.push_back([&, file] {
      save(QDir(out).filePath(file));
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
    steps.push_back([&] {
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
  showOnDay(QStringLiteral("거래처별출하"), QDate(day.year(), day.month(), 1), day);
  steps.push_back([&] {
    if (!form) return;
    QTimer::singleShot(1500, [&] {
      save(QDir(out).filePath(QStringLiteral("report_preview.png")));
      if (QWidget* preview = QApplication::activeModalWidget()) preview->close();
    });
    form->인쇄->click();  // the preview runs until it is closed
  });
  shootAndQuit(QStringLiteral("report_customer_month.png"));

  std::function<void()> next = [&] {
    if (steps.empty()) {
      QCoreApplication::exit(0);
      return;
    }
    auto step = std::move(steps.front());
    steps.pop_front();
    step();
    QTimer::singleShot(900, next);
  };
  QTimer::singleShot(900, next);
  return program.exec();
}
