// process_shots --work DIR --out DIR: starts the dispatch station on a seeded
// working folder, opens "자동 공정관리 작업" (VANTO1) over it, runs the day's
// steps (tickets, day file, print run) and saves each page and the settings
// form as process-page<N>.png and process-ss.png.
//
// process_shots --work DIR --tool NAME [--shot FILE.png]: the demo host of the
// tools opened by name ("van_song", "READ_DAY", "login", "mixbrow2",
// "동하중전송"): the process-control form is opened first (the tools work over
// it), then the tool by its name; with --shot its picture is saved and the
// program ends, without it the tool stays open to be tried.
#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>

#include "core/dialogs.h"
#include "core/termination_signals.h"
#include "form_opener.h"
#include "main_window.h"
#include "print_page.h"
#include "read_day_form.h"
#include "register_process_forms.h"
#include "settings_form.h"
#include "start_program.h"
#include "station_application.h"
#include "tickets_page.h"
#include "vanto_form.h"

namespace {

// Opens a tool by name over the running process-control form.
int runTool(StationApplication& app, StartProgram& program, VantoForm* vanto, HeadlessDialogs& dialogs,
            const QString& tool, const QString& shot) {
  vanto->session().editText = [](const QString&) {};
  if (tool == QLatin1String("van_song") || tool == QLatin1String("READ_DAY")) vanto->page3()->read();
  QWidget* w = openRegisteredForm(program.forms(), {tool, nullptr, nullptr, {}});
  if (!w) {
    qWarning("%s: %s", qPrintable(tool), qPrintable(dialogs.texts().join(QStringLiteral(" / "))));
    return tool == QLatin1String("동하중전송") ? 0 : 2;
  }
  if (auto* read = qobject_cast<ReadDayForm*>(w)) read->readDay();
  if (tool == QLatin1String("van_song")) w->resize(1500, 800);
  if (shot.isEmpty()) return app.exec();
  int rc = 0;
  QTimer::singleShot(500, [&] {
    QCoreApplication::processEvents();
    if (!w->grab().save(shot)) rc = 3;
    QCoreApplication::exit(rc);
  });
  app.exec();
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  StationApplication app(argc, argv);
  QString work, out = QDir::currentPath(), tool, shot;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == QLatin1String("--work")) work = args[i + 1];
    if (args[i] == QLatin1String("--out")) out = args[i + 1];
    if (args[i] == QLatin1String("--tool")) tool = args[i + 1];
    if (args[i] == QLatin1String("--shot")) shot = args[i + 1];
  }
  HeadlessDialogs dialogs;  // every question answered Yes
  StartProgram::Config config;
  config.variant = Variant::Dispatch;
  config.workFolder = work;
  // A tool left open to be tried asks its questions in real message boxes;
  // the pictures are taken with every question answered Yes.
  const bool interactive = !tool.isEmpty() && shot.isEmpty();
  if (!interactive) config.dialogs = &dialogs;
  terminationsignals::install();
  StartProgram program(app, std::move(config));
  registerProcessForms(program);
  if (!program.start()) return 1;
  Station& st = program.station();
  auto* form = qobject_cast<VantoForm*>(
      openRegisteredForm(program.forms(), {QStringLiteral("VANTO1"), &program.window(), st.dspch, {}}));
  if (!form) {
    qWarning("%s", qPrintable(dialogs.texts().join(QStringLiteral(" / "))));
    return 2;
  }
  if (!tool.isEmpty()) {
    const int rc = runTool(app, program, form, dialogs, tool, shot);
    program.finish();
    return rc;
  }
  form->session().editText = [](const QString&) {};
  form->resize(1500, 820);
  form->page3()->read();
  form->page5()->build();
  form->session().printRun();
  int rc = 0;
  QTimer::singleShot(500, [&] {
    for (int i = 0; i < form->pages()->count(); ++i) {
      form->pages()->setCurrentIndex(i);
      QCoreApplication::processEvents();
      if (!form->grab().save(out + QStringLiteral("/process-page%1.png").arg(i + 1))) rc = 3;
    }
    form->pages()->setCurrentIndex(0);
    auto* ss = new SettingsForm(form->session(), form);
    ss->show();
    QTimer::singleShot(300, [&, ss] {
      if (!ss->grab().save(out + QStringLiteral("/process-ss.png"))) rc = 3;
      ss->close();
      form->close();
      QCoreApplication::exit(rc);
    });
  });
  app.exec();
  program.finish();
  if (!dialogs.texts().isEmpty()) qInfo("%s", qPrintable(dialogs.texts().join(QStringLiteral(" / "))));
  return rc;
}
