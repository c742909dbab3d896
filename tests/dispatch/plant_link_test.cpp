// The plant state machines: the state table of plant 1 and its failure rules,
// reception windows and log lines, the send conditions, the plant-2 letters,
// and the order of work while a plant operation is in progress.
#include "tests/dispatch/plant_rig.h"

namespace {

using A = DialogService::Answer;
using plantreply::Rule1;

// Registers n orders and lets the plant timer send the frame.
void registerAndSend(PlantRig& r, int n) {
  for (int i = 0; i < n; ++i) ASSERT_TRUE(r.register1(PlantRig::boxes(QString::number(5054 + i))).registered);
  r.tick();
}

}  // namespace

TEST(Plant1Parser, RulesInOrderWithTheirGaps) {
  struct Case {
    QByteArray message;
    Rule1 rule;
  } cases[] = {
      {PlantRig::msg(1, 1, '1'), Rule1::FirstWeighing},
      {PlantRig::msg(1, 3, '1'), Rule1::FirstWeighing},
      {PlantRig::msg(2, 3, '1'), Rule1::BatchWeighing},
      {PlantRig::msg(3, 3, '1'), Rule1::BatchWeighing},
      {PlantRig::msg(1, 3, '2'), Rule1::Discharging},
      {PlantRig::msg(1, 3, '3'), Rule1::Weighed},
      {PlantRig::msg(3, 3, '3'), Rule1::LoadDone},
      {PlantRig::msg(1, 1, '2'), Rule1::None},  // the last batch discharging does nothing
      {PlantRig::msg(3, 3, '2'), Rule1::None},
      {PlantRig::msg(0, 3, '1'), Rule1::None},
      {PlantRig::msg(1, 1, '4'), Rule1::None},
      {QByteArray("\x02") + "0000000057" + "0101", Rule1::None},  // 15 characters
      {QByteArray("\x02") + "0000000057" + "0A011", Rule1::None},  // not digits
  };
  for (const auto& c : cases) EXPECT_EQ(plantreply::readPlant1(c.message).rule, c.rule) << c.message.toStdString();
  EXPECT_EQ(plantreply::batchChar(9), "9");
  EXPECT_EQ(plantreply::batchChar(10), "*");
  EXPECT_EQ(plantreply::plant1Caption(Rule1::BatchWeighing, 12), "*배치 계량중!");
  EXPECT_EQ(plantreply::plant1Caption(Rule1::Weighed, 2), "2배치 계량완료!");
  EXPECT_EQ(plantreply::plant1Caption(Rule1::Discharging, 2), "2배치 방출중!");
}

// The plant-1 state table, row by row.
TEST(Plant1StateTable, OrderedProducingDoneAndNext) {
  PlantRig r;
  EXPECT_EQ(r.p1->caption(), "1호기생산입력");
  // idle -> ordered: a registration with the link on; the timer sends within 0.5 s.
  ASSERT_TRUE(r.register1().registered);
  EXPECT_TRUE(r.line1.written.empty());
  r.tick();
  ASSERT_EQ(r.line1.written.size(), 1u);
  EXPECT_EQ(r.line1.written[0].mid(1, 10), "0000000058");
  EXPECT_FALSE(r.p1->BP1신규입력);
  // any: a second registration sends the frame again with the new row in it.
  r.register1(PlantRig::boxes("6000"));
  r.tick();
  ASSERT_EQ(r.line1.written.size(), 2u);
  EXPECT_EQ(r.line1.written[1].mid(44, 10), "0000000059");
  // ordered -> producing: the first batch weighing issues row 1.
  r.reply1(PlantRig::msg(1, 3, '1'));
  ASSERT_EQ(r.issuer.calls.size(), 1u);
  EXPECT_EQ(r.issuer.calls[0].row, 1);
  EXPECT_EQ(r.issuer.calls[0].provisional, 58);
  EXPECT_EQ(r.cono(1), 57);  // the final number, written back by the issue
  EXPECT_EQ(r.p1->caption(), "1배치 계량중!");
  EXPECT_EQ(r.g.batch_count1, 1);
  // producing: later batches only caption.
  r.reply1(PlantRig::msg(1, 3, '3'));
  EXPECT_EQ(r.p1->caption(), "1배치 계량완료!");
  r.reply1(PlantRig::msg(1, 3, '2'));
  EXPECT_EQ(r.p1->caption(), "1배치 방출중!");
  r.reply1(PlantRig::msg(2, 3, '1'));
  EXPECT_EQ(r.g.batch_count1, 2);
  r.reply1(PlantRig::msg(3, 3, '1'));
  r.reply1(PlantRig::msg(3, 3, '2'));
  EXPECT_EQ(r.p1->caption(), "3배치 계량중!");  // last batch discharging changes nothing
  EXPECT_EQ(r.issuer.calls.size(), 1u);
  // producing -> ordered (next row): the last batch done shifts and sends.
  r.reply1(PlantRig::msg(3, 3, '3'));
  EXPECT_EQ(r.p1->caption(), "다음차 생산가능!");
  EXPECT_EQ(r.g.batch_count1, 0);
  EXPECT_EQ(r.q1->row(1).cno, "6000");
  EXPECT_FALSE(r.g.sj1_prt[1]);
  ASSERT_EQ(r.line1.written.size(), 3u);
  EXPECT_EQ(r.line1.written[2].mid(1, 10), "0000000059");
  // The next load issues the new row 1.
  r.reply1(PlantRig::msg(1, 1, '1'));
  EXPECT_EQ(r.issuer.calls.size(), 2u);
  // After the last row's last batch the queue is empty and no frame is sent.
  r.reply1(PlantRig::msg(1, 1, '3'));
  EXPECT_TRUE(r.q1->row(1).isFree());
  EXPECT_EQ(r.line1.written.size(), 3u);
}

