/*
 * Drives the real control widgets with simulated keys, clicks, focus changes and input method
 * events, and checks what the operator would see and what reaches the shared globals. Each test
 * puts its widgets on a form or shows them alone, acts on them, then reads the widget, the globals
 * and the recording doubles for console, dialogs and pick list. Focus is the common thread:
 * several boxes validate when left, so their forms must be the active window before a test moves
 * the focus. Dates come from a manual clock fixed at 9 March 2026, which keeps the checks on
 * "today" independent of the real day.
 */
#include <QApplication>
#include <QCalendarWidget>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "app/ui/controls/logic/delay_time.h"
#include "app/ui/controls/widgets/grid_tools.h"
#include "app/ui/controls/widgets/input_boxes.h"
#include "app/ui/controls/widgets/period_boxes.h"
#include "app/ui/controls/widgets/pick_list_dialog.h"
#include "app/ui/controls/widgets/working_date_box.h"
#include "app/ui/controls/widgets/yesno_dialog.h"
#include "tests/controls/qstring_print.h"
#include "tests/support/scripted_pick_list.h"
#include "tests/support/test_doubles.h"

namespace {

// What a Korean input method sends when a syllable is composed and committed.
void typeKorean(QWidget* w, const QString& text) {
  QInputMethodEvent e;
  // Only a commit is sent, with no preedit text, so the whole string arrives in one step at the
  // cursor, replacing nothing but a selection.
  e.setCommitString(text);
  QCoreApplication::sendEvent(w, &e);
}

// Shows a form and makes it the active window, so focus moves as on a desktop.
void activate(QWidget& w) {
  // In a window that is not active, setFocus only notes the widget for later and delivers no focus
  // events, so checks on entering or leaving a box would see nothing happen.
  w.show();
  QApplication::setActiveWindow(&w);
  w.activateWindow();
  (void)QTest::qWaitForWindowActive(&w);
}

// Replaces the content of a box as an operator would. The first digit overwrites the selection and
// the input mask steps over its own separators, so 20150308 reads 2015.03.08.
void typeDigits(QLineEdit* box, const QString& digits) {
  box->setFocus();
  box->setCursorPosition(0);
  box->selectAll();
  QTest::keyClicks(box, digits);
}

// The clock and the globals start on the same day, so a box that shows today and one that shows
// the working date agree until a test changes one of them. The boxes work on these members
// directly, which is why effects can be read here after a key press.
struct DateBoxes : ::testing::Test {
  ManualClock clock{QDateTime(QDate(2026, 3, 9), QTime(9, 0))};
  Globals g = Globals::forDispatch(QDate(2026, 3, 9));
  FakeConsole console;
  ScriptedDialogs dialogs;
};

TEST_F(DateBoxes, DispatchBoxEnterSetsTheDayAndItsFirstSchedule) {
  gi_form2::시작일자 box(g, console, dialogs, clock);
  box.show();
  EXPECT_EQ(box.box()->text(), "2026.03.09 자료 보기");
  EXPECT_EQ(box.box()->inputMask().left(20), "9999.99.99 자료 보기");
  EXPECT_EQ(box.Command2()->toolTip(), "여기를 클릭하면 달력이 나옵니다");
  EXPECT_TRUE(box.d1()->isHidden());
  // Both numbers start away from 1, so the checks below can tell a reset from a value that was
  // never touched.
  g.ccode = 6;
  g.now_recno = 3;
  typeDigits(box.box(), "20150308");
  QTest::keyClick(box.box(), Qt::Key_Return);
  EXPECT_EQ(box.box()->text(), "2015.03.08 자료 보기");
  EXPECT_EQ(g.yydate, "2015.03.08");
  EXPECT_EQ(g.ccode, 1);
  EXPECT_EQ(g.now_recno, 1);
  EXPECT_EQ(console.reloads, 1);
}

TEST_F(DateBoxes, OfficeBoxEnterFocusesTheGridAndKeepsTheSchedule) {
  gi_form2::끝일자 box(g, console, dialogs, clock);
  box.show();
  EXPECT_EQ(box.height(), 30);
  // Set to 6 so that a reset to the first schedule, as the dispatch box does, would show.
  g.ccode = 6;
  typeDigits(box.box(), "20150308");
  QTest::keyClick(box.box(), Qt::Key_Return);
  EXPECT_EQ(g.yydate, "2015.03.08");
  EXPECT_EQ(g.ccode, 6);
  EXPECT_EQ(console.reloads, 1);
  EXPECT_EQ(console.gridFocus, 1);
}

TEST_F(DateBoxes, AnImpossibleDateIsRefusedInBothConsoles) {
  gi_form2::시작일자 dispatch(g, console, dialogs, clock);
  gi_form2::끝일자 office(g, console, dialogs, clock);
  // The two boxes have different types; the casts give the list one element type, so the same
  // steps run through their common base.
  for (gi_form2::작업일자상자* box : {static_cast<gi_form2::작업일자상자*>(&dispatch),
                                     static_cast<gi_form2::작업일자상자*>(&office)}) {
    box->show();
    g.yydate = "2026.03.09";
    for (const char* bad : {"20151301", "20150230"}) {
      dialogs.shown.clear();
      typeDigits(box->box(), bad);
      QTest::keyClick(box->box(), Qt::Key_Return);
      EXPECT_EQ(box->box()->text(), "2026.03.09 자료 보기") << bad;
      EXPECT_EQ(g.yydate, "2026.03.09");
      EXPECT_EQ(dialogs.texts(), QStringList({작업일자::kBadDate}));
    }
  }
  // Neither box may reload for a refused date, so the count is still 0 after all four attempts.
  EXPECT_EQ(console.reloads, 0);
}

TEST_F(DateBoxes, CalendarOpensClosesAndPicksWithReload) {
  gi_form2::끝일자 box(g, console, dialogs, clock);
  box.show();
  QTest::mouseClick(box.Command2(), Qt::LeftButton);
  EXPECT_TRUE(box.b_code());
  EXPECT_TRUE(box.d1()->isVisible());
  EXPECT_EQ(box.d1()->selectedDate(), QDate(2026, 3, 9));
  // The box itself grows from 30 to 500 to make room for the calendar and must shrink again on
  // closing.
  EXPECT_EQ(box.height(), 500);
  EXPECT_EQ(box.d1()->height(), 200);
  QTest::mouseClick(box.Command2(), Qt::LeftButton);
  EXPECT_FALSE(box.b_code());
  EXPECT_EQ(box.height(), 30);
  EXPECT_EQ(console.reloads, 0);  // two clicks: no change, no reload
  QTest::mouseClick(box.Command2(), Qt::LeftButton);
  // The signal is emitted directly, which spares the test from finding the day's cell on the
  // screen. A picked day has to take the same path as Enter: store the date, reload once, focus
  // the grid; it also closes the calendar.
  emit box.d1()->clicked(QDate(2026, 2, 14));
  EXPECT_FALSE(box.b_code());
  EXPECT_TRUE(box.d1()->isHidden());
  EXPECT_EQ(box.box()->text(), "2026.02.14 자료 보기");
  EXPECT_EQ(g.yydate, "2026.02.14");
  EXPECT_EQ(console.reloads, 1);
  EXPECT_EQ(console.gridFocus, 1);
}

TEST_F(DateBoxes, PeriodBoxesOnlyTheEndBoxReRunsInitEveryTime) {
  QWidget form;
  g.start_date1 = QDate(2025, 1, 1);
  g.end_date1 = QDate(2025, 1, 31);
  int inits = 0;
  // The form owns the boxes and deletes them at the end of the test. Only the end box is given a
  // callback, so Init cannot run from the start box.
  auto* s = new gi_form::시작일자(g, clock, &form);
  auto* e = new gi_form::끝일자(g, [&] { ++inits; }, clock, &form);
  auto* other = new QLineEdit(&form);
  activate(form);
  // A new form shows today in both boxes; the globals keep the earlier period.
  EXPECT_EQ(s->Dpk1->value(), QDate(2026, 3, 9));
  EXPECT_EQ(g.start_date1, QDate(2025, 1, 1));
  s->Dpk1->setValue(QDate(2026, 3, 1));
  s->Dpk1->setFocus();
  other->setFocus();
  // The new date is expected in the globals once the focus has moved on, and leaving the start box
  // must not run Init.
  EXPECT_EQ(g.start_date1, QDate(2026, 3, 1));
  EXPECT_EQ(inits, 0);
  e->Dpk1->setFocus();
  other->setFocus();  // left unchanged: Init all the same
  EXPECT_EQ(g.end_date1, QDate(2026, 3, 9));
  EXPECT_EQ(inits, 1);
  // Blanks the box so that leaving it stores an invalid QDate; the date is not replaced by today,
  // and Init runs a second time.
  e->Dpk1->clearToBlank();
  e->Dpk1->setFocus();
  other->setFocus();
  EXPECT_FALSE(g.end_date1.isValid());  // a blank date is accepted
  EXPECT_EQ(inits, 2);
  // The calendar popup or another window taking the focus is no leaving.
  for (Qt::FocusReason r : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
    QFocusEvent out(QEvent::FocusOut, r);
    // The event is delivered by hand because the reason is what counts here: the same FocusOut
    // with another reason would be a real leave and raise the count to 3.
    QCoreApplication::sendEvent(e->Dpk1, &out);
  }
  EXPECT_EQ(inits, 2);
}

// The period boxes as an operator goes through them by the keyboard: the eight
// digits typed after Shift+Tab are the date, and Tab leaves a box from its
// year at once (the end box then re-runs Init).
TEST_F(DateBoxes, PeriodBoxesTakeDatesTypedAfterTabOrShiftTabAndTabLeavesThem) {
  QWidget form;
  int inits = 0;
  // Qt's default tab order is the order of creation, so creating the boxes as before, start, end,
  // after is what makes the Tab steps below land where they do.
  auto* before = new QLineEdit(&form);
  auto* s = new gi_form::시작일자(g, clock, &form);
  auto* e = new gi_form::끝일자(g, [&] { ++inits; }, clock, &form);
  auto* after = new QLineEdit(&form);
  auto* layout = new QVBoxLayout(&form);
  for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(s), static_cast<QWidget*>(e),
                     static_cast<QWidget*>(after)})
    layout->addWidget(w);
  activate(form);

  // Shift+Tab from the box after the period into the end box.
  after->setFocus();
  QTest::keyClick(after, Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_TRUE(e->Dpk1->hasFocus());
  // Typing starts on the year although the box was entered backwards: 2026, 12, 27. Were the
  // cursor on the day, as after Shift+Tab into a plain QDateEdit, the digits would go to the wrong
  // sections.
  QTest::keyClicks(e->Dpk1, "20261227");
  EXPECT_EQ(e->Dpk1->value(), QDate(2026, 12, 27));
  QTest::keyClick(e->Dpk1, Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_TRUE(s->Dpk1->hasFocus()) << "Shift+Tab stayed in the end box";
  // Leaving by Shift+Tab counts as a leave like any other: the date is stored and Init runs once.
  EXPECT_EQ(g.end_date1, QDate(2026, 12, 27));
  EXPECT_EQ(inits, 1);
  QTest::keyClicks(s->Dpk1, "20261201");
  EXPECT_EQ(s->Dpk1->value(), QDate(2026, 12, 1));
  // Tab from the start box's year goes to the end box.
  QTest::keyClick(s->Dpk1, Qt::Key_Home);
  // Home has put the cursor back on the year. There a plain QDateEdit would use Tab to go on to
  // the month, while this box must let go of the focus at once.
  QTest::keyClick(s->Dpk1, Qt::Key_Tab);
  ASSERT_TRUE(e->Dpk1->hasFocus()) << "Tab stayed in the start box";
  EXPECT_EQ(g.start_date1, QDate(2026, 12, 1));
  // Tab in from the start box: the end box stands on its year too.
  QTest::keyClicks(e->Dpk1, "20270105");
  EXPECT_EQ(e->Dpk1->value(), QDate(2027, 1, 5));
  QTest::keyClick(e->Dpk1, Qt::Key_Home);
  QTest::keyClick(e->Dpk1, Qt::Key_Tab);
  EXPECT_TRUE(after->hasFocus()) << "Tab stayed in the end box";
  EXPECT_EQ(g.end_date1, QDate(2027, 1, 5));
  // The end box was left twice, once backwards and once forwards; the start box, left in between,
  // added nothing.
  EXPECT_EQ(inits, 2);
}

// A message box over the form takes the focus while it is up, as a real one
// does; otherwise it answers OK.
class FocusTakingDialogs final : public DialogService {
 public:
  // Keeps a reference to the form, so the form must outlive this object; the test declares it
  // first.
  explicit FocusTakingDialogs(QWidget& form) : form_(form) {}
  // Records the message, then lets a short-lived window take activation and hands it back to the
  // form. The input box thus loses and regains the focus in the middle of its own validation,
  // which is the moment a second validation could start.
  Answer show(const Message& m) override {
    shown.push_back(m);
    QWidget box;
    activate(box);
    box.close();
    activate(form_);
    return Answer::Ok;
  }
  std::vector<Message> shown;

 private:
  QWidget& form_;
};

// One validation for each Enter or leave: Enter and then leaving is one, and
// a message box that takes the focus does not validate the box again.
TEST_F(DateBoxes, EnterThenLeavingValidatesOnce) {
  QWidget form;
  FocusTakingDialogs boxes(form);
  int inits = 0;
  auto* e = new gi_form::끝일자(g, [&] { ++inits; }, clock, &form);
  auto* p = new gi_form::생산일자(g, boxes, clock, gi_form::생산일자::시점::확인때, &form);
  auto* other = new QLineEdit(&form);
  activate(form);

  e->Dpk1->setFocus();
  // The count runs 1 for this Enter, still 1 after leaving, 3 after two more Enters, and 4 when a
  // changed date is left. So the Enter covers the next leave only while the value stays the same.
  QTest::keyClick(e->Dpk1, Qt::Key_Return);
  EXPECT_EQ(inits, 1);
  other->setFocus();
  EXPECT_EQ(inits, 1) << "leaving right after Enter is the same validation";
  e->Dpk1->setFocus();
  QTest::keyClick(e->Dpk1, Qt::Key_Return);
  QTest::keyClick(e->Dpk1, Qt::Key_Return);
  EXPECT_EQ(inits, 3) << "each Enter validates";
  e->Dpk1->setValue(QDate(2026, 3, 2));
  other->setFocus();
  EXPECT_EQ(inits, 4) << "a change after the Enter is validated when leaving";

  p->Dpk1->setFocus();
  QTest::keyClick(p->Dpk1, Qt::Key_Return);  // today
  // The warning took the focus while the box was validating today's date, yet it is shown once,
  // and leaving afterwards does not repeat it.
  EXPECT_EQ(boxes.shown.size(), 1u);
  other->setFocus();
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(g.START_DATE, "2026.03.09");
}

TEST_F(DateBoxes, ProductionDateWarnsOnTodayWithoutRefusing) {
  QWidget form;
  // This box and the next write the same globals, so a date stored by one replaces that of the
  // other.
  auto* p = new gi_form::생산일자(g, dialogs, clock, gi_form::생산일자::시점::확인때, &form);
  auto* p111 = new gi_form::생산일자111(g, dialogs, clock, &form);
  auto* other = new QLineEdit(&form);
  activate(form);
  EXPECT_EQ(g.ddate, QDate(2026, 3, 9));  // set on creation, without a message
  EXPECT_EQ(g.START_DATE, "2026.03.09");
  EXPECT_TRUE(dialogs.shown.empty());
  p->Dpk1->setFocus();
  QTest::keyClick(p->Dpk1, Qt::Key_Return);
  // Stops the test here if no message came, since the lines below index the first one.
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "금일 작업은 안됨니다. !!!\n(지난일자만 가능함)");
  EXPECT_EQ(dialogs.shown[0].title, "작업일자 확인");
  EXPECT_EQ(dialogs.shown[0].icon, DialogService::Icon::Stop);
  EXPECT_EQ(g.ddate, QDate(2026, 3, 9));  // kept all the same
  // 8 March is the day before the clock's date, so leaving this box never warns; the warnings
  // counted below come from the first box, which still holds today.
  p111->Dpk1->setValue(QDate(2026, 3, 8));
  p111->Dpk1->setFocus();  // leaving the first box right after its Enter: no second warning
  EXPECT_EQ(dialogs.shown.size(), 1u);
  p->Dpk1->setFocus();
  p111->Dpk1->setFocus();  // left again without an Enter: validated, today, warned
  EXPECT_EQ(dialogs.shown.size(), 2u);
  dialogs.shown.clear();
  other->setFocus();
  EXPECT_TRUE(dialogs.shown.empty());
  // The second box was the last one left, so its date is the one that stays.
  EXPECT_EQ(g.START_DATE, "2026.03.08");
  EXPECT_FALSE(p->Dpk1->calendarPopup());
}

