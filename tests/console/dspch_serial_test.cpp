// The dispatch station started as `dspch` starts it, on a seeded folder whose
// two plant lines are socat pty pairs with the batch-panel simulator at the
// other end: it opens this console, with both plant ports open on the ptys, and
// an order registered on the console reaches the simulated panel.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/ui/start/main_window.h"
#include "app/ui/start/station_application.h"
#include "dispatch/ui/console_form.h"
#include "dispatch/ui/console_panels.h"
#include "tests/support/fixtures.h"
#include "tests/support/panel_rig.h"
#include "tests/support/test_doubles.h"
#include "tools/seed/demo_seed.h"

namespace {

TEST(DispatchStation, OpensTheConsoleWithBothPlantPortsOnTheSimulators) {
  if (!SimulatedPanels::available()) GTEST_SKIP() << "socat not installed";
  TempWorkFolder wf;
  QString why;
  ASSERT_TRUE(demo::seed(wf.root(), QDate::currentDate(), nullptr, &why, CHULHA_PRINT_FOLDER)) << why.toStdString();
  SimulatedPanels panels(PANELSIM_EXE, wf.root());
  for (int plant : {1, 2}) ASSERT_TRUE(panels.start(plant, {}, &why)) << why.toStdString();
  wf.write("station.ini", panels.stationIni());

  ScriptedDialogs dialogs;
  StartProgram::Config c;
  c.variant = Variant::Dispatch;
  c.workFolder = wf.root();
  c.dialogs = &dialogs;
  c.console = dispatchConsole;
  StartProgram program(*static_cast<StationApplication*>(QCoreApplication::instance()), std::move(c));
  ASSERT_TRUE(program.start()) << dialogs.texts().join("|").toStdString();
  auto* console = dynamic_cast<ConsoleForm*>(program.station().dspch);
  ASSERT_NE(console, nullptr);
  EXPECT_EQ(program.window().centralWidget(), console);
  EXPECT_NE(console->totalsBar()->box("예정")->text(), "0.00");
  for (int plant = 1; plant <= 2; ++plant) {
    SerialByteLink& line = console->plants().line(plant);
    EXPECT_TRUE(line.isOpen()) << console->plants().portState(plant).toStdString();
    EXPECT_EQ(line.device(), panels.device(plant));
  }

  // An order registered on plant 1 goes out with the plant timer.
  송장입력 in;
  in.차번호 = "1001";
  in.운전자 = QStringLiteral("김기사");
  in.예정번호 = "1";
  in.생산배합 = "1240";
  in.송장배합 = "1240";
  in.규격 = "25-18-80";
  in.생산량 = in.송장량 = "6.00";
  in.현장명 = QStringLiteral("세종 한빛아파트 101동");
  in.현장태그 = QStringLiteral("한빛건설(주)");
  ASSERT_TRUE(console->plants().registration().송장등록("1", in.현장태그, in.현장명, in).registered);
  EXPECT_TRUE(waitUntil([&] { return panels.output(1).contains("truck=[1001]"); })) << panels.output(1).toStdString();

  program.finish();
  EXPECT_FALSE(console->plants().isOpen());
}

}  // namespace
