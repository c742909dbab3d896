// Moves and deletes of the production-slot panel: the row arithmetic over
// both queues, the refusals, and the work on real queues under the plant gate.

#include <gtest/gtest.h>

#include "dispatch/pastday/slot_move.h"
#include "tests/dispatch/plant_rig.h"

using namespace 생산자리;

namespace {

// The numbers carry plant and row, so a shifted order stays recognisable: order(2, 3) has cono
// 203, truck "2003" and bno "2". code is the row number alone, so the same row of both plants
// shares it.
QueueRow order(int plant, int n, bool issued = false) {
  QueueRow r;
  r.code = n;
  r.cono = plant * 100 + n;
  r.cno = QString::number(plant * 1000 + n);
  r.bno = QString::number(plant);
  r.s_lube = r.lube = 6;
  r.s_prt = issued ? 1 : 0;
  return r;
}

// A queue whose rows 1..count hold orders named by their plant and row.
대기열 queue(int plant, int count) {
  대기열 q;
  // Rows count from 1. Rows after count stay as the queue creates them, with an empty cno, which
  // the tests read as free.
  for (int n = 1; n <= count; ++n) q[n] = order(plant, n);
  return q;
}

// The trucks of rows 1..10, "" for a free row: the queue as the list shows it.
QStringList trucks(const 대기열& q) {
  QStringList t;
  // Row 11 is read as well, so an order pushed past the tenth row would show in a comparison.
  for (int n = 1; n <= 11; ++n) t << q[n].cno;
  return t;
}

// Pads to eleven entries, the length trucks() returns, so a case names only its occupied rows.
QStringList list(std::initializer_list<const char*> items) {
  QStringList t;
  for (const char* i : items) t << QString::fromLatin1(i);
  while (t.size() < 11) t << QString();
  return t;
}

}  // namespace

// One run of slot numbers covers both queues: 1 to 10 are plant 1 and 11 to 20 plant 2, so slot 15
// is plant 2 row 5. Outside that range the result tests false.
TEST(SlotMove, SlotsNameThePlantAndRow) {
  EXPECT_FALSE(풀기(0));
  EXPECT_FALSE(풀기(21));
  EXPECT_EQ(풀기(10)->plant, 1);
  EXPECT_EQ(풀기(10)->row, 10);
  EXPECT_EQ(풀기(11)->plant, 2);
  EXPECT_EQ(풀기(15)->row, 5);
  // The source text has a suffix after its number and the target is padded to two characters. An
  // empty target reads as 0, which is no slot.
  EXPECT_EQ(원자리("0번을"), 0);
  EXPECT_EQ(원자리("15번을"), 15);
  EXPECT_EQ(대상자리(" 7"), 7);
  EXPECT_EQ(대상자리("20"), 20);
  EXPECT_EQ(대상자리(""), 0);
  EXPECT_EQ(대상목록().size(), 20);
  EXPECT_EQ(대상목록().front(), " 1");
  EXPECT_EQ(대상목록().back(), "20");
}

