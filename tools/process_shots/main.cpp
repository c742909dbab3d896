// process_shots --work DIR --out DIR: starts the dispatch station on a seeded
// working folder, opens "자동 공정관리 작업" (VANTO1) over it, runs the day's
// steps (tickets, day file, print run) and saves each page and the settings
// form as process-page<N>.png and process-ss.png.
#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>

#include "core/dialogs.h"
#include "form_opener.h"
#include "main_window.h"
#include "print_page.h"
#include "register_process_forms.h"
#include "settings_form.h"
#include "start_program.h"
#include "station_application.h"
#include "tickets_page.h"
#include "vanto_form.h"

int main(int argc, char** argv) {
  StationApplication app(argc, argv);
  QString work, out = QDir::currentPath();
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == QLatin1String("--work")) work = args[i + 1];
    if (args[i] == QLatin1String("--out")) out = args[i + 1];
  }
  HeadlessDialogs dialogs;  // every question answered Yes
  StartProgram::Config config;
  config.variant = Variant::Dispatch;
  config.workFolder = work;
  config.dialogs = &dialogs;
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