TEST(Plant1StateTable, OneBatchLoad) {
  PlantRig r;
  registerAndSend(r, 2);
  r.reply1(PlantRig::msg(1, 1, '2'));
  EXPECT_TRUE(r.issuer.calls.empty());
  r.reply1(PlantRig::msg(1, 1, '1'));
  EXPECT_EQ(r.issuer.calls.size(), 1u);
  r.reply1(PlantRig::msg(1, 1, '3'));
  EXPECT_EQ(r.q1->row(1).cno, "5055");
}

TEST(Plant1StateTable, LinkOffIgnoresRepliesButLogsThemAndKeepsThePoll) {
  PlantRig r;
  registerAndSend(r, 2);
  r.g.BP1_ON = 0;
  const auto before = r.q1->rows();
  r.reply1(PlantRig::msg(1, 1, '1'));
  r.reply1(PlantRig::msg(1, 1, '3'));
  EXPECT_TRUE(r.issuer.calls.empty());
  EXPECT_EQ(r.q1->rows(), before);
  EXPECT_EQ(r.p1->caption(), "1호기생산입력");
  EXPECT_TRUE(r.console.poll);
  EXPECT_TRUE(r.logText().contains("event 1 rcv:<STX>000000005701013<ETX>->")) << r.logText().toStdString();
}

TEST(Plant1StateTable, RegistrationWhileLinkOffIsSentAtTheFirstTickAfterSwitchingOn) {
  PlantRig r;
  r.g.BP1_ON = 0;
  r.g.com1_use = "0";
  r.dialogs.answers = {A::No};
  r.register1();  // asked, dropped; the send flag stays set
  r.tick();
  EXPECT_TRUE(r.line1.written.empty());
  EXPECT_TRUE(r.p1->BP1신규입력);
  r.g.BP1_ON = 1;
  r.tick();
  ASSERT_EQ(r.line1.written.size(), 1u);
  EXPECT_EQ(r.line1.written[0].mid(131, 4), "13E5");  // the queue as it then stands
}

TEST(Plant1FailureRules, LostFirstBatchReplyStillShiftsOnTheLastBatch) {
  PlantRig r;
  registerAndSend(r, 2);
  r.reply1(PlantRig::msg(2, 2, '1'));  // batch 1's weighing reply was lost
  EXPECT_TRUE(r.issuer.calls.empty());
  r.reply1(PlantRig::msg(2, 2, '3'));
  EXPECT_EQ(r.q1->row(1).cno, "5055");
  EXPECT_TRUE(r.issuer.calls.empty());  // the ticket is made by hand
}

TEST(Plant1FailureRules, LostLastBatchReplyLeavesTheRowUntilRemoved) {
  PlantRig r;
  registerAndSend(r, 2);
  r.reply1(PlantRig::msg(1, 1, '1'));
  r.reply1(PlantRig::msg(1, 1, '2'));  // done reply lost
  EXPECT_EQ(r.q1->row(1).cno, "5054");
  const size_t sent = r.line1.written.size();
  r.p1->입력삭제(1);  // the dispatcher removes it
  EXPECT_EQ(r.q1->row(1).cno, "5055");
  EXPECT_EQ(r.line1.written.size(), sent + 1);
  EXPECT_EQ(r.line1.written.back().mid(1, 10), "0000000059");
}

