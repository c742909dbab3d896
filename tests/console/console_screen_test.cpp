// The dispatch console in its main window on a station's screen of 1600x1000,
// as a dispatcher meets it: it fits with room for the window's caption, the
// bottom strip (the twelve queue lines, "1호기 수동발행", "종료") is never cut
// off, showing the status group or switching the grid's height never resizes
// the window, ticking "예정수정" leaves the grid where it was scrolled, the
// month and year figures have room for 999999.99, and of plant 2 nothing shows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "dispatch/schedule/ui/schedule_grid_view.h"
#include "dispatch/schedule/ui/schedule_page.h"
#include "dispatch/ui/console_form.h"
#include "dispatch/ui/lower_pages.h"
#include "dispatch/ui/page_frame.h"
#include "dispatch/ui/queue_lists.h"
#include "tests/console/form_rig.h"
#include "tests/support/screen_checks.h"

namespace {

// The console as the start program shows it: the central widget of the main
// window under its three menu pads, the plant side built (no port opens).
struct ScreenRig {
  ScreenRig() {
    if (!r.rig.ok) return;
    // A day with more schedules than the grid shows at once.
    for (int code = 8; code <= 30; ++code) r.rig.schedule(code, "100001", 10, 10);
    for (const char* pad : {"&File", "기초자료관리", "각종일보출력"}) window.menuBar()->addMenu(QString::fromUtf8(pad));
    form = new ConsoleForm(*r.rig.s, r.options, &window);
    r.rig.s->dspch = form;
    window.setCentralWidget(form);
    window.resize(1500, 850);
    window.show();
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowActive(&window);
  }
  ~ScreenRig() {
    if (form) form->closeConsole();
  }
  // Where a widget stands in the window.
  QRect placeOf(const QWidget* w) const { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); }
  void clickTab(int frame, int page) {
    QTabBar* bar = form->frame(frame)->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page - 1).center());
  }

  FormRig r{QStringLiteral("sqlite"), true};
  QMainWindow window;
  ConsoleForm* form = nullptr;
};

TEST(ConsoleOnScreen, FitsWithItsBottomStripAndKeepsItsSize) {
  ScreenRig s;
  ASSERT_TRUE(s.r.rig.ok) << s.r.rig.error.toStdString();
  ASSERT_GE(screencheck::screenArea().height(), 1000) << "the test needs the station screen";
  const QSize size = s.window.size();
  EXPECT_TRUE(screencheck::fitsScreen(&s.window)) << size.width() << "x" << size.height();

  // The bottom strip: all twelve queue lines, the manual issue, the exit.
  auto* queues = s.form->findChild<QueueListPanel*>();
  ASSERT_NE(queues, nullptr);
  QueueList* list = queues->list(1);
  EXPECT_TRUE(screencheck::wholeInWindow(list));
  const QRect line12 = list->visualRect(list->model()->index(11, 0));
  EXPECT_TRUE(list->viewport()->rect().contains(line12)) << "queue line 12 cut off";
  EXPECT_TRUE(screencheck::wholeInWindow(queues->manualIssueButton(1)));
  EXPECT_TRUE(screencheck::wholeInWindow(s.form->settingsPage()->findChild<QToolButton*>("종료")));

  SchedulePage* page = s.form->schedulePage();
  ScheduleGridView* grid = page->grid();
  const QRect gridAt = s.placeOf(grid);
  // The status group by a right click on the number column, closed by "취소".
  const QRect no = grid->visualRect(grid->model()->index(0, 0));
  QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, no.center());
  ASSERT_TRUE(page->statusGroup()->isVisible());
  EXPECT_TRUE(screencheck::wholeInWindow(page->statusGroup()));
  EXPECT_EQ(s.window.size(), size);
  EXPECT_EQ(s.placeOf(grid), gridAt);
  QTest::mouseClick(page->statusButton("취소"), Qt::LeftButton);
  EXPECT_FALSE(page->statusGroup()->isVisible());
  EXPECT_EQ(s.window.size(), size);

  // "예정화면크기조절" twice: tall, then short again; the window stays as it was.
  for (int expected : {435, 290}) {
    QTest::mouseClick(s.form->sizeButton(), Qt::LeftButton);
    EXPECT_EQ(grid->height(), expected);
    EXPECT_EQ(s.window.size(), size) << expected;
    EXPECT_TRUE(screencheck::wholeInWindow(grid));
    EXPECT_TRUE(screencheck::wholeInWindow(list));
  }
}

