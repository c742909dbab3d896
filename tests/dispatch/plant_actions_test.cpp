// What the links do beyond the replies' state table: the guard that keeps an
// unproduced order in the queue, a failed issue that is tried again and never
// lets its load go unrecorded, each plant's sends on their own, the timers'
// removal and hand issue with their guards, the queue actions with their
// questions under one hold, the schedule poll, and the log lines of receptions.
#include <QFile>

#include "app/local/local_tables.h"
#include "plant/log_text.h"
#include "tests/dispatch/plant_rig.h"

namespace {

using A = DialogService::Answer;

void registerAndSend(PlantRig& r, int n) {
  for (int i = 0; i < n; ++i) ASSERT_TRUE(r.register1(PlantRig::boxes(QString::number(5054 + i))).registered);
  r.tick();
}

std::vector<QVariantMap> unissuedRecords(PlantRig& r) {
  LocalTable t = r.store.table(localtables::song_miss);
  return t.valid() ? t.records() : std::vector<QVariantMap>{};
}

}  // namespace

// --- the guard against shifting an order that was never produced ----------------

TEST(ProductionGuard, LateDischargeOfTheFinishedLoadIsNoEvidenceForTheNextRow) {
  PlantRig r;
  registerAndSend(r, 3);
  r.reply1(PlantRig::msg(1, 2, '1'));
  r.reply1(PlantRig::msg(2, 2, '3'));  // done: row 2 (5055) moves up
  ASSERT_EQ(r.q1->row(1).cno, "5055");
  // The finished load's last discharge arrives late, then a repeated done.
  r.reply1(PlantRig::msg(2, 2, '2'));
  r.reply1(PlantRig::msg(2, 2, '3'));
  EXPECT_EQ(r.q1->row(1).cno, "5055");  // never produced: it stays
  EXPECT_EQ(r.q1->row(2).cno, "5056");
  // A withheld done still tells the dispatcher and resets the count.
  EXPECT_EQ(r.p1->caption(), "다음차 생산가능!");
  EXPECT_EQ(r.g.batch_count1, 0);
  EXPECT_EQ(r.line1.written.size(), 2u);  // and sends nothing
}

TEST(ProductionGuard, MessagesOfTheNewLoadCountAsEvidence) {
  struct Case {
    const char* what;
    QByteArray evidence;
    bool shifts;
  } cases[] = {
      {"weighing of a later batch (first lost)", PlantRig::msg(2, 3, '1'), true},
      {"discharging before the last batch", PlantRig::msg(1, 3, '2'), true},
      {"weighed before the last batch", PlantRig::msg(2, 3, '3'), true},
      {"last batch discharging", PlantRig::msg(3, 3, '2'), false},
      {"nothing at all", QByteArray(), false},
  };
  for (const auto& c : cases) {
    PlantRig r;
    registerAndSend(r, 2);
    if (!c.evidence.isEmpty()) r.reply1(c.evidence);
    r.reply1(PlantRig::msg(3, 3, '3'));
    EXPECT_EQ(r.q1->row(1).cno, c.shifts ? "5055" : "5054") << c.what;
    EXPECT_EQ(r.p1->caption(), "다음차 생산가능!") << c.what;
  }
}

TEST(ProductionGuard, Plant2WithheldNStillCaptionsAndCounts) {
  PlantRig r;
  r.register2();
  r.register2(PlantRig::boxes("6000"));
  r.tick();
  const size_t frames = r.line2.written.size();
  r.reply2("B");
  r.reply2("N");  // produced: shifts
  ASSERT_EQ(r.q2->row(1).cno, "6000");
  r.g.batch_count2 = 3;
  r.reply2("xN");  // noise with an "N": 6000 was never seen in production
  EXPECT_EQ(r.q2->row(1).cno, "6000");
  EXPECT_EQ(r.g.batch_count2, 0);
  EXPECT_EQ(r.p2->caption(), "다음차생산가능!");
  EXPECT_EQ(r.line2.written.size(), frames + 1);  // only the send after the real done
}

// --- a failed issue is never lost -----------------------------------------------------

