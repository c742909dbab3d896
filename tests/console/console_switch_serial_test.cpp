// The console's plant-1 link switch on a running link: the dispatch station
// started as `dspch` starts it, its plant-1 line a socat pty pair with the
// batch-panel simulator at the other end. With the switch on "연결안함" the
// panel's replies are received and ignored; switched back to "판넬연결", the
// next weighing reply issues the load's ticket, and the issue takes its mix
// design from the mix set chosen on the page "출하설정".
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>

#include "app/ui/start/main_window.h"
#include "app/ui/start/station_application.h"
#include "dispatch/ui/console_form.h"
#include "dispatch/ui/shipment_switches_panel.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"
#include "tools/seed/demo_seed.h"

namespace {

bool waitFor(const std::function<bool()>& cond, int ms = 8000) {
  for (int waited = 0; waited < ms; waited += 10) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (cond()) return true;
    QThread::msleep(10);
  }
  return cond();
}

struct Process {
  QProcess p;
  QString out;
  ~Process() {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(2000)) p.kill();
    p.waitForFinished(2000);
  }
};

TEST(ConsoleLinkSwitch, RepliesAreIgnoredWhileTheSwitchIsOffAndTheIssueReadsTheChosenMixSet) {
  if (QStandardPaths::findExecutable("socat").isEmpty()) GTEST_SKIP() << "socat not installed";
  TempWorkFolder wf;
  QString why;
  ASSERT_TRUE(demo::seed(wf.root(), QDate::currentDate(), nullptr, &why, CHULHA_PRINT_FOLDER)) << why.toStdString();
  const QString tty = wf.root() + "/tty";
  QDir().mkpath(tty);
  Process socat, sim;
  socat.p.start("socat", {"pty,raw,echo=0,link=" + tty + "/plant1", "pty,raw,echo=0,link=" + tty + "/panel1"});
  ASSERT_TRUE(socat.p.waitForStarted(5000));
  ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(tty + "/panel1") && QFileInfo::exists(tty + "/plant1"); }));
  QObject::connect(&sim.p, &QProcess::readyReadStandardOutput,
                   [&sim] { sim.out += QString::fromUtf8(sim.p.readAllStandardOutput()); });
  sim.p.start(PANELSIM_EXE, {"--plant", "1", "--device", tty + "/panel1"});
  ASSERT_TRUE(sim.p.waitForStarted(5000));
  ASSERT_TRUE(waitFor([&] { return sim.out.contains("panelsim plant 1"); })) << sim.out.toStdString();
  wf.write("station.ini", ("[serial]\ndevice1=" + tty + "/plant1\n").toUtf8());
  wf.write("print.ini", "[printer]\npdf=PDF\n");

  ScriptedDialogs dialogs;
  StartProgram::Config c;
  c.variant = Variant::Dispatch;
  c.workFolder = wf.root();
  c.dialogs = &dialogs;
  c.console = dispatchConsole;
  StartProgram program(*static_cast<StationApplication*>(QCoreApplication::instance()), std::move(c));
  ASSERT_TRUE(program.start()) << dialogs.texts().join("|").toStdString();
  Station& s = program.station();
  auto* console = dynamic_cast<ConsoleForm*>(s.dspch);
  ASSERT_NE(console, nullptr);
  ASSERT_TRUE(console->plants().line(1).isOpen()) << console->plants().portState(1).toStdString();
  auto* switches = console->panel("출하설정스위치")->findChild<ShipmentSwitchPanel*>();
  ASSERT_NE(switches, nullptr);
  ASSERT_EQ(switches->link(1)->text(), "판넬연결");

  // Mix set 0 on the page, with a design of each of the demo's mixes.
  for (int code : {1180, 1210, 1240, 1270, 1300}) {
    QSqlQuery mix(s.connections.database(handles::nhnd2));
    mix.prepare("INSERT INTO mdesign (msx, code, gmax, wc, cement) VALUES ('000', ?, '25', 33.5, 351)");
    mix.addBindValue(code);
    ASSERT_TRUE(mix.exec());
  }
  switches->mixSets()->setCurrentIndex(0);
  emit switches->mixSets()->activated(0);
  ASSERT_EQ(s.g.mmsx, "0");

  // An order goes to the panel while the link is on.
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
  ASSERT_TRUE(waitFor([&] { return sim.out.contains("truck=[1001]"); })) << sim.out.toStdString();

  // Switched off: the first weighing reply arrives, is logged and changes nothing.
  const QString logPath = s.folder.path(s.g.lcsefname);
  auto received = [&] {
    QFile f(logPath);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).count("event 1 rcv:") : 0;
  };
  const int before = received();
  switches->link(1)->click();
  EXPECT_EQ(s.g.BP1_ON, 0);
  EXPECT_EQ(switches->link(1)->text(), "연결안함");
  sim.p.write("reply 01 02 1\n");
  ASSERT_TRUE(waitFor([&] { return received() > before; }));
  EXPECT_EQ(s.g.batch_count1, 0);
  EXPECT_FALSE(console->plants().queue(1).issued(1));
  EXPECT_FALSE(s.cursors.has("mde_data"));

  // Switched on again: the same reply issues the ticket, with set 000's design.
  switches->link(1)->click();
  EXPECT_EQ(switches->link(1)->text(), "판넬연결");
  sim.p.write("reply 01 02 1\n");
  ASSERT_TRUE(waitFor([&] { return console->plants().queue(1).issued(1); })) << dialogs.texts().join("|").toStdString();
  EXPECT_EQ(s.g.batch_count1, 1);
  const auto design = s.cursors.get("mde_data");
  ASSERT_TRUE(design);
  ASSERT_EQ(design->rowCount(), 1);
  EXPECT_EQ(design->value(0, "msx").toString(), "000");
  EXPECT_DOUBLE_EQ(design->value(0, "wc").toDouble(), 33.5);

  program.finish();
}

}  // namespace
