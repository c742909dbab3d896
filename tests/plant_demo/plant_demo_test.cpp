// The demo window over real serial devices: a seeded working folder, a socat
// pty pair per plant, the batch-panel simulator on the panel ends (plant 1 by
// hand, plant 2 answering by itself) and the window driven with QTest events.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "test_doubles.h"
#include "demo_seed.h"
#include "fixtures.h"
#include "plant_demo_window.h"

namespace {

// An upper limit in milliseconds; each wait ends as soon as its condition holds.
constexpr int kWait = 20000;

// Owns a helper program and ends it with the test: asked to stop first, killed after three
// seconds, then waited for so that QProcess is not destroyed while it still runs.
struct Process {
  QProcess p;
  QString out;
  ~Process() {
    if (p.state() != QProcess::NotRunning) {
      p.terminate();
      if (!p.waitForFinished(3000)) p.kill();
      p.waitForFinished(3000);
    }
  }
};

// Each plant has a pty pair: the station opens the plantN end and the simulator the panelN end, so
// bytes written on one side are read on the other. SetUp builds this from the outside in: folder,
// ptys, simulators, station and then window.
class PlantDemoWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here leaves window and station null, and TearDown still runs; resetting null pointers
    // does nothing.
    if (QStandardPaths::findExecutable("socat").isEmpty()) GTEST_SKIP() << "socat not installed";
    QString why;
    ASSERT_TRUE(demo::seed(wf.root(), QDate::currentDate(), nullptr, &why, CHULHA_PRINT_FOLDER)) << why.toStdString();
    const QString tty = wf.root() + "/tty";
    QDir().mkpath(tty);
    for (int p : {1, 2}) {
      Process& s = socat[p - 1];
      s.p.start("socat", {QStringLiteral("pty,raw,echo=0,link=%1/plant%2").arg(tty).arg(p),
                          QStringLiteral("pty,raw,echo=0,link=%1/panel%2").arg(tty).arg(p)});
      ASSERT_TRUE(s.p.waitForStarted(5000));
    }
    // A started socat has not necessarily made its links yet, and both the simulators and the
    // station need them to open a device.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return QFileInfo::exists(tty + "/plant1") && QFileInfo::exists(tty + "/panel1") &&
                 QFileInfo::exists(tty + "/plant2") && QFileInfo::exists(tty + "/panel2");
        },
        kWait));
    startPanel(sim1, {"--plant", "1", "--device", tty + "/panel1"});
    startPanel(sim2, {"--plant", "2", "--device", tty + "/panel2", "--auto", "--step-ms", "60"});
    // The wait also runs the event loop, which is what delivers the simulators' output into out.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return sim1.out.contains("panelsim plant 1") && sim2.out.contains("panelsim plant 2"); }, kWait))
        << sim1.out.toStdString() << sim2.out.toStdString();
    // The station's device of each port number, as scripts/run writes it.
    wf.write("station.ini", QStringLiteral("[serial]\ndevice1=%1/plant1\ndevice2=%1/plant2\n").arg(tty).toUtf8());

    // station.ini has to be written by now, as it tells the station which device each port number
    // stands for.
    station = std::make_unique<PlantDemoStation>(wf.root(), dialogs);
    ASSERT_TRUE(station->start()) << dialogs.texts().join("|").toStdString();
    window = std::make_unique<PlantDemoWindow>(*station);
    window->resize(1380, 860);
    window->show();
    ASSERT_TRUE(station->plant1().port()->isOpen()) << station->portState(1).toStdString();
    ASSERT_TRUE(station->plant2().port()->isOpen()) << station->portState(2).toStdString();
  }

  void TearDown() override {
    // The window was built on the station, so it goes first. Both are gone before the simulators
    // and ptys stop.
    window.reset();
    station.reset();
  }

  void startPanel(Process& sim, const QStringList& args) {
    // Connected before the start so that no early output is missed. The handler keeps a reference
    // to sim, which therefore must stay in place while the process runs.
    QObject::connect(&sim.p, &QProcess::readyReadStandardOutput,
                     [&sim] { sim.out += QString::fromUtf8(sim.p.readAllStandardOutput()); });
    sim.p.start(PANELSIM_EXE, args);
    ASSERT_TRUE(sim.p.waitForStarted(5000));
  }

  void clickLine(int code) {
    QTableWidget* t = window->scheduleTable();
    for (int r = 0; r < t->rowCount(); ++r) {
      if (t->item(r, 0)->text().toInt() != code) continue;
      // The click needs the row on screen, since visualItemRect() gives viewport coordinates; the
      // viewport is also the widget that takes mouse events.
      t->scrollToItem(t->item(r, 0));
      QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(r, 1)).center());
      return;
    }
    ADD_FAILURE() << "no schedule line " << code;
  }

  // The entry row as an operator fills it, then "등록".
  void enter(const QString& truck, const QString& qty, int plant) {
    // Typed keys add to the text already there, so both boxes are emptied first.
    window->truckEdit()->clear();
    QTest::keyClicks(window->truckEdit(), truck);
    window->quantityEdit()->clear();
    QTest::keyClicks(window->quantityEdit(), qty);
    window->plantBox()->setCurrentIndex(plant - 1);
    QTest::mouseClick(window->registerButton(), Qt::LeftButton);
  }

  // Rows count from 1 like the queue's, columns from 0. A missing item reads as empty text. The
  // tests use column 0 for the schedule code, 1 for the number, 2 for the truck, 3 for the site, 5
  // for the quantity and 7 for the issue mark.
  QString queueCell(int plant, int row, int column) const {
    const QTableWidgetItem* it = window->queueTable(plant)->item(row - 1, column);
    return it ? it->text() : QString();
  }
  QString logPane() const { return window->logPane()->toPlainText(); }

  // Members are destroyed from the last to the first, so the folder outlasts the programs and
  // windows using it, and the dialogs outlast the station that was given them.
  TempWorkFolder wf;
  Process socat[2], sim1, sim2;
  ScriptedDialogs dialogs;
  std::unique_ptr<PlantDemoStation> station;
  std::unique_ptr<PlantDemoWindow> window;
};