// The order is taken out first, the rows behind it close up, and it is then put in at the target
// row. For 3 to 7, 1004 to 1007 each move up one and 1003 takes row 7. A target beyond the orders
// is pulled back: slot 18 is plant 2 row 8, but with two orders there the moved one lands in row
// 3.
TEST(SlotMove, RowsShiftAsTheDispatcherExpects) {
  struct Case {
    const char* name;
    int count1, count2, from, to;
    QStringList after1, after2;
  } cases[] = {
      {"down within plant 1", 8, 0, 3, 7, list({"1001", "1002", "1004", "1005", "1006", "1007", "1003", "1008"}),
       list({})},
      {"up within plant 1", 8, 0, 7, 3, list({"1001", "1002", "1007", "1003", "1004", "1005", "1006", "1008"}),
       list({})},
      {"past the last order lands on it", 4, 0, 2, 9, list({"1001", "1003", "1004", "1002"}), list({})},
      {"plant 2 into plant 1", 4, 4, 12, 2, list({"1001", "2002", "1002", "1003", "1004"}),
       list({"2001", "2003", "2004"})},
      {"plant 1 into plant 2 behind its orders", 4, 2, 3, 18, list({"1001", "1002", "1004"}),
       list({"2001", "2002", "1003"})},
      {"into an idle plant", 3, 0, 2, 15, list({"1001", "1003"}), list({"1002"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const 이동계획 p = 옮기기(queue(1, c.count1), queue(2, c.count2), c.from, c.to);
    // An empty refusal alone does not prove a move, because a request without effect has none
    // either; changed tells the two apart.
    ASSERT_TRUE(p.refusal.isEmpty()) << p.refusal.toStdString();
    ASSERT_TRUE(p.changed);
    EXPECT_EQ(trucks(p.q1), c.after1);
    EXPECT_EQ(trucks(p.q2), c.after2);
  }
}

// s_prt belongs to the order and not to the row. bno follows the order to the other plant only
// while s_prt is 0.
TEST(SlotMove, IssuedFlagTravelsAndPlantFollowsUnissuedOrders) {
  대기열 q1 = queue(1, 5), q2 = queue(2, 2);
  q1[3].s_prt = 1;
  q1[4].s_prt = 0;
  // Rows 4 and 5 move up, so 1003 lands in row 5 with its flag and 1004 takes row 3 with its own
  // 0.
  const 이동계획 within = 옮기기(q1, q2, 3, 5);
  EXPECT_EQ(within.q1[5].s_prt, 1);
  EXPECT_EQ(within.q1[3].cno, "1004");
  EXPECT_EQ(within.q1[3].s_prt, 0);
  const 이동계획 issued = 옮기기(q1, q2, 3, 13);
  EXPECT_EQ(issued.q2[3].s_prt, 1);
  EXPECT_EQ(issued.q2[3].bno, "1");  // its ticket already says plant 1
  const 이동계획 open = 옮기기(q1, q2, 4, 13);
  EXPECT_EQ(open.q2[3].bno, "2");
}

TEST(SlotMove, NothingHappensWithoutARealSourceOrTarget) {
  const 대기열 q1 = queue(1, 5), q2 = queue(2, 5);
  // Slots 0 and 21 name no row, and the last two pairs name one slot twice. These give neither a
  // change nor a message, so a caller can stay silent instead of reporting a refusal.
  for (auto [from, to] : {std::pair{0, 3}, {3, 0}, {3, 3}, {21, 3}, {14, 14}}) {
    const 이동계획 p = 옮기기(q1, q2, from, to);
    EXPECT_FALSE(p.changed);
    EXPECT_TRUE(p.refusal.isEmpty());
  }
  // A row past the last order within its plant is the last order itself.
  EXPECT_FALSE(옮기기(q1, q2, 5, 9).changed);
}

TEST(SlotMove, RefusalsLeaveBothQueues) {
  대기열 withMortar = queue(1, 6);
  // Rows 4 and 5 become an order and its mortar: the same code, a cono 1000 higher (104 and 1104)
  // and no s_lube on the mortar row. The refusals below depend on these links, so changing one of
  // them breaks the pair.
  withMortar[4].mollube = 1;
  withMortar[5].code = withMortar[4].code;
  withMortar[5].cono = withMortar[4].cono + 1000;
  withMortar[5].s_lube = 0;
  // from and to are panel slots, while the messages name plant and row, so slot 11 appears as
  // plant 2 row 1. A split pair is reported under the order's row 4, even when the mortar in row 5
  // was the one asked to move.
  struct Case {
    const char* name;
    대기열 q1, q2;
    int from, to;
    const char* refusal;
  } cases[] = {
      {"full target queue", queue(1, 4), queue(2, 10), 3, 15, "2호기 생산대기가 가득 찼습니다."},
      {"row in production away", queue(1, 4), queue(2, 2), 1, 3, "1호기 1 번은 생산 중인 자료라 옮길 수 없습니다."},
      {"row in production to the other plant", queue(1, 4), queue(2, 2), 11, 4,
       "2호기 1 번은 생산 중인 자료라 옮길 수 없습니다."},
      {"in front of production", queue(1, 4), queue(2, 2), 3, 1, "1호기 1 번 앞으로는 옮길 수 없습니다. 생산 중인 자료입니다."},
      {"in front of the other plant's production", queue(1, 4), queue(2, 2), 3, 11,
       "2호기 1 번 앞으로는 옮길 수 없습니다. 생산 중인 자료입니다."},
      {"empty source", queue(1, 4), queue(2, 2), 7, 2, "1호기 7 번에는 옮길 생산 자료가 없습니다."},
      {"order away from its mortar", withMortar, queue(2, 2), 4, 2,
       "1호기 4 번 생산 자료와 몰탈 자료가 떨어지게 되어 옮길 수 없습니다."},
      {"mortar away from its order", withMortar, queue(2, 2), 5, 13,
       "1호기 4 번 생산 자료와 몰탈 자료가 떨어지게 되어 옮길 수 없습니다."},
      {"another order between the two", withMortar, queue(2, 2), 6, 5,
       "1호기 4 번 생산 자료와 몰탈 자료가 떨어지게 되어 옮길 수 없습니다."},
      {"another order from the other plant between the two", withMortar, queue(2, 3), 13, 5,
       "1호기 4 번 생산 자료와 몰탈 자료가 떨어지게 되어 옮길 수 없습니다."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const 이동계획 p = 옮기기(c.q1, c.q2, c.from, c.to);
    EXPECT_EQ(p.refusal, QString::fromUtf8(c.refusal));
    EXPECT_FALSE(p.changed);
    // A refused plan still carries both queues, with the same trucks in the same rows as the
    // input.
    EXPECT_EQ(trucks(p.q1), trucks(c.q1));
    EXPECT_EQ(trucks(p.q2), trucks(c.q2));
  }
  // Rows that keep the pair together move freely.
  EXPECT_TRUE(옮기기(withMortar, queue(2, 2), 6, 2).changed);
  // Taking out row 3 brings the pair to rows 3 and 4, so 1003 goes in behind it at row 5.
  EXPECT_TRUE(옮기기(withMortar, queue(2, 2), 3, 5).changed);  // the pair moves up together
  EXPECT_FALSE(옮기기(withMortar, queue(2, 2), 3, 4).refusal.isEmpty());  // 3 would land between them
  // 1002 and 1003 only swap rows 2 and 3, ahead of the pair in rows 4 and 5.
  EXPECT_TRUE(옮기기(withMortar, queue(2, 2), 2, 3).changed);
}

// --- on the running plant links ---------------------------------------------

namespace {

struct SlotRig : PlantRig {
  // The panel works on the rig's own globals, dialogs, gate and links. The base is constructed
  // before this member, so p1 and p2 can be dereferenced here.
  자리이동 panel{g, dialogs, gate, *p1, *p2};

  // Row 2 is the issued order in each queue filled here, which the flag checks rely on. A failed
  // write ends only this helper; the calling test records the failure and runs on.
  void fill(PlantQueue& q, int plant, int count) {
    std::vector<std::pair<int, QueueRow>> rows;
    for (int n = 1; n <= count; ++n) rows.push_back({n, order(plant, n, n == 2)});
    QString err;
    ASSERT_TRUE(q.write(rows, &err)) << err.toStdString();
  }
  QStringList stored(PlantQueue& q) { return trucks(q.rows()); }
};

}  // namespace

TEST(SlotPanelOnQueues, MoveIsStoredWithTheFlagsAndSentAgain) {
  SlotRig rig;
  rig.fill(*rig.q1, 1, 4);
  rig.fill(*rig.q2, 2, 3);
  const int framesBefore = rig.p2->framesSent();
  // Slot 2 holds 1002, which fill() marked issued, and slot 13 is plant 2 row 3, so 2003 moves
  // down to row 4.
  EXPECT_EQ(rig.panel._exe("_command1", "2번을", "13"), 자리이동::결과::옮김);
  EXPECT_EQ(rig.stored(*rig.q1), list({"1001", "1003", "1004"}));
  EXPECT_EQ(rig.stored(*rig.q2), list({"2001", "2002", "1002", "2003"}));
  // The issued order's flag went with it; the rows that took its place have theirs.
  EXPECT_TRUE(rig.g.sj2_prt[3]);
  EXPECT_TRUE(rig.g.sj2_prt[2]);
  // Row 2 of plant 1 now holds 1003, which was not issued; a flag left behind by 1002 would mark
  // it wrongly.
  EXPECT_FALSE(rig.g.sj1_prt[2]);
  EXPECT_EQ(rig.q2->row(3).s_prt, 1);
  // What is stored is what a restart reads back.
  PlantQueue again(rig.store, 2, rig.g.sj2_prt);
  QString err;
  ASSERT_TRUE(again.open(&err));
  EXPECT_EQ(trucks(again.rows()), rig.stored(*rig.q2));
  EXPECT_GE(rig.p2->framesSent(), framesBefore);
  EXPECT_TRUE(rig.dialogs.shown.empty());
}

TEST(SlotPanelOnQueues, RefusedMoveShowsWhyAndWritesNothing) {
  SlotRig rig;
  rig.fill(*rig.q1, 1, 4);
  rig.fill(*rig.q2, 2, 10);
  const auto before1 = rig.stored(*rig.q1), before2 = rig.stored(*rig.q2);
  EXPECT_EQ(rig.panel._exe("_command1", "3번을", "15"), 자리이동::결과::거절);
  ASSERT_EQ(rig.dialogs.shown.size(), 1u);
  EXPECT_EQ(rig.dialogs.shown[0].text, "2호기 생산대기가 가득 찼습니다.");
  EXPECT_EQ(rig.stored(*rig.q1), before1);
  EXPECT_EQ(rig.stored(*rig.q2), before2);
  // The starting text and a missing target do nothing at all.
  EXPECT_EQ(rig.panel._exe("_command1", "0번을", " 3"), 자리이동::결과::그대로);
  EXPECT_EQ(rig.panel._exe("_command1", "3번을", ""), 자리이동::결과::그대로);
  EXPECT_EQ(rig.panel._exe("_command2", "0번을", " 3"), 자리이동::결과::그대로);
  // Still the one message of the refused move, so the three calls above showed nothing.
  EXPECT_EQ(rig.dialogs.shown.size(), 1u);
  // A view-only station moves nothing.
  rig.g.조회용 = "Y";
  // The rows themselves would allow 3 to 2, so it is the 조회용 setting that stops this move.
  EXPECT_EQ(rig.panel._exe("_command1", "3번을", " 2"), 자리이동::결과::거절);
  EXPECT_EQ(rig.dialogs.shown.back().text, "여기서는 조회만 됩니다");
  EXPECT_EQ(rig.stored(*rig.q1), before1);
}

TEST(SlotPanelOnQueues, DeleteAsksAndNoKeepsTheQueue) {
  SlotRig rig;
  rig.fill(*rig.q1, 1, 3);
  rig.fill(*rig.q2, 2, 6);
  rig.dialogs.answers = {DialogService::Answer::No};
  EXPECT_EQ(rig.panel._exe("_command2", "15번을", " 1"), 자리이동::결과::그대로);
  ASSERT_EQ(rig.dialogs.shown.size(), 1u);
  EXPECT_EQ(rig.dialogs.shown[0].text, "2호기 5 번 생산 자료를 삭제합니까?");
  EXPECT_EQ(rig.dialogs.shown[0].title, "생산입력 자료 삭제");
  EXPECT_EQ(rig.dialogs.shown[0].icon, DialogService::Icon::Stop);
  EXPECT_EQ(rig.stored(*rig.q2).size(), 11);
  EXPECT_EQ(rig.stored(*rig.q2)[4], "2005");
  // The No served the first question only. The target text " 1" plays no part in a delete: slot 15
  // goes and plant 1 keeps its rows.
  EXPECT_EQ(rig.panel._exe("_command2", "15번을", " 1"), 자리이동::결과::삭제함);
  EXPECT_EQ(rig.stored(*rig.q2), list({"2001", "2002", "2003", "2004", "2006"}));
  EXPECT_EQ(rig.stored(*rig.q1), list({"1001", "1002", "1003"}));
}

TEST(SlotPanelOnQueues, ReplyDuringTheDeleteQuestionWaitsForTheAnswer) {
  SlotRig rig;
  rig.fill(*rig.q1, 1, 5);
  // A finished load's reply arrives while the question is up: it shifts the
  // queue only after the asked-about row is gone, so the right row goes.
  QStringList seenByReply;
  // Work given to the gate while the question is open is held until the delete has finished. Were
  // the queue shifted at once, row 4 would hold 1005 when the answer came, and that order would go
  // instead of 1004. The held work outlives this callback, so it refers only to objects of the
  // test body.
  rig.dialogs.during = [&] {
    rig.gate.run([&] {
      seenByReply = rig.stored(*rig.q1);
      QString err;
      rig.q1->up_data(1, &err);
    });
  };
  EXPECT_EQ(rig.panel._exe("_command2", "4번을", ""), 자리이동::결과::삭제함);
  EXPECT_EQ(seenByReply, list({"1001", "1002", "1003", "1005"}));
  EXPECT_EQ(rig.stored(*rig.q1), list({"1002", "1003", "1005"}));
}

// Row 1 cannot be moved, but it can be deleted after the same question, and the rows behind it
// move up.
TEST(SlotPanelOnQueues, RowOneDeleteGoesThroughTheQueueListsRemoval) {
  SlotRig rig;
  rig.fill(*rig.q1, 1, 3);
  EXPECT_EQ(rig.panel._exe("_command2", "1번을", ""), 자리이동::결과::삭제함);
  EXPECT_EQ(rig.dialogs.shown[0].text, "1호기 1 번 생산 자료를 삭제합니까?");
  EXPECT_EQ(rig.stored(*rig.q1), list({"1002", "1003"}));
}

TEST(SlotPanelOnQueues, PlantReplyDuringTheDeleteQuestionIsAppliedAfterIt) {
  SlotRig rig;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(rig.register1(PlantRig::boxes(QString::number(5054 + i))).registered);
  rig.tick();
  rig.reply1(PlantRig::msg(1, 1, '1'));  // row 1 in production
  // Slot 2 (5055) is asked about; meanwhile the plant reports row 1 done.
  rig.dialogs.during = [&] { rig.reply1(PlantRig::msg(1, 1, '3')); };
  EXPECT_EQ(rig.panel._exe("_command2", "2번을", ""), 자리이동::결과::삭제함);
  EXPECT_EQ(rig.dialogs.shown[0].text, "1호기 2 번 생산 자료를 삭제합니까?");
  // 5055 went, not 5056; then the finished 5054 left the queue.
  EXPECT_EQ(rig.q1->row(1).cno, "5056");
  EXPECT_TRUE(rig.q1->row(2).isFree());
}

TEST(SlotPanelOnQueues, RegisteredMortarCompanionStaysWithItsOrder) {
  SlotRig rig;
  ASSERT_TRUE(rig.register1(PlantRig::boxes("5054")).registered);
  송장입력 withMortar = PlantRig::boxes("5055");
  withMortar.몰탈배합 = "9001";
  withMortar.몰탈규격 = "01-000-01";
  withMortar.몰탈량 = "1.00";
  const RegistrationResult reg = rig.register1(withMortar);
  ASSERT_TRUE(reg.registered) << reg.refusal.toStdString();
  // The mortar takes the row behind its order, which puts 5056 in row 4.
  ASSERT_EQ(reg.companionRow, 3);
  ASSERT_TRUE(rig.register1(PlantRig::boxes("5056")).registered);
  const auto before = rig.stored(*rig.q1);
  // Each move would split the pair: the order behind its mortar, the mortar in front of its order,
  // 5056 between them, and the mortar alone on plant 2.
  for (auto [from, to] : {std::pair{"2번을", " 4"}, {"3번을", " 2"}, {"4번을", " 3"}, {"3번을", "12"}}) {
    SCOPED_TRACE(from);
    EXPECT_EQ(rig.panel._exe("_command1", from, to), 자리이동::결과::거절);
    EXPECT_EQ(rig.stored(*rig.q1), before);
  }
  // The other order may pass the pair as a whole.
  EXPECT_EQ(rig.panel._exe("_command1", "4번을", " 2"), 자리이동::결과::옮김);
  EXPECT_EQ(rig.q1->row(2).cno, "5056");
  // The pair is recognised by number, the companion's cono being its order's plus 1000; both moved
  // down one row.
  EXPECT_EQ(rig.q1->row(3).cono + 1000, rig.q1->row(4).cono);
}