TEST(BaseBoxes, TextTurnsGreenOnFocusAndHintsFollowTheBoxKind) {
  QWidget form;
  auto* a = new gi_form::text(&form);
  auto* b = new gi_form::text(&form);
  activate(form);
  a->setFocus();
  EXPECT_EQ(a->palette().color(QPalette::Base), QColor(0, 255, 0));
  b->setFocus();
  EXPECT_EQ(a->palette().color(QPalette::Base), QColor(Qt::white));
  // A code box asks the input method for Latin letters, while a name box carries no hint, so
  // Korean can be composed in it.
  코드칸(a);
  이름칸(b);
  EXPECT_TRUE(a->inputMethodHints() & Qt::ImhPreferLatin);
  EXPECT_EQ(b->inputMethodHints(), Qt::ImhNone);
  gi_form::기초폼 base;
  EXPECT_EQ(base.windowTitle(), "Form1");
  EXPECT_TRUE(base.isModal());
  EXPECT_EQ(gi_form::label1().text(), "Label1");
}

TEST(LookupBoxes, KoreanTextAndEnterF2F5ReachThePicker) {
  QWidget form;
  form.resize(800, 600);
  auto* box = new LookupBox(&form);
  box->setObjectName("거래처명1");
  box->move(400, 120);
  QStringList calls;
  // Logs each call as text, slash, key number, so one list comparison checks the order, the
  // arguments and the number of calls.
  box->setHandler([&](const QString& t, int key) { calls << t + "/" + QString::number(key); });
  form.show();
  box->setFocus();
  typeKorean(box, "대한 건설");
  // The typed space stays in the box, though the handler is given the text without it.
  EXPECT_EQ(box->QLineEdit::text(), "대한 건설");
  QTest::keyClick(box, Qt::Key_Return);
  QTest::keyClick(box, Qt::Key_F2);
  QTest::keyClick(box, Qt::Key_F5);
  QTest::mouseDClick(box, Qt::LeftButton);
  QTest::keyClick(box, Qt::Key_A);  // ordinary typing
  // Enter passes the text with 13. F2 and F5 pass no text, with -1 and -4, and a double click acts
  // like F2. The plain letter leaves no entry.
  EXPECT_EQ(calls, QStringList({"대한건설/13", "/-1", "/-4", "/-1"}));
  // The letter lands at the end, so the double click left no word selected; a selection would have
  // been overwritten.
  EXPECT_EQ(box->QLineEdit::text(), "대한 건설a");
  // The position 400, 120 gives column 40 and row 5, which fits 10 pixels a column and 24 a row.
  EXPECT_EQ(box->cell().열, 40);
  EXPECT_EQ(box->cell().행, 5);
}

