// The production-entry panel and the queue lists on the dispatch console,
// offscreen and driven with key, mouse and focus events: the schedule and
// mortar lookups, the truck box and its picker, the registration on Enter in
// the time box with its refusals, the pick of the schedule page into both
// plants' boxes, the twelve-line queue list with its removal, editor and hand
// issue.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>

#include "app/print/layout_folder.h"
#include "app/ui/controls/widgets/cursor_list.h"
#include "dispatch/schedule/ui/schedule_grid_view.h"
#include "dispatch/schedule/ui/schedule_page.h"
#include "dispatch/ui/console_production.h"
#include "dispatch/ui/entry_panel_widget.h"
#include "dispatch/ui/page_frame.h"
#include "dispatch/ui/queue_lists.h"
#include "tests/console/form_rig.h"

namespace {

using 칸종류 = 생산입력상자::칸;

struct EntryRig : FormRig {
  explicit EntryRig(bool plants = false) : FormRig(QStringLiteral("sqlite"), plants) {
    if (!rig.ok) return;
    rig.schedule(8, "100008", 20, 2.5);
    rig.truck("0012", "박영수");
    rig.truck("5012", "김철수");
    rig.truck("5054", "오기사");
    rig.truck("7001", "박민준");
    for (const auto& [code, name] : std::vector<std::pair<const char*, const char*>>{{"9005", "01-000-05 몰탈"},
                                                                                     {"9101", "01-000-01 몰탈A"},
                                                                                     {"9102", "01-000-01 몰탈B"},
                                                                                     {"1240", "25-24-150"}})
      rig.insert(handles::nhnd, "pdmx140", {{"d14_code", code}, {"d14_name", QString::fromUtf8(name)}});
  }
  ConsoleForm& open() {
    ConsoleForm& f = FormRig::open();
    window.show();
    return f;
  }
  EntryBoxes* plant(int n) { return form->production()->entryPanel()->plant(n); }
  QLineEdit* box(const char* name, int n = 1) { return plant(n)->box(QString::fromLatin1(name)); }
  QString text(const char* name, int n = 1) { return box(name, n)->text(); }
  void type(const char* name, const QString& t) {
    QLineEdit* b = box(name);
    b->clear();
    QTest::keyClicks(b, t);
  }
  static void focus(QWidget* w, QEvent::Type type, Qt::FocusReason reason = Qt::TabFocusReason) {
    QFocusEvent e(type, reason);
    QCoreApplication::sendEvent(w, &e);
  }
  void leave(const char* name) { focus(box(name), QEvent::FocusOut); }
  void enter(const char* name) { QTest::keyClick(box(name), Qt::Key_Return); }
  void chooseMortar(const QString& entry) {
    QComboBox* c = plant(1)->mortarRatio();
    c->setCurrentText(entry);
    emit c->activated(c->currentIndex());
  }
  QueueListPanel* queues() { return form->production()->queuePanel(); }
  QString line(int n, int column) { return queues()->list(1)->item(n - 1, column)->text(); }
};

TEST(ProductionEntry, ScheduleLookupProposesWhatRemainsBelowSixAndClearsForANumberNoLineHas) {
  EntryRig r;
  ASSERT_TRUE(r.rig.ok) << r.rig.error.toStdString();
  r.open();
  r.box("Text22")->setText("5054");
  r.box("Text35")->setText("오기사");
  struct Case {
    const char* code;
    const char* load;
    const char* customer;
  };
  // 24 m3 left, 2.5 left, nothing left, more shipped than planned.
  const Case cases[] = {{"1", "6.00", "거래처100001"},
                        {"8", "2.50", "거래처100008"},
                        {"6", "6.00", "거래처0A0001"},
                        {"4", "6.00", "거래처400001"}};
  for (const Case& c : cases) {
    r.type("Text8", c.code);
    r.box("Text23")->setText("1330");
    r.box("Text39")->setText("0.50");
    r.leave("Text8");
    EXPECT_EQ(r.text("Text20"), c.load) << c.code;
    EXPECT_EQ(r.text("Text21"), c.load) << c.code;
    EXPECT_EQ(r.text("Text16"), "12");
    EXPECT_EQ(r.text("Text6"), "12");
    EXPECT_EQ(r.text("Text19"), "25-24-150");
    EXPECT_EQ(r.text("Text23"), "");
    EXPECT_EQ(r.text("Text39"), "0.00");
    EXPECT_EQ(r.text("Text24"), QStringLiteral("현장%1").arg(c.code));
    EXPECT_EQ(r.box("Text24")->property("tag").toString(), QString::fromUtf8(c.customer));
  }
  EXPECT_EQ(r.text("Text22"), "5054");  // the truck stays
  // A number no line has clears the panel, the truck too, the driver and the
  // ticket mix code not, and the schedule grid takes the focus.
  r.type("Text8", "42");
  r.leave("Text8");
  EXPECT_EQ(r.text("Text8"), "0");
  for (const char* cleared : {"Text16", "Text19", "Text22", "Text23", "Text24"})
    EXPECT_EQ(r.text(cleared), "") << cleared;
  for (const char* zero : {"Text20", "Text21", "Text39"}) EXPECT_EQ(r.text(zero), "0.00") << zero;
  EXPECT_EQ(r.text("Text35"), "오기사");
  EXPECT_EQ(r.text("Text6"), "12");
  EXPECT_EQ(r.window.focusWidget(), r.form->schedulePage()->grid());
}

TEST(ProductionEntry, MortarLookupTakesTheOnlyMatchOrAsksAmongTheOthers) {
  EntryRig r;
  ASSERT_TRUE(r.rig.ok);
  r.open();
  EXPECT_EQ(r.plant(1)->mortarRatio()->currentText(), "5");  // at start
  QStringList entries;
  for (int i = 0; i < r.plant(1)->mortarRatio()->count(); ++i) entries << r.plant(1)->mortarRatio()->itemText(i);
  EXPECT_EQ(entries, QStringList({"0", "1", "2", "3", "4", "5", "9"}));

  r.chooseMortar("5");  // exactly one "01-000-05": no list
  EXPECT_TRUE(r.picks.shown.empty());
  EXPECT_EQ(r.text("Text37"), "9005");
  EXPECT_EQ(r.text("Text38"), "01-000-05 몰탈");
  EXPECT_EQ(r.window.focusWidget(), r.box("Text39"));

  r.picks.picks = {1};
  r.chooseMortar("1");  // two: the list, the line it closes on
  ASSERT_EQ(r.picks.shown.size(), 1u);
  EXPECT_EQ(r.picks.shown[0].제목, " > 배합 자료  < ");
  ASSERT_EQ(r.picks.shown[0].열.size(), 2u);
  EXPECT_EQ(r.picks.shown[0].열[0].제목, " 배합코드");
  EXPECT_EQ(r.picks.shown[0].열[0].폭, 10);
  EXPECT_EQ(r.picks.shown[0].열[1].제목, " 배합명 ");
  EXPECT_EQ(r.picks.shown[0].열[1].폭, 20);
  EXPECT_EQ(r.picks.shownRows[0].rowCount(), 2);
  EXPECT_EQ(r.text("Text37"), "9102");

  r.chooseMortar("3");  // none: an empty list, nothing taken
  EXPECT_EQ(r.picks.shownRows.back().rowCount(), 0);
  EXPECT_EQ(r.text("Text37"), "");
  EXPECT_EQ(r.text("Text38"), "");

  r.box("Text39")->setText("0.70");
  r.chooseMortar("0");
  EXPECT_EQ(r.text("Text39"), "0.00");

  // Leaving the mortar quantity: production = ticket - mortar; with no ticket
  // quantity the production quantity stays.
  r.box("Text21")->setText("6.00");
  r.box("Text20")->setText("6.00");
  r.box("Text39")->setText("0.50");
  r.leave("Text39");
  EXPECT_EQ(r.text("Text20"), "5.50");
  EXPECT_EQ(r.window.focusWidget(), r.box("Text22"));
  r.box("Text21")->setText("0");
  r.box("Text39")->setText("1.00");
  r.leave("Text39");
  EXPECT_EQ(r.text("Text20"), "5.50");
}

TEST(ProductionEntry, TruckBoxWarnsOfTheWorkDateAndPicksByNumberOrDriver) {
  EntryRig r;
  ASSERT_TRUE(r.rig.ok);
  r.open();
  QLineEdit* truck = r.box("Text22");
  // Another work date than today: every entry into the box warns, a message
  // box giving the focus back does not.
  r.rig.g().yydate = "2026.04.13";
  EntryRig::focus(truck, QEvent::FocusIn);
  EntryRig::focus(truck, QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  EntryRig::focus(truck, QEvent::FocusIn, Qt::MouseFocusReason);
  ASSERT_EQ(r.rig.dialogs.shown.size(), 2u);
  EXPECT_EQ(r.rig.dialogs.shown[0].text, "작업일자가 2026.04.13 입니다. 작업일자를 확인하세요!!! ");
  EXPECT_EQ(r.rig.dialogs.shown[0].title, "작업일자확인");
  EXPECT_EQ(r.rig.dialogs.shown[0].buttons, DialogService::Buttons::Ok);
  r.rig.g().yydate = "2026.04.14";
  EntryRig::focus(truck, QEvent::FocusIn);
  EXPECT_EQ(r.rig.dialogs.shown.size(), 2u);

  // Enter with a number: the picker over the trucks whose number contains it,
  // ordered by driver; always shown, also for one truck.
  r.type("Text22", "50");
  r.picks.picks = {1};
  r.enter("Text22");
  ASSERT_EQ(r.picks.shown.size(), 1u);
  EXPECT_EQ(r.picks.shown[0].제목, "> 차 량 선 택  <");
  EXPECT_EQ(r.picks.shown[0].열[0].제목, "차No");
  EXPECT_EQ(r.picks.shown[0].열[0].폭, 6);
  EXPECT_EQ(r.picks.shown[0].열[1].제목, " 이  름 ");
  EXPECT_EQ(r.picks.shown[0].열[1].폭, 10);
  const Cursor& listed = r.picks.shownRows[0];
  ASSERT_EQ(listed.rowCount(), 2);
  EXPECT_EQ(listed.value(0, "name").toString(), "김철수");
  EXPECT_EQ(listed.value(1, "name").toString(), "오기사");
  EXPECT_EQ(r.text("Text22"), "5054");
  EXPECT_EQ(r.text("Text35"), "오기사");
  r.type("Text22", "0012");
  r.enter("Text22");
  EXPECT_EQ(r.picks.shownRows.back().rowCount(), 1);
  // "0000" and a driver's name do nothing on Enter.
  r.type("Text22", "0000");
  r.enter("Text22");
  r.box("Text22")->setText("김");
  r.enter("Text22");
  EXPECT_EQ(r.picks.shown.size(), 2u);

  // A click empties truck and driver; a double-click picks by what was typed:
  // a driver's name (typed through the input method) finds by driver.
  truck->clear();
  QInputMethodEvent ime;
  ime.setCommitString("박");
  QCoreApplication::sendEvent(truck, &ime);
  QTest::mouseDClick(truck, Qt::LeftButton);
  ASSERT_EQ(r.picks.shown.size(), 3u);
  const Cursor& byName = r.picks.shownRows.back();
  ASSERT_EQ(byName.rowCount(), 2);
  EXPECT_EQ(byName.value(0, "cno").toString(), "7001");  // 박민준 before 박영수
  EXPECT_EQ(r.text("Text22"), "7001");
  EXPECT_EQ(r.text("Text35"), "박민준");
  QTest::mouseClick(truck, Qt::LeftButton);
  EXPECT_EQ(r.text("Text22"), "");
  EXPECT_EQ(r.text("Text35"), "");
  // No truck matches: an empty list, both boxes empty.
  r.box("Text22")->setText("9999");
  r.box("Text35")->setText("누구");
  r.enter("Text22");
  EXPECT_EQ(r.picks.shownRows.back().rowCount(), 0);
  EXPECT_EQ(r.text("Text22"), "");
  EXPECT_EQ(r.text("Text35"), "");
  // Leaving the box leaves the busy flag to whoever holds it.
  for (int held : {1, 0}) {
    r.rig.g().work = held;
    r.leave("Text22");
    EXPECT_EQ(r.rig.g().work, held);
  }
}

TEST(ProductionEntry, ThePickFillsBothPlantsBoxesAndAFinishedScheduleClearsThem) {
  EntryRig r;
  ASSERT_TRUE(r.rig.ok);
  ConsoleForm& f = r.open();
  EXPECT_TRUE(r.plant(1)->isVisible());
  EXPECT_FALSE(r.plant(2)->isVisible());  // built and hidden
  r.box("Text22")->setText("5054");
  ScheduleGridView* grid = f.schedulePage()->grid();
  const int row = grid->gridModel()->rowOf(2);
  grid->setCurrentIndex(grid->model()->index(row, 2));
  const std::pair<const char*, const char*> one[] = {{"Text8", "2"},          {"Text16", "12"},    {"Text6", "12"},
                                                     {"Text19", "25-24-150"}, {"Text20", "6.00"},  {"Text21", "6.00"},
                                                     {"Text23", ""},          {"Text24", "현장2"}, {"Text39", "0.00"},
                                                     {"Text37", ""},          {"Text22", "5054"}};
  for (const auto& [name, value] : one) EXPECT_EQ(r.text(name), QString::fromUtf8(value)) << name;
  EXPECT_EQ(r.box("Text24")->property("tag").toString(), "거래처200001");
  const std::pair<const char*, const char*> two[] = {{"Text17", "2"},     {"Text25", "12"},   {"Text26", "25-24-150"},
                                                     {"Text28", "6.00"},  {"Text29", "6.00"}, {"Text31", ""},
                                                     {"Text32", "현장2"}, {"Text42", "0.00"}, {"Text40", ""}};
  for (const auto& [name, value] : two) EXPECT_EQ(r.text(name, 2), QString::fromUtf8(value)) << name;
  // The schedule's tickets are listed under the grid.
  EXPECT_EQ(r.rig.g().ccode, 2);
  EXPECT_EQ(f.scheduleTickets()->rowCountShown(), 2);
  // The grid's colours on the console: the picked row grey, a finished one cyan.
  auto colour = [&](int code) {
    return grid->gridModel()->index(grid->gridModel()->rowOf(code), 0).data(Qt::BackgroundRole).value<QColor>();
  };
  EXPECT_EQ(colour(2), QColor(128, 128, 128));
  EXPECT_EQ(colour(3), QColor(0, 255, 255));
  EXPECT_EQ(colour(1), QColor(255, 255, 255));
  // A finished schedule (3) empties the boxes; the truck stays.
  grid->setCurrentIndex(grid->model()->index(grid->gridModel()->rowOf(3), 2));
  for (const char* empty : {"Text8", "Text16", "Text6", "Text19", "Text20", "Text21", "Text24"})
    EXPECT_EQ(r.text(empty), "") << empty;
  EXPECT_EQ(r.text("Text39"), "0.00");
  EXPECT_EQ(r.text("Text22"), "5054");
  // Page 1 carries the schedule status group, hidden.
  auto* group = f.panel("예정상태")->findChild<QGroupBox*>();
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(f.panel("예정상태")->isVisible());
}

TEST(ProductionEntry, EnterInTheTimeBoxRegistersTheLoadAndKeepsTheBoxes) {
  EntryRig r(true);
  ASSERT_TRUE(r.rig.ok);
  ConsoleForm& f = r.open();
  ASSERT_TRUE(f.plants().isOpen());
  ScheduleGridView* grid = f.schedulePage()->grid();
  grid->setCurrentIndex(grid->model()->index(grid->gridModel()->rowOf(2), 0));
  r.box("Text22")->clear();
  // No truck: the message, the focus in the truck box, nothing queued.
  r.type("Text23", "1330");
  r.enter("Text23");
  EXPECT_EQ(r.rig.dialogs.texts(), QStringList{"1 호기 차량번호를 입력하시기 바랍니다."});
  EXPECT_EQ(r.window.focusWidget(), r.box("Text22"));
  EXPECT_TRUE(f.plants().queue(1).row(1).isFree());

  r.type("Text22", "5054");
  r.box("Text35")->setText("오기사");
  // The day reloads between the pick and the Enter: the names still belong to
  // the number in the box.
  f.tot_yejung();
  r.enter("Text23");
  ASSERT_EQ(r.rig.dialogs.shown.size(), 1u) << r.rig.dialogs.texts().join("|").toStdString();
  const QueueRow row = f.plants().queue(1).row(1);
  EXPECT_EQ(row.code, 2);
  EXPECT_EQ(row.saho, "거래처200001");
  EXPECT_EQ(row.hyun, "현장2");
  EXPECT_EQ(row.cno, "5054");
  EXPECT_EQ(row.name, "오기사");
  EXPECT_EQ(row.t_bcode, "12");
  EXPECT_EQ(row.bcode, "12");
  EXPECT_EQ(row.type, "25-24-150");
  EXPECT_DOUBLE_EQ(row.lube, 6.0);
  EXPECT_DOUBLE_EQ(row.s_lube, 6.0);
  EXPECT_EQ(row.time, "1330");
  EXPECT_EQ(row.cono, 14);  // the day's highest ticket plus one
  EXPECT_TRUE(f.plants().plant1().BP1신규입력);
  EXPECT_EQ(r.window.focusWidget(), r.box("Text23"));
  EXPECT_EQ(r.rig.g().입력수정, 0);
  // Nothing is cleared: a second Enter queues a second load with the same boxes.
  r.enter("Text23");
  EXPECT_EQ(f.plants().queue(1).row(2).cno, "5054");
  EXPECT_EQ(f.plants().queue(1).row(2).cono, 15);
  // The queue list shows both at once.
  EXPECT_EQ(r.line(1, 0), "2");
  EXPECT_EQ(r.line(2, 6), "5054");

  // What the queue cannot carry is refused with the registration's message.
  r.box("Text20")->setText("120");
  r.enter("Text23");
  EXPECT_EQ(r.rig.dialogs.texts().last(), "1호기 생산량은 99.99 ㎥ 까지 입니다");
  EXPECT_TRUE(f.plants().queue(1).row(3).isFree());
  // A view-only station registers nothing.
  r.box("Text20")->setText("6.00");
  r.rig.g().조회용 = "Y";
  r.enter("Text23");
  EXPECT_EQ(r.rig.dialogs.texts().last(), "여기서는 조회만 됩니다");
  EXPECT_TRUE(f.plants().queue(1).row(3).isFree());
}

TEST(ProductionEntry, RefusedEntriesOfEitherPlantShowTheMessageAndLeaveTheQueues) {
  EntryRig r(true);
  ASSERT_TRUE(r.rig.ok);
  ConsoleForm& f = r.open();
  ScheduleGridView* grid = f.schedulePage()->grid();
  grid->setCurrentIndex(grid->model()->index(grid->gridModel()->rowOf(2), 2));
  struct Case {
    int plant;
    const char *truck, *qty, *message;
  };
  const Case cases[] = {
      {1, "", "6.00", "1 호기 차량번호를 입력하시기 바랍니다."},
      {1, "5054", "abc", "생산량을 확인하세요"},
      {1, "차12", "6.00", "차량번호는 영문과 숫자로 입력하세요"},
      {2, "5054", "12.00", "2호기 생산량은 9.99 ㎥ 까지 입니다"},
      {2, "", "4.00", "2 호기 차량번호를 입력하시기 바랍니다."},
  };
  for (const Case& c : cases) {
    r.rig.dialogs.shown.clear();
    const bool one = c.plant == 1;
    r.box(one ? "Text22" : "Text30", c.plant)->setText(QString::fromUtf8(c.truck));
    for (const char* q : {one ? "Text20" : "Text28", one ? "Text21" : "Text29"})
      r.box(q, c.plant)->setText(QString::fromUtf8(c.qty));
    // Plant 2's boxes are hidden and take no focus: the key goes to them directly.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(r.box(one ? "Text23" : "Text31", c.plant), &enter);
    EXPECT_EQ(r.rig.dialogs.texts(), QStringList{QString::fromUtf8(c.message)}) << c.message;
  }
  for (int p : {1, 2}) EXPECT_TRUE(f.plants().queue(p).row(1).isFree());
  EXPECT_EQ(r.line(1, 6), "");
}

TEST(QueueLists, TwelveLinesTheRemovalQuestionTheEditorAndTheHandIssue) {
  EntryRig r(true);
  ASSERT_TRUE(r.rig.ok);
  QString error;
  ASSERT_GT(LayoutFolder(r.rig.s->folder).installMissing(CHULHA_PRINT_FOLDER, &error), 0) << error.toStdString();
  ConsoleForm& f = r.open();
  QueueList* list = r.queues()->list(1);
  EXPECT_EQ(list->toolTip(), "생산지시 삭제:Del키");
  EXPECT_FALSE(r.queues()->list(2)->isVisible());
  ASSERT_EQ(list->rowCount(), 12);
  // Free rows show too: number 0, quantities 0.00, "/" for customer and site.
  EXPECT_EQ(r.line(12, 0), "0");
  EXPECT_EQ(r.line(12, 4), " 0.00");
  EXPECT_EQ(r.line(12, 7), "/");

  ScheduleGridView* grid = f.schedulePage()->grid();
  grid->setCurrentIndex(grid->model()->index(grid->gridModel()->rowOf(1), 2));
  for (const char* truck : {"5054", "5012", "0012", "7001"}) {
    r.box("Text22")->setText(QString::fromLatin1(truck));
    r.enter("Text23");
  }
  ASSERT_TRUE(r.rig.dialogs.shown.empty()) << r.rig.dialogs.texts().join("|").toStdString();
  EXPECT_EQ(queueListLine(1, f.plants().queue(1).row(1)),
            QStringList({"1", "12", "12", "25-24-150", " 6.00", " 6.00", "5054", "거래처100001/현장1"}));
  EXPECT_EQ(r.line(1, 7), "거래처100001/현장1");

  // Delete asks with the plant and the line number two wide; No keeps, Yes removes that line.
  list->setCurrentCell(1, 0);
  r.rig.dialogs.answers = {DialogService::Answer::No, DialogService::Answer::Yes};
  QTest::keyClick(list, Qt::Key_Delete);
  QTest::keyClick(list, Qt::Key_Delete);
  ASSERT_EQ(r.rig.dialogs.shown.size(), 2u);
  EXPECT_EQ(r.rig.dialogs.shown[0].text, "1호기 2 번 생산 자료를 삭제합니까?");
  EXPECT_EQ(r.rig.dialogs.shown[0].title, "생산입력 자료 삭제");
  EXPECT_EQ(r.rig.dialogs.shown[0].icon, DialogService::Icon::Stop);
  EXPECT_EQ(r.line(2, 6), "0012");
  EXPECT_EQ(r.line(4, 6), "");
  // The send after the removal found no open port: the line under the list says so.
  EXPECT_EQ(r.queues()->statusLine()->text(), "1호기 포트가 열려 있지 않습니다");
  list->setCurrentCell(9, 0);
  r.rig.dialogs.answers = {DialogService::Answer::No};
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(r.rig.dialogs.shown.back().text, "1호기10 번 생산 자료를 삭제합니까?");

  // The editor works on a copy and the list follows when it closes.
  r.queues()->editorOpener = [](생산대기편집& e) { EXPECT_TRUE(e.고치기(2, 생산대기편집::열::cno, "8888").isEmpty()); };
  const QPoint at = list->visualItemRect(list->item(0, 0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(f.plants().queue(1).row(2).cno, "8888");
  EXPECT_EQ(r.line(2, 6), "8888");
  EXPECT_EQ(r.rig.g().work, 0);

  // The hand issue of line 1: asked, stored with the day's next number,
  // printed (a station without printer keeps it as a PDF).
  list->setCurrentCell(0, 0);
  const int shown = int(r.rig.dialogs.shown.size());
  r.rig.dialogs.answers = {DialogService::Answer::Yes};
  r.rig.g().ccode = 99;  // another schedule was chosen on the console
  QTest::mouseClick(r.queues()->manualIssueButton(1), Qt::LeftButton);
  ASSERT_GT(int(r.rig.dialogs.shown.size()), shown);
  EXPECT_EQ(r.rig.dialogs.shown[size_t(shown)].text, "1호기 1 번 생산 자료를 인쇄합니까?");
  EXPECT_EQ(r.rig.dialogs.shown[size_t(shown)].title, "생산입력 자료 인쇄");
  ASSERT_EQ(f.plants().issuer().issued().size(), 1u) << r.rig.dialogs.texts().join("|").toStdString();
  const long long cono = f.plants().issuer().issued().front().cono;
  EXPECT_EQ(cono, 14);
  EXPECT_EQ(
      r.rig.scalar("SELECT cno FROM songjang WHERE date = ? AND cono = ?", {r.rig.day, cono}).toString().trimmed(),
      "5054");
  EXPECT_TRUE(f.plants().queue(1).issued(1));
  EXPECT_EQ(QDir(r.rig.wf.folder().path("TICKETS"))
                .entryList({QStringLiteral("%1-%2-SONG10-*.pdf")
                                .arg(r.rig.day.toString("yyyyMMdd"))
                                .arg(cono, 4, 10, QChar('0'))})
                .size(),
            1)
      << QDir(r.rig.wf.folder().path("TICKETS")).entryList().join(",").toStdString();
  EXPECT_EQ(list->item(0, 6)->foreground().color(), QColor(0, 0, 255));
  // The ticket just issued is one click away: the ticket page with its
  // schedule filter lists the schedule of that ticket.
  const int code = r.rig.scalar("SELECT code FROM songjang WHERE date = ? AND cono = ?", {r.rig.day, cono}).toInt();
  EXPECT_EQ(r.rig.g().ccode, code);
  EXPECT_EQ(r.rig.g().code_chk, 1);
  f.frame(1)->setCurrentIndex(3);  // "송장관리"
  const Cursor& tickets = f.model().송장목록();
  bool listed = false;
  for (int i = 0; i < tickets.rowCount(); ++i) {
    EXPECT_EQ(tickets.value(i, "code").toInt(), code);
    listed = listed || tickets.value(i, "cono").toLongLong() == cono;
  }
  EXPECT_TRUE(listed) << "ticket " << cono << " on the ticket page";
  f.frame(1)->setCurrentIndex(1);

  // Issued already: said on the line under the list, nothing asked.
  const int asked = int(r.rig.dialogs.shown.size());
  QTest::mouseClick(r.queues()->manualIssueButton(1), Qt::LeftButton);
  EXPECT_EQ(int(r.rig.dialogs.shown.size()), asked);
  EXPECT_EQ(r.queues()->statusLine()->text(), "1 호기 이미 발행되었습니다.");
}

}  // namespace
