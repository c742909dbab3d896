// viewer_shots --work DIR --out DIR [--day yyyy-MM-dd]: starts the office
// station on a seeded working folder, opens the general report viewer "rview"
// on the demo day as the console's " 일보출력" does, and saves the screen with
// kind 51 on the day, then kinds 4 (the mix chart) and 5 (coloured headings,
// totals row) over the month so far. For the documentation; every question
// takes its default answer.
#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <functional>

#include "core/dates.h"
#include "form_opener.h"
#include "period_boxes.h"
#include "register_viewer.h"
#include "start_program.h"
#include "station.h"
#include "station_application.h"
#include "viewer_form.h"

namespace {

void leave(QWidget* box) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(box, &out);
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
  config.variant = Variant::Office;
  config.workFolder = work;
  config.dialogs = &dialogs;
  StartProgram program(app, std::move(config));
  registerViewerForms(program);
  if (!program.start()) {
    std::fprintf(stderr, "viewer_shots: %s\n", qPrintable(dialogs.texts().join(QStringLiteral(" / "))));
    return 1;
  }
  program.station().g.yydate = dates::text(day);

  std::deque<std::function<void()>> steps;
  ViewerForm* viewer = nullptr;
  steps.push_back([&] {
    QWidget* w = openRegisteredForm(program.forms(), {QStringLiteral("rview"), nullptr, nullptr, {}});
    viewer = qobject_cast<ViewerForm*>(w);
    if (!viewer) return;
    viewer->move(20, 20);
    viewer->resize(1540, 900);
  });
  steps.push_back([&] { save(QDir(out).filePath(QStringLiteral("viewer_kind51.png"))); });
  steps.push_back([&] {
    if (!viewer) return;
    viewer->시작일자->setValue(QDate(day.year(), day.month(), 1));
    viewer->종료일자->setValue(day);
    leave(viewer->종료일자);
    viewer->kindButton(4)->click();
  });
  steps.push_back([&] { save(QDir(out).filePath(QStringLiteral("viewer_kind4.png"))); });
  steps.push_back([&] {
    if (viewer) viewer->kindButton(5)->click();
  });
  steps.push_back([&] {
    save(QDir(out).filePath(QStringLiteral("viewer_kind5.png")));
    if (viewer) viewer->close();
  });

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
