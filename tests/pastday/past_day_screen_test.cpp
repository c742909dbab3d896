// The past-day viewer as a dispatcher reaches and reads it: opened from the
// dispatch station's report menu ("각종일보출력" → "지난 출하") with the console
// switched off until "감 추 기" closes it, absent from the office station's
// menu, and on a screen of 1600x1000 its time and truck columns readable.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "app/core/dates.h"
#include "dispatch/pastday/ui/past_day_viewer.h"
#include "dispatch/pastday/ui/register_pastday_forms.h"
#include "tests/console/console_rig.h"
#include "tests/support/program_rig.h"
#include "tests/support/screen_checks.h"

namespace {

// Looks the entry up by the form name kept in its objectName, within the one report menu. A
// missing menu and a missing entry both give nullptr, which the office case relies on.
QAction* reportBar(MainWindow& w, const QString& form) {
  for (QAction* pad : w.menuBar()->actions())
    if (pad->text() == QStringLiteral("각종일보출력"))
      for (QAction* a : pad->menu()->actions())
        if (a->objectName() == form) return a;
  return nullptr;
}

TEST(PastDayViewerInTheStation, TheDispatchReportMenuOpensItAndItsButtonClosesIt) {
  for (Variant v : {Variant::Dispatch, Variant::Office}) {
    // Only the dispatch variant registers the viewer's forms, so the office run shows what the
    // menu looks like without them.
    ProgramRig p(v, QDateTime(QDate(2026, 4, 15), QTime(8, 0)), [v](StartProgram& program) {
      if (v == Variant::Dispatch) registerPastDayForms(program);
    });
    ASSERT_TRUE(p.program->start()) << p.dialogs.texts().join("|").toStdString();
    QAction* bar = reportBar(p.program->window(), QStringLiteral("O_CHUL1"));
    if (v == Variant::Office) {
      EXPECT_EQ(bar, nullptr) << "the office station has no past-day viewer";
      continue;
    }
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), QStringLiteral("지난 출하"));
    ASSERT_TRUE(bar->isEnabled());
    // Goes through the menu action rather than building the viewer directly, so the registration
    // and the switching of the console are exercised too.
    bar->trigger();
    const auto open = p.open<PastDayViewer>();
    ASSERT_EQ(open.size(), 1u);
    PastDayViewer* viewer = open[0];
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("지난 출하"));
    Console* console = p.program->station().dspch;
    ASSERT_NE(console, nullptr);
    EXPECT_FALSE(console->consoleEnabled()) << "the console is off while the viewer is open";
    QPushButton* hide = viewer->findChild<QPushButton*>(QStringLiteral("hide"));
    ASSERT_NE(hide, nullptr);
    QTest::mouseClick(hide, Qt::LeftButton);
    // Deferred deletes are delivered by an event loop or by an explicit call like this one;
    // without it a viewer closed through deleteLater could still be found below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.open<PastDayViewer>().empty());
    EXPECT_TRUE(console->consoleEnabled());
  }
}

TEST(PastDayViewerOnScreen, TimeAndTruckColumnsAreReadable) {
  const QDate day(2026, 4, 14);
  // The station's date is one day after the tickets, because the viewer refuses the current day.
  ConsoleRig rig{QStringLiteral("sqlite"), day.addDays(1)};
  ASSERT_TRUE(rig.ok) << rig.error.toStdString();
  // Declared before the viewer, so it is still alive when the viewer is destroyed.
  FakeConsole console;
  rig.s->dspch = &console;
  rig.schedule(1, "200001", 30, 12, " ", day);
  const std::pair<const char*, const char*> loads[] = {{"0930", "1003"}, {"1245", "2001"}, {"2310", "9001"}};
  int cono = 0;
  for (const auto& [time, cno] : loads) {
    ConsoleRig::T t;
    // Tickets are numbered 1 to 3, and all carry code 1, the schedule created above, so choosing
    // that schedule lists them.
    t.cono = ++cono;
    t.code = 1;
    t.bno = "1";
    t.lube = 6;
    t.cno = cno;
    t.time = time;
    t.date = day;
    rig.ticket(t);
  }
  PastDayViewer v(*rig.s);
  v.show();
  // The order matters: choosing a date loads the day's schedules, and the ticket list stays empty
  // until one of them is chosen, here row 0.
  v.createScheduleGrid();
  v.chooseDate(dates::text(day));
  v.chooseSchedule(0);
  // Without rows the check for cut texts would have no cell contents to judge.
  ASSERT_EQ(v.ticketModel()->rowCount(), 3);
  EXPECT_TRUE(screencheck::fitsScreen(&v));
  QTableView* grid = v.ticketGrid();
  const QStringList cut = screencheck::cutTexts(grid, true);
  // Only the time, truck and shipped-volume columns must be uncut; texts cut in other columns are
  // tolerated.
  for (const QString& c : cut)
    EXPECT_FALSE(c.startsWith(QStringLiteral("시간")) || c.startsWith(QStringLiteral("차번")) ||
                 c.startsWith(QStringLiteral("출하")))
        << c.toStdString();
  // The grid's frame holds all its columns, and the form its frame.
  EXPECT_LE(grid->geometry().right(), v.ticketFrame()->width());
  // Each geometry is relative to its parent widget, so the grid is measured against the frame and
  // the frame against the form.
  EXPECT_LE(v.ticketFrame()->geometry().right(), v.width());
}

}  // namespace