TEST(FailedIssue, RetriedAtEveryLaterReplyWhileRowOneWaits) {
  PlantRig r;
  registerAndSend(r, 2);
  r.issuer.fail = true;
  r.reply1(PlantRig::msg(1, 3, '1'));
  ASSERT_EQ(r.issuer.calls.size(), 1u);
  EXPECT_TRUE(r.q1->row(1).issuePending());
  // Replies of any kind try again, once each.
  r.reply1(PlantRig::msg(1, 3, '3'));
  r.reply1(PlantRig::msg(2, 3, '1'));
  EXPECT_EQ(r.issuer.calls.size(), 3u);
  r.issuer.fail = false;
  r.reply1(PlantRig::msg(2, 3, '2') + PlantRig::msg(2, 3, '3'));
  EXPECT_EQ(r.issuer.calls.size(), 4u);
  EXPECT_TRUE(r.g.sj1_prt[1]);
  // Issued now: later replies try nothing more.
  r.reply1(PlantRig::msg(3, 3, '1'));
  EXPECT_EQ(r.issuer.calls.size(), 4u);
  // Plant 2 likewise, at its next reply.
  r.issuer.fail = true;
  r.register2();
  r.reply2("B");
  EXPECT_EQ(r.issuer.calls.size(), 5u);
  r.issuer.fail = false;
  r.reply2("E");
  EXPECT_EQ(r.issuer.calls.size(), 6u);
  EXPECT_TRUE(r.g.sj2_prt[1]);
}

TEST(FailedIssue, DoneAsksAndNoKeepsTheLoad) {
  PlantRig r;
  registerAndSend(r, 2);
  r.issuer.fail = true;
  r.reply1(PlantRig::msg(1, 2, '1'));
  r.dialogs.answers = {A::No};
  r.reply1(PlantRig::msg(2, 2, '3'));
  EXPECT_EQ(r.issuer.calls.size(), 2u);  // one more try first
  ASSERT_EQ(r.dialogs.shown.size(), 1u);
  EXPECT_EQ(r.dialogs.shown[0].text,
            "1호기 1 번 생산 자료의 송장을 저장하지 못했습니다.\n(차량 5054, 예정 1 번, 6.00 ㎥)\n\n"
            "생산이 끝난 이 자료를 미발행으로 기록하고 넘기겠습니까?");
  EXPECT_EQ(r.dialogs.shown[0].title, "송장 미발행");
  EXPECT_EQ(r.q1->row(1).cno, "5054");
  EXPECT_TRUE(unissuedRecords(r).empty());
  EXPECT_EQ(r.p1->caption(), "다음차 생산가능!");
}

TEST(FailedIssue, DoneWithYesRecordsTheLoadDurablyThenShiftsAndSends) {
  PlantRig r;
  registerAndSend(r, 2);
  r.issuer.fail = true;
  r.reply1(PlantRig::msg(1, 2, '1'));
  const QueueRow load = r.q1->row(1);
  r.dialogs.answers = {A::Yes};
  r.reply1(PlantRig::msg(2, 2, '3'));
  EXPECT_EQ(r.q1->row(1).cno, "5055");
  EXPECT_EQ(r.line1.written.back().mid(1, 10), "0000000059");
  const auto records = unissuedRecords(r);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].value("cno").toString(), "5054");
  EXPECT_EQ(records[0].value("cono").toLongLong(), load.cono);
  EXPECT_EQ(records[0].value("plant").toString(), "1");
  EXPECT_EQ(records[0].value("date").toDate(), QDate(2026, 12, 21));
  EXPECT_EQ(records[0].value("reason").toString(), "송장 저장 실패");
  EXPECT_TRUE(r.logText().contains("1호기 송장 미발행 기록: 예정 1 번 차량 5054 6.00 ㎥ 가번호 58"));
}

