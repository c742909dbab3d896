// The queue editor: the dispatcher edits a copy while the replies go on; when
// the editor closes each edit lands on the order it was made on, by the row's
// identity, and only the edited cells are written.
#include "plant/queue_editor.h"

#include "tests/dispatch/plant_rig.h"

namespace {

using 열 = 생산대기편집::열;

// Three waiting loads on plant 1 (rows 1-3).
void threeLoads(PlantRig& r) {
  for (const char* truck : {"5054", "6001", "7002"}) ASSERT_TRUE(r.register1(PlantRig::boxes(truck)).registered);
  r.tick();  // the timer sends them
}

TEST(QueueEditor, AnEditFollowsItsOrderWhenTheDoneReplyShiftsTheQueueMeanwhile) {
  PlantRig r;
  threeLoads(r);
  int workWhileOpen = -1;
  const bool opened = r.p1->대기편집([&](int c) { return r.schedules.count(c) > 0; },
                                     [&](생산대기편집& e) {
                                       workWhileOpen = r.g.work;
                                       EXPECT_TRUE(e.고치기(2, 열::cno, "8888").isEmpty());
                                       EXPECT_TRUE(e.고치기(3, 열::lube, "5.50").isEmpty());
                                       // The plant weighs row 1 and reports it done while the editor is open.
                                       r.reply1(PlantRig::msg(1, 3, '1'));
                                       r.reply1(PlantRig::msg(3, 3, '3'));
                                       EXPECT_EQ(r.q1->row(1).cno, "6001");
                                     });
  ASSERT_TRUE(opened);
  EXPECT_EQ(workWhileOpen, 1);  // the timer and the poll waited
  EXPECT_EQ(r.g.work, 0);
  // The edits went to the orders of trucks 6001 and 7002, now rows 1 and 2.
  EXPECT_EQ(r.q1->row(1).cno, "8888");
  EXPECT_DOUBLE_EQ(r.q1->row(1).lube, 6.0);
  EXPECT_EQ(r.q1->row(2).cno, "7002");
  EXPECT_DOUBLE_EQ(r.q1->row(2).lube, 5.5);
  EXPECT_TRUE(r.q1->row(3).isFree());
  EXPECT_TRUE(r.dialogs.shown.empty()) << r.dialogs.texts().join("|").toStdString();
  // Closing sent the frame again, with the new truck in its first slot.
  ASSERT_FALSE(r.line1.written.empty());
  EXPECT_TRUE(r.line1.written.back().contains("8888"));
}

TEST(QueueEditor, AnEditOfAnOrderThatLeftMeanwhileIsDroppedAndSaid) {
  PlantRig r;
  threeLoads(r);
  r.p1->대기편집({}, [&](생산대기편집& e) {
    EXPECT_TRUE(e.고치기(1, 열::cno, "1111").isEmpty());
    EXPECT_TRUE(e.고치기(3, 열::cno, "3333").isEmpty());
    r.p1->입력삭제(1);  // the removal of row 1 elsewhere
  });
  EXPECT_EQ(r.q1->row(1).cno, "6001");
  EXPECT_EQ(r.q1->row(2).cno, "3333");
  ASSERT_EQ(r.dialogs.shown.size(), 1u);
  EXPECT_EQ(r.dialogs.shown[0].text,
            "1호기 1번 줄 (예정 1, 차량 5054)은 고치는 동안 생산대기를 떠나 고친 내용을 넣지 않았습니다.");
  EXPECT_EQ(r.dialogs.shown[0].title, "생산대기 수정");
  EXPECT_TRUE(r.logText().contains("차량 5054)은 고치는 동안"));
}

TEST(QueueEditor, OnlyTheEditedCellsAreWrittenSoTheIssueOfTheRowStays) {
  PlantRig r;
  threeLoads(r);
  r.p1->대기편집({}, [&](생산대기편집& e) {
    EXPECT_TRUE(e.고치기(1, 열::s_lube, "5.5").isEmpty());
    r.reply1(PlantRig::msg(1, 3, '1'));  // row 1's ticket is issued meanwhile
  });
  const QueueRow one = r.q1->row(1);
  EXPECT_DOUBLE_EQ(one.s_lube, 5.5);
  EXPECT_EQ(one.s_prt, 1);
  EXPECT_EQ(one.cono, 57);  // the final number stays
  EXPECT_TRUE(r.q1->issued(1));
  ASSERT_EQ(r.dialogs.shown.size(), 1u);
  EXPECT_TRUE(r.dialogs.shown[0].text.contains("송장 57번이 발행되었습니다. 송장은 고친 내용으로 바뀌지 않습니다."))
      << r.dialogs.shown[0].text.toStdString();
}

TEST(QueueEditor, CellsThatTheFrameOrTheQueueCannotCarryAreRefused) {
  PlantRig r;
  threeLoads(r);
  ASSERT_TRUE(r.register2(PlantRig::boxes("2001", "4.00")).registered);
  struct Case {
    int plant, row;
    열 col;
    const char* typed;
    const char* message;  // empty: taken
  };
  const Case cases[] = {
      {1, 1, 열::code, "0", "예정번호를 확인하세요"},  // a row leaves only by its removal
      {1, 1, 열::code, "6", "예정번호를 확인하세요"},  // no such schedule today
      {1, 1, 열::code, "7", ""},
      {1, 1, 열::lube, "100.00", "1호기 생산량은 99.99 ㎥ 까지 입니다"},
      {1, 1, 열::lube, "99.99", ""},
      {2, 1, 열::lube, "10.00", "2호기 생산량은 9.99 ㎥ 까지 입니다"},
      {1, 1, 열::s_lube, "abc", "송장량을 확인하세요"},
      {1, 2, 열::cno, "", "1 호기 차량번호를 입력하시기 바랍니다."},
      {1, 2, 열::cno, "차1", "차량번호는 영문과 숫자로 입력하세요"},
      {1, 2, 열::cno, "12345", "차량번호는 영문과 숫자로 입력하세요"},
      {1, 2, 열::bcode, "배합", "배합코드는 영문과 숫자로 입력하세요"},
      {1, 2, 열::hyun, "세종 행복도시 아파트 101동 신축공사 현장 (2공구) 동측 출입구", "글자가 너무 깁니다"},
      {1, 4, 열::cno, "1234", "비어 있는 줄은 고칠 수 없습니다. 생산입력으로 등록하세요."},
  };
  for (const Case& c : cases) {
    생산대기편집 e(c.plant == 2 ? *r.q2 : *r.q1, [&](int code) { return r.schedules.count(code) > 0; });
    ASSERT_TRUE(e.열기(nullptr));
    const QString before = e.값(c.row, c.col);
    const QString got = e.고치기(c.row, c.col, QString::fromUtf8(c.typed));
    EXPECT_EQ(got, QString::fromUtf8(c.message)) << c.typed;
    if (!got.isEmpty()) {
      EXPECT_EQ(e.값(c.row, c.col), before) << c.typed;
      EXPECT_FALSE(e.바뀜());
    }
  }
}

TEST(QueueEditor, RowsKeepTheirIdentityThroughShiftsAndOldRowsGetOne) {
  PlantRig r;
  threeLoads(r);
  const QString second = r.q1->row(2).s_rid;
  EXPECT_EQ(second.size(), 32);
  EXPECT_NE(second, r.q1->row(1).s_rid);
  ASSERT_TRUE(r.q1->up_data(1, nullptr));
  EXPECT_EQ(r.q1->find(second), 1);
  // A row written before rows had identities gets one when the editor opens.
  QueueRow old = r.q1->row(3);
  old.code = 2;
  old.cno = "4321";
  old.s_rid.clear();
  ASSERT_TRUE(r.q1->write({{3, old}}, nullptr));
  생산대기편집 e(*r.q1, {});
  ASSERT_TRUE(e.열기(nullptr));
  EXPECT_EQ(r.q1->row(3).s_rid.size(), 32);
  EXPECT_EQ(e.행(3).s_rid, r.q1->row(3).s_rid);
  EXPECT_TRUE(r.q1->row(4).s_rid.isEmpty());  // free rows have none
}

TEST(QueueEditor, AViewOnlyStationOpensNoEditor) {
  PlantRig r;
  threeLoads(r);
  r.g.조회용 = "Y";
  bool called = false;
  EXPECT_FALSE(r.p1->대기편집({}, [&](생산대기편집&) { called = true; }));
  EXPECT_FALSE(called);
  EXPECT_EQ(r.dialogs.texts(), QStringList{"여기서는 조회만 됩니다"});
}

}  // namespace