TEST(NameBoxes, EnterFindsTheRowAndAnEmptyBoxDoesNothing) {
  Cursor IM_hyun({"d16_code", "d16_cname"});
  IM_hyun.appendRecord({{"d16_code", "0001"}, {"d16_cname", "강남 현장"}});
  IM_hyun.appendRecord({{"d16_code", "0002"}, {"d16_cname", "분당 현장"}});
  ScriptedPickList list;
  QWidget form;
  auto* grid = new QTableView(&form);
  QStandardItemModel model(2, 1);
  grid->setModel(&model);
  Globals g;
  // A value no lookup here yields, so the check after Enter on the empty box proves that the
  // number was left alone.
  g.ger_recno = -1;
  // The box is a local with a parent, so it must be declared after the form: it is then destroyed
  // first and takes itself off the form, which would otherwise try to delete it.
  gi_form2::이름상자 box(gi_form2::이름상자::종류::현장명, IM_hyun, list, g, &form);
  int& ger_recno = g.ger_recno;
  box.grid1 = grid;
  activate(form);
  box.setFocus();
  EXPECT_EQ(box.inputMethodHints(), Qt::ImhNone);
  QTest::keyClick(&box, Qt::Key_Return);
  EXPECT_TRUE(list.shown.empty());
  EXPECT_EQ(ger_recno, -1);
  typeKorean(&box, "분당");
  QTest::keyClick(&box, Qt::Key_Return);
  ASSERT_EQ(list.shown.size(), 1u);
  // The cursor position counts from 0 and the record number from 1, so the second record gives 1
  // here and 2 on the next line.
  EXPECT_EQ(IM_hyun.position(), 1);
  EXPECT_EQ(ger_recno, 2);
  EXPECT_TRUE(grid->hasFocus());
  box.setFocus();
  // Committed text is inserted at the cursor, so without clearing, the earlier name would stay
  // part of the search.
  box.clear();
  typeKorean(&box, "없는곳");
  QTest::keyClick(&box, Qt::Key_Return);
  EXPECT_TRUE(IM_hyun.eof());  // empty list: no current row
  // A search without a match differs from an empty box: the number becomes 0 instead of keeping
  // its old value.
  EXPECT_EQ(ger_recno, 0);
}

