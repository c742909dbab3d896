// The past-day viewer's form on a fixture day: the console switched off while
// it is open, today refused with the box put back, the view choices and their
// layouts, a truck's right-click in the statistics panel, the ticket sort, the
// colour seam and Esc. And the slot panel's keys and buttons.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include "app/core/dates.h"
#include "dispatch/pastday/ui/past_day_viewer.h"
#include "dispatch/pastday/ui/slot_panel.h"
#include "tests/console/console_rig.h"

namespace {

const QDate kDay(2026, 4, 14);

struct ViewerRig {
  ConsoleRig rig{QStringLiteral("sqlite"), kDay.addDays(1)};
  FakeConsole console;
  ViewerRig() {
    EXPECT_TRUE(rig.ok) << rig.error.toStdString();
    rig.s->dspch = &console;
    rig.schedule(1, "200001", 30, 99, " ", kDay);
    rig.schedule(2, "100001", 20, 20, " ", kDay);
    auto t = [&](int cono, int code, const char* bno, double lube, int chek, const char* cno) {
      ConsoleRig::T x;
      x.cono = cono;
      x.code = code;
      x.bno = bno;
      x.lube = lube;
      x.chek = chek;
      x.cno = cno;
      x.date = kDay;
      rig.ticket(x);
    };
    t(3, 1, "3", 6, 0, "1001");
    t(1, 1, "3", 5, 5, "1001");
    t(2, 2, "4", 4, 0, "1002");
    t(4, 2, "4", 3, 1, "1002");
  }
};

QStringList headers(QTableView* v) {
  QStringList out;
  for (int c = 0; c < v->model()->columnCount(); ++c) out << v->model()->headerData(c, Qt::Horizontal).toString();
  return out;
}

QList<int> conos(const PastDayGridModel* m) {
  QList<int> out;
  for (int r = 0; r < m->rowCount(); ++r) out << m->rows().value(r, "CONO").toInt();
  return out;
}

}  // namespace

TEST(PastDayViewer, OpensOnYesterdayWithTheConsoleOffAndLaysOutItsGrids) {
  ViewerRig r;
  auto* v = new PastDayViewer(*r.rig.s);
  EXPECT_FALSE(r.console.enabled);
  EXPECT_EQ(v->windowTitle(), "지난 출하");
  EXPECT_EQ(v->dateBox()->text(), dates::text(kDay));
  EXPECT_EQ(v->box("Text5"), "0.00");
  EXPECT_EQ(v->box("Text16"), "0");
  EXPECT_EQ(v->scheduleGrid(), nullptr);  // added by the start timer
  v->createScheduleGrid();
  ASSERT_NE(v->scheduleGrid(), nullptr);
  EXPECT_EQ(v->scheduleModel()->columnCount(), 15);
  EXPECT_EQ(v->ticketModel()->columnCount(), 20);
  // The ticket frame stands where the layout puts it, at least as wide as the
  // layout says (wider where this screen's font would cut a caption).
  EXPECT_EQ(v->ticketFrame()->x(), 2);
  EXPECT_GE(v->ticketFrame()->width(), 격자설정::grid_ini(격자설정::전체송장목록(), 지난출하표::송장필드()).containerWidth);
  delete v;
  EXPECT_TRUE(r.console.enabled);
}

TEST(PastDayViewer, TodayIsRefusedAndTheBoxGoesBackToTheDayShown) {
  ViewerRig r;
  PastDayViewer v(*r.rig.s);
  v.createScheduleGrid();
  v.chooseDate(dates::text(kDay.addDays(-3)));
  v.chooseDate(dates::text(kDay.addDays(1)));
  ASSERT_EQ(r.rig.dialogs.shown.size(), 1u);
  EXPECT_EQ(r.rig.dialogs.shown[0].text, "금일작업은 안됩니다");
  EXPECT_EQ(r.rig.dialogs.shown[0].title, "날짜 확인");
  EXPECT_EQ(v.dateBox()->text(), dates::text(kDay.addDays(-3)));
  // A day without schedules: one blank schedule numbered 1.
  EXPECT_EQ(v.scheduleModel()->rowCount(), 1);
  EXPECT_EQ(v.scheduleModel()->cellText(0, 0), "1");
}

