// chulha_legacy_demo: the office station (options as rzelk, --work DIR) with a
// launcher beside its console for the review of a past range ("o_zelk") and
// the backup-server transfer ("이전작업"). --form NAME --out FILE opens one
// of them and saves a picture of the screen (under a virtual X server).
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "app/station.h"
#include "app/ui/start/form_opener.h"
#include "app/ui/start/main_window.h"
#include "app/ui/start/program_main.h"
#include "app/ui/start/start_program.h"
#include "masters/customers/ui/register_customer_forms.h"
#include "masters/mixes/ui/register_mix_forms.h"
#include "masters/trucks/ui/register_truck_forms.h"
#include "office/legacy/ui/legacy_tools.h"
#include "office/legacy/ui/register_legacy_forms.h"
#include "office/ui/office_console_form.h"
#include "reports/ui/register_reports.h"

namespace {

// Opens a form by its registered name; without a form registry in the station the call does
// nothing.
void open(Station& s, const QString& name, QWidget* parent) {
  if (s.forms) openRegisteredForm(*s.forms, {name, parent, s.dspch, {}});
}

}  // namespace

int main(int argc, char** argv) {
  QString form, out;
  std::vector<char*> rest;
  // Takes out --form and --out with their values and passes the others on, starting at 0 so that
  // the program name stays first. "prog --work D --form o_zelk --out a.png" leaves prog, --work
  // and D, so n is 3. An option at the very end has no value and is passed on as it is.
  for (int i = 0; i < argc; ++i) {
    const QString a = QString::fromLocal8Bit(argv[i]);
    if ((a == QLatin1String("--form") || a == QLatin1String("--out")) && i + 1 < argc) {
      (a == QLatin1String("--form") ? form : out) = QString::fromLocal8Bit(argv[++i]);
      continue;
    }
    rest.push_back(argv[i]);
  }
  int n = int(rest.size());
  StartProgram::Config config;
  config.variant = Variant::Office;
  config.console = [](Station& station, QWidget* parent) { return officeConsole(station, parent, legacyOfficeTools()); };
  return runStation(n, rest.data(), std::move(config), [&](StartProgram& program) {
    // The registrations come before the launcher, whose buttons and timer look the forms up by
    // name.
    registerCustomerForms(program);
    registerReportForms(program);
    registerMixForms(program);
    registerTruckForms(program);
    registerLegacyForms(program);
    Station* s = &program.station();
    QWidget* main = &program.window();
    // Qt::Tool keeps the launcher a window of its own although main owns and deletes it.
    auto* launcher = new QWidget(main, Qt::Tool);
    launcher->setWindowTitle(QStringLiteral("이전 자료"));
    auto* layout = new QVBoxLayout(launcher);
    for (const QString& name : {QStringLiteral("o_zelk"), QStringLiteral("이전작업")}) {
      auto* b = new QPushButton(name, launcher);
      // Clicks come after this callback has returned, so s, name and main are copied.
      QObject::connect(b, &QPushButton::clicked, launcher, [s, name, main] { open(*s, name, main); });
      layout->addWidget(b);
    }
    launcher->show();
    if (form.isEmpty() || out.isEmpty()) return;
    // The waits follow each other: the form opens after 900 ms, the picture is taken about 1800 ms
    // from now, with the form drawn.
    QTimer::singleShot(900, main, [s, form, out, main] {
      open(*s, form, main);
      QTimer::singleShot(900, [out] {
        QGuiApplication::primaryScreen()->grabWindow(0).save(out);
        QCoreApplication::exit(0);
      });
    });
  });
}