TEST(PickListWindow, ClosingAnyWayTakesTheHighlightedRow) {
  Cursor rows({"코드", "명칭"});
  rows.appendRecord({{"코드", "1"}, {"명칭", "가"}});
  rows.appendRecord({{"코드", "2"}, {"명칭", "나"}});
  rows.appendRecord({{"코드", "3"}, {"명칭", "다"}});
  목록모양 shape{" 검 색  결  과   ", {{"코 드", 10, "코드", {}}, {" 검색명칭 ", 35, "명칭", {}}}, 0, 20, 0, 60};
  // Escape is no cancel here: like Return, it closes the window with the highlighted row as the
  // choice.
  for (auto close : {Qt::Key_Return, Qt::Key_Escape}) {
    PickListDialog d(shape, rows, 0, nullptr);
    d.show();
    EXPECT_EQ(d.windowTitle(), " 검 색  결  과   ");
    d.view()->setFocus();
    QTest::keyClick(d.view(), Qt::Key_Down);
    QTest::keyClick(&d, close);
    EXPECT_FALSE(d.isVisible());
    // The highlight starts on row 0 and Down moves it one on, so the row is counted from 0.
    EXPECT_EQ(d.chosenRow(), 1);
    EXPECT_EQ(d.view()->model()->headerData(1, Qt::Horizontal).toString(), " 검색명칭 ");
    EXPECT_FALSE(d.view()->editTriggers() & QAbstractItemView::DoubleClicked);
  }
  PickListDialog empty(shape, Cursor({"코드", "명칭"}), 0, nullptr);
  // With no rows there is nothing to highlight, and callers must be ready for -1 instead of a row.
  EXPECT_EQ(empty.chosenRow(), -1);
}