TEST(Plant1FailureRules, RepeatedOrStrayDoneNeverDropsAnUnproducedOrder) {
  PlantRig r;
  registerAndSend(r, 3);
  r.reply1(PlantRig::msg(1, 1, '1'));
  r.reply1(PlantRig::msg(1, 1, '3'));
  EXPECT_EQ(r.q1->row(1).cno, "5055");
  r.reply1(PlantRig::msg(1, 1, '3'));  // repeated: row 1 was never seen in production
  EXPECT_EQ(r.q1->row(1).cno, "5055");
  EXPECT_TRUE(r.logText().contains("event 1 ignored (row 1 not in production)"));
  r.reply1(PlantRig::msg(1, 1, '1'));
  r.reply1(PlantRig::msg(1, 1, '3'));
  EXPECT_EQ(r.q1->row(1).cno, "5056");
}

TEST(Plant1StateTable, IssuedRowIsNotIssuedAgainAndCompanionGetsNoTicket) {
  PlantRig r;
  auto in = PlantRig::boxes();
  in.몰탈량 = "0.50";
  in.몰탈배합 = "9001";  // a mortar portion always names its mix
  r.register1(in);
  r.tick();
  r.reply1(PlantRig::msg(1, 2, '1'));
  r.reply1(PlantRig::msg(1, 2, '1'));
  EXPECT_EQ(r.issuer.calls.size(), 1u);
  r.reply1(PlantRig::msg(2, 2, '3'));
  // The companion is row 1 now: its first batch issues nothing.
  EXPECT_EQ(r.q1->row(1).cono, 1058);
  r.reply1(PlantRig::msg(1, 1, '1'));
  EXPECT_EQ(r.issuer.calls.size(), 1u);
}

TEST(Plant1StateTable, FailedIssueIsReportedAndRetriedOnTheNextFirstBatchReply) {
  PlantRig r;
  registerAndSend(r, 1);
  r.issuer.fail = true;
  r.reply1(PlantRig::msg(1, 2, '1'));
  EXPECT_EQ(r.p1->problem(), "송장 저장 실패");
  EXPECT_FALSE(r.g.sj1_prt[1]);
  r.issuer.fail = false;
  r.reply1(PlantRig::msg(1, 2, '1'));
  EXPECT_EQ(r.issuer.calls.size(), 2u);
  EXPECT_TRUE(r.g.sj1_prt[1]);
}

TEST(Plant1Reception, LogLinesAndTheEmptyEvent) {
  PlantRig r;
  r.reply1(QByteArray("noise without stx"));
  r.line1.emptyNotice();
  const QString log = r.logText();
  EXPECT_TRUE(log.contains("09:00:00  event 1 rcv:noise without stx->\r\n")) << log.toStdString();
  EXPECT_TRUE(log.contains("  event1-0 rcv:noise without stx->\r\n"));
}

TEST(Plant1Reception, WindowsOfPointTwoAndOnePointFiveSeconds) {
  PlantRig r;
  std::vector<QByteArray> got;
  Plant1Reception rec(r.line1, r.clock, r.timers);
  rec.onReception = [&](const QByteArray& t) { got.push_back(t); };
  r.line1.arrive("A");
  r.timers.advance(150);
  r.line1.arrive("B");  // within the first step: same reception
  r.timers.advance(200);
  r.line1.arrive("C");  // within the second step (steps end at 200, 400, 600 ms)
  r.timers.advance(249);
  EXPECT_TRUE(got.empty());
  r.timers.advance(1);  // a quiet step ends it
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], "ABC");
  // Bytes keep coming: cut at 1.5 s; the rest starts the next reception.
  for (int i = 0; i < 12; ++i) {
    r.line1.arrive("x");
    r.timers.advance(150);
  }
  r.timers.advance(2000);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[1].size() + got[2].size(), 12);
  EXPECT_LE(got[1].size(), 11);
}

TEST(Plant1Reception, WindowEndsAcrossMidnight) {
  PlantRig r;
  r.clock.set(QDateTime(QDate(2026, 12, 21), QTime(23, 59, 59, 900)));
  std::vector<QByteArray> got;
  Plant1Reception rec(r.line1, r.clock, r.timers);
  rec.onReception = [&](const QByteArray& t) { got.push_back(t); };
  for (int i = 0; i < 20; ++i) {
    r.line1.arrive("y");
    r.timers.advance(100);
  }
  r.timers.advance(1000);
  EXPECT_GE(got.size(), 2u);
  EXPECT_EQ(r.clock.now().date(), QDate(2026, 12, 22));
}

