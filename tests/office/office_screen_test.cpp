// The office console in its main window on a station's screen of 1600x1000:
// it fits, the ticket list shows "대수" and "누계" without scrolling, the month
// list shows a year of 999999.99 without scrolling, the status group appears
// without moving the lower half, 예정량 takes a typed amount whole however the
// clerk enters the box, and ticking "예정수정" leaves the grid where it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include "app/ui/start/form_registry.h"
#include "office/ui/office_console_form.h"
#include "office/ui/office_entry_panel.h"
#include "office/ui/office_panels.h"
#include "tests/office/office_rig.h"
#include "tests/support/manual_timers.h"
#include "tests/support/screen_checks.h"
#include "tests/support/scripted_pick_list.h"
#include "tests/support/test_doubles.h"

namespace {

// Drives the office console in a shown main window with synthetic mouse, keyboard and context-menu
// events, then measures what the clerk would see. Each test builds its own ScreenRig, which seeds
// the day, wires the form's options and shows the form as central widget. The rig's constructor
// stops early when the inner rig reports failure and leaves the form null, so the tests assert
// that state before touching the form. Geometry is compared before and after an action, and
// pending events are processed where layout or focus has to settle first.
QString S(const char* s) { return QString::fromUtf8(s); }

// Member order matters: the window is declared after the rig, timers, picks and registry, so it is
// destroyed before them and takes the form, its child, along while they still exist.
struct ScreenRig {
  ScreenRig() {
    if (!rig.ok) return;
    rig.fixtureDay();
    // More schedules than the grid shows at once.
    for (int code = 40; code <= 70; ++code) rig.schedule(code, "100001", 12);
    rig.s->forms = &registry;
    options.timers = &timers;
    options.picks = &picks;
    options.endProgram = [](bool) {};
    for (const char* pad : {"&File", "기초자료관리", "각종일보출력"}) window.menuBar()->addMenu(S(pad));
    form = new OfficeConsoleForm(*rig.s, options, &window);
    rig.s->dspch = form;
    window.setCentralWidget(form);
    // This size is a request; the layout's minimum can make the window larger, so the test reads
    // the real size back from the window.
    window.resize(1150, 900);
    window.show();
    // A widget reports focus only in the active window, and the typing test depends on that.
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowActive(&window);
  }
  // Window coordinates plus size: two equal results mean the widget was neither moved nor resized.
  QRect placeOf(const QWidget* w) const { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); }
  QLineEdit* box(const char* name) { return form->entryPanel()->box(S(name)); }

  OfficeRig rig;
  ManualTimers timers;
  ScriptedPickList picks;
  FormRegistry registry;
  OfficeConsoleForm::Options options;
  QMainWindow window;
  OfficeConsoleForm* form = nullptr;
};

TEST(OfficeOnScreen, FitsShowsItsFiguresAndKeepsItsShape) {
  ScreenRig s;
  ASSERT_TRUE(s.rig.ok) << s.rig.error.toStdString();
  ASSERT_GE(screencheck::screenArea().height(), 1000) << "the test needs the station screen";
  const QSize size = s.window.size();
  EXPECT_TRUE(screencheck::fitsScreen(&s.window)) << size.width() << "x" << size.height();

  // The ticket list of the first schedule: every column in view.
  OfficeTicketGrid* tickets = s.form->ticketGrid();
  // An empty grid has no text to cut, so the checks below would pass without proving anything.
  ASSERT_GT(tickets->rowCountShown(), 0);
  EXPECT_EQ(screencheck::cutTexts(tickets), QStringList());
  EXPECT_EQ(tickets->horizontalScrollBar()->maximum(), 0);

  // A year of 999999.99 in the month list, every line in view.
  QTextEdit* months = s.form->totals()->months();
  QStringList lines;
  // The figure is right-aligned in ten places, which puts one space before its nine characters.
  // Months 10 to 12 give the widest lines.
  for (int m = 1; m <= 12; ++m) lines << QStringLiteral("%1월:%2").arg(m).arg("999999.99", 10);
  months->setPlainText(lines.join("\n"));
  // Lets the text layout finish, so that the scroll ranges read next belong to the new text. A
  // maximum of 0 means there is nothing to scroll.
  QCoreApplication::processEvents();
  EXPECT_EQ(months->verticalScrollBar()->maximum(), 0) << "a month line needs scrolling";
  EXPECT_EQ(months->horizontalScrollBar()->maximum(), 0) << "a month line is cut";
  EXPECT_TRUE(screencheck::wholeInWindow(months));
  for (const char* name : {"총계_금년출하량", "관수_금월출하량"}) {
    QLineEdit* b = s.form->totals()->box(S(name));
    EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance("999999.99") + 8) << name;
  }

  // The status group by a right click on the number column: nothing else moves.
  OfficeScheduleGrid* grid = s.form->scheduleGrid();
  // Taken before the right click and compared twice, once with the status group open and once
  // after it has closed.
  const QRect lower = s.placeOf(tickets), entry = s.placeOf(s.form->entryPanel());
  const QRect no = grid->visualRect(grid->model()->index(0, 0));
  // An item view receives its mouse positions through the viewport, so the event carries viewport
  // coordinates, and the same point in global ones.
  QContextMenuEvent menu(QContextMenuEvent::Mouse, no.center(), grid->viewport()->mapToGlobal(no.center()));
  QCoreApplication::sendEvent(grid->viewport(), &menu);
  ASSERT_TRUE(s.form->entryPanel()->statusGroup()->isVisible());
  EXPECT_TRUE(screencheck::wholeInWindow(s.form->entryPanel()->statusGroup()));
  EXPECT_EQ(s.window.size(), size);
  EXPECT_EQ(s.placeOf(tickets), lower);
  EXPECT_EQ(s.placeOf(s.form->entryPanel()), entry);
  QTest::mouseClick(s.form->entryPanel()->statusButton(S("취소")), Qt::LeftButton);
  EXPECT_FALSE(s.form->entryPanel()->statusGroup()->isVisible());
  EXPECT_EQ(s.placeOf(tickets), lower);
  EXPECT_EQ(s.window.size(), size);
}

