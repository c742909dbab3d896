// The dispatch station started as `dspch` starts it, on a seeded folder whose
// two plant lines are socat pty pairs with the batch-panel simulator at the
// other end: it opens this console, with both plant ports open on the ptys, and
// an order registered on the console reaches the simulated panel.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include "console_form.h"
#include "console_panels.h"
#include "demo_seed.h"
#include "fixtures.h"
#include "main_window.h"
#include "station_application.h"
#include "test_doubles.h"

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

TEST(DispatchStation, OpensTheConsoleWithBothPlantPortsOnTheSimulators) {
  if (QStandardPaths::findExecutable("socat").isEmpty()) GTEST_SKIP() << "socat not installed";
  TempWorkFolder wf;
  QString why;
  ASSERT_TRUE(demo::seed(wf.root(), QDate::currentDate(), nullptr, &why, CHULHA_PRINT_FOLDER)) << why.toStdString();
  const QString tty = wf.root() + "/tty";
  QDir().mkpath(tty);
  Process socat[2], sim[2];
  for (int plant = 1; plant <= 2; ++plant) {
    Process& s = socat[plant - 1];
    s.p.start("socat", {QStringLiteral("pty,raw,echo=0,link=%1/plant%2").arg(tty).arg(plant),
                        QStringLiteral("pty,raw,echo=0,link=%1/panel%2").arg(tty).arg(plant)});
    ASSERT_TRUE(s.p.waitForStarted(5000));
  }
  ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(tty + "/panel1") && QFileInfo::exists(tty + "/panel2"); }));
  for (int plant = 1; plant <= 2; ++plant) {
    Process& s = sim[plant - 1];
    QObject::connect(&s.p, &QProcess::readyReadStandardOutput,
                     [&s] { s.out += QString::fromUtf8(s.p.readAllStandardOutput()); });
    s.p.start(PANELSIM_EXE,
              {"--plant", QString::number(plant), "--device", QStringLiteral("%1/panel%2").arg(tty).arg(plant)});
    ASSERT_TRUE(s.p.waitForStarted(5000));
    ASSERT_TRUE(waitFor([&] { return s.out.contains(QStringLiteral("panelsim plant %1").arg(plant)); }))
        << s.out.toStdString();
  }
  wf.write("station.ini", QStringLiteral("[serial]\ndevice1=%1/plant1\ndevice2=%1/plant2\n").arg(tty).toUtf8());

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
    EXPECT_EQ(line.device(), QStringLiteral("%1/plant%2").arg(tty).arg(plant));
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
  EXPECT_TRUE(waitFor([&] { return sim[0].out.contains("truck=[1001]"); })) << sim[0].out.toStdString();

  program.finish();
  EXPECT_FALSE(console->plants().isOpen());
}

}  // namespace
