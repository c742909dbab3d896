#include <QApplication>

#include "demo_forms.h"
#include "message_box_dialogs.h"

int runDemoForms(QApplication& app) {
  static Globals g = Globals::forDispatch(QDate::currentDate());
  static MessageBoxDialogs dialogs;
  static MemoryPicks picks = MemoryPicks::demo();
  static ProcessRunner runner;
  static LayoutPrinter printer(LayoutFolder::at(QStringLiteral(CHULHA_PRINT_FOLDER)), PrintSettings{}, runner);
  auto* order = new DemoOrderForm(g, picks);
  auto* master = new DemoMasterForm(g, dialogs, SystemClock::instance(), printer, picks);
  order->show();
  master->show();
  return app.exec();
}