TEST_F(PlantDemoWindowTest, Plant1LoadIsIssuedOnTheFirstBatchAndLeavesTheQueueWhenDone) {
  const ScheduleLine* line = station->line(3);
  ASSERT_NE(line, nullptr);
  clickLine(3);
  EXPECT_EQ(window->selectedCode(), 3);
  EXPECT_EQ(window->mixEdit()->text(), productionMixOf(line->bcode));
  enter("1001", "6.00", 1);
  enter("1002", "5.50", 1);
  ASSERT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();

  // Both loads are listed; the plant timer sends the frame the panel decodes.
  EXPECT_EQ(queueCell(1, 1, 0), "3");
  EXPECT_EQ(queueCell(1, 1, 2), "1001");
  EXPECT_EQ(queueCell(1, 1, 3), line->hyun);
  EXPECT_EQ(queueCell(1, 2, 2), "1002");
  EXPECT_EQ(queueCell(1, 2, 5), "5.50");
  EXPECT_TRUE(queueCell(1, 3, 2).isEmpty());
  // Kept now because the issue replaces this number in the row.
  const long long provisional = station->queue(1).row(1).cono;
  EXPECT_EQ(station->queue(1).row(1).name,
            QString::fromUtf8("김기사"));  // from the truck table
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return sim1.out.contains("slot2 cono=") && sim1.out.contains("truck=[1002]"); }, kWait))
      << sim1.out.toStdString();
  EXPECT_FALSE(sim1.out.contains("BAD")) << sim1.out.toStdString();
  // Registering a load and sending its frame issue nothing; the first reply from the panel does.
  EXPECT_TRUE(station->issuer().issued().empty());

  // The first weighing: the demo issue runs for row 1 and the list shows it
  // issued.
  sim1.p.write("reply 01 03 1\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return station->issuer().issued().size() == 1; }, kWait)) << sim1.out.toStdString();
  const PlantTicketIssuer::Issued first = station->issuer().issued().front();
  EXPECT_EQ(first.plant, 1);
  EXPECT_EQ(first.row, 1);
  EXPECT_EQ(first.truck, "1001");
  EXPECT_EQ(first.provisional, provisional);
  // The queue row has taken over the ticket number in place of the provisional one.
  EXPECT_EQ(station->queue(1).row(1).cono, first.cono);
  EXPECT_EQ(station->queue(1).row(1).s_prt, 1);
  EXPECT_EQ(queueCell(1, 1, 7), QString::fromUtf8("발행"));
  EXPECT_EQ(queueCell(1, 1, 1), QString::number(first.cono));
  EXPECT_TRUE(queueCell(1, 2, 7).isEmpty());
  EXPECT_EQ(window->statusPanel()->caption()->text(), QString::fromUtf8("1배치 계량중!"));
  const QString issuedLine =
      QStringLiteral("1호기 송장 발행 1번 줄 차량 1001: 가번호 %1 -> 송장번호 %2").arg(provisional).arg(first.cono);
  ASSERT_TRUE(QTest::qWaitFor([&] { return logPane().contains(issuedLine); }, kWait)) << logPane().toStdString();
  EXPECT_TRUE(logPane().contains("event 1 rcv:<STX>"));

  // The last batch done: the queue moves up and the next frame leads with 1002.
  const int frames = int(sim1.out.count("frame plant1"));
  // The closing 3 reports the load as done, and only then does row 1 leave. The frames were
  // counted before this, so a higher count later means a frame sent after it.
  sim1.p.write("reply 02 03 1\nreply 03 03 3\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return queueCell(1, 1, 2) == "1002"; }, kWait)) << sim1.out.toStdString();
  EXPECT_TRUE(queueCell(1, 2, 2).isEmpty());
  EXPECT_TRUE(queueCell(1, 1, 7).isEmpty());  // the flag moved away with its row
  EXPECT_EQ(window->statusPanel()->caption()->text(), QString::fromUtf8("다음차 생산가능!"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return int(sim1.out.count("frame plant1")) > frames; }, kWait));
  // Waits for the line of an empty last slot, so the frame parsed next is not cut off halfway.
  ASSERT_TRUE(QTest::qWaitFor([&] { return sim1.out.endsWith("truck=[   0] (empty)\n"); }, kWait));
  const QString lastFrame = sim1.out.mid(sim1.out.lastIndexOf("frame plant1"));
  // The quantity travels without its decimal point: 5.50 is sent as 0550.
  EXPECT_TRUE(lastFrame.contains("slot1 cono=") && lastFrame.contains("qty=0550 truck=[1002]"))
      << lastFrame.toStdString();
  // 1002 has moved to row 1, but no batch of it was reported, so it is not issued.
  EXPECT_EQ(station->issuer().issued().size(), 1u);
}

