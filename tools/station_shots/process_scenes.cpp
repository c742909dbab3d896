// Scene "process": a dispatch station with the process-control forms;
// "자동 공정관리 작업" (VANTO1) opened over it runs the day's steps (tickets,
// day file, print run), then each page and the settings form are saved as
// process-page<N>.png and process-ss.png. Every question is answered Yes.
#include <QCoreApplication>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>

#include "app/core/dialogs.h"
#include "app/ui/start/form_opener.h"
#include "app/ui/start/main_window.h"
#include "app/ui/start/start_program.h"
#include "app/ui/start/station_application.h"
#include "process/ui/print_page.h"
#include "process/ui/register_process_forms.h"
#include "process/ui/settings_form.h"
#include "process/ui/tickets_page.h"
#include "process/ui/vanto_form.h"
#include "tools/station_shots/scene_kit.h"

namespace {

int shootProcess(StationApplication& app, const SceneOptions& o) {
  // Declared before program, so it outlives it: config hands over only a pointer.
  HeadlessDialogs dialogs;
  StartProgram::Config config;
  config.variant = Variant::Dispatch;
  config.workFolder = o.work();
  config.dialogs = &dialogs;
  StartProgram program(app, std::move(config));
  registerProcessForms(program);
  if (!program.start()) return 1;
  Station& st = program.station();
  auto* form = qobject_cast<VantoForm*>(
      openRegisteredForm(program.forms(), {QStringLiteral("VANTO1"), &program.window(), st.dspch, {}}));
  if (!form) {
    qWarning("%s", qPrintable(dialogs.texts().join(QStringLiteral(" / "))));
    return 1;
  }
  // Text handed to the session's editText hook is dropped from here on, so it has to be replaced
  // before the steps below run.
  form->session().editText = [](const QString&) {};
  form->resize(1500, 820);
  form->page3()->read();
  form->page5()->build();
  form->session().printRun();
  int rc = 0;
  // The reference captures stay valid because app.exec() below keeps this function's frame alive
  // until the timers have fired.
  QTimer::singleShot(500, [&] {
    for (int i = 0; i < form->pages()->count(); ++i) {
      form->pages()->setCurrentIndex(i);
      // Lets the newly chosen page handle its pending layout and paint events before it is
      // grabbed; index 0 is saved as process-page1.png.
      QCoreApplication::processEvents();
      if (!form->grab().save(o.outFile(QStringLiteral("process-page%1.png").arg(i + 1)))) rc = 3;
    }
    form->pages()->setCurrentIndex(0);
    auto* ss = new SettingsForm(form->session(), form);
    ss->show();
    // ss is copied because the outer lambda has returned by the time this fires. A failed save
    // sets rc to 3 but doesn't stop the remaining pictures.
    QTimer::singleShot(300, [&, ss] {
      if (!ss->grab().save(o.outFile(QStringLiteral("process-ss.png")))) rc = 3;
      ss->close();
      form->close();
      QCoreApplication::exit(rc);
    });
  });
  // The loop is run on app directly, so finish() is called here by hand, after the form has been
  // closed.
  app.exec();
  program.finish();
  if (!dialogs.texts().isEmpty()) qInfo("%s", qPrintable(dialogs.texts().join(QStringLiteral(" / "))));
  return rc;
}

}  // namespace

std::vector<Scene> processScenes() {
  // With no options of its own the scene accepts just --work and --out; without --out the pictures
  // land in the current folder.
  return {{QStringLiteral("process"), {}, QStringLiteral("--out DIR"), shootProcess}};
}
