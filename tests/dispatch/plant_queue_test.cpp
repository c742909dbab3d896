// Queue rows, registration, provisional numbers, the mortar companion, shifts
// with their issued flags, and the refusals that write nothing.
#include <QSqlError>
#include <QSqlQuery>

#include "tests/dispatch/plant_rig.h"

namespace {

using A = DialogService::Answer;

std::array<QueueRow, 13> snapshot(PlantRig& r) { return r.q1->rows(); }

}  // namespace

TEST(PlantQueue, RegistrationTakesFirstFreeRowAmongOneToTen) {
  PlantRig r;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(r.register1().registered);
  // A hole: row 2 freed by hand (code 0) is the next row taken.
  QueueRow hole = r.q1->row(2);
  hole.code = 0;
  ASSERT_TRUE(r.q1->write({{2, hole}}, nullptr));
  const auto res = r.register1(PlantRig::boxes("7777"));
  EXPECT_EQ(res.row, 2);
  EXPECT_EQ(r.q1->row(2).cno, "7777");
  EXPECT_EQ(r.q1->row(4).code, 0);
}

TEST(PlantQueue, RowFieldsOfARegistration) {
  PlantRig r;
  auto in = PlantRig::boxes();
  in.송장량 = "6.00";
  in.생산량 = "5.50";
  in.송장배합 = "2240";
  const auto res = r.register1(in);
  ASSERT_TRUE(res.registered);
  const QueueRow q = r.q1->row(1);
  EXPECT_EQ(q.code, 1);
  EXPECT_EQ(q.cono, 58);  // date's highest 57 + 1
  EXPECT_EQ(q.cno, "5054");
  EXPECT_EQ(q.name, QString::fromUtf8("김기사"));
  EXPECT_EQ(q.saho, QString::fromUtf8("대한건설"));
  EXPECT_EQ(q.hyun, QString::fromUtf8("행복아파트"));
  EXPECT_EQ(q.bcode, "2240");
  EXPECT_EQ(q.t_bcode, "1240");
  EXPECT_EQ(q.type, "25-240-15");
  EXPECT_EQ(q.t_type, "25-240-15");
  EXPECT_DOUBLE_EQ(q.s_lube, 6.0);
  EXPECT_DOUBLE_EQ(q.lube, 5.5);
  EXPECT_EQ(q.time, "    ");  // not given: four blanks
  EXPECT_EQ(q.bno, "1");
  EXPECT_EQ(r.g.BP1_SELE, 1);
  EXPECT_EQ(r.g.panno, "1");
  EXPECT_EQ(r.g.ip_pos, 1);
  EXPECT_TRUE(r.p1->BP1신규입력);
  EXPECT_EQ(r.numbers.lastDate, QDate(2026, 12, 21));
}

TEST(PlantQueue, ProvisionalNumbers) {
  PlantRig r;
  // Empty queue, date numbered up to 57: 58; its mortar companion 1058.
  auto in = PlantRig::boxes();
  in.몰탈량 = "0.50";
  in.몰탈배합 = "9001";
  in.몰탈규격 = "MORTAR";
  auto res = r.register1(in);
  EXPECT_EQ(r.cono(1), 58);
  EXPECT_EQ(r.cono(2), 1058);
  // Row 1 holding the final 57, row 2 provisional 58: the next is 59, without a database read.
  PlantRig s;
  s.register1();
  s.register1();
  s.q1->markIssued(1, 57, nullptr);
  QueueRow row2 = s.q1->row(2);
  row2.cono = 58;
  s.q1->write({{2, row2}}, nullptr);
  const int reads = s.numbers.reads;
  EXPECT_EQ(s.register1().cono, 59);
  EXPECT_EQ(s.numbers.reads, reads);
  // The plant-1 queue also numbers plant-2 registrations.
  EXPECT_EQ(s.register2().cono, 60);
  // A first ticket of the date gets 1.
  PlantRig t;
  t.numbers.highest = 0;
  EXPECT_EQ(t.register1().cono, 1);
}