TEST(Plant1Reception, BufferIsBounded) {
  PlantRig r;
  std::vector<QByteArray> got;
  Plant1Reception rec(r.line1, r.clock, r.timers);
  rec.onReception = [&](const QByteArray& t) { got.push_back(t); };
  r.line1.arrive(QByteArray(100000, 'z'));
  r.timers.advance(2000);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].size(), kReceptionLimit);
}

// Replies fed whole, halved and byte by byte end the same way.
TEST(Plant1Reception, SameOutcomeHowEverTheBytesArrive) {
  struct Case {
    const char* what;
    QByteArray bytes;
    int issues;
    QString firstTruck;
    QString caption;
  } cases[] = {
      {"good", PlantRig::msg(1, 2, '1'), 1, "5054", "1배치 계량중!"},
      {"short", QByteArray("\x02") + "00000000570", 0, "5054", "1호기생산입력"},
      {"garbage before and after", "#$%" + PlantRig::msg(1, 2, '1') + "zz\r\n", 1, "5054", "1배치 계량중!"},
      {"two messages in one", PlantRig::msg(1, 2, '3') + PlantRig::msg(2, 2, '1'), 0, "5054", "2배치 계량중!"},
      {"weighing then done", PlantRig::msg(1, 1, '1') + PlantRig::msg(1, 1, '3'), 1, "5055", "다음차 생산가능!"},
  };
  enum Mode { Whole, Halved, Bytes };
  for (const auto& c : cases) {
    for (Mode mode : {Whole, Halved, Bytes}) {
      PlantRig r;
      registerAndSend(r, 2);
      if (mode == Whole) {
        r.line1.arrive(c.bytes);
      } else if (mode == Halved) {
        r.line1.arrive(c.bytes.left(c.bytes.size() / 2));
        r.timers.advance(100);
        r.line1.arrive(c.bytes.mid(c.bytes.size() / 2));
      } else {
        for (char b : c.bytes) r.line1.arrive(QByteArray(1, b));
      }
      r.timers.advance(1700);
      EXPECT_EQ(int(r.issuer.calls.size()), c.issues) << c.what << " mode " << mode;
      EXPECT_EQ(r.q1->row(1).cno, c.firstTruck) << c.what << " mode " << mode;
      EXPECT_EQ(r.p1->caption(), c.caption) << c.what << " mode " << mode;
    }
  }
}

TEST(Plant1Reception, MessageSplitOverTwoReceptionsIsReadFromItsOwnStx) {
  PlantRig r;
  registerAndSend(r, 2);
  const QByteArray m = PlantRig::msg(1, 1, '1');
  r.reply1(m.left(8));  // too short in its reception: nothing
  r.reply1(m.mid(8));   // no STX: only logged
  EXPECT_TRUE(r.issuer.calls.empty());
  r.reply1(PlantRig::msg(1, 1, '3').left(5) + m);  // a broken piece, then a whole message
  EXPECT_EQ(r.issuer.calls.size(), 1u);
}

TEST(Plant1Send, ConditionsOfTheFrame) {
  {  // "test.txt": the slots are built, nothing is sent, whatever the switches say
    PlantRig r;
    r.register1();
    r.wf.touch("test.txt");
    EXPECT_EQ(r.p1->data_send(), SendResult::TestMode);
    EXPECT_TRUE(r.line1.written.empty());
    EXPECT_EQ(r.g.bpdata1[1][8].left(10), "0000000058");
  }
  {  // plant 2 served last: the selection is bookkeeping, plant 1 still sends
    PlantRig r;
    r.register1();
    r.register2();
    EXPECT_EQ(r.g.BP1_SELE, 0);
    EXPECT_EQ(r.p1->data_send(), SendResult::Sent);
    EXPECT_EQ(r.g.panno, "1");
  }
  {  // neither configured nor switched on
    PlantRig r;
    r.g.com1_use = "0";
    r.g.BP1_ON = 0;
    EXPECT_EQ(r.p1->data_send(), SendResult::LinkOff);
  }
  {  // switched on while the port was never opened: never written, reported
    PlantRig r;
    r.line1.open = false;
    EXPECT_EQ(r.p1->data_send(), SendResult::PortClosed);
    EXPECT_EQ(r.p1->problem(), "1호기 포트가 열려 있지 않습니다");
    EXPECT_TRUE(r.logText().contains("1호기 포트가 열려 있지 않습니다"));
    PlantRig s(false);
    EXPECT_EQ(s.p1->data_send(), SendResult::PortClosed);
  }
  {  // a row edited beyond its field is not sent
    PlantRig r;
    r.register1();
    QueueRow q = r.q1->row(1);
    q.lube = 120;
    r.q1->write({{1, q}}, nullptr);
    EXPECT_EQ(r.p1->data_send(), SendResult::BadRow);
    EXPECT_TRUE(r.line1.written.empty());
  }
}

