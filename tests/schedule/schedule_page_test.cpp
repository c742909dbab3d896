// Page "예정관리" driven as a dispatcher drives it: lookups with Korean input,
// registration, modification, the pick into the production-entry panel, the
// status group and the carry-over, with the database checked after each step.
#include "dispatch/schedule/ui/schedule_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "dispatch/schedule/ui/schedule_grid_view.h"
#include "dispatch/schedule/ui/status_groups.h"
#include "tests/schedule/schedule_rig.h"

namespace {

// The working day of the rig; the carry-over test looks for its result on the day after.
const QDate kDay = ScheduleRig::kDay;
using 칸종류 = 예정입력상자::칸;

// Builds the real page over the rig and works it through mouse, keyboard and input-method events.
// Effects are then checked in three places: the widgets, the recorded dialogs and panel values,
// and the rows in the database. Schedule 1 starts out finished, and schedule 2 is open with 12 of
// 60 shipped.
class SchedulePageTest : public OnBackend {
 protected:
  void SetUp() override {
    OnBackend::SetUp();
    if (!rig) return;
    ScheduleRig& r = *rig;
    r.customer("100001", "한빛건설(주)", "1");
    r.customer("200001", "국방시설본부", "2");
    r.site("200001", "0001", "계룡대 관사 신축", "042-551-0000", "2층 타설");
    r.site("200001", "0002", "계룡대 정문", "042-551-1111", "");
    r.mix("2524", "25-24-150");
    r.mix("2421", "25-21-120");
    r.schedule(kDay, 1, 30, 30, 5, 예정상태::완료);
    r.schedule(kDay, 2, 60, 12, 2);
    // Two tickets of 6 match the 12 shipped and the count of 2 stored in schedule 2. A recount
    // would otherwise change the figures without a new ticket.
    r.ticket(kDay, 1, 2, 6);
    r.ticket(kDay, 2, 2, 6);
    // The page writes its picks into `panel`, and the callback notes which schedule's ticket view
    // it was asked to open.
    page = std::make_unique<SchedulePage>(
        r.st(),
        SchedulePage::Services{&r.picks, &panel, nullptr, {}, {}, [this](int code) { opened.push_back(code); }});
    page->resize(1200, 800);
    // The page has to be shown because isVisible() is true only when the parents are visible as
    // well, and the clicks need laid-out cells. The grid is then loaded from the seeded schedules.
    page->show();
    page->grid2_ini();
  }

  QLineEdit* box(칸종류 b) { return page->box(b); }
  // Composed Korean text reaches a widget as an input-method commit, not as key presses, so the
  // event is sent directly. A commit inserts at the cursor, so the box is cleared first.
  void typeKorean(칸종류 b, const QString& text) {
    box(b)->setFocus();
    box(b)->clear();
    QInputMethodEvent e;
    e.setCommitString(text);
    QCoreApplication::sendEvent(box(b), &e);
  }
  // Selecting the old text makes the first key replace it.
  void typeLatin(칸종류 b, const QString& text) {
    box(b)->setFocus();
    box(b)->selectAll();
    QTest::keyClicks(box(b), text);
  }
  void enter(칸종류 b) { QTest::keyClick(box(b), Qt::Key_Return); }
  // Columns are counted from 1 in these tests and from 0 in the model, so column 3 is model index
  // 2. Rows count from 0 in both.
  QRect cell(int row, int column) {
    ScheduleGridView* g = page->grid();
    return g->visualRect(g->gridModel()->index(row, column - 1));
  }
  // The cell rectangle is in viewport coordinates, so the click goes to the viewport and not to
  // the view itself.
  void click(int row, int column, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(page->grid()->viewport(), button, {}, cell(row, column).center());
  }
  // Finds a schedule by its number, because its row can shift when the grid reloads or is
  // filtered.
  int rowOf(int code) { return page->grid()->gridModel()->rowOf(code); }
  QColor background(int row) {
    return page->grid()->gridModel()->index(row, 0).data(Qt::BackgroundRole).value<QColor>();
  }