TEST(PlantQueue, MortarCompanionRowHasExactlyItsFields) {
  PlantRig r;
  auto in = PlantRig::boxes();
  in.시간 = "";
  in.몰탈량 = "0.50";
  in.몰탈배합 = "9001";
  in.몰탈규격 = "MORTAR 1:3";
  const auto res = r.register1(in);
  ASSERT_EQ(res.companionRow, 2);
  const QueueRow c = r.q1->row(2);
  EXPECT_EQ(c.code, 1);
  EXPECT_EQ(c.cno, "");
  EXPECT_EQ(c.name, "");
  EXPECT_EQ(c.saho, QString::fromUtf8("대한건설"));  // the site box's tag
  EXPECT_EQ(c.hyun, QString::fromUtf8("행복아파트"));
  EXPECT_EQ(c.bcode, "9001");
  EXPECT_EQ(c.t_bcode, "9001");
  EXPECT_EQ(c.type, "MORTAR 1:3");
  EXPECT_EQ(c.t_type, "MORTAR 1:3");
  EXPECT_DOUBLE_EQ(c.lube, 0.5);
  EXPECT_DOUBLE_EQ(c.mollube, 0.5);
  EXPECT_DOUBLE_EQ(c.s_lube, 0.0);  // never a ticket of its own
  EXPECT_EQ(c.time, "");            // the time box as it is, even empty
  EXPECT_EQ(c.cono, 1058);
  EXPECT_EQ(r.q1->row(1).m_bcode, "9001");
  EXPECT_DOUBLE_EQ(r.q1->row(1).mollube, 0.5);
}

TEST(PlantQueue, RowTenTakesItsCompanionIntoRowElevenAndRowTwelveStaysBlank) {
  PlantRig r;
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(r.register1().registered);
  auto in = PlantRig::boxes();
  in.몰탈량 = "1.00";
  in.몰탈배합 = "9001";
  const auto res = r.register1(in);
  EXPECT_EQ(res.row, 10);
  EXPECT_EQ(res.companionRow, 11);
  EXPECT_EQ(r.q1->row(12), QueueRow{});
  // Row 11 is not a free row for orders: an eleventh order is refused.
  EXPECT_FALSE(r.register1().registered);
}

TEST(PlantQueue, RefusalsShowAMessageAndWriteNothing) {
  struct Case {
    const char* what;
    std::function<void(송장입력&, PlantRig&)> change;
    QString message;
  } cases[] = {
      {"schedule number 0", [](송장입력& b, PlantRig&) { b.예정번호 = "0"; }, "예정번호를 확인하세요"},
      {"schedule number no line has", [](송장입력& b, PlantRig&) { b.예정번호 = "9"; }, "예정번호를 확인하세요"},
      {"empty production mix", [](송장입력& b, PlantRig&) { b.생산배합 = " "; }, "생산배합코드를 확인하세요"},
      // The mortar goes to the plant as an order of its own: "mix=0000" matches no mix.
      {"mortar portion without a mortar mix",
       [](송장입력& b, PlantRig&) {
         b.몰탈량 = "0.50";
         b.몰탈배합 = " ";
       },
       "몰탈배합코드를 확인하세요"},
      {"zero production quantity with a ticket", [](송장입력& b, PlantRig&) { b.생산량 = "0"; }, "생산량을 확인하세요"},
      {"quantity does not fit", [](송장입력& b, PlantRig&) { b.생산량 = "100.00"; }, "1호기 생산량은 99.99 ㎥ 까지 입니다"},
      {"quantity not a number", [](송장입력& b, PlantRig&) { b.송장량 = "6,0"; }, "송장량을 확인하세요"},
      {"time typed with a colon", [](송장입력& b, PlantRig&) { b.시간 = "13:30"; }, "시간을 확인하세요 (예: 1330)"},
      {"time minutes over 59", [](송장입력& b, PlantRig&) { b.시간 = "1361"; }, "시간을 확인하세요 (예: 1330)"},
      {"empty truck", [](송장입력& b, PlantRig&) { b.차번호 = ""; }, "1 호기 차량번호를 입력하시기 바랍니다."},
      // The frames carry one byte per character: Korean or control characters do not fit.
      {"Korean truck", [](송장입력& b, PlantRig&) { b.차번호 = QString::fromUtf8("가12"); }, "차량번호는 영문과 숫자로 입력하세요"},
      {"tab in the truck", [](송장입력& b, PlantRig&) { b.차번호 = "50\t4"; }, "차량번호는 영문과 숫자로 입력하세요"},
      {"Korean production mix", [](송장입력& b, PlantRig&) { b.생산배합 = QString::fromUtf8("일이"); }, "배합코드는 영문과 숫자로 입력하세요"},
      {"Korean ticket mix", [](송장입력& b, PlantRig&) { b.송장배합 = QString::fromUtf8("몰탈"); }, "배합코드는 영문과 숫자로 입력하세요"},
      {"Korean mortar mix", [](송장입력& b, PlantRig&) { b.몰탈배합 = QString::fromUtf8("몰"); }, "배합코드는 영문과 숫자로 입력하세요"},
      {"view-only station", [](송장입력&, PlantRig& r) { r.g.조회용 = "Y"; }, "여기서는 조회만 됩니다"},
  };
  for (const auto& c : cases) {
    PlantRig r;
    r.register1();  // one order already waits
    const auto before = snapshot(r);
    r.p1->BP1신규입력 = false;
    auto in = PlantRig::boxes();
    c.change(in, r);
    const auto res = r.register1(in);
    EXPECT_FALSE(res.registered) << c.what;
    EXPECT_EQ(res.refusal, c.message) << c.what;
    EXPECT_EQ(r.dialogs.texts().value(0), c.message) << c.what;
    EXPECT_EQ(snapshot(r), before) << c.what;
    EXPECT_FALSE(r.p1->BP1신규입력) << c.what;
  }
}