TEST(ConsoleOnScreen, TickingTheEditBoxLeavesTheGridWhereItWasScrolled) {
  ScreenRig s;
  ASSERT_TRUE(s.r.rig.ok) << s.r.rig.error.toStdString();
  SchedulePage* page = s.form->schedulePage();
  ScheduleGridView* grid = page->grid();
  ASSERT_GT(grid->verticalScrollBar()->maximum(), 0) << "the day must need scrolling";
  grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
  const int scrolled = grid->verticalScrollBar()->value();
  const QModelIndex under = grid->indexAt(grid->viewport()->rect().center());
  QTest::mouseClick(page->editModeBox(), Qt::LeftButton, {}, QPoint(8, page->editModeBox()->height() / 2));
  ASSERT_TRUE(page->editModeBox()->isChecked());
  EXPECT_EQ(grid->verticalScrollBar()->value(), scrolled);
  // The next click lands on the line that was under the mouse.
  EXPECT_EQ(grid->indexAt(grid->viewport()->rect().center()).row(), under.row());
}

TEST(ConsoleOnScreen, YearAndClassFiguresHaveRoomAndPlantTwoShowsNothing) {
  ScreenRig s;
  ASSERT_TRUE(s.r.rig.ok) << s.r.rig.error.toStdString();
  s.clickTab(3, 2);  // "총출하현황"
  auto* year = s.form->frame(3)->content("총출하현황")->findChild<QTableWidget*>("월년출하");
  ASSERT_NE(year, nullptr);
  ASSERT_TRUE(year->isVisible());
  for (int r = 0; r < year->rowCount(); ++r)
    for (int c = 0; c < year->columnCount(); ++c) year->item(r, c)->setText("999999.99");
  EXPECT_EQ(screencheck::cutTexts(year), QStringList());
  auto* months = s.form->frame(3)->content("총출하현황")->findChild<QPlainTextEdit*>("월별");
  ASSERT_NE(months, nullptr);
  QStringList lines;
  for (int m = 1; m <= 12; ++m) lines << QStringLiteral("%1월: %2").arg(m).arg("999999.99", 8);
  months->setPlainText(lines.join("\n"));
  QCoreApplication::processEvents();
  EXPECT_EQ(months->verticalScrollBar()->maximum(), 0) << "a month line needs scrolling";
  EXPECT_EQ(months->horizontalScrollBar()->maximum(), 0) << "a month line is cut";
  EXPECT_TRUE(screencheck::wholeInWindow(months));

  s.clickTab(3, 3);  // "세부출하현황"
  auto* classes = s.form->frame(3)->content("세부출하현황")->findChild<QTableWidget*>("구분별출하");
  ASSERT_TRUE(classes->isVisible());
  for (int r = 0; r < classes->rowCount(); ++r)
    for (int c = 0; c < classes->columnCount(); ++c) classes->item(r, c)->setText("-99999.99");
  EXPECT_EQ(screencheck::cutTexts(classes), QStringList());
  EXPECT_TRUE(screencheck::fitsScreen(&s.window));

  // Of plant 2 the console shows only its shipped total.
  for (const QLabel* l : s.window.findChildren<QLabel*>())
    EXPECT_FALSE(l->isVisible() && l->text().startsWith("2호기")) << l->text().toStdString();
  for (const QPushButton* b : s.window.findChildren<QPushButton*>())
    EXPECT_FALSE(b->isVisible() && b->text().startsWith("2호기")) << b->text().toStdString();
}

}  // namespace
