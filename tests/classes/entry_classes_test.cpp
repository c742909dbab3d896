// The order picker `주문` and the older production-entry panel `chul_input`,
// placed as a host form places them, on a station with its plant side: the
// order handed to the schedule entry panel, the truck lookup, the proposed
// loads, the confirmation digit's plant, the mortar companion, the support
// kind, the imported-order checks and the sales side's copy of each order.
#include <gtest/gtest.h>

#include <QTest>

#include "app/core/plant_timers.h"
#include "app/print/layout_folder.h"
#include "dispatch/classes/ui/older_entry_widget.h"
#include "dispatch/classes/ui/order_picker_widget.h"
#include "tests/console/console_rig.h"
#include "tests/support/manual_timers.h"

namespace {

using 칸종류 = 구생산지시상자::칸;

class PanelTarget final : public 예정입력판대상 {
 public:
  void 타설위치(const QString& name) override { location = name; }
  void 등록초점() override { ++focus; }
  QString location;
  int focus = 0;
};

TEST(OrderPicker, RegisterHandsTheOrderOnAndCancelHandsNothing) {
  ConsoleRig rig;
  ASSERT_TRUE(rig.ok) << rig.error.toStdString();
  const QString day = rig.g().yydate;
  for (const auto& [seq, name, gubun] : std::vector<std::tuple<int, const char*, const char*>>{
           {2, "3층 슬래브", "1"}, {1, "지하 기초", "1"}, {3, "옹벽", "2"}})
    rig.insert(handles::nhnd, "delivery",
               {{"scode", "100001"},
                {"hcode", "0001"},
                {"deli_ymd", day},
                {"deli_seq", seq},
                {"tasul_cd", QStringLiteral("T%1").arg(seq)},
                {"tasul_nm", QString::fromUtf8(name)},
                {"gubun", gubun}});
  Cursor jumun;
  QString why;
  ASSERT_TRUE(주문선택::주문읽기(rig.s->router, rig.day, &jumun, &why)) << why.toStdString();
  ASSERT_EQ(jumun.rowCount(), 2);  // the cancelled order is not offered
  EXPECT_EQ(jumun.value(0, "deli_seq").toInt(), 1);

  PanelTarget panel;
  OrderPickerBox picker(rig.g(), panel);
  picker.show();
  picker.bind(jumun);
  picker.list()->setCurrentIndex(picker.list()->model()->index(1, 0));
  QTest::mouseClick(picker.registerButton(), Qt::LeftButton);
  EXPECT_EQ(rig.g().ii_scode, "100001");
  EXPECT_EQ(rig.g().ii_date, day);
  EXPECT_EQ(rig.g().ii_seq, 2);
  EXPECT_EQ(rig.g().ttasul_cd, "T2");
  EXPECT_EQ(rig.g().ttasul_nm, "3층 슬래브");
  EXPECT_EQ(panel.location, "3층 슬래브");
  EXPECT_EQ(panel.focus, 1);
  EXPECT_FALSE(picker.isVisible());

  rig.g().ii_seq = 0;
  picker.show();
  QTest::mouseClick(picker.cancelButton(), Qt::LeftButton);
  EXPECT_EQ(rig.g().ii_seq, 0);
  EXPECT_EQ(panel.focus, 2);
  EXPECT_FALSE(picker.isVisible());
}

struct OlderRig {
  ConsoleRig rig;
  FakeConsole console;
  ManualTimers timers;
  std::unique_ptr<PlantHost> plants;
  std::unique_ptr<OlderEntryPanel> panel;
  QStringList messages;
  QString truckPick = "5054 오기사";
  std::vector<QString> viewed;