TEST(FailedIssue, ALastTrySucceedingLetsTheLoadGoWithoutAQuestion) {
  PlantRig r;
  registerAndSend(r, 2);
  r.issuer.fail = true;
  r.reply1(PlantRig::msg(1, 2, '1'));
  r.issuer.fail = false;
  r.reply1(PlantRig::msg(2, 2, '3'));
  EXPECT_TRUE(r.dialogs.shown.empty());
  EXPECT_EQ(r.issuer.calls.size(), 2u);
  EXPECT_EQ(r.q1->row(1).cno, "5055");
}

// --- no ticket and no shift from a reply meant for another load -----------------------

namespace {

// Loads 8001 and 8002 queued, 8002 left marked failed by an earlier issue (a
// server blink during a hand issue, say); the panel finishes 8001.
void failedSecondLoad(PlantRig& r, int plant) {
  for (const char* truck : {"8001", "8002"})
    ASSERT_TRUE((plant == 1 ? r.register1(PlantRig::boxes(truck)) : r.register2(PlantRig::boxes(truck))).registered);
  r.tick();
  PlantQueue& q = plant == 1 ? *r.q1 : *r.q2;
  ASSERT_TRUE(q.markFailed(2, nullptr));
  if (plant == 1) {
    r.reply1(PlantRig::msg(1, 1, '1'));
    r.reply1(PlantRig::msg(1, 1, '3'));
  } else {
    r.reply2("B");
    r.reply2("N");
  }
  ASSERT_EQ(q.row(1).cno, "8002");
  ASSERT_TRUE(q.row(1).issuePending());
  ASSERT_EQ(r.issuer.calls.size(), 1u);
}

}  // namespace

TEST(StrayReply, AFailedIssueWaitsForItsOwnLoadsFirstReportAndNeverShiftsBefore) {
  struct Case {
    const char* what;
    int plant;
    QByteArray stray;  // a reply the panel did not give for 8002
    QByteArray start;  // 8002's own first report
  } cases[] = {
      {"plant 2: the next N", 2, "N", "B"},
      {"plant 2: an E", 2, "E", "B"},
      {"plant 1: a repeated done", 1, PlantRig::msg(1, 1, '3'), PlantRig::msg(1, 2, '1')},
      {"plant 1: the last discharge of 8001, late", 1, PlantRig::msg(1, 1, '2'), PlantRig::msg(1, 2, '1')},
  };
  for (const auto& c : cases) {
    PlantRig r;
    failedSecondLoad(r, c.plant);
    PlantQueue& q = c.plant == 1 ? *r.q1 : *r.q2;
    auto reply = [&](const QByteArray& b) { c.plant == 1 ? r.reply1(b) : r.reply2(b); };
    reply(c.stray);
    EXPECT_EQ(r.issuer.calls.size(), 1u) << c.what;  // no ticket for 8002
    EXPECT_EQ(q.row(1).cno, "8002") << c.what;        // and it stays
    EXPECT_FALSE(q.issued(1)) << c.what;
    // Its own first batch tries the issue again, and from then on it is in production.
    reply(c.start);
    ASSERT_EQ(r.issuer.calls.size(), 2u) << c.what;
    EXPECT_EQ(r.issuer.calls[1].row, 1) << c.what;
    EXPECT_TRUE(q.issued(1)) << c.what;
    reply(c.plant == 1 ? PlantRig::msg(2, 2, '3') : QByteArray("N"));
    EXPECT_TRUE(q.row(1).isFree()) << c.what;
  }
  PlantRig r;
  failedSecondLoad(r, 2);
  r.reply2("N");
  EXPECT_TRUE(r.logText().contains("event 2 ignored (row 1 not in production):N"));
}