TEST(PlantQueue, TypedTimeIsStoredTrimmed) {
  PlantRig r;
  auto in = PlantRig::boxes();
  in.시간 = " 1330";
  in.몰탈량 = "0.50";
  in.몰탈배합 = "9001";  // a mortar portion always names its mix
  ASSERT_TRUE(r.register1(in).registered);
  EXPECT_EQ(r.q1->row(1).time, "1330");
  EXPECT_EQ(r.q1->row(2).time, "1330");  // the companion too
}

TEST(PlantQueue, AcceptedTimesAndQuantities) {
  for (const char* t : {"", " ", "-", "0730", "2410", "4759"}) EXPECT_TRUE(validTime(t)) << t;
  for (const char* t : {"13:30", "4800", "730", "07300", "ab12"}) EXPECT_FALSE(validTime(t)) << t;
  EXPECT_EQ(parseQuantity("5.55"), 555);
  EXPECT_EQ(parseQuantity("6"), 600);
  EXPECT_EQ(parseQuantity(""), 0);
  EXPECT_EQ(parseQuantity("1.234"), std::nullopt);
  // Plant 2 takes at most 9.99.
  PlantRig r;
  EXPECT_EQ(r.register2(PlantRig::boxes("5054", "10.00")).refusal, "2호기 생산량은 9.99 ㎥ 까지 입니다");
  EXPECT_TRUE(r.register2(PlantRig::boxes("5054", "9.99")).registered);
}

TEST(PlantQueue, FullQueueIsRefusedWithAMessage) {
  PlantRig r;
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(r.register1().registered);
  const auto before = snapshot(r);
  r.p1->BP1신규입력 = false;
  const auto res = r.register1();
  EXPECT_FALSE(res.registered);
  EXPECT_EQ(res.refusal, "1호기 생산대기가 가득 찼습니다.");
  EXPECT_EQ(snapshot(r), before);
  EXPECT_FALSE(r.p1->BP1신규입력);
}

TEST(PlantQueue, CompanionNeverOverwritesAWaitingOrder) {
  PlantRig r;
  for (int i = 0; i < 3; ++i) r.register1(PlantRig::boxes(QString::number(1000 + i)));
  QueueRow hole = r.q1->row(2);
  hole.code = 0;  // row 2 counts as free, row 3 still waits
  r.q1->write({{2, hole}}, nullptr);
  const auto before = snapshot(r);
  auto in = PlantRig::boxes();
  in.몰탈량 = "0.50";
  in.몰탈배합 = "9001";  // a mortar portion always names its mix
  const auto res = r.register1(in);
  EXPECT_FALSE(res.registered);
  EXPECT_EQ(res.refusal, "1호기 몰탈 자리가 없습니다. 3번 줄이 비어 있지 않습니다.");
  EXPECT_EQ(snapshot(r), before);
}