// No reply is written by hand here: the second simulator runs with --auto and steps through the
// load every 60 ms.
TEST_F(PlantDemoWindowTest, Plant2LoadGoesThroughTheAutoPanel) {
  clickLine(1);
  enter("2001", "4.00", 2);
  ASSERT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  EXPECT_EQ(queueCell(2, 1, 2), "2001");
  EXPECT_TRUE(queueCell(1, 1, 2).isEmpty());
  // Issued on the first "B", gone from the queue on "N".
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return station->issuer().issued().size() == 1 && queueCell(2, 1, 2).isEmpty(); }, kWait))
      << sim2.out.toStdString();
  EXPECT_EQ(station->issuer().issued().front().plant, 2);
  EXPECT_TRUE(sim2.out.contains("truck=[2001]")) << sim2.out.toStdString();
  EXPECT_EQ(window->plant2Caption()->text(), QString::fromUtf8("다음차생산가능!"));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return logPane().contains(QString::fromUtf8("2호기 송장 발행 1번 줄 차량 2001")); }, kWait))
      << logPane().toStdString();
}

TEST_F(PlantDemoWindowTest, QueueListDeleteAsksAndTheHandIssuePrintsARealTicket) {
  clickLine(2);
  enter("1001", "6.00", 1);
  enter("1002", "6.00", 1);
  enter("1003", "6.00", 1);
  ASSERT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  // Delete on line 2 asks; Yes removes exactly that line.
  QTableWidget* q1 = window->queueTable(1);
  q1->setFocus();
  q1->setCurrentCell(1, 0);
  // The answer is set beforehand because the question comes up and is answered inside the key
  // click.
  dialogs.answers = {DialogService::Answer::Yes};
  QTest::keyClick(q1, Qt::Key_Delete);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8("1호기 2 번 생산 자료를 삭제합니까?"));
  EXPECT_EQ(queueCell(1, 2, 2), "1003");
  // The hand issue of line 1: asked, stored, printed to the folder's PDF.
  q1->setCurrentCell(0, 0);
  dialogs.answers = {DialogService::Answer::Yes};
  QTest::mouseClick(window->manualIssueButton(1), Qt::LeftButton);
  ASSERT_EQ(dialogs.shown.size(), 2u);
  // The list of shown dialogs was not cleared, so the print question is the second entry.
  EXPECT_EQ(dialogs.shown[1].text, QString::fromUtf8("1호기 1 번 생산 자료를 인쇄합니까?"));
  ASSERT_EQ(station->issuer().issued().size(), 1u);
  const long long cono = station->issuer().issued().front().cono;
  EXPECT_EQ(queueCell(1, 1, 7), QString::fromUtf8("발행"));
  const QStringList pdfs = QDir(station->ticketFolder()).entryList(QDir::Files);
  ASSERT_EQ(pdfs.size(), 1);
  // The file name holds the ticket number padded to four digits, so number 7 would give
  // "-0007-SONG1".
  EXPECT_TRUE(pdfs.front().contains(QStringLiteral("-%1-SONG1").arg(cono, 4, 10, QChar('0')))) << pdfs.front().toStdString();
}

TEST_F(PlantDemoWindowTest, RefusedEntriesShowTheMessageAndLeaveTheQueues) {
  struct Case {
    QString truck, qty;
    int plant;
    QString message;
  };
  const Case cases[] = {
      {"", "6.00", 1, QString::fromUtf8("1 호기 차량번호를 입력하시기 바랍니다.")},
      {"1001", "abc", 1, QString::fromUtf8("생산량을 확인하세요")},
      {"1001", "12.00", 2, QString::fromUtf8("2호기 생산량은 9.99 ㎥ 까지 입니다")},
  };
  // With a line selected, each case is refused for its own truck or quantity and not for a missing
  // schedule number.
  clickLine(2);
  for (const Case& c : cases) {
    // Cleared for each case, so the comparison also proves that exactly one message came up.
    dialogs.shown.clear();
    enter(c.truck, c.qty, c.plant);
    EXPECT_EQ(dialogs.texts(), QStringList{c.message}) << c.message.toStdString();
  }
  for (int p : {1, 2}) EXPECT_TRUE(station->queue(p).row(1).isFree());
  EXPECT_TRUE(queueCell(1, 1, 2).isEmpty());
  EXPECT_TRUE(queueCell(2, 1, 2).isEmpty());

  // The program runs the exit steps before its window goes.
  station->finish();
  // TearDown then finds no window, which reset() accepts.
  window.reset();
}

}  // namespace