TEST(StrayReply, AnIssuedLoadLeavesOnlyOnceThePanelWorkedOnIt) {
  // 8002 got its ticket by hand while it waited; a stray done never takes it
  // out of the queue before the panel produced it.
  for (int plant : {1, 2}) {
    PlantRig r;
    for (const char* truck : {"8001", "8002"})
      (plant == 1 ? r.register1(PlantRig::boxes(truck)) : r.register2(PlantRig::boxes(truck)));
    r.tick();
    PlantLinkBase& link = plant == 1 ? static_cast<PlantLinkBase&>(*r.p1) : *r.p2;
    PlantQueue& q = plant == 1 ? *r.q1 : *r.q2;
    r.dialogs.answers = {A::Yes};
    link.수동발행(2);
    ASSERT_TRUE(q.issued(2)) << plant;
    auto reply = [&](const QByteArray& b) { plant == 1 ? r.reply1(b) : r.reply2(b); };
    reply(plant == 1 ? PlantRig::msg(1, 1, '1') : QByteArray("B"));
    reply(plant == 1 ? PlantRig::msg(1, 1, '3') : QByteArray("N"));
    ASSERT_EQ(q.row(1).cno, "8002") << plant;
    reply(plant == 1 ? PlantRig::msg(1, 1, '3') : QByteArray("N"));
    EXPECT_EQ(q.row(1).cno, "8002") << plant;
    reply(plant == 1 ? PlantRig::msg(1, 1, '1') : QByteArray("B"));
    reply(plant == 1 ? PlantRig::msg(1, 1, '3') : QByteArray("N"));
    EXPECT_TRUE(q.row(1).isFree()) << plant;
    EXPECT_EQ(r.issuer.calls.size(), 2u) << plant;  // 8001 by its reply, 8002 by hand only
  }
}

TEST(StrayReply, WhatThePanelReportedOfTheHeadSurvivesARestart) {
  PlantRig r;
  registerAndSend(r, 2);
  r.reply1(PlantRig::msg(2, 3, '1'));  // batch 1's weighing was lost: no ticket, but in production
  r.build();                           // the station starts again
  r.reply1(PlantRig::msg(3, 3, '3'));
  EXPECT_EQ(r.q1->row(1).cno, "5055");
  EXPECT_TRUE(r.issuer.calls.empty());
}

// --- sends: each plant on its own ------------------------------------------------------

TEST(PlantSends, Plant1SendsItsNextOrderAfterAPlant2Registration) {
  PlantRig r;
  registerAndSend(r, 2);
  r.reply1(PlantRig::msg(1, 1, '1'));
  r.register2();  // the other plant is served in between
  r.tick();
  const size_t sent = r.line1.written.size();
  r.reply1(PlantRig::msg(1, 1, '3'));
  ASSERT_EQ(r.line1.written.size(), sent + 1);
  EXPECT_EQ(r.line1.written.back().mid(1, 10), "0000000059");
  EXPECT_EQ(r.line2.written.size(), 1u);
}

TEST(PlantSends, Plant2TestModeNotSelectedAndBadRow) {
  {  // "test.txt": slots built, nothing sent
    PlantRig r;
    r.register2();
    r.wf.touch("test.txt");
    EXPECT_EQ(r.p2->data_send2(), SendResult::TestMode);
    EXPECT_TRUE(r.line2.written.empty());
    EXPECT_EQ(r.g.bpdata2[1][8], "12406005054");  // mix 1240, 6.00 m3 as 600, truck 5054
  }
  {  // plant 1 served last: plant 2 sends all the same
    PlantRig r;
    r.register2();
    r.register1();
    EXPECT_EQ(r.g.BP2_SELE, 0);
    EXPECT_EQ(r.p2->data_send2(), SendResult::Sent);
    EXPECT_EQ(r.line2.written.back().size(), 109);
  }
  {  // a row edited beyond its field
    PlantRig r;
    r.register2();
    QueueRow q = r.q2->row(1);
    q.lube = 12;
    r.q2->write({{1, q}}, nullptr);
    EXPECT_EQ(r.p2->data_send2(), SendResult::BadRow);
    EXPECT_TRUE(r.line2.written.empty());
    EXPECT_TRUE(r.p2->problem().startsWith("2호기 오더를 보내지 않았습니다. 1번 줄: "))
        << r.p2->problem().toStdString();
  }
}