TEST(Plant1Send, ResendButtonAsks) {
  PlantRig r;
  r.register1();
  r.dialogs.answers = {A::No, A::Yes};
  EXPECT_FALSE(r.p1->재전송());
  EXPECT_TRUE(r.line1.written.empty());
  EXPECT_TRUE(r.p1->재전송());
  EXPECT_EQ(r.line1.written.size(), 1u);
  EXPECT_EQ(r.dialogs.shown[0].text, "1호기 판넬 오더 재전송 하시겠습니까?");
  EXPECT_EQ(r.dialogs.shown[0].title, "전송 확인");
}

TEST(Plant1Timer, SkipsWhileBusyAndWorkIsGivenBack) {
  PlantRig r;
  r.register1();
  {
    ScopedWork form(r.g.work);  // a form over the console
    r.tick();
    EXPECT_TRUE(r.line1.written.empty());
  }
  EXPECT_EQ(r.g.work, 0);
  r.tick();
  EXPECT_EQ(r.line1.written.size(), 1u);
  EXPECT_TRUE(r.console.poll);
}

TEST(PlantGate, ReplyDuringTheRegistrationQuestionWaitsItsTurn) {
  PlantRig r;
  registerAndSend(r, 2);
  r.reply1(PlantRig::msg(1, 1, '1'));
  // Plant 2 is off: its registration asks, and while the box is open the
  // plant-1 panel reports the last batch done and the timer ticks.
  r.g.BP2_ON = 0;
  r.dialogs.answers = {A::No};
  std::vector<QString> rowOneDuring;
  r.dialogs.during = [&] {
    r.reply1(PlantRig::msg(1, 1, '3'));
    rowOneDuring.push_back(r.q1->row(1).cno);
  };
  r.register2();
  ASSERT_EQ(rowOneDuring.size(), 1u);
  EXPECT_EQ(rowOneDuring[0], "5054");  // not shifted inside the registration
  EXPECT_EQ(r.q1->row(1).cno, "5055");  // shifted right after it
  EXPECT_FALSE(r.gate.busy());
}

TEST(PlantGate, ReplyDuringTheIssueWaits) {
  PlantRig r;
  registerAndSend(r, 2);
  QString during;
  r.issuer.during = [&] {
    r.line1.arrive(PlantRig::msg(1, 1, '3'));
    r.timers.advance(1700);
    during = r.q1->row(1).cno;
  };
  r.reply1(PlantRig::msg(1, 1, '1'));
  EXPECT_EQ(during, "5054");
  EXPECT_EQ(r.q1->row(1).cno, "5055");
}

// --- plant 2 ------------------------------------------------------------------

TEST(Plant2Link, BBNIssuesCountsShiftsAndSends) {
  PlantRig r;
  r.register2();
  r.register2(PlantRig::boxes("6000"));
  r.tick();
  ASSERT_EQ(r.line2.written.size(), 1u);
  EXPECT_EQ(r.line2.written[0].size(), 109);
  r.reply2("BBN");
  EXPECT_EQ(r.issuer.calls.size(), 1u);
  EXPECT_EQ(r.issuer.calls[0].plant, 2);
  EXPECT_EQ(r.q2->row(1).cno, "6000");
  EXPECT_EQ(r.g.batch_count2, 0);
  EXPECT_EQ(r.p2->caption(), "다음차생산가능!");
  ASSERT_EQ(r.line2.written.size(), 2u);
  EXPECT_EQ(r.line2.written[1].mid(8, 4), "6000");
}

