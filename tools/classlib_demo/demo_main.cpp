/*
 * Runs the demo forms on a seeded working folder: it picks the folder, seeds it, builds the
 * station, runs the start sequence and then shows eight windows until the event loop ends. The
 * steps depend on each other in that order, and a failure in seeding or starting returns 1 before
 * a form is made. The station, the printer and the pick lists are statics because the forms are
 * built on them and are not deleted here.
 */
#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include "app/startup/start_sequence.h"
#include "app/station.h"
#include "app/ui/controls/widgets/pick_list_dialog.h"
#include "app/ui/message_box_dialogs.h"
#include "masters/customers/work_table_picks.h"
#include "tools/classlib_demo/demo_forms.h"
#include "tools/classlib_demo/master_demo_forms.h"
#include "tools/seed/demo_seed.h"

namespace {

// The start sequence without a main window or a console: the demo's forms
// stand on their own.
class DemoHost final : public StartHost {
 public:
  void sizeMainWindow() override {}
  void setIconAndLayouts() override {}
  void installErrorHandler() override {}
  // Reports the step as passed although nothing ran.
  bool runUpdateStep() override { return true; }
  void installMenu() override {}
  bool openConsole() override { return true; }
};

}  // namespace

// The demo's working folder: "--work DIR", else a folder of its own under the
// user's data folder, seeded with demo data on first use.
int runDemoForms(QApplication& app) {
  QString root =
      QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/classlib-demo");
  // The loop stops one short of the end so that args.at(i + 1) exists: a trailing "--work" is
  // ignored, and of several the last one wins.
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i)
    if (args.at(i) == QLatin1String("--work")) root = args.at(i + 1);
  static MessageBoxDialogs dialogs;
  QString why;
  demo::SeedReport seeded;
  if (!demo::seed(root, QDate::currentDate(), &seeded, &why, QStringLiteral(CHULHA_PRINT_FOLDER))) {
    dialogs.stop(QStringLiteral("데모 자료를 만들 수 없습니다: ") + why);
    return 1;
  }
  static Station station(root, Globals::forDispatch(QDate::currentDate()), SystemClock::instance(), dialogs);
  static DemoHost host;
  static QtDatabaseOpener opener;
  static StartSequence sequence(station, host, opener);
  if (!sequence.start()) return 1;

  static ProcessRunner runner;
  static LayoutPrinter printer(LayoutFolder::at(QStringLiteral(CHULHA_PRINT_FOLDER)), PrintSettings{}, runner);
  static WidgetPickList picks;
  static MemoryPicks mixes = MemoryPicks::demo();

  using K = DemoWorkTableForm::Kind;
  // Each of these four forms copies station.g, so the FINAME it sets stays its own; the order and
  // master forms below take the shared object.
  auto* customers = new DemoWorkTableForm(K::Customer, station.g, dialogs, SystemClock::instance(), station.local);
  auto* sites = new DemoWorkTableForm(K::Site, station.g, dialogs, SystemClock::instance(), station.local);
  auto* drivers = new DemoWorkTableForm(K::Driver, station.g, dialogs, SystemClock::instance(), station.local);
  auto* trucks = new DemoWorkTableForm(K::Truck, station.g, dialogs, SystemClock::instance(), station.local);
  // The order sheet's customer and site picks answer from the work tables.
  static auto workPicks = 작업테이블조회만들기(customers->ger, sites->hyun, station.cursors, picks, &mixes);
  auto* order = new DemoOrderForm(station.g, *workPicks);
  auto* master = new DemoMasterForm(station.g, dialogs, SystemClock::instance(), printer, mixes);
  auto* entry = new DemoCustomerSiteEntryForm(station.g, dialogs, station.router);
  auto* launcher = new DemoPickerLauncher(station, picks);
  // The casts give the braced list one element type, without which the loop would not compile.
  for (QWidget* w : {static_cast<QWidget*>(customers), static_cast<QWidget*>(sites), static_cast<QWidget*>(drivers),
                     static_cast<QWidget*>(trucks), static_cast<QWidget*>(order), static_cast<QWidget*>(master),
                     static_cast<QWidget*>(entry), static_cast<QWidget*>(launcher)})
    w->show();
  const int code = app.exec();
  // Runs once the event loop has ended, while the station still exists.
  sequence.exitSteps();
  return code;
}