TEST(YesnoDialog, GroupsCaptionsAndResult) {
  YesNoDialog d("저장 할까요?", "확인", 2, 4, "x,y,저장취소", 1);
  d.show();
  // Four columns of 10 pixels plus 20 make 60 a group; two groups plus 20 give a width of 140.
  EXPECT_EQ(d.size(), QSize((4 * 10 + 20) * 2 + 20, 90));
  // The captions start after the second comma and each syllable takes two columns, so a group of
  // four columns holds 저장 and the next one 취소.
  EXPECT_EQ(d.button(1, 1)->text(), "저장");
  EXPECT_EQ(d.button(2, 1)->text(), "취소");
  EXPECT_EQ(d.messageBox()->palette().color(QPalette::Base), QColor(255, 255, 0));
  EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(d.retval().isEmpty());
  QTest::mouseClick(d.button(2, 1), Qt::LeftButton);
  // Empty until a button is pressed, the result then names group 2 as 1, counted from zero, and
  // button 1 as it is.
  EXPECT_EQ(d.retval(), "1/1");
  EXPECT_FALSE(d.isVisible());
}

// While delay_time waits, timers run but a key or click is held back and
// handled only once the wait is over.
TEST(DelayTime, UserInputWaitsUntilTheWaitIsOver) {
  QWidget form;
  auto* edit = new QLineEdit(&form);
  auto* button = new QPushButton("저장", &form);
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  activate(form);
  edit->setFocus();
  ManualClock clock;
  // Neither start value can come from the box or the counter, so the checks below also prove that
  // the timer ran during the wait.
  QString textDuring = "not run";
  int clicksDuring = -1;
  // No events are processed before delay_time starts, so this shot fires inside its wait. The key
  // and the click are therefore sent while input is being held back.
  QTimer::singleShot(0, [&] {
    QTest::keyClick(edit, Qt::Key_A);
    QTest::mouseClick(button, Qt::LeftButton);
    textDuring = edit->text();
    clicksDuring = clicks;
    // Moves the clock 300 ms, past the 200 ms asked for. Nothing else advances it, so without this
    // line the wait would not end.
    clock.advanceMs(300);
  });
  delay_time(0.2, clock);
  EXPECT_EQ(textDuring, "");
  EXPECT_EQ(clicksDuring, 0);
  // The held input is still pending when delay_time returns; it reaches the widgets only in the
  // next round of event processing.
  EXPECT_EQ(edit->text(), "");
  QCoreApplication::processEvents();
  EXPECT_EQ(edit->text(), "a");
  EXPECT_EQ(clicks, 1);
}