TEST(PlantQueue, UnreadableTicketNumbersRefuse) {
  PlantRig r;
  r.numbers.broken = true;
  const auto res = r.register1();
  EXPECT_FALSE(res.registered);
  EXPECT_EQ(r.q1->row(1).code, 0);
}

TEST(PlantQueue, ShiftMovesRowsWithTheirIssuedFlags) {
  PlantRig r;
  for (int i = 0; i < 4; ++i) r.register1(PlantRig::boxes(QString::number(1000 + i)));
  r.q1->markIssued(1, 57, nullptr);
  r.q1->markIssued(3, 59, nullptr);
  ASSERT_TRUE(r.q1->up_data(2, nullptr));  // remove row 2 of 1..4
  EXPECT_EQ(r.q1->row(1).cno, "1000");
  EXPECT_EQ(r.q1->row(2).cno, "1002");
  EXPECT_EQ(r.q1->row(3).cno, "1003");
  EXPECT_TRUE(r.g.sj1_prt[1]);
  EXPECT_TRUE(r.g.sj1_prt[2]);  // the former row 3's flag came along
  EXPECT_FALSE(r.g.sj1_prt[3]);
  EXPECT_EQ(r.q1->row(11), QueueRow{});
  EXPECT_EQ(r.q1->row(12), QueueRow{});
  EXPECT_TRUE(r.q1->up_data(0, nullptr));  // ip_pos 0 does nothing
  EXPECT_EQ(r.q1->row(1).cno, "1000");
}

TEST(PlantQueue, FlagsAreRebuiltFromTheFileAtStart) {
  PlantRig r;
  r.register1();
  r.register1();
  r.q1->markIssued(2, 58, nullptr);
  r.g.sj1_prt.fill(false);
  PlantQueue again(r.store, 1, r.g.sj1_prt);
  ASSERT_TRUE(again.open(nullptr));
  EXPECT_FALSE(r.g.sj1_prt[1]);
  EXPECT_TRUE(r.g.sj1_prt[2]);
  EXPECT_EQ(again.row(2).cono, 58);
}

TEST(PlantQueue, AFailedShiftLeavesTheWholeQueueAsItWas) {
  PlantRig r;
  for (int i = 0; i < 3; ++i) r.register1(PlantRig::boxes(QString::number(1000 + i)));
  r.q1->markIssued(1, 57, nullptr);
  const auto before = snapshot(r);
  // The store refuses the write of row 11 in the middle of the shift.
  QSqlQuery q(r.store.db());
  ASSERT_TRUE(q.exec("CREATE TEMP TRIGGER boom BEFORE UPDATE ON " + r.store.qualified("madbf\\ch_ip1") +
                     " WHEN NEW._recno = 11 BEGIN SELECT RAISE(ABORT, 'disk gone'); END"))
      << q.lastError().text().toStdString();
  QString why;
  EXPECT_FALSE(r.q1->up_data(1, &why));
  EXPECT_EQ(snapshot(r), before);
  EXPECT_TRUE(r.g.sj1_prt[1]);  // flags did not move either
  ASSERT_TRUE(q.exec("DROP TRIGGER boom"));
  EXPECT_TRUE(r.q1->up_data(1, &why)) << why.toStdString();
  EXPECT_FALSE(r.g.sj1_prt[1]);
}