TEST(PlantSends, ResendSaysWhyWhenItSendsNothing) {
  struct Case {
    const char* what;
    std::function<void(PlantRig&)> setUp;
    QString problem;
  } cases[] = {
      {"test mode", [](PlantRig& r) { r.wf.touch("test.txt"); }, "1호기 시험 모드(test.txt): 오더를 보내지 않았습니다"},
      {"link off",
       [](PlantRig& r) {
         r.g.BP1_ON = 0;
         r.g.com1_use = "0";
       },
       "1호기 판넬 연결안함: 오더를 보내지 않았습니다"},
      {"port closed", [](PlantRig& r) { r.line1.open = false; }, "1호기 포트가 열려 있지 않습니다"},
  };
  for (const auto& c : cases) {
    PlantRig r;
    c.setUp(r);
    r.dialogs.answers = {A::Yes};
    EXPECT_FALSE(r.p1->재전송()) << c.what;
    EXPECT_EQ(r.p1->problem(), c.problem) << c.what;
  }
  PlantRig r;
  r.wf.touch("test.txt");
  r.dialogs.answers = {A::Yes};
  EXPECT_FALSE(r.p2->재전송());
  EXPECT_EQ(r.p2->problem(), "2호기 시험 모드(test.txt): 오더를 보내지 않았습니다");
}

// --- the timers' removal and hand issue -------------------------------------------------

TEST(PlantTimers, RemovalAndHandIssueCasesWithTheirGuards) {
  struct Case {
    int plant;
    bool removal;       // else hand issue
    bool inProduction;  // `BP1생산시작`
    int selected;
    bool acts;
  } cases[] = {
      {1, true, false, 1, true},  {1, true, true, 1, false},  {1, true, true, 2, true},
      {1, false, false, 2, true}, {1, false, true, 1, false}, {2, true, true, 1, false},
      {2, true, false, 2, true},  {2, false, true, 2, true},  {2, false, true, 1, false},
  };
  for (const auto& c : cases) {
    PlantRig r;
    for (int i = 0; i < 3; ++i) {
      if (c.plant == 1)
        r.register1(PlantRig::boxes(QString::number(5054 + i)));
      else
        r.register2(PlantRig::boxes(QString::number(5054 + i)));
    }
    r.tick();  // the registrations' frame
    PlantLinkBase& link = c.plant == 1 ? static_cast<PlantLinkBase&>(*r.p1) : *r.p2;
    PlantQueue& q = c.plant == 1 ? *r.q1 : *r.q2;
    link.생산시작 = c.inProduction;
    link.selectedRow = c.selected;
    (c.removal ? link.입력삭제요청 : link.수동발행요청) = true;
    r.dialogs.answers = {A::Yes};
    r.tick();
    const QString what = QStringLiteral("plant %1 %2 production %3 row %4")
                             .arg(c.plant)
                             .arg(c.removal ? "removal" : "issue")
                             .arg(c.inProduction)
                             .arg(c.selected);
    EXPECT_FALSE(link.입력삭제요청 || link.수동발행요청) << what.toStdString();  // cleared either way
    if (c.removal) {
      EXPECT_EQ(q.row(c.selected).cno, c.acts ? QString::number(5055 + c.selected - 1) : "5054") << what.toStdString();
    } else {
      EXPECT_EQ(r.issuer.calls.size(), c.acts ? 1u : 0u) << what.toStdString();
      if (c.acts) {
        EXPECT_EQ(r.issuer.calls[0].row, c.selected);
      }
    }
  }
}

TEST(PlantTimers, Timer1SkipsWhileBusyOrStoppedTimer2OnlyWhenStopped) {
  PlantRig r;
  r.register1();
  r.register2();
  r.g.work = 1;
  r.tick();
  EXPECT_TRUE(r.line1.written.empty());
  EXPECT_EQ(r.line2.written.size(), 1u);
  r.g.work = 0;
  r.p1->BP1다음차생산 = true;
  r.p2->BP2다음차생산 = true;
  r.register2();
  r.tick();
  EXPECT_TRUE(r.line1.written.empty());
  EXPECT_EQ(r.line2.written.size(), 1u);
  r.p1->BP1다음차생산 = false;
  r.tick();
  EXPECT_EQ(r.line1.written.size(), 1u);
}

// --- the queue actions: one hold for the question and the change ----------------------