  OlderRig() {
    if (!rig.ok) return;
    rig.schedule(1, "100001", 30, 24);
    rig.schedule(2, "200001", 20, 2.5);
    rig.schedule(3, "300001", 20, -6);
    rig.schedule(4, "100085", 20, 20);
    rig.scalar("UPDATE yejung SET hcode = '0898' WHERE code = 4");
    rig.truck("5054", "오기사");
    rig.truck("6054", "육기사");
    rig.truck("7001", "칠기사");
    rig.scalar("UPDATE car SET rem = 'Y' WHERE cno = '7001'");
    rig.insert(handles::nhnd, "pdmx140", {{"d14_code", "1240"}, {"d14_name", "25-24-150"}});
    rig.insert(handles::nhnd, "pdmx140", {{"d14_code", "9005"}, {"d14_name", "01-000-05 몰탈"}});
    QString error;
    EXPECT_GT(LayoutFolder(rig.s->folder).installMissing(CHULHA_PRINT_FOLDER, &error), 0) << error.toStdString();
    rig.s->dspch = &console;
    plants = std::make_unique<PlantHost>(*rig.s, console, timers);
    QString why;
    EXPECT_TRUE(plants->open([](int c) { return c >= 1 && c <= 4; }, &why)) << why.toStdString();
    구생산지시::연결 hooks;
    hooks.안내 = [this](const QString& t) { messages << t; };
    hooks.차량선택 = [this](const QString&) { return truckPick; };
    hooks.배합선택 = [](const QString&) { return QStringLiteral("9005  01-000-05 몰탈"); };
    hooks.차량송장 = [this](const QString& cno) { viewed.push_back(cno); };
    panel = std::make_unique<OlderEntryPanel>(*rig.s, *plants, hooks);
  }
  ~OlderRig() {
    panel.reset();
    if (plants) plants->close();
  }
  구생산지시& logic() { return panel->logic(); }
  QString box(칸종류 b) { return panel->값(b); }
  void set(칸종류 b, const QString& t) { panel->넣기(b, t); }
  // The truck typed and left, then a schedule chosen in the list.
  void entry(const QString& truck, int code) {
    logic().차번호초점();
    set(칸종류::차번호, truck);
    logic().차번호나감();
    logic().예정목록초점();
    panel->scheduleList()->setCurrentIndex(code - 1);
    logic().예정선택();
  }
  int salesRows(const char* table) {
    QSqlQuery q(rig.s->connections.database(handles::nhnd));
    q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table)));
    return q.next() ? q.value(0).toInt() : -1;
  }
};

TEST(OlderEntry, TruckLookupByItsLastDigitsAndTheLoadsTheScheduleProposes) {
  OlderRig r;
  ASSERT_TRUE(r.rig.ok) << r.rig.error.toStdString();
  // Entering the truck box resets the panel.
  r.set(칸종류::거래처, "x");
  r.logic().차번호초점();
  EXPECT_EQ(r.box(칸종류::생산량), "6.00");
  EXPECT_EQ(r.box(칸종류::인쇄량), "6.00");
  EXPECT_EQ(r.box(칸종류::시간), "-");
  EXPECT_EQ(r.box(칸종류::확인), "1");
  EXPECT_EQ(r.box(칸종류::몰탈비), "0");
  EXPECT_EQ(r.box(칸종류::거래처), "");
  struct Case {
    const char *typed, *truck, *driver;
  };
  const Case cases[] = {
      {"7001", "7001", "칠기사"},  // one truck ends with it
      {"9999", "9999", ""},        // none, four digits: kept as typed
      {"54", "5054", "오기사"},    // two end with it: the picker
  };
  for (const Case& c : cases) {
    r.logic().차번호초점();
    r.set(칸종류::차번호, c.typed);
    r.logic().차번호나감();
    EXPECT_EQ(r.box(칸종류::차번호), c.truck) << c.typed;
    EXPECT_EQ(r.box(칸종류::기사), QString::fromUtf8(c.driver)) << c.typed;
  }
  // The schedule list: one entry per schedule, code two wide.
  r.logic().예정목록초점();
  ASSERT_EQ(r.panel->scheduleList()->count(), 4);
  EXPECT_TRUE(r.panel->scheduleList()->itemText(0).startsWith("01 거래처100001 현장1 25-24-150"))
      << r.panel->scheduleList()->itemText(0).toStdString();
  // The load: what remains, held to 0 ... 6.
  const std::tuple<int, const char*> loads[] = {{1, "6.00"}, {2, "2.50"}, {3, "0.00"}};
  for (const auto& [code, load] : loads) {
    r.panel->scheduleList()->setCurrentIndex(code - 1);
    r.logic().예정선택();
    EXPECT_EQ(r.box(칸종류::생산량), load) << code;
    EXPECT_EQ(r.box(칸종류::인쇄량), load) << code;
  }
  EXPECT_EQ(r.messages.last(), "잔량을 확인해주세요 ( -6.00 )");
  EXPECT_EQ(r.box(칸종류::거래처), "거래처300001");
  EXPECT_EQ(r.box(칸종류::생산배합), "12");
  // Production and printed volume follow the mortar.
  r.panel->scheduleList()->setCurrentIndex(0);
  r.set(칸종류::몰탈량, "0.50");
  r.logic().생산량초점();
  EXPECT_EQ(r.box(칸종류::생산량), "5.50");
  r.logic().인쇄량초점();
  EXPECT_EQ(r.box(칸종류::인쇄량), "6.00");
  // Cancel: reset, hidden, said.
  r.panel->show();
  r.logic().취소();
  EXPECT_FALSE(r.panel->isVisible());
  EXPECT_EQ(r.messages.last(), "등록작업 취소");
}