TEST(PlantQueue, LinkOffAsksAndYesIssuesThenRemovesBothRows) {
  PlantRig r;
  r.g.BP1_ON = 0;
  r.g.com1_use = "0";
  auto in = PlantRig::boxes();
  in.몰탈량 = "0.50";
  in.몰탈배합 = "9001";  // a mortar portion always names its mix
  r.dialogs.answers = {A::Yes};
  const auto res = r.register1(in);
  ASSERT_TRUE(res.registered);
  ASSERT_EQ(r.dialogs.shown.size(), 1u);
  EXPECT_EQ(r.dialogs.shown[0].text, "송장을 인쇄 합니까?");
  EXPECT_EQ(r.dialogs.shown[0].title, "아니오 예");
  EXPECT_EQ(r.dialogs.shown[0].icon, DialogService::Icon::Question);
  ASSERT_EQ(r.issuer.calls.size(), 1u);
  EXPECT_EQ(r.issuer.calls[0].row, 1);
  EXPECT_EQ(r.q1->row(1), QueueRow{});
  EXPECT_EQ(r.q1->row(2), QueueRow{});
  EXPECT_FALSE(r.g.sj1_prt[1]);
  EXPECT_TRUE(r.line1.written.empty());  // link not configured: no frame
}

TEST(PlantQueue, LinkOffNoLeavesNeitherTicketNorRow) {
  PlantRig r;
  r.g.BP1_ON = 0;
  r.dialogs.answers = {A::No};
  r.register1();
  EXPECT_TRUE(r.issuer.calls.empty());
  EXPECT_EQ(r.q1->row(1), QueueRow{});
  // com1_use "1": the removal sends the frame of the queue as it now stands.
  ASSERT_EQ(r.line1.written.size(), 1u);
  EXPECT_EQ(r.line1.written[0].mid(131, 4), "13E5");
}

TEST(PlantQueue, LinkOffYesWithAFailedIssueKeepsBothRowsAndShowsABox) {
  PlantRig r;
  r.g.BP1_ON = 0;
  r.issuer.fail = true;
  auto in = PlantRig::boxes();
  in.몰탈량 = "0.50";
  in.몰탈배합 = "9001";  // a mortar portion always names its mix
  r.dialogs.answers = {A::Yes};
  const auto res = r.register1(in);
  ASSERT_TRUE(res.registered);
  EXPECT_TRUE(res.kept);
  ASSERT_EQ(r.dialogs.shown.size(), 2u);
  EXPECT_EQ(r.dialogs.shown[1].text, "1호기 송장을 저장하지 못했습니다. 생산대기에 남겨 두었습니다.\n송장 저장 실패");
  EXPECT_EQ(r.dialogs.shown[1].buttons, DialogService::Buttons::Ok);
  // The load and its companion wait for another issue or one by hand.
  EXPECT_EQ(r.q1->row(1).cno, "5054");
  EXPECT_TRUE(r.q1->row(1).issuePending());
  EXPECT_EQ(r.q1->row(2).cono, 1058);
  EXPECT_TRUE(r.line1.written.empty());
}

TEST(PlantQueue, RowTwelveFoundWrittenIsBlankedWithALogLine) {
  PlantRig r;
  QueueRow stray;
  stray.code = 4;
  stray.cono = 77;
  stray.cno = "9999";
  // Written behind the queue's back (an older program, a hand edit of the file).
  LocalTable t = r.store.table(PlantQueue::tablePath(1));
  ASSERT_TRUE(t.update(12, stray.toRecord()));
  PlantQueue again(r.store, 1, r.g.sj1_prt);
  ASSERT_TRUE(again.open(nullptr, &r.log));
  EXPECT_EQ(again.row(12), QueueRow{});
  EXPECT_TRUE(r.logText().contains("1호기 생산대기 12번 줄이 비어 있지 않아 지웠습니다: 예정 4 송장 77 차량 9999"))
      << r.logText().toStdString();
  // A blank row 12 is left alone and logs nothing more.
  ASSERT_TRUE(again.open(nullptr, &r.log));
  EXPECT_EQ(r.logText().count("12번 줄"), 1);
}