TEST(Plant2Link, LettersCaseTenCharacterLimitAndE) {
  PlantRig r;
  r.register2();
  r.register2(PlantRig::boxes("6000"));
  r.reply2("  e b");  // E before any batch: no caption
  EXPECT_EQ(r.p2->caption(), "1배치계량중!");
  r.reply2("e");
  EXPECT_EQ(r.p2->caption(), "1배치완료!");
  r.reply2("xxxxxxxxxN");  // the tenth character counts
  EXPECT_EQ(r.q2->row(1).cno, "6000");
  r.reply2("bbbbbbbbbbN");  // the eleventh does not
  EXPECT_EQ(r.g.batch_count2, 10);
  EXPECT_EQ(r.p2->caption(), "*배치계량중!");
  EXPECT_EQ(r.q2->row(1).cno, "6000");
}

TEST(Plant2Link, StrayNDoesNotDropAnUnproducedOrderAndRepliesActWithLinkOff) {
  PlantRig r;
  r.register2();
  r.register2(PlantRig::boxes("6000"));
  r.reply2("NOISE");
  EXPECT_EQ(r.q2->row(1).cno, "5054");
  r.g.BP2_ON = 0;  // plant 2 acts on its replies also with the switch off
  r.reply2("B");
  r.reply2("N");
  EXPECT_EQ(r.q2->row(1).cno, "6000");
  EXPECT_EQ(r.issuer.calls.size(), 1u);
}

TEST(Plant2Link, TimerIgnoresWorkAndTheSwitch) {
  PlantRig r;
  r.register2();
  r.g.work = 1;
  r.g.BP2_ON = 0;  // com2_use "1" still allows the send
  r.tick();
  EXPECT_EQ(r.line2.written.size(), 1u);
  r.g.com2_use = "0";
  r.register2();
  r.tick();
  EXPECT_EQ(r.line2.written.size(), 1u);  // data_send2 needs com2_use or the switch
}

TEST(Plant2Link, ReceptionIsOneReadAndAWait) {
  PlantRig r;
  r.register2();
  r.register2(PlantRig::boxes("6000"));
  r.line2.arrive("B");
  r.timers.advance(100);
  r.line2.arrive("N");  // waits for the next reception
  EXPECT_TRUE(r.issuer.calls.empty());
  r.timers.advance(100);
  EXPECT_EQ(r.issuer.calls.size(), 1u);
  EXPECT_EQ(r.q2->row(1).cno, "5054");
  r.timers.advance(200);
  EXPECT_EQ(r.q2->row(1).cno, "6000");
}

TEST(PlantPorts, ViewOnlyStationOpensNeitherPortAndSwitchStarts) {
  Globals g = Globals::forDispatch(QDate(2026, 12, 21));
  g.bpan = "2";
  g.com1_use = "1";
  g.com2_use = "1";
  EXPECT_TRUE(plantports::shouldOpen(1, g));
  EXPECT_TRUE(plantports::shouldOpen(2, g));
  g.조회용 = "Y";
  EXPECT_FALSE(plantports::shouldOpen(1, g));
  EXPECT_FALSE(plantports::shouldOpen(2, g));
  g.조회용 = "N";
  g.bpan = "1";
  EXPECT_FALSE(plantports::shouldOpen(2, g));
  g.com1_use = "0";
  EXPECT_FALSE(plantports::shouldOpen(1, g));
  EXPECT_EQ(plantports::linkSwitchStart(1, g, false), 1);
  EXPECT_EQ(plantports::linkSwitchStart(1, g, true), 0);
  EXPECT_EQ(plantports::linkSwitchStart(2, g, true), 1);
}

TEST(SchedulePoll, EachChangedSumReloadsTheDaySkippingWhileBusy) {
  PlantRig r;
  SchedulePoll::Sums sums{120.0, 2.0};
  SchedulePoll poll(r.g, r.console, r.timers, [&](const QDate&) { return std::optional(sums); });
  poll.start();
  r.timers.advance(10000);
  EXPECT_EQ(r.console.reloads, 2);  // both sums changed from 0: two reloads
  r.timers.advance(10000);
  EXPECT_EQ(r.console.reloads, 2);
  sums.ye = 126.0;
  r.g.work = 1;
  r.timers.advance(10000);
  EXPECT_EQ(r.console.reloads, 2);
  r.g.work = 0;
  r.console.poll = false;  // switched off by a plant operation
  r.timers.advance(10000);
  EXPECT_EQ(r.console.reloads, 2);
  r.console.poll = true;
  r.timers.advance(10000);
  EXPECT_EQ(r.console.reloads, 3);
  EXPECT_DOUBLE_EQ(r.g.oye_tlastmodified, 126.0);
}