// However the clerk enters 예정량, "200" typed is 200, never 2000.00.
TEST(OfficeOnScreen, APlannedVolumeTypedIsTakenWhole) {
  ScreenRig s;
  ASSERT_TRUE(s.rig.ok) << s.rig.error.toStdString();
  QLineEdit* volume = s.box("예정량");
  QLineEdit* before = s.box("규격명");
  const struct {
    const char* how;
    std::function<void()> enter;
  } ways[] = {
      {"a click that slides to the left edge",
       [&] {
         // The press lands near the right edge and the release near the left, so the drag runs
         // backwards across the text.
         const QPoint end(volume->width() - 4, volume->height() / 2), start(2, volume->height() / 2);
         QTest::mousePress(volume, Qt::LeftButton, {}, end);
         QCoreApplication::processEvents();
         QTest::mouseMove(volume, start);
         QTest::mouseRelease(volume, Qt::LeftButton, {}, start);
       }},
      {"Tab, then Home", [&] {
         before->setFocus(Qt::OtherFocusReason);
         // Tab has to lead straight from 규격명 to 예정량; if the tab order changes, the focus assertion
         // below fails.
         QTest::keyClick(before, Qt::Key_Tab);
         QCoreApplication::processEvents();
         QTest::keyClick(volume, Qt::Key_Home);
       }},
      {"a click into the box that has the focus, at its left edge", [&] {
         // The box has the focus before the click, so selecting the text on focus-in alone would
         // not be enough here.
         volume->setFocus(Qt::OtherFocusReason);
         QCoreApplication::processEvents();
         QTest::mouseClick(volume, Qt::LeftButton, {}, QPoint(2, volume->height() / 2));
       }},
  };
  for (const auto& w : ways) {
    volume->setText("0.00");
    before->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    w.enter();
    QCoreApplication::processEvents();
    // QTest sends the keys straight to the widget, so typing would work even without focus; that
    // is why focus is checked by itself.
    ASSERT_TRUE(volume->hasFocus()) << w.how;
    QTest::keyClicks(volume, "200");
    EXPECT_EQ(volume->text(), "200") << w.how;
  }
}

TEST(OfficeOnScreen, TickingTheChangeBoxLeavesTheGridWhereItWasScrolled) {
  ScreenRig s;
  ASSERT_TRUE(s.rig.ok) << s.rig.error.toStdString();
  OfficeScheduleGrid* grid = s.form->scheduleGrid();
  ASSERT_GT(grid->verticalScrollBar()->maximum(), 0) << "the day must need scrolling";
  grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
  const int scrolled = grid->verticalScrollBar()->value();
  // The row in the middle of the view is a second witness: an equal scroll value could still show
  // other rows if the grid were filled differently.
  const int under = grid->indexAt(grid->viewport()->rect().center()).row();
  QCheckBox* tick = s.form->entryPanel()->editMode();
  // A check box reacts to its indicator and label, so a click at the centre of a wide one could
  // miss.
  QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(8, tick->height() / 2));  // on its box
  ASSERT_TRUE(s.form->entryPanel()->editMode()->isChecked());
  EXPECT_EQ(grid->verticalScrollBar()->value(), scrolled);
  EXPECT_EQ(grid->indexAt(grid->viewport()->rect().center()).row(), under);
}

}  // namespace