  // Declared before the page on purpose: members are destroyed in reverse order, so the page goes
  // before the panel and the list it refers to.
  생산입력기억 panel;
  std::vector<int> opened;
  std::unique_ptr<SchedulePage> page;
};

// One long sequence in which later steps use what earlier ones left behind: the schedule
// registered first is then modified, and the status set on schedule 2 is what the carry-over
// starts from. Moving a block changes the numbers and messages expected after it.
TEST_P(SchedulePageTest, ADispatchersDay) {
  ScheduleRig& r = *rig;
  // --- registration through the lookups
  typeKorean(칸종류::거래처명, "국방");
  enter(칸종류::거래처명);
  ASSERT_EQ(r.picks.shown.size(), 1u);
  EXPECT_EQ(box(칸종류::거래처코드)->text(), "200001");
  EXPECT_EQ(box(칸종류::거래처명)->text(), "국방시설본부");
  // Only one of the customer's two sites contains this text, so 0001 is chosen along with its note
  // and address.
  typeKorean(칸종류::현장명, "관사");
  enter(칸종류::현장명);
  EXPECT_EQ(box(칸종류::현장코드)->text(), "0001");
  EXPECT_EQ(box(칸종류::비고)->text(), "042-551-0000");
  EXPECT_EQ(box(칸종류::현장주소)->text(), "2층 타설");
  typeLatin(칸종류::규격코드, "2524");
  enter(칸종류::규격코드);
  EXPECT_EQ(box(칸종류::규격명)->text(), "25-24-150");
  typeLatin(칸종류::예정량, "45.5");
  // Switched on so that the check after the registration can see it go off.
  r.console.poll = true;
  QTest::mouseClick(page->registerButton(), Qt::LeftButton);
  EXPECT_EQ(r.dialogs.texts().value(0), "예정 등록을 하시겠습니까?");
  EXPECT_EQ(r.dialogs.shown.at(0).title, "종료 확인");
  // Numbers 1 and 2 are taken, so the new schedule gets 3.
  const auto reg = r.read(kDay, 3);
  ASSERT_TRUE(reg) << r.dialogs.texts().join("|").toStdString();
  EXPECT_EQ(reg->scode, "200001");
  EXPECT_EQ(reg->saho, "국방시설본부");
  EXPECT_EQ(reg->hcode, "0001");
  EXPECT_EQ(reg->hyun, "계룡대 관사 신축");
  EXPECT_EQ(reg->bcode, "2524");
  EXPECT_DOUBLE_EQ(reg->ye, 45.5);
  // Nothing is shipped yet, so the remainder equals the planned 45.5.
  EXPECT_DOUBLE_EQ(reg->jan, 45.5);
  EXPECT_DOUBLE_EQ(reg->ch, 0);
  EXPECT_EQ(reg->remk, "042-551-0000");
  EXPECT_EQ(reg->jagup, "2층 타설");
  // The class comes from the customer chosen in the lookup, not from a box on the page.
  EXPECT_EQ(reg->mg, "2");
  EXPECT_EQ(reg->법인코드, "095");
  EXPECT_EQ(r.g().ccode, 3);
  EXPECT_FALSE(r.console.poll) << "registration leaves the poll off";
  EXPECT_EQ(box(칸종류::거래처명)->text(), "");
  EXPECT_EQ(box(칸종류::예정량)->text(), "0");
  EXPECT_EQ(page->grid()->gridModel()->highlighted(), rowOf(3));
  // Grey marks the highlighted new row, cyan a finished schedule and white an open one.
  EXPECT_EQ(background(rowOf(3)), QColor(128, 128, 128));
  EXPECT_EQ(background(rowOf(1)), QColor(0, 255, 255));
  EXPECT_EQ(background(rowOf(2)), QColor(255, 255, 255));

  // --- modification: the edit mode follows the picked row; a ticket issued
  // meanwhile stays counted
  page->editModeBox()->click();
  EXPECT_TRUE(box(칸종류::출하량)->isVisible());
  // In edit mode a click on a row loads the stored schedule into the boxes, with its number in
  // Text6.
  click(rowOf(3), 3);
  EXPECT_EQ(box(칸종류::Text6)->text(), "3");
  EXPECT_EQ(box(칸종류::거래처명)->text(), "국방시설본부");
  EXPECT_EQ(box(칸종류::예정량)->text(), "45.50");
  r.ticket(kDay, 3, 3, 6);
  // Acts as a shipment made while the dispatcher is still editing: the row now has 6 shipped, but
  // the page loaded it before that.
  r.exec(handles::nhnd1, "UPDATE yejung SET ch = 6, nuge = 1, jan = ye - 6 WHERE date = ? AND code = 3", {kDay});
  typeKorean(칸종류::현장명, "정문");
  enter(칸종류::현장명);
  EXPECT_EQ(box(칸종류::예정량)->text(), "45.50") << "edit mode keeps the amount";
  typeLatin(칸종류::예정량, "50");
  QTest::mouseClick(page->modifyButton(), Qt::LeftButton);
  EXPECT_EQ(r.dialogs.texts().last(), "예정을 수정 하시겠습니까?");
  const auto mod = r.read(kDay, 3);
  EXPECT_EQ(mod->hcode, "0002");
  EXPECT_EQ(mod->hyun, "계룡대 정문");
  EXPECT_DOUBLE_EQ(mod->ye, 50);
  EXPECT_DOUBLE_EQ(mod->ch, 6);
  EXPECT_EQ(mod->nuge, 1);
  // The remainder uses the stored shipment and not the one loaded earlier: 50 - 6 = 44.
  EXPECT_DOUBLE_EQ(mod->jan, 44);
  // A changed site name is also written to the ticket already issued.
  EXPECT_EQ(r.value(handles::nhnd1, "SELECT hyun FROM songjang WHERE CONO = 3").toString(), "계룡대 정문");
  // The two buttons exclude each other: registration is refused while edit mode is on, and
  // modification while it is off.
  QTest::mouseClick(page->registerButton(), Qt::LeftButton);
  EXPECT_EQ(r.dialogs.texts().last(), "현재 예정수정 작업이 선택 되어 있습니다!");
  page->editModeBox()->click();
  EXPECT_FALSE(box(칸종류::출하량)->isVisible());
  QTest::mouseClick(page->modifyButton(), Qt::LeftButton);
  EXPECT_EQ(r.dialogs.texts().last(), "현재 예정수정 작업이 선택 되어 있지 않습니다!");

  // --- the dispatch pick
  panel.last.Text23 = "0930";  // a time the operator had typed
  click(rowOf(2), 3);
  // The expected values are computed from the stored row, so the comparison covers the whole
  // panel, including the typed time that the pick must wipe.
  생산입력값 expected = 예정선택값(*r.read(kDay, 2));
  EXPECT_EQ(panel.last, expected);
  EXPECT_EQ(panel.last.Text8, "2");
  EXPECT_EQ(panel.last.Text20, "6.00");
  EXPECT_EQ(panel.last.Text24, "현장2");
  EXPECT_EQ(panel.last.Text24태그, "거래처2");
  EXPECT_EQ(panel.last.Text28, "6.00");
  EXPECT_EQ(r.g().ccode, 2);
  // The pick also moves the shared `rye_disp` cursor to the clicked schedule.
  EXPECT_EQ(r.st().cursors.get("rye_disp")->value("code").toInt(), 2);
  const int picks = panel.calls;
  panel.last.Text23 = "1015";
  // The row stays the same and only the column changes, yet the pick runs again and clears the
  // time typed since.
  QTest::keyClick(page->grid(), Qt::Key_Right);
  EXPECT_EQ(panel.calls, picks + 1) << "a column change picks again";
  EXPECT_EQ(panel.last.Text23, "");
  click(rowOf(1), 3);
  EXPECT_EQ(panel.last, 생산입력초기화값()) << "a finished schedule clears the panel";

  // --- status group: "완료" on schedule 2, then carry it over
  click(rowOf(2), 3);
  // A right click in column 1 opens the status group for the schedule picked just before.
  click(rowOf(2), 1, Qt::RightButton);
  EXPECT_TRUE(page->statusGroup()->isVisible());
  QTest::mouseClick(page->statusButton("완료"), Qt::LeftButton);
  EXPECT_TRUE(r.read(kDay, 2)->완료());
  EXPECT_FALSE(page->statusGroup()->isVisible());
  click(rowOf(2), 3);
  click(rowOf(2), 1, Qt::RightButton);
  QTest::mouseClick(page->statusButton("예정이월"), Qt::LeftButton);
  // The next day has no schedules yet, so the carried one gets number 1. It takes over the
  // customer but starts in progress with zero volumes, while the source stays finished with its 12
  // shipped.
  const auto carried = r.read(kDay.addDays(1), 1);
  ASSERT_TRUE(carried) << r.dialogs.texts().join("|").toStdString();
  EXPECT_EQ(carried->saho, "거래처2");
  EXPECT_DOUBLE_EQ(carried->ye, 0);
  EXPECT_DOUBLE_EQ(carried->jan, 0);
  EXPECT_EQ(carried->hon, 0);
  EXPECT_TRUE(carried->진행());
  EXPECT_TRUE(r.read(kDay, 2)->완료()) << "the source keeps its status and counters";
  EXPECT_DOUBLE_EQ(r.read(kDay, 2)->ch, 12);
}

// A refused registration must leave the typed text in place, so the dispatcher can press the
// button again without retyping. The second attempt below does just that.
TEST_P(SchedulePageTest, FailedOrRefusedRegistrationKeepsWhatWasTyped) {
  ScheduleRig& r = *rig;
  // Together with the seeded 1 and 2, this uses every number up to 99, so no number is left for a
  // new schedule.
  for (int c = 3; c <= 99; ++c) r.schedule(kDay, c);
  page->grid2_ini();
  typeLatin(칸종류::거래처코드, "100001");
  typeKorean(칸종류::거래처명, "한빛건설(주)");
  typeLatin(칸종류::현장코드, "0001");  // a site name may be left empty
  typeLatin(칸종류::규격코드, "2524");
  typeLatin(칸종류::규격명, "25-24-150");
  typeLatin(칸종류::예정량, "12");
  QTest::mouseClick(page->registerButton(), Qt::LeftButton);
  EXPECT_EQ(r.dialogs.texts().last(), 예정문구::번호초과);
  EXPECT_EQ(box(칸종류::거래처명)->text(), "한빛건설(주)");
  EXPECT_EQ(box(칸종류::예정량)->text(), "12");

  // Frees the top number, and the same input then registers as 99.
  r.exec(handles::nhnd1, "DELETE FROM yejung WHERE code = 99");
  // A leftover class in the globals must not end up in the row: customer 100001 was typed, not
  // looked up, and its own class 1 is stored.
  r.g().v_mg = "4";  // the class of a customer chosen earlier
  QTest::mouseClick(page->registerButton(), Qt::LeftButton);
  ASSERT_TRUE(r.read(kDay, 99));
  EXPECT_EQ(r.read(kDay, 99)->mg, "1") << "a typed code takes its own class";

  r.g().조회용 = "Y";
  // The successful registration emptied the boxes, so there has to be something typed again for
  // the refusal to keep.
  typeLatin(칸종류::거래처코드, "100001");
  QTest::mouseClick(page->registerButton(), Qt::LeftButton);
  EXPECT_EQ(r.dialogs.texts().last(), "여기서는 조회만 됩니다");
  EXPECT_EQ(box(칸종류::거래처코드)->text(), "100001");
}

// Both buttons ask for customer, mix and volume with the same messages. They differ on an empty
// site name, which registration accepts when a site code is given and modification refuses.
TEST_P(SchedulePageTest, ChecksOfTheTwoButtonsDiffer) {
  ScheduleRig& r = *rig;
  struct Case {
    const char* what;
    std::map<칸종류, QString> boxes;
    QString registration, modification;  // empty: passes the checks (the question follows)
  } cases[] = {
      {"no customer code",
       {{칸종류::거래처명, "x"}},
       "거래처명 또는 거래처코드를 입력 하세요!",
       "거래처명 또는 거래처코드를 입력 하세요!"},
      {"site name empty",
       {{칸종류::거래처명, "x"},
        {칸종류::거래처코드, "1"},
        {칸종류::현장코드, "1"},
        {칸종류::규격명, "m"},
        {칸종류::규격코드, "1"},
        {칸종류::예정량, "5"}},
       "",
       "현장명 또는 현장코드를 입력 하세요!"},
      {"no mix",
       {{칸종류::거래처명, "x"}, {칸종류::거래처코드, "1"}, {칸종류::현장명, "s"}, {칸종류::현장코드, "1"}},
       "규격명 또는 규격코드를 입력 하세요!",
       "규격명 또는 규격코드를 입력 하세요!"},
      {"volume 0",
       {{칸종류::거래처명, "x"},
        {칸종류::거래처코드, "1"},
        {칸종류::현장명, "s"},
        {칸종류::현장코드, "1"},
        {칸종류::규격명, "m"},
        {칸종류::규격코드, "1"},
        {칸종류::예정량, "0"}},
       "예정량을 입력 하세요!",
       "예정량을 입력 하세요!"},
  };
  for (const Case& c : cases)
    for (bool edit : {false, true}) {
      // A click toggles the box, so it is made only when the mode has to change.
      if (page->editModeBox()->isChecked() != edit) page->editModeBox()->click();
      // The volume box is not cleared here; the cases that don't set a volume expect a message
      // about another input.
      for (칸종류 b :
           {칸종류::거래처명, 칸종류::거래처코드, 칸종류::현장명, 칸종류::현장코드, 칸종류::규격명, 칸종류::규격코드})
        box(b)->clear();
      for (const auto& [b, t] : c.boxes) box(b)->setText(t);
      // Queued anew in each round, so a passing check ends at the question and nothing is written.
      // That is why the day still has just schedules 1 and 2 at the end.
      r.dialogs.answers = {DialogService::Answer::No};  // decline the question if it comes
      r.dialogs.shown.clear();
      QTest::mouseClick(edit ? page->modifyButton() : page->registerButton(), Qt::LeftButton);
      const QString expected = edit ? c.modification : c.registration;
      const QString shown = r.dialogs.texts().value(0);
      if (expected.isEmpty())
        EXPECT_TRUE(shown.endsWith("하시겠습니까?")) << c.what << edit << shown.toStdString();
      else
        EXPECT_EQ(shown, expected) << c.what << edit;
    }
  EXPECT_EQ(r.codes(kDay), (std::vector<int>{1, 2}));
}

TEST_P(SchedulePageTest, DeletionsRefuseShippedSchedulesAndTheFilterShowsOnlyOpenOnes) {
  ScheduleRig& r = *rig;
  // This schedule has no shipments, so it can be deleted, unlike schedule 2.
  r.schedule(kDay, 3, 10);
  page->grid2_ini();
  // hidden 예정삭제 on a schedule with shipments: refused before the question
  r.g().ccode = 2;
  // The hidden button works on the schedule number in the globals, not on a clicked row.
  page->hiddenDeleteButton()->click();
  EXPECT_EQ(r.dialogs.texts().last(), "출하데이타가 있습니다.확인해보세요.");
  EXPECT_TRUE(r.read(kDay, 2));
  // the group's deletion: "No" gives the poll back as it was
  click(rowOf(3), 3);
  // Set before the group opens; after a No the poll has to return to this value.
  r.console.poll = true;
  click(rowOf(3), 1, Qt::RightButton);
  // Holds a single No. The second press finds no queued answer, is accepted by default and deletes
  // the schedule.
  r.dialogs.answers = {DialogService::Answer::No};
  QTest::mouseClick(page->statusButton("예정삭제"), Qt::LeftButton);
  EXPECT_EQ(r.dialogs.texts().last(), "예정을 삭제하시겠습니까?");
  EXPECT_TRUE(r.console.poll);
  EXPECT_TRUE(page->statusGroup()->isVisible());
  EXPECT_TRUE(r.read(kDay, 3));
  QTest::mouseClick(page->statusButton("예정삭제"), Qt::LeftButton);
  EXPECT_FALSE(r.read(kDay, 3));
  EXPECT_FALSE(page->statusGroup()->isVisible());
  // in-progress filter
  page->inProgressBox()->click();
  EXPECT_EQ(page->inProgressBox()->text(), "진행중인예정조회");
  // Schedule 1 is finished and 3 was just deleted, so only schedule 2 passes the filter.
  EXPECT_EQ(page->grid()->gridModel()->rowCount(), 1);
  EXPECT_EQ(rowOf(2), 0);
  page->inProgressBox()->click();
  EXPECT_EQ(page->grid()->gridModel()->rowCount(), 2);
}

// Pins the grid layout, then the two columns that do more than display: Enter in column 11
// recounts shipments, and a right click in column 14 opens the ticket view.
TEST_P(SchedulePageTest, GridColumnsRecountAndTheTicketView) {
  ScheduleRig& r = *rig;
  ScheduleGridView* g = page->grid();
  const int shown[] = {1, 3, 5, 7, 8, 11, 12, 13, 14, 17, 18, 19};
  const int widths[] = {24, 150, 250, 45, 90, 70, 70, 70, 35, 40, 120, 200};
  for (int c = 1; c <= 19; ++c) {
    // The position in `shown` also indexes `widths`: column 11 is at position 5, so its width must
    // be 70. Columns not listed must be hidden.
    const int* at = std::find(std::begin(shown), std::end(shown), c);
    EXPECT_EQ(g->isColumnHidden(c - 1), at == std::end(shown)) << c;
    if (at != std::end(shown)) EXPECT_EQ(g->columnWidth(c - 1), widths[at - shown]) << c;
  }
  const auto text = [&](int row, int column) { return g->gridModel()->index(row, column - 1).data().toString(); };
  EXPECT_EQ(text(rowOf(2), 1), " 2");
  EXPECT_EQ(text(rowOf(2), 11), "60.00");
  EXPECT_EQ(text(rowOf(1), 17), "완료");
  EXPECT_EQ(text(rowOf(2), 17), "진행");
  EXPECT_EQ(g->gridModel()->index(0, 11).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
  EXPECT_EQ(g->gridModel()->headerData(11, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
  // Moves the fifth section two places to the left; the moved column is then drawn with its own
  // background.
  g->horizontalHeader()->moveSection(4, 2);
  EXPECT_EQ(g->gridModel()->index(0, 4).data(Qt::BackgroundRole).value<QColor>(), QColor(128, 0, 0));

  // Enter in the planned-volume column recounts the stored schedule only.
  r.ticket(kDay, 9, 2, 6, 0, "1300");
  // The recount adds up the tickets, 6 + 6 + 6 = 18, and stores that, while the grid keeps showing
  // 12.00.
  click(rowOf(2), 11);
  QTest::keyClick(g, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(r.read(kDay, 2)->ch, 18);
  EXPECT_EQ(text(rowOf(2), 12), "12.00") << "the grid shows it at the next reload";

  click(rowOf(2), 14, Qt::RightButton);
  EXPECT_EQ(opened, std::vector<int>({2}));
  EXPECT_EQ(r.g().iSelectedPlanCode, 2);
  // A schedule without tickets; the right click must add nothing to the recorded list.
  r.schedule(kDay, 5, 10);
  page->grid2_ini();
  click(rowOf(5), 3);
  click(rowOf(5), 14, Qt::RightButton);
  EXPECT_EQ(opened.size(), 1u) << "nothing opens for a schedule without shipments";
}

// The boundary date itself already counts as a legacy date. Showing it hides the entry controls,
// and a status button answers with a message and leaves the row alone.
TEST_P(SchedulePageTest, LegacyDatesHideTheEntryButtonsAndRefuseStatusWrites) {
  ScheduleRig& r = *rig;
  r.g().yydate = dates::text(r.g().최초사용일자);
  r.schedule(r.g().최초사용일자, 1, 10);
  page->grid2_ini();
  // isHidden() looks at the widget's own state, so it doesn't depend on whether the parents are
  // shown.
  EXPECT_TRUE(page->registerButton()->isHidden());
  EXPECT_TRUE(page->modifyButton()->isHidden());
  EXPECT_TRUE(page->editModeBox()->isHidden());
  click(0, 1, Qt::RightButton);
  QTest::mouseClick(page->statusButton("완료"), Qt::LeftButton);
  EXPECT_EQ(r.dialogs.texts().last(), 예정문구::이전자료(r.g().최초사용일자));
  EXPECT_TRUE(r.read(r.g().최초사용일자, 1)->진행());
  r.g().yydate = dates::text(kDay);
  // Going back to the working day must bring the entry buttons back.
  page->grid2_ini();
  EXPECT_FALSE(page->registerButton()->isHidden());
}

// This group is a separate widget that shares only the station with the page. It acts on the
// current schedule, so the click on the page's grid decides which one it changes.
TEST_P(SchedulePageTest, StatusPagesHiddenGroupActsOnTheCurrentScheduleOfTheDay) {
  ScheduleRig& r = *rig;
  int charts = 0;
  StatusPageGroup group(r.st(), [&] { ++charts; });
  EXPECT_TRUE(group.isHidden());
  click(rowOf(2), 3);  // the current row of the day's schedule list
  group.show();
  group.button("대기")->click();
  EXPECT_TRUE(r.read(kDay, 2)->대기());
  EXPECT_TRUE(group.isHidden());
  // A status change hides the group and calls the supplied callback once.
  EXPECT_EQ(charts, 1);

  // Deleting a schedule with shipments takes two questions: Yes to the first and No to the second
  // keeps the row. The number is padded to two places in the text, hence "( 2)".
  r.dialogs.answers = {DialogService::Answer::Yes, DialogService::Answer::No};
  group.button("예정삭제")->click();
  ASSERT_EQ(r.dialogs.shown.size(), 2u);
  EXPECT_EQ(r.dialogs.shown[0].text, "예정( 2)을 삭제합니까?\n\n예정 번호를 필히 확인하세요.");
  EXPECT_EQ(r.dialogs.shown[0].title, "예정삭제확인");
  EXPECT_EQ(r.dialogs.shown[0].icon, DialogService::Icon::Stop);
  EXPECT_EQ(r.dialogs.shown[1].text, "출하량이 있습니다.삭제하시겠습니까?");
  EXPECT_TRUE(r.read(kDay, 2)) << "No to the shipped volume keeps it";

  // Taken just before the deletion, so the final check finds exactly one reload caused by it. With
  // no answers queued, both questions are accepted.
  const int reloads = r.console.reloads;
  group.button("예정삭제")->click();
  EXPECT_FALSE(r.read(kDay, 2));
  // The two tickets outlive their schedule: they stay in `songjang`, marked with `CHEK` 1 and the
  // note "삭제".
  EXPECT_EQ(r.value(handles::nhnd1, "SELECT COUNT(*) FROM songjang WHERE CODE = 2 AND CHEK = 1 AND CHEK_CONT = ?",
                    {QString("삭제")})
                .toInt(),
            2);
  EXPECT_EQ(r.console.reloads, reloads + 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, SchedulePageTest, ::testing::Values("sqlite", "postgres"));

}  // namespace