TEST(PlantQueue, IssueMarksAreCheckedByTokenAndMoveWithTheRows) {
  PlantRig r;
  for (int i = 0; i < 3; ++i) r.register1(PlantRig::boxes(QString::number(1000 + i)));
  QString why;
  ASSERT_TRUE(r.q1->markIssuing(2, "tok-b", "2026.12.21", &why)) << why.toStdString();
  EXPECT_EQ(r.q1->row(2).s_mark, QueueRow::kIssuing);
  EXPECT_TRUE(r.q1->row(2).issuePending());
  // Another issue's token never marks this row (nor a provisional number).
  EXPECT_FALSE(r.q1->markIssued(2, 70, "tok-x", &why));
  EXPECT_FALSE(r.q1->markPrinted(2, "tok-x", &why));
  EXPECT_FALSE(r.g.sj1_prt[2]);
  ASSERT_TRUE(r.q1->markIssued(2, 70, "tok-b", &why));
  EXPECT_EQ(r.q1->row(2).s_mark, QueueRow::kStored);
  EXPECT_EQ(r.q1->row(2).cono, 70);
  EXPECT_TRUE(r.g.sj1_prt[2]);
  EXPECT_FALSE(r.q1->markFailed(2, &why));  // an issued row stays issued
  // The marks travel with their row.
  ASSERT_TRUE(r.q1->up_data(1, &why));
  EXPECT_EQ(r.q1->row(1).s_token, "tok-b");
  EXPECT_EQ(r.q1->row(1).s_tday, "2026.12.21");
  ASSERT_TRUE(r.q1->markPrinted(1, "tok-b", &why));
  EXPECT_EQ(r.q1->row(1).s_mark, QueueRow::kPrinted);
  ASSERT_TRUE(r.q1->markIssuing(2, "tok-c", "2026.12.21", &why));
  ASSERT_TRUE(r.q1->markFailed(2, &why));
  EXPECT_EQ(r.q1->row(2).s_mark, QueueRow::kFailed);
  EXPECT_TRUE(r.q1->row(2).s_token.isEmpty());
  // A new registration over a freed row starts without marks.
  ASSERT_TRUE(r.q1->up_data(2, &why));
  ASSERT_TRUE(r.q1->up_data(1, &why));
  const auto res = r.register1(PlantRig::boxes("2000"));
  ASSERT_EQ(res.row, 1);
  EXPECT_EQ(r.q1->row(1).s_mark, QueueRow::kNone);
  EXPECT_TRUE(r.q1->row(1).s_token.isEmpty());
}

// The queue in memory (the fuzz drive's) gives the same rows, marks and flags
// as the queue in the local store for the same work.
TEST(PlantQueue, TheQueueInMemoryActsAsTheOneInTheStore) {
  TempWorkFolder wf;
  LocalStore store(wf.folder());
  QString err;
  ASSERT_TRUE(store.open(&err)) << err.toStdString();
  PlantQueue::Flags fileFlags{}, memoryFlags{};
  PlantQueue inFile(store, 1, fileFlags);
  PlantQueue inMemory(store, 1, memoryFlags, std::make_unique<MemoryQueueTable>());
  for (PlantQueue* q : {&inFile, &inMemory}) {
    ASSERT_TRUE(q->open(&err)) << err.toStdString();
    std::vector<std::pair<int, QueueRow>> rows;
    for (int n = 1; n <= 4; ++n) {
      QueueRow r;
      r.code = n;
      r.cono = 57 + n;
      r.cno = QString::number(5053 + n);
      r.hyun = QString::fromUtf8("행복아파트");
      r.s_lube = r.lube = 6.0;
      r.s_rid = QString("id%1").arg(n);
      rows.push_back({n, r});
    }
    ASSERT_TRUE(q->write(rows, &err)) << err.toStdString();
    ASSERT_TRUE(q->markIssuing(1, "token1", "2026.12.21", &err));
    ASSERT_TRUE(q->markIssued(1, 901, "token1", &err));
    ASSERT_TRUE(q->markReported(1, QueueRow::kStarted, &err));
    ASSERT_TRUE(q->markFailed(3, &err));
    ASSERT_TRUE(q->up_data(2, &err));
    EXPECT_FALSE(q->markIssued(2, 902, "wrong token", &err));
    EXPECT_FALSE(q->write({{12, QueueRow()}}, &err));
  }
  EXPECT_EQ(inMemory.rows(), inFile.rows());
  EXPECT_EQ(memoryFlags, fileFlags);
  EXPECT_EQ(inMemory.find("id4"), 3);
  EXPECT_EQ(inMemory.firstFree(), 4);
  EXPECT_EQ(inMemory.row(1).s_seen, QueueRow::kStarted);
}
