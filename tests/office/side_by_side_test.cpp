// Two stations on one machine, each in its own working folder: the dispatch
// station (a process of its own, its plant line on the batch-panel simulator)
// issues tickets and registers schedule lines on the embedded databases of its
// folder, and the office station, whose connections.ini names that folder for
// its embedded files, registers schedule lines meanwhile and sees the
// dispatcher's tickets at its next poll. Numbers given by both stay unique.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <set>

#include "app/ui/start/start_program.h"
#include "app/ui/start/station_application.h"
#include "office/ui/office_console_form.h"
#include "schedules/schedule_writes.h"
#include "tests/support/fixtures.h"
#include "tests/support/panel_rig.h"
#include "tests/support/test_doubles.h"
#include "tools/seed/demo_seed.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

TEST(SideBySide, TheOfficeSeesTheDispatchersTicketsAndNumbersStayUnique) {
  if (!SimulatedPanels::available()) GTEST_SKIP() << "socat not installed";
  TempWorkFolder dispatchFolder, officeFolder;
  const QDate today = QDate::currentDate();
  QString why;
  ASSERT_TRUE(demo::seed(dispatchFolder.root(), today, nullptr, &why, CHULHA_PRINT_FOLDER)) << why.toStdString();
  officeFolder.write("connections.ini",
                     "[embedded]\nfolder=" + QDir(dispatchFolder.root()).filePath("server_data").toUtf8() + "\n");
  QFile::setPermissions(officeFolder.folder().path("connections.ini"), QFile::ReadOwner | QFile::WriteOwner);
  ASSERT_TRUE(demo::seed(officeFolder.root(), today, nullptr, &why, CHULHA_PRINT_FOLDER)) << why.toStdString();
  // The office folder holds no databases of its own.
  EXPECT_FALSE(QFileInfo::exists(officeFolder.folder().path("server_data")));

  SimulatedPanels panels(PANELSIM_EXE, dispatchFolder.root());
  ASSERT_TRUE(panels.start(1, {"--auto", "--step-ms", "20"}, &why)) << why.toStdString();
  dispatchFolder.write("station.ini", panels.stationIni());

  ScriptedDialogs dialogs;
  StartProgram::Config c;
  c.variant = Variant::Office;
  c.workFolder = officeFolder.root();
  c.dialogs = &dialogs;
  c.console = [](Station& station, QWidget* parent) { return officeConsole(station, parent); };
  StartProgram office(*static_cast<StationApplication*>(QCoreApplication::instance()), std::move(c));
  ASSERT_TRUE(office.start()) << dialogs.texts().join("|").toStdString();
  auto* console = dynamic_cast<OfficeConsoleForm*>(office.station().dspch);
  ASSERT_NE(console, nullptr);
  console->model().폴();  // the poll's first look stores the day's figures
  ASSERT_TRUE(console->model().예정선택(1));
  const int listedBefore = console->model().송장목록().rowCount();

  constexpr int kLoads = 3, kEach = 5;
  QProcess dispatch;
  dispatch.start(DISPATCH_SIDE, {dispatchFolder.root(), QString::number(kLoads), QString::number(kEach)});
  ASSERT_TRUE(dispatch.waitForStarted(20000));

  // The office enters schedule lines while the dispatcher works.
  Station& s = office.station();
  예정쓰기 writes(s.router, s.g);
  예정입력 line;
  line.거래처코드 = S("100001");
  line.거래처명 = S("사무실건설");
  line.현장코드 = S("0001");
  line.규격코드 = S("1240");
  line.규격명 = S("25-24-150");
  line.예정량 = 12;
  std::multiset<int> numbers;
  for (int i = 0; i < kEach; ++i) {
    const 쓰기결과 r = writes.등록(today, line, S("1"));
    ASSERT_TRUE(r.ok()) << (r.메시지 + u' ' + r.오류).toStdString();
    numbers.insert(r.code);
  }
  ASSERT_TRUE(waitUntil([&] { return dispatch.state() == QProcess::NotRunning; }, 90000));
  ASSERT_EQ(dispatch.exitCode(), 0) << dispatch.readAllStandardError().toStdString();
  QList<int> tickets;
  for (const QString& out : QString::fromUtf8(dispatch.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
    const QStringList w = out.split(u' ');
    if (w.value(0) == "schedule") numbers.insert(w.value(1).toInt());
    if (w.value(0) == "ticket") tickets << w.value(1).toInt();
  }
  ASSERT_EQ(int(tickets.size()), kLoads);
  EXPECT_EQ(int(numbers.size()), 2 * kEach);
  EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), numbers.size()) << "a schedule number given twice";
  EXPECT_EQ(std::set<int>(tickets.begin(), tickets.end()).size(), size_t(tickets.size()));

  // The office's next poll finds the dispatcher's work: its tickets in the
  // first schedule's list, the lines it registered in the grid.
  EXPECT_EQ(console->model().폴(), 사무감시::결과::변경);
  ASSERT_TRUE(console->model().예정선택(1));
  const Cursor& list = console->model().송장목록();
  EXPECT_EQ(list.rowCount(), listedBefore + kLoads);
  QStringList trucks;
  for (int r = 0; r < list.rowCount(); ++r) trucks << list.value(r, "CNO").toString().trimmed();
  for (const char* truck : {"1001", "1002", "1003"})
    EXPECT_TRUE(trucks.contains(truck)) << "the load of truck " << truck << " is not in the office's list";
  std::set<int> shown;
  const Cursor& grid = console->model().예정();
  for (int r = 0; r < grid.rowCount(); ++r) shown.insert(grid.value(r, "code").toInt());
  for (int n : numbers) EXPECT_TRUE(shown.count(n)) << "schedule " << n << " not in the office's grid";
  office.finish();
}

}  // namespace
