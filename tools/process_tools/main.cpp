// chulha_process_tools --work DIR --tool NAME [--shot FILE.png]: the demo host
// of the process-control tools that nothing but their names opens
// ("van_song", "READ_DAY", "login", "mixbrow2", "동하중전송"). The
// process-control form is opened first (the tools work over it), then the
// tool by its name; with --shot its picture is saved and the program ends,
// without it the tool stays open to be tried.
#include <QCoreApplication>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

#include "app/core/dialogs.h"
#include "app/core/termination_signals.h"
#include "app/ui/start/form_opener.h"
#include "app/ui/start/main_window.h"
#include "app/ui/start/start_program.h"
#include "app/ui/start/station_application.h"
#include "process/tools/ui/read_day_form.h"
#include "process/ui/register_process_forms.h"
#include "process/ui/tickets_page.h"
#include "process/ui/vanto_form.h"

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
  QString work, tool, shot;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == QLatin1String("--work")) work = args[i + 1];
    if (args[i] == QLatin1String("--tool")) tool = args[i + 1];
    if (args[i] == QLatin1String("--shot")) shot = args[i + 1];
  }
  if (tool.isEmpty()) {
    std::fputs("usage: chulha_process_tools --work DIR --tool NAME [--shot FILE.png]\n", stderr);
    return 2;
  }
  HeadlessDialogs dialogs;  // every question answered Yes
  StartProgram::Config config;
  config.variant = Variant::Dispatch;
  config.workFolder = work;
  // A tool left open to be tried asks its questions in real message boxes;
  // the pictures are taken with every question answered Yes.
  if (!shot.isEmpty()) config.dialogs = &dialogs;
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
  const int rc = runTool(app, program, form, dialogs, tool, shot);
  program.finish();
  return rc;
}