TEST(OlderEntry, TheConfirmationDigitPicksThePlantAndTheSalesSideKeepsACopy) {
  OlderRig r;
  ASSERT_TRUE(r.rig.ok);
  r.rig.dialogs.answers = {DialogService::Answer::No, DialogService::Answer::No};
  r.entry("5054", 1);
  r.set(칸종류::확인, "3");  // plant 1
  ASSERT_TRUE(r.logic().등록()) << r.rig.dialogs.texts().join("|").toStdString();
  r.entry("6054", 1);
  r.set(칸종류::확인, "4");  // plant 2
  r.set(칸종류::생산량, "4.00");
  r.set(칸종류::인쇄량, "4.00");
  ASSERT_TRUE(r.logic().등록()) << r.rig.dialogs.texts().join("|").toStdString();
  const QueueRow one = r.plants->queue(1).row(1);
  EXPECT_EQ(one.cno, "5054");
  EXPECT_EQ(one.name, "오기사");
  EXPECT_EQ(one.code, 1);
  EXPECT_EQ(one.bno, "3");
  EXPECT_EQ(one.saho, "거래처100001");
  EXPECT_DOUBLE_EQ(one.lube, 6.0);
  EXPECT_EQ(one.cono, 1);  // the day has no ticket yet
  EXPECT_FALSE(one.s_rid.isEmpty());
  EXPECT_EQ(r.plants->queue(2).row(1).cno, "6054");
  EXPECT_EQ(r.plants->queue(2).row(1).bno, "4");
  EXPECT_EQ(r.box(칸종류::지시번호), "1");
  EXPECT_EQ(r.salesRows("ch_ip1"), 1);
  EXPECT_EQ(r.salesRows("ch_ip2"), 1);
  // Both asked whether to print now (the link is on); No issued nothing.
  EXPECT_EQ(r.rig.dialogs.texts(), QStringList({"송장을 인쇄 합니까?", "송장을 인쇄 합니까?"}));
  EXPECT_TRUE(r.plants->issuer().issued().empty());
}

TEST(OlderEntry, MortarCompanionInTheNextRowAndAFullQueueRefused) {
  OlderRig r;
  ASSERT_TRUE(r.rig.ok);
  // Nine waiting loads: the tenth row takes the next, its mortar row 11.
  std::vector<std::pair<int, QueueRow>> rows;
  for (int n = 1; n <= 9; ++n) {
    QueueRow q;
    q.code = 1;
    q.cno = QStringLiteral("%1").arg(1000 + n);
    q.s_lube = q.lube = 6;
    q.cono = n;
    rows.push_back({n, q});
  }
  ASSERT_TRUE(r.plants->queue(1).write(rows, nullptr));
  r.rig.dialogs.answers = {DialogService::Answer::No};
  r.entry("5054", 1);
  r.set(칸종류::몰탈비, "5");
  r.logic().몰탈선택("5");
  EXPECT_EQ(r.box(칸종류::몰탈배합), "9005");
  r.set(칸종류::몰탈량, "0.50");
  r.set(칸종류::생산량, "5.50");
  ASSERT_TRUE(r.logic().등록()) << r.rig.dialogs.texts().join("|").toStdString();
  const QueueRow ten = r.plants->queue(1).row(10), eleven = r.plants->queue(1).row(11);
  EXPECT_EQ(ten.cno, "5054");
  EXPECT_EQ(ten.m_bcode, "9005");
  EXPECT_DOUBLE_EQ(ten.mollube, 0.5);
  EXPECT_EQ(eleven.code, 1);
  EXPECT_TRUE(eleven.cno.isEmpty());
  EXPECT_EQ(eleven.t_bcode, "9005");
  EXPECT_DOUBLE_EQ(eleven.lube, 0.5);
  EXPECT_DOUBLE_EQ(eleven.s_lube, 0);
  EXPECT_EQ(eleven.cono, ten.cono + 1000);
  // No free row among 1 to 10: said on the message line, nothing written.
  r.entry("6054", 1);
  EXPECT_FALSE(r.logic().등록());
  EXPECT_EQ(r.messages.last(), "1호기 더이상 입력이 안됨니다. 생산이 끝날때까지 기다리세요.");
  EXPECT_EQ(r.salesRows("ch_ip1"), 2);
}