TEST(PastDayViewer, ViewChoicesAndTheirLayouts) {
  ViewerRig r;
  PastDayViewer v(*r.rig.s);
  v.createScheduleGrid();
  v.chooseDate(dates::text(kDay));
  ASSERT_EQ(v.scheduleModel()->rowCount(), 2);
  EXPECT_EQ(v.box("Text1"), "50.00");
  EXPECT_EQ(v.ticketModel()->rowCount(), 0);
  // The public customer's unfinished schedule is yellow on the current row colour.
  EXPECT_EQ(v.scheduleModel()->data(v.scheduleModel()->index(0, 0), Qt::ForegroundRole).value<QColor>(),
            QColor(255, 255, 0));
  EXPECT_EQ(v.scheduleModel()->data(v.scheduleModel()->index(1, 0), Qt::BackgroundRole).value<QColor>(),
            QColor(128, 0, 0));
  struct Case {
    int position;
    int columns;
    QList<int> tickets;
  } cases[] = {{1, 20, {1, 2, 3, 4}}, {2, 20, {1, 3}}, {3, 6, {1, 3}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    v.chooseView(0, c.position);
    EXPECT_EQ(v.ticketModel()->columnCount(), c.columns);
    QList<int> got = conos(v.ticketModel());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, c.tickets);
  }
  EXPECT_EQ(headers(v.ticketGrid()), QStringList({"No", "차번", "기사명", "출하량", "시간", "구분"}));
  v.chooseView(0, 1);
  // "3" is plant 1 (status 5 a trip without volume), "4" plant 2 (status 1 neither).
  EXPECT_EQ(v.box("Text5"), "6.00");
  EXPECT_EQ(v.box("Text16"), "2");
  EXPECT_EQ(v.box("Text30"), "4.00");
  EXPECT_EQ(v.box("Text31"), "1");
  EXPECT_EQ(v.box("Text7"), "10.00");
  EXPECT_EQ(v.box("Text8"), "3");
  // Column 1 sorts by ticket number and keeps the ticket current.
  v.ticketModel()->setCurrent(0);
  const int current = v.ticketModel()->rows().value(0, "CONO").toInt();
  v.ticketHeaderClicked(0);
  EXPECT_EQ(conos(v.ticketModel()), QList<int>({1, 2, 3, 4}));
  EXPECT_EQ(v.ticketModel()->rows().value(v.ticketModel()->current(), "CONO").toInt(), current);
  // The choice lives in the work table only.
  EXPECT_EQ(r.rig.scalar("SELECT prt FROM yejung WHERE date = ? AND code = 1", {kDay}).toInt(), 0);
}

TEST(PastDayViewer, TruckRightClickListsItsTicketsAndRecomputesTheBoxes) {
  ViewerRig r;
  PastDayViewer v(*r.rig.s);
  v.createScheduleGrid();
  v.chooseDate(dates::text(kDay));
  TruckStatsPanel* p = v.statsPanel();
  ASSERT_EQ(p->model()->rowCount(), 2);
  EXPECT_EQ(p->model()->columnCount(), 16);
  EXPECT_EQ(p->totalsShown().front(), "10.00");  // 출 하 량 of both trucks
  p->truckClicked(1);                              // 1002
  EXPECT_EQ(v.ticketModel()->columnCount(), 9);
  EXPECT_EQ(conos(v.ticketModel()).size(), 2);
  EXPECT_EQ(v.box("Text5"), "0.00");
  EXPECT_EQ(v.box("Text30"), "4.00");
  EXPECT_EQ(v.box("Text8"), "1");
  EXPECT_EQ(v.ticketModel()->data(v.ticketModel()->index(0, 0), Qt::BackgroundRole).value<QColor>(),
            QColor(240, 208, 48));
  // "기사명" sorts and keeps the truck current.
  p->setCurrentRow(1);
  const QString truck = p->stats().rows()[1].cno;
  p->sortBy(1);
  EXPECT_EQ(p->stats().rows()[size_t(p->currentRow())].cno, truck);
}

TEST(PastDayViewer, ColourSeamAndEsc) {
  ViewerRig r;
  auto* v = new PastDayViewer(*r.rig.s);
  v->setAttribute(Qt::WA_DeleteOnClose);
  v->createScheduleGrid();
  v->pickColour = [](QColor) { return QColor(10, 20, 30); };
  v->scheduleRightClick();
  EXPECT_EQ(v->scheduleGrid()->palette().color(QPalette::Base), QColor(10, 20, 30));
  v->show();
  QSignalSpy gone(v, &QObject::destroyed);
  QTest::keyClick(v->dateBox(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(gone.count(), 1);
  EXPECT_TRUE(r.console.enabled);
}

TEST(SlotPanelWidget, ButtonsCallTheHostAndArrowsMoveTheFocus) {
  Globals g = Globals::forDispatch(kDay);
  SlotPanel p(g);
  QStringList calls;
  p.exe = [&](const QString& b) { calls << b; };
  EXPECT_EQ(p.sourceBox()->text(), "0번을");
  EXPECT_EQ(p.targetList()->count(), 20);
  EXPECT_EQ(p.targetList()->itemText(0), " 1");
  p.setSource(15);
  EXPECT_EQ(p.sourceBox()->text(), "15번을");
  p.moveButton()->click();
  p.deleteButton()->click();
  p.cancelButton()->click();
  EXPECT_EQ(calls, QStringList({"_command1", "_command2", "_command3"}));
  EXPECT_EQ(p.cancelButton()->text(), "취  소");

  p.show();
  QApplication::setActiveWindow(&p);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
  struct Case {
    QWidget* from;
    Qt::Key key;
    QWidget* to;
  } cases[] = {
      {p.targetList(), Qt::Key_Right, p.moveButton()},
      {p.targetList(), Qt::Key_Left, p.deleteButton()},
      {p.deleteButton(), Qt::Key_Down, p.targetList()},
      {p.deleteButton(), Qt::Key_Up, p.moveButton()},
  };
  for (const auto& c : cases) {
    c.from->setFocus();
    QTest::keyClick(c.from, c.key);
    EXPECT_EQ(QApplication::focusWidget(), c.to) << c.to->objectName().toStdString();
  }
  EXPECT_TRUE(g._lastkey_chk);
}
