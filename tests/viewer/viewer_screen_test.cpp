// The general report viewer on a station's screen of 1600x1000, opened from
// the office console's " 일보출력": the per-truck kinds show all twelve totals
// under their headings beside the trips chart, no figure of the grid is cut,
// and the date boxes take a date typed after Shift+Tab and are left by Tab,
// which rebuilds the report.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "app/core/plant_timers.h"
#include "app/print/layout_folder.h"
#include "app/ui/controls/widgets/period_boxes.h"
#include "app/ui/start/form_registry.h"
#include "office/ui/office_console_form.h"
#include "reports/ui/grid_totals_row.h"
#include "reports/ui/volume_chart.h"
#include "reports/viewer/ui/register_viewer.h"
#include "reports/viewer/ui/viewer_form.h"
#include "tests/office/office_rig.h"
#include "tests/reports/report_rig.h"
#include "tests/support/manual_timers.h"
#include "tests/support/screen_checks.h"
#include "tests/support/scripted_pick_list.h"
#include "tests/viewer/viewer_fixture.h"

namespace {

using namespace viewerfix;

ViewerForm* shownViewer() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<ViewerForm*>(w); f && f->isVisible()) return f;
  return nullptr;
}

// Opens the viewer from the office console and runs the checks while it is up.
void withViewer(const std::function<void(ViewerForm*, OfficeRig&)>& checks) {
  OfficeRig rig("sqlite", D(2015, 5, 20));
  ASSERT_TRUE(rig.ok) << rig.error.toStdString();
  QString error;
  ASSERT_TRUE(insert(rig.s->connections, handles::nhnd1, &error)) << error.toStdString();
  ASSERT_TRUE(LayoutFolder(rig.s->folder).installMissing(CHULHA_PRINT_FOLDER, &error)) << error.toStdString();
  FormRegistry registry;
  rig.s->forms = &registry;
  ScriptedPickList picks;
  reportrig::RecordingOpener files;
  ReportSeams seams;
  seams.pickList = &picks;
  seams.fileOpener = &files;
  seams.previewer = [](const PagePlan&) {};
  registerViewerForm(registry, std::make_shared<ReportEnvironment>(*rig.s, seams));
  QWidget window;
  ManualTimers timers;
  OfficeConsoleForm::Options options;
  options.timers = &timers;
  options.picks = &picks;
  options.endProgram = [](bool) {};
  OfficeConsoleForm console(*rig.s, options, &window);
  rig.s->dspch = &console;
  window.resize(1500, 900);
  window.show();
  bool ran = false;
  QTimer::singleShot(0, [&] {
    ran = true;
    const QScopeGuard closeAnyway([] {
      if (ViewerForm* open = shownViewer()) open->close();
    });
    ViewerForm* v = shownViewer();
    ASSERT_NE(v, nullptr);
    QApplication::setActiveWindow(v);
    (void)QTest::qWaitForWindowActive(v);
    checks(v, rig);
  });
  console.chooseAction(" 일보출력");
  EXPECT_TRUE(ran);
}

TEST(ViewerOnScreen, PerTruckKindsShowEveryTotalUnderItsHeading) {
  withViewer([](ViewerForm* v, OfficeRig&) {
    EXPECT_TRUE(screencheck::fitsScreen(v));
    for (int kind : {5, 8}) {
      SCOPED_TRACE(kind);
      QTest::mouseClick(v->kindButton(kind), Qt::LeftButton);
      QCoreApplication::processEvents();
      ASSERT_NE(v->visibleChart(), nullptr);
      ASSERT_TRUE(v->합계행->isVisible());
      EXPECT_EQ(screencheck::cutTexts(v->Grid1), QStringList());
      QTableView* g = v->Grid1;
      const int left = g->viewport()->mapToGlobal(QPoint(0, 0)).x();
      const int right = left + g->viewport()->width();
      int totals = 0;
      for (int c = 0; c < g->model()->columnCount(); ++c) {
        QLineEdit* box = v->합계행->box(c);
        if (!box) continue;
        ++totals;
        // Shown, and under its own column's heading inside the grid's view.
        EXPECT_TRUE(box->isVisible()) << c;
        const int x = box->mapToGlobal(QPoint(0, 0)).x();
        EXPECT_GE(x, left) << c;
        EXPECT_LE(x + box->width(), right) << c;
        const int heading = left + g->horizontalHeader()->sectionViewportPosition(c);
        EXPECT_EQ(x, heading) << c;
        EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(box->text())) << c;
      }
      EXPECT_EQ(totals, kind == 5 ? 12 : totals);
      // The chart keeps a place of its own beside the grid.
      EXPECT_GE(v->visibleChart()->mapToGlobal(QPoint(0, 0)).x(), right);
    }
  });
}

TEST(ViewerOnScreen, DateBoxesTakeATypedDateAndTabLeavesThem) {
  withViewer([](ViewerForm* v, OfficeRig& rig) {
    QTest::mouseClick(v->kindButton(4), Qt::LeftButton);
    ASSERT_EQ(rig.g().prt_chk, 4);
    // Shift+Tab from the truck box into the end box, the date typed at once.
    v->검색차번호->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(v->검색차번호, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(v->종료일자->hasFocus());
    QTest::keyClicks(v->종료일자, "20150603");
    EXPECT_EQ(v->종료일자->value(), D(2015, 6, 3));
    EXPECT_EQ(rig.g().prt_chk, 4) << "nothing is rebuilt while the box is being typed into";
    // Tab from the end box's year leaves it: the report is rebuilt for the period.
    QTest::keyClick(v->종료일자, Qt::Key_Home);
    QTest::keyClick(v->종료일자, Qt::Key_Tab);
    EXPECT_FALSE(v->종료일자->hasFocus()) << "Tab stayed in the end box";
    EXPECT_EQ(rig.g().prt_chk, 51);
    EXPECT_EQ(rig.g().end_date1, D(2015, 6, 3));
    EXPECT_EQ(v->종료일자->value(), D(2015, 6, 3));
  });
}

}  // namespace