TEST(OlderEntry, SupportKindImportedOrdersAndAFailedSalesCopyRefuse) {
  OlderRig r;
  ASSERT_TRUE(r.rig.ok);
  // A truck marked "Y" shows the support boxes; neither ticked refuses.
  r.entry("7001", 1);
  EXPECT_FALSE(r.panel->volumeSupport()->isHidden());
  EXPECT_FALSE(r.logic().등록());
  EXPECT_EQ(r.rig.dialogs.texts().last(), "출하 지원구분 체크해주세요");
  // The ordering customer's site needs its imported order, not cancelled.
  r.entry("5054", 4);
  r.rig.g().ii_seq = 7;
  EXPECT_FALSE(r.logic().등록());
  EXPECT_EQ(r.rig.dialogs.texts().last(), "주문가 없습니다. 예정수정해주세요");
  r.rig.insert(
      handles::nhnd, "delivery",
      {{"scode", "100085"}, {"hcode", "0898"}, {"deli_ymd", r.rig.g().yydate}, {"deli_seq", 7}, {"gubun", "2"}});
  EXPECT_FALSE(r.logic().등록());
  EXPECT_EQ(r.rig.dialogs.texts().last(), "취소된 주문 정보입니다. 예정수정해주세요");
  EXPECT_TRUE(r.plants->queue(1).row(1).isFree());
  // The sales side cannot take the copy: the queue keeps nothing either.
  r.entry("5054", 1);
  QSqlQuery drop(r.rig.s->connections.database(handles::nhnd));
  ASSERT_TRUE(drop.exec("DROP TABLE ch_ip1"));
  EXPECT_FALSE(r.logic().등록());
  EXPECT_EQ(r.rig.dialogs.texts().last(), "1호기 생산지시를 저장하지 못했습니다.");
  EXPECT_TRUE(r.plants->queue(1).row(1).isFree());
  // A view-only station registers nothing.
  r.rig.g().조회용 = "Y";
  EXPECT_FALSE(r.logic().등록());
  EXPECT_EQ(r.rig.dialogs.texts().last(), "여기서는 조회만 됩니다");
}

TEST(OlderEntry, LinkOffYesIssuesTheTicketAndTheRowLeavesNoKeepsIt) {
  OlderRig r;
  ASSERT_TRUE(r.rig.ok);
  r.rig.g().BP1_ON = 0;
  r.rig.dialogs.answers = {DialogService::Answer::No, DialogService::Answer::Yes};
  r.entry("5054", 1);
  ASSERT_TRUE(r.logic().등록());
  EXPECT_EQ(r.plants->queue(1).row(1).cno, "5054");  // No: the row stays queued
  r.entry("6054", 1);
  ASSERT_TRUE(r.logic().등록()) << r.rig.dialogs.texts().join("|").toStdString();
  ASSERT_EQ(r.plants->issuer().issued().size(), 1u) << r.rig.dialogs.texts().join("|").toStdString();
  EXPECT_EQ(r.plants->issuer().issued().front().truck, "6054");
  EXPECT_EQ(r.rig.scalar("SELECT cno FROM songjang WHERE date = ?", {r.rig.day}).toString().trimmed(), "6054");
  EXPECT_EQ(r.plants->queue(1).row(1).cno, "5054");
  EXPECT_TRUE(r.plants->queue(1).row(2).isFree());
}

}  // namespace