// Stands in for a form with a grid: both callbacks write a tagged line to the log, so a test can
// check which one ran, in what order and with which names.
struct GridHost : 격자폼 {
  void headerclick(const QString& c, const QString& g) override { log << "h:" + c + ":" + g; }
  void comboclick(int i, const QString& c, const QString& g) override {
    log << QString("c:%1:%2:%3").arg(i).arg(c, g);
  }
  QStringList log;
};

TEST(GridTools, GridColorColoursTheFirstNColumnsAndMarksTheRowInEvery) {
  QWidget form;
  QLabel title("거래처 선택", &form), caption("수정", &form);
  QTableView grid(&form);
  QStandardItemModel model(4, 4);
  grid.setModel(&model);
  // Column 2 lies outside the first two that grid_color will colour, so its delegate has to
  // survive inside the row mark.
  auto* own = new QStyledItemDelegate(&grid);
  grid.setItemDelegateForColumn(2, own);
  form.show();
  grid.setCurrentIndex(model.index(2, 0));
  목록폼 f{&title, &caption, &grid};
  Globals g;
  g.isediting = true;
  // The last argument picks which remembered record number is set: GER fills ger_recno, BHAP below
  // fills b_recno. This model has no record numbers of its own, so row 2 counts as record 3.
  grid_color(2, f, g, "GER");
  EXPECT_EQ(title.text(), "거래처 관리");
  EXPECT_EQ(caption.text(), "선택");
  EXPECT_EQ(g.ger_recno, 3);
  auto* d0 = dynamic_cast<GridColourDelegate*>(grid.itemDelegateForColumn(0));
  auto* d1 = dynamic_cast<GridColourDelegate*>(grid.itemDelegateForColumn(1));
  ASSERT_TRUE(d0 && d1);
  EXPECT_EQ(d0->background(model.index(0, 0), false), QColor(192, 220, 192));
  EXPECT_EQ(d1->background(model.index(0, 1), false), QColor(255, 255, 255));
  EXPECT_EQ(d1->background(model.index(2, 1), false), QColor(255, 255, 255));  // manage mode: no row mark

  g.isediting = false;
  grid_color(2, f, g, "BHAP");
  EXPECT_EQ(title.text(), "거래처 선택");
  EXPECT_EQ(g.b_recno, 3);
  // Fetched again, since the call may have put a new delegate on the column.
  d1 = dynamic_cast<GridColourDelegate*>(grid.itemDelegateForColumn(1));
  EXPECT_EQ(d1->background(model.index(2, 1), false), QColor(0, 255, 255));
  // The second argument stands for a selected cell, which has a colour of its own in an unmarked
  // row.
  EXPECT_EQ(d1->background(model.index(1, 1), true), QColor(240, 208, 48));
  EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
  // Columns beyond n keep their own delegate and get the row mark too.
  for (int c : {2, 3}) {
    auto* mark = dynamic_cast<RowMarkDelegate*>(grid.itemDelegateForColumn(c));
    ASSERT_TRUE(mark) << c;
    // The mark wraps what the column had before: its own delegate for column 2, nothing for column
    // 3.
    EXPECT_EQ(mark->own(), c == 2 ? own : nullptr);
    EXPECT_TRUE(mark->marked(model.index(2, c)));
    EXPECT_FALSE(mark->marked(model.index(1, c)));
  }
  grid_color(2, f, g, "BHAP");  // again: the column's own delegate is not lost in a second mark
  EXPECT_EQ(dynamic_cast<RowMarkDelegate*>(grid.itemDelegateForColumn(2))->own(), own);

  // The mark follows the remembered record number as it is when painted.
  g.b_recno = 1;
  // Changing the number alone moves the mark from row 2 to row 0; grid_color is not called again.
  EXPECT_EQ(d1->background(model.index(0, 1), false), QColor(0, 255, 255));
  EXPECT_EQ(d1->background(model.index(2, 1), false), QColor(192, 220, 192));
}