TEST(QueueActions, RemovalQuestionNumberFormatAndAnswers) {
  PlantRig r;
  for (int i = 0; i < 10; ++i) r.register1(PlantRig::boxes(QString::number(1000 + i)));
  r.dialogs.answers = {A::No, A::Yes, A::Yes};
  EXPECT_FALSE(r.p1->입력삭제질문(3));
  EXPECT_EQ(r.q1->row(3).cno, "1002");
  EXPECT_TRUE(r.p1->입력삭제질문(3));
  EXPECT_EQ(r.q1->row(3).cno, "1003");
  EXPECT_TRUE(r.p1->입력삭제질문(10));
  ASSERT_EQ(r.dialogs.shown.size(), 3u);
  EXPECT_EQ(r.dialogs.shown[0].text, "1호기 3 번 생산 자료를 삭제합니까?");
  EXPECT_EQ(r.dialogs.shown[2].text, "1호기10 번 생산 자료를 삭제합니까?");
  EXPECT_EQ(r.dialogs.shown[0].title, "생산입력 자료 삭제");
  EXPECT_EQ(r.dialogs.shown[0].icon, DialogService::Icon::Stop);
  EXPECT_EQ(r.dialogs.shown[0].buttons, DialogService::Buttons::YesNo);
  EXPECT_FALSE(r.p1->입력삭제요청);
  EXPECT_TRUE(r.q1->row(10).isFree());
  // The frame went out after each removal.
  EXPECT_EQ(r.line1.written.size(), 2u);
}

TEST(QueueActions, AReplyDuringTheRemovalQuestionWaitsSoTheAskedRowIsRemoved) {
  PlantRig r;
  registerAndSend(r, 3);
  r.reply1(PlantRig::msg(1, 1, '1'));
  // Line 2 (5055) is asked about; meanwhile row 1's load finishes.
  r.dialogs.during = [&] { r.reply1(PlantRig::msg(1, 1, '3')); };
  r.dialogs.answers = {A::Yes};
  EXPECT_TRUE(r.p1->입력삭제질문(2));
  // 5055 is gone, not 5056; then the done shifted 5054 out.
  EXPECT_EQ(r.q1->row(1).cno, "5056");
  EXPECT_TRUE(r.q1->row(2).isFree());
}

TEST(QueueActions, ViewOnlyStationRemovesAndIssuesNothing) {
  PlantRig r;
  registerAndSend(r, 2);
  r.g.조회용 = "Y";
  EXPECT_FALSE(r.p1->입력삭제질문(1));
  r.p1->수동발행(1);
  EXPECT_EQ(r.dialogs.texts(), QStringList({"여기서는 조회만 됩니다", "여기서는 조회만 됩니다"}));
  EXPECT_EQ(r.q1->row(1).cno, "5054");
  EXPECT_TRUE(r.issuer.calls.empty());
}

TEST(QueueActions, HandIssueAsksIssuesAndSendsWithTheLinkOn) {
  PlantRig r;
  registerAndSend(r, 3);
  const size_t frames = r.line1.written.size();
  r.dialogs.answers = {A::No, A::Yes};
  r.p1->수동발행(2);
  EXPECT_TRUE(r.issuer.calls.empty());
  r.p1->수동발행(2);
  ASSERT_EQ(r.dialogs.shown.size(), 2u);
  EXPECT_EQ(r.dialogs.shown[0].text, "1호기 2 번 생산 자료를 인쇄합니까?");
  EXPECT_EQ(r.dialogs.shown[0].title, "생산입력 자료 인쇄");
  EXPECT_EQ(r.dialogs.shown[0].icon, DialogService::Icon::Stop);
  ASSERT_EQ(r.issuer.calls.size(), 1u);
  EXPECT_EQ(r.issuer.calls[0].row, 2);
  EXPECT_EQ(r.g.ip_pos, 2);
  EXPECT_EQ(r.q1->row(2).cno, "5055");  // the link is on: the row stays
  EXPECT_EQ(r.line1.written.size(), frames + 1);
  EXPECT_EQ(r.console.reloads, 1);
  // Issued already: a notice on the status line, no question, no wait.
  r.p1->수동발행(2);
  EXPECT_EQ(r.dialogs.shown.size(), 2u);
  EXPECT_EQ(r.p1->problem(), "1 호기 이미 발행되었습니다.");
}

