// console_shots --work DIR --out DIR: starts the dispatch station on a seeded
// working folder whose plant lines go to the batch-panel simulators (answering
// by themselves) and saves the screen twice: page "예정관리" with the schedule
// grid's colours ("schedules.png"), then, after three loads of a schedule were
// entered on the production-entry panel as a dispatcher enters them, the
// console with the queue list and the plant-1 status line while the first
// load weighs ("dispatch.png"). For the documentation; every question takes
// its default answer.
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "console_form.h"
#include "console_production.h"
#include "entry_panel_widget.h"
#include "main_window.h"
#include "schedule_grid_view.h"
#include "schedule_page.h"
#include "start_program.h"
#include "station.h"
#include "station_application.h"

namespace {

void save(const QString& file) {
  QGuiApplication::primaryScreen()->grabWindow(0).save(file);
  std::printf("saved %s\n", qPrintable(file));
}

void enter(QWidget* box) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &press);
}

}  // namespace

int main(int argc, char** argv) {
  StationApplication app(argc, argv);
  QString work = QDir::currentPath(), out = QDir::currentPath();
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args.at(i) == QLatin1String("--work"))
      work = args.at(++i);
    else if (args.at(i) == QLatin1String("--out"))
      out = args.at(++i);
  }
  HeadlessDialogs dialogs;
  StartProgram::Config config;
  config.variant = Variant::Dispatch;
  config.workFolder = work;
  config.dialogs = &dialogs;
  config.console = dispatchConsole;
  StartProgram program(app, std::move(config));
  if (!program.start()) {
    std::fprintf(stderr, "console_shots: %s\n", qPrintable(dialogs.texts().join(QStringLiteral(" / "))));
    return 1;
  }
  auto* console = dynamic_cast<ConsoleForm*>(program.station().dspch);
  if (!console) return 1;
  program.window().showMaximized();

  QTimer::singleShot(1200, &program.window(), [&] {
    save(QDir(out).filePath(QStringLiteral("schedules.png")));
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
    save(QDir(out).filePath(QStringLiteral("dispatch.png")));
    if (!weighing) std::fputs("console_shots: the first load did not weigh within 30 s\n", stderr);
    QCoreApplication::exit(weighing ? 0 : 1);
  });
  QTimer::singleShot(1500, &program.window(), [&] { look.start(100); });
  return program.exec();
}