TEST(GridTools, GridColorKeysRowsByTheirRecordNumber) {
  // A list shown in another order than its records: row 0 is record 7.
  QTableView grid;
  QStandardItemModel model(3, 2);
  const int recnos[] = {7, 2, 5};
  for (int r = 0; r < 3; ++r) {
    // The shown text is what the later sort compares; the record number goes in separately under
    // its own role and travels with the row.
    model.setData(model.index(r, 0), QString::number(recnos[r]));
    model.setData(model.index(r, 0), recnos[r], kRecordNumberRole);
  }
  grid.setModel(&model);
  grid.show();
  grid.setCurrentIndex(model.index(2, 1));
  // A list without title and button caption is allowed; both pointers may be null.
  목록폼 f{nullptr, nullptr, &grid};
  Globals g;
  grid_color(1, f, g, "HYUN");
  // The current row is the third, yet the number stored is 5, taken from the row's role and not
  // from its position.
  EXPECT_EQ(g.hyu_recno, 5);
  auto* d0 = dynamic_cast<GridColourDelegate*>(grid.itemDelegateForColumn(0));
  ASSERT_TRUE(d0);
  model.sort(0);  // records 2, 5, 7: record 5 is now the middle row
  // After the sort row 1 holds record 5 and is still marked, while row 2, marked before, now holds
  // record 7 and has the plain column colour.
  EXPECT_EQ(d0->background(model.index(1, 0), false), QColor(0, 255, 255));
  EXPECT_EQ(d0->background(model.index(2, 0), false), QColor(192, 220, 192));
}

TEST(GridTools, HeaderAndComboCallTheirForm) {
  GridHost host;
  QTableView grid;
  // The host tells grids apart by object name, so this name has to match the one handed to the
  // combo box below.
  grid.setObjectName("Grid1");
  QStandardItemModel model(2, 5);
  model.setHorizontalHeaderLabels({"차량", "기사", "a", "b", "상태"});
  grid.setModel(&model);
  auto* header = new MyHeader(host, &grid);
  grid.setHorizontalHeader(header);
  grid.show();
  // Section 1 carries the caption 기사, and the host is given that caption with the grid's name
  // instead of a column number.
  emit header->sectionClicked(1);
  Mycombobox combo(host, "상태", "Grid1");
  combo.addItems({"대기", "출근", "퇴근"});
  emit combo.activated(2);
  EXPECT_EQ(host.log, QStringList({"h:기사:Grid1", "c:1:상태:Grid1"}));
}

}  // namespace
