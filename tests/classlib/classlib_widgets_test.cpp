// The demo host forms driven as an operator would: keys, Korean input, clicks.
#include <QApplication>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ui/controls/widgets/input_boxes.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"
#include "tools/classlib_demo/demo_forms.h"

namespace {

// QStringLiteral takes only a literal, so the macro has to expand to a quoted string at compile
// time.
QString printFolder() { return QStringLiteral(CHULHA_PRINT_FOLDER); }

template <class T = QLineEdit>
T* child(QWidget* w, const char* name) {
  // The search covers the whole subtree and matches type as well as object name; it gives null
  // when nothing fits. Object names are not captions, so a button is still found after its text
  // changes.
  return w->findChild<T*>(QString::fromUtf8(name));
}

// Focus events reach a widget only in the active window.
void activate(QWidget* w) {
  // Showing comes first, since a hidden window cannot become active. The wait's result is dropped:
  // a window that stays inactive shows up only in the focus checks that follow.
  w->show();
  QApplication::setActiveWindow(w);
  w->activateWindow();
  (void)QTest::qWaitForWindowActive(w);
}

// The text arrives as one committed input-method string, as finished syllables do, so the box sees
// no key press for it.
void typeKorean(QWidget* w, const QString& s) {
  QInputMethodEvent e;
  e.setCommitString(s);
  QApplication::sendEvent(w, &e);
}

TEST(DemoOrderForm, CustomerCodeEnterFillsTheBoxesAndTheClass) {
  Globals g;
  MemoryPicks picks = MemoryPicks::demo();
  DemoOrderForm form(g, picks);
  activate(&form);
  child(&form, "민관")->clear();  // no class filter
  auto* code = child(&form, "거래처코드");
  ASSERT_TRUE(code);
  code->setFocus();
  QTest::keyClicks(code, "1");  // typing alone opens no list
  EXPECT_EQ(child(&form, "거래처명")->text(), QString());
  // Enter runs the lookup: the partial code 1 becomes 100001, and the name and class boxes are
  // filled from the same pick.
  QTest::keyClick(code, Qt::Key_Return);
  EXPECT_EQ(code->text(), QStringLiteral("100001"));
  EXPECT_EQ(child(&form, "거래처명")->text(), QStringLiteral("대한건설(주)"));
  EXPECT_EQ(child(&form, "민관")->text(), QStringLiteral("1"));
  EXPECT_TRUE(form.validated.contains(QStringLiteral("민관")));
  EXPECT_TRUE(code->styleSheet().contains(QStringLiteral("128,255,128")));  // focus colour
  EXPECT_TRUE(code->inputMethodHints() & Qt::ImhPreferLatin);
  EXPECT_FALSE(child(&form, "거래처명")->inputMethodHints() & Qt::ImhPreferLatin);

  // Korean typed into the name box empties the code; Enter then searches by name.
  auto* name = child(&form, "거래처명");
  name->setFocus();  // leaving the code box runs its lookup again
  // Both clears must follow the focus change, because the lookup on leaving the code box would put
  // the first customer's class and name back.
  child(&form, "민관")->clear();  // the class of the first pick would filter the second
  name->clear();
  typeKorean(name, QStringLiteral("세종"));
  // Checked before Enter, which fills the code again and would hide whether typing had emptied it.
  EXPECT_EQ(code->text(), QString());
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_EQ(code->text(), QStringLiteral("200001"));
  EXPECT_EQ(child(&form, "민관")->text(), QStringLiteral("2"));
}

TEST(DemoOrderForm, MixF2SetsThePublicPriceAndTheOrderNumber) {
  Globals g;
  MemoryPicks picks = MemoryPicks::demo();
  DemoOrderForm form(g, picks);
  form.show();
  auto* mix = child(&form, "배합코드");
  mix->setFocus();
  // A single F2 fills the mix code and the four boxes checked after it, with no Enter needed.
  QTest::keyClick(mix, Qt::Key_F2);
  EXPECT_EQ(mix->text(), QStringLiteral("0001"));
  EXPECT_EQ(child(&form, "배합명")->text(), QStringLiteral("25-210-12"));
  EXPECT_EQ(child(&form, "단가")->text(), QStringLiteral("61000"));
  EXPECT_EQ(child(&form, "정상단가")->text(), QStringLiteral("61000"));
  EXPECT_EQ(child(&form, "순번")->text(), QStringLiteral("2261221001"));
}

// Each test gets a fresh set of these members. Their order matters: they are built from top to
// bottom, so dir must precede settings, and settings and runner must precede the printer made from
// them.
struct MasterFormTest : ::testing::Test {
  Globals g;
  ScriptedDialogs dialogs;
  ManualClock clock{QDateTime(QDate(2026, 12, 21), QTime(9, 0))};
  ProcessRunner runner;
  QTemporaryDir dir;
  // PDFs go to the temporary folder, which is removed together with the fixture.
  PrintSettings settings = [this] {
    PrintSettings s;
    s.pdfFolder = dir.path();
    return s;
  }();
  LayoutPrinter printer{LayoutFolder::at(printFolder()), settings, runner};
  MemoryPicks picks = MemoryPicks::demo();
};

TEST_F(MasterFormTest, SaveButtonAddsTheMixAndTheGridShowsIt) {
  DemoMasterForm form(g, dialogs, clock, printer, picks);
  form.show();
  // The 7 typed here is stored padded to four digits, and the grid shows it as 0007.
  child(&form, "text28")->setText(QStringLiteral("7"));
  child(&form, "text29")->setText(QStringLiteral("25-300-18"));
  QTest::mouseClick(child<QPushButton>(&form, "작업"), Qt::LeftButton);
  // The demo data has two mixes, so the new one is the third row, at index 2. A wrong count stops
  // the test before item(2, 0) is dereferenced.
  ASSERT_EQ(form.grid1->rowCount(), 3);
  EXPECT_EQ(form.grid1->item(2, 0)->text(), QStringLiteral("0007"));
  EXPECT_EQ(g.now_recno, 3);
  EXPECT_EQ(child<QPushButton>(&form, "작업")->text(), QStringLiteral("저장"));
  EXPECT_EQ(child<QPushButton>(&form, "정리")->text(), QStringLiteral("삭제"));

  // A failed commit: the message, no new row, and the boxes as typed.
  form.baehap.failNextCommit = true;
  child(&form, "text28")->setText(QStringLiteral("8"));
  QTest::mouseClick(child<QPushButton>(&form, "작업"), Qt::LeftButton);
  EXPECT_EQ(form.grid1->rowCount(), 3);
  // The box keeps the bare 8, not a four-digit form like the saved row's 0007, so the operator can
  // press save again.
  EXPECT_EQ(child(&form, "text28")->text(), QStringLiteral("8"));
  ASSERT_FALSE(dialogs.shown.empty());
  EXPECT_EQ(dialogs.shown.back().title, QStringLiteral("저장 오류"));

  // With this global at Y the delete button only shows a message, and the three rows stay.
  g.조회용 = QStringLiteral("Y");
  QTest::mouseClick(child<QPushButton>(&form, "정리"), Qt::LeftButton);
  EXPECT_EQ(dialogs.texts().back(), QStringLiteral("여기서는 조회만 할 수 있습니다!!"));
  EXPECT_EQ(form.grid1->rowCount(), 3);
}

TEST_F(MasterFormTest, OlderBarPrintOpensTheDialogForTheRange) {
  DemoMasterForm form(g, dialogs, clock, printer, picks);
  form.show();
  // Both ends are inclusive: 0001 to 0001 still selects one mix.
  child(&form, "start")->setText(QStringLiteral("0001"));
  child(&form, "end")->setText(QStringLiteral("0001"));
  QTest::mouseClick(child<QPushButton>(&form, "print"), Qt::LeftButton);
  EXPECT_EQ(g.S_CODE, QStringLiteral("0001"));
  ASSERT_TRUE(form.printDialog->isVisible());
  EXPECT_EQ(form.printDialog->windowTitle(), QStringLiteral("인쇄대화상자"));
  // Being modeless, the dialog lets the click that opened it return, and the test can go on to
  // press its buttons.
  EXPECT_FALSE(form.printDialog->isModal());
  EXPECT_FALSE(form.printDialog->windowFlags() & Qt::WindowCloseButtonHint);

  std::vector<PagePlan> previews;
  // The callbacks capture local variables by reference, so they may run only while this test's
  // locals live.
  form.printDialog->previewer = [&](const PagePlan& p) { previews.push_back(p); };
  QString edited;
  form.printDialog->layoutEditor = [&](const QString& f) { edited = f; };
  QTest::mouseClick(child<QPushButton>(form.printDialog, "Command4"), Qt::LeftButton);
  ASSERT_EQ(previews.size(), 1u);
  int details = 0;
  // Counts the steps naming either demo mix; if the range were ignored, both would print and the
  // count would be 2.
  for (const auto& s : previews[0].pages[0].steps)
    if (s.text == QStringLiteral("25-210-12") || s.text == QStringLiteral("25-240-15")) ++details;
  EXPECT_EQ(details, 1);  // only the mix in range
  QTest::mouseClick(child<QPushButton>(form.printDialog, "Command2"), Qt::LeftButton);
  EXPECT_FALSE(lastPdf(settings.pdfFolder).isEmpty());
  EXPECT_TRUE(form.printDialog->isVisible());  // stays open after printing
  QTest::mouseClick(form.printDialog, Qt::RightButton);
  EXPECT_TRUE(edited.endsWith(QStringLiteral("BAEHAP.json")));
  QTest::mouseClick(child<QPushButton>(form.printDialog, "Command3"), Qt::LeftButton);
  EXPECT_FALSE(form.printDialog->isVisible());
}

TEST_F(MasterFormTest, PrintRangeBoxWarnsWhenTheEndComesFirst) {
  DemoMasterForm form(g, dialogs, clock, printer, picks);
  // The boxes act when focus leaves them, which needs an active window.
  activate(&form);
  auto* start = child(&form, "Text38");
  auto* end = child(&form, "Text37");
  start->setFocus();
  start->setText(QStringLiteral("5"));
  end->setFocus();
  end->setText(QStringLiteral("3"));
  // Going back to the start box makes the end box lose focus. That stores 3 in e_page, and since 3
  // is below the 5 already in s_page, the warning appears.
  start->setFocus();
  EXPECT_EQ(g.s_page, 5);
  EXPECT_EQ(g.e_page, 3);
  EXPECT_EQ(dialogs.texts().back(), QStringLiteral("인쇄범위 확인하세요!!!"));
  EXPECT_EQ(g.a_pri, 0);  // not touched before a click
  // Option1 is clicked first because Option2 sets 0, which is also the starting value; only the
  // step from 1 back to 0 shows that Option2 writes.
  QTest::mouseClick(child<QRadioButton>(&form, "Option1"), Qt::LeftButton);
  EXPECT_EQ(g.a_pri, 1);
  QTest::mouseClick(child<QRadioButton>(&form, "Option2"), Qt::LeftButton);
  EXPECT_EQ(g.a_pri, 0);
}

// The customer-code range of `표시방법` on the demo master form: base text
// boxes with their mask; each key first hands the text before it to
// `look_code`; leaving a box sets the range's global.
TEST_F(MasterFormTest, DisplayChoiceRangeBoxesSetTheGlobalsWhenLeft) {
  DemoMasterForm form(g, dialogs, clock, printer, picks);
  activate(&form);
  auto* start = child(form.displayChoice, "Text2");
  auto* end = child(form.displayChoice, "Text9");
  ASSERT_TRUE(start && end);
  EXPECT_TRUE(dynamic_cast<gi_form::text*>(start));
  // Only the beginning is compared, as Qt appends a semicolon and the blank character to the mask
  // when that character is not a space.
  EXPECT_TRUE(start->inputMask().startsWith("xxxxx"));
  EXPECT_EQ(start->text(), "00000");
  EXPECT_EQ(end->text(), "99999");
  EXPECT_EQ(start->toolTip(), "'F2키 혹은 인쇄시작코드를 입력 하세요'");
  EXPECT_TRUE(g.start_d11code.isEmpty());  // set only when a box is left

  start->setFocus();
  EXPECT_EQ(start->palette().color(QPalette::Base), QColor(0, 255, 0));
  // With everything selected, the 2 replaces all of 00000. That is why the Enter after it hands
  // over just 2.
  start->selectAll();
  QTest::keyClick(start, Qt::Key_2);
  EXPECT_EQ(g.look_code, "00000");  // the text before the key
  QTest::keyClick(start, Qt::Key_Return);
  EXPECT_EQ(g.look_code, "2");
  EXPECT_TRUE(start->text().startsWith("2000"));  // the picked customer's code, in the box's mask
  end->setFocus();
  EXPECT_EQ(g.start_d11code, start->text());
  EXPECT_TRUE(g.end_d11code.isEmpty());
  // Leaving the end box is enough to set its global, even though its default 99999 was never
  // edited.
  start->setFocus();
  EXPECT_EQ(g.end_d11code, "99999");
}

}  // namespace