TEST(QueueActions, HandIssueWithTheLinkOffShiftsTheRowOutUnlessItFailed) {
  PlantRig r;
  registerAndSend(r, 3);
  r.g.BP1_ON = 0;
  r.g.com1_use = "0";
  r.dialogs.answers = {A::Yes, A::Yes};
  r.p1->수동발행(2);
  EXPECT_EQ(r.q1->row(2).cno, "5056");
  EXPECT_EQ(r.issuer.calls.size(), 1u);
  r.issuer.fail = true;
  r.p1->수동발행(2);
  EXPECT_EQ(r.q1->row(2).cno, "5056");  // kept for another try
  ASSERT_EQ(r.dialogs.shown.size(), 3u);
  EXPECT_EQ(r.dialogs.shown[2].text, "1호기 송장을 저장하지 못했습니다. 생산대기에 남겨 두었습니다.\n송장 저장 실패");
}

// --- the schedule poll -----------------------------------------------------------------

TEST(SchedulePoll, ReadsTheWorkDateAndWaitsForAPlantOperation) {
  PlantRig r;
  r.g.yydate = "2026.12.18";  // the dispatcher works on another day than today
  std::vector<QDate> asked;
  SchedulePoll poll(
      r.g, r.console, r.timers,
      [&](const QDate& d) {
        asked.push_back(d);
        return std::optional(SchedulePoll::Sums{10.0 * double(asked.size()), 0});
      },
      &r.gate);
  poll.start();
  {
    PlantOperationGate::Hold hold(r.gate);  // a question of the plant link is open
    r.timers.advance(30000);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(r.console.reloads, 0);
  }
  ASSERT_EQ(asked.size(), 1u);  // one waiting tick, run when the hold ends
  EXPECT_EQ(asked[0], QDate(2026, 12, 18));
  EXPECT_EQ(r.console.reloads, 1);
  r.timers.advance(10000);
  EXPECT_EQ(asked.size(), 2u);
}

// --- log lines of receptions ------------------------------------------------------------

TEST(ReceptionLog, ControlAndNonTextBytesAreEscaped) {
  struct Case {
    QByteArray bytes;
    QString line;
  } cases[] = {
      {"\x02"
       "0000000057010113\x03",
       "<STX>0000000057010113<ETX>"},
      {"a\r\nb", "a<CR><LF>b"},
      {QByteArray("\x00\x1f\x7f", 3), "<NUL>\\x1F<DEL>"},
      {"\xb0\xa1", "\\xB0\\xA1"},
      {"<STX>\\x02", "\\x3CSTX>\\x5Cx02"},  // typed look-alikes cannot pass for escapes
      {"plain text 123", "plain text 123"},
  };
  for (const auto& c : cases) EXPECT_EQ(plantlog::escaped(c.bytes), c.line) << c.line.toStdString();
}

TEST(ReceptionLog, LineNoiseCanNeitherSplitNorForgeALine) {
  PlantRig r;
  r.reply1(
      "junk\r\n09:00:00  event 1 rcv:\x02"
      "0000000057010113\x03->\r\nmore");
  QFile f(r.wf.folder().path(TrafficLog::dayFileName(QDate(2026, 12, 21))));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = f.readAll().split('\n');
  ASSERT_EQ(lines.size(), 2);  // one line and the empty rest after its CR LF
  EXPECT_EQ(lines[0].toStdString(),
            "09:00:00  event 1 rcv:junk<CR><LF>09:00:00  event 1 rcv:<STX>0000000057010113<ETX>->"
            "<CR><LF>more->\r");
  // The overflow note has a wording of its own.
  PlantRig big;
  big.reply1(QByteArray(kReceptionLimit + 10, 'z'));
  EXPECT_TRUE(big.logText().contains("  event 1 수신 초과: 4096 바이트를 넘는 부분은 버렸습니다\r\n"));
  EXPECT_EQ(big.logText().count("event 1 rcv:"), 1);
}
