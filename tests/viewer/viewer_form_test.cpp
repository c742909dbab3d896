// The general report viewer's window, opened the way an operator opens it:
// the office console's action " 일보출력" on the fixture's work date. Every
// kind button, the total boxes against figures worked out here, the end box,
// the truck lookup, print to PDF and preview, export and quit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QScopeGuard>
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
#include "tests/support/scripted_pick_list.h"
#include "tests/viewer/viewer_fixture.h"

namespace {

using namespace viewerfix;
using reportrig::RecordingOpener;

// The boxes are compared as text, so expected figures take the same two-decimal format, for
// example 33 becomes "33.00".
QString money(double v) { return valueformat::applyNumber(v, "#,##0.00"); }

// Visibility is part of the search because a closed form may still exist as a widget. The result
// is null when no viewer is on screen, which the end of the test relies on.
ViewerForm* shownViewer() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<ViewerForm*>(w); f && f->isVisible()) return f;
  return nullptr;
}

// The event is sent directly, so the test does not depend on which window has the real focus.
// sendEvent returns after the handler has run, so its effects can be checked on the next line.
void leave(QWidget* box) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(box, &out);
}

// Public and other volume and the plant 1 water trips, once for the period and once, with the
// prefix m, for the month.
struct Expected {
  double pub = 0, priv = 0, mpub = 0, mpriv = 0;
  int water = 0, mwater = 0;
};

// The month is the one of the start date, even when the period runs past it. For 25 May to 3 June
// the period gives 7 public and 10 other, including June, while the month covers 1 to 31 May and
// gives 22 and 39.
Expected expectedFor(const QDate& from, const QDate& to) {
  Expected e;
  const QDate first(from.year(), from.month(), 1), last = first.addMonths(1).addDays(-1);
  for (const Ticket& t : tickets()) {
    if (!counted(t.chek)) continue;
    // The conditional picks one of two variables, and the sum is added to that one. The two tests
    // are independent, so a ticket can count for the period, the month, both or neither.
    if (t.date >= from && t.date <= to) (publicClass(t.scode) ? e.pub : e.priv) += t.lube;
    if (t.date >= first && t.date <= last) (publicClass(t.scode) ? e.mpub : e.mpriv) += t.lube;
  }
  for (const Trip& w : trips())
    if (counted(w.chek) && S(w.bno) == "1") {
      // A comparison adds 1 when it holds and 0 otherwise.
      e.water += w.date >= from && w.date <= to;
      e.mwater += w.date >= first && w.date <= last;
    }
  return e;
}

// Volumes carry two decimals, water trips are plain whole numbers.
void expectTotals(ViewerForm* v, const Expected& e) {
  EXPECT_EQ(v->총합계->text(), money(e.pub + e.priv));
  EXPECT_EQ(v->사급->text(), money(e.priv));
  EXPECT_EQ(v->관급->text(), money(e.pub));
  EXPECT_EQ(v->물차->text(), QString::number(e.water));
  EXPECT_EQ(v->월총합계->text(), money(e.mpub + e.mpriv));
  EXPECT_EQ(v->월사급->text(), money(e.mpriv));
  EXPECT_EQ(v->월관급->text(), money(e.mpub));
  EXPECT_EQ(v->월물차->text(), QString::number(e.mwater));
}

// Everything is prepared first, then the checks are queued, and only then is the action chosen,
// because that call does not return until the viewer is closed.
TEST(ViewerForm, OpensFromTheOfficeConsoleAndRunsEveryButton) {
  OfficeRig rig("sqlite", D(2015, 5, 20));
  ASSERT_TRUE(rig.ok) << rig.error.toStdString();
  QString error;
  ASSERT_TRUE(insert(rig.s->connections, handles::nhnd1, &error)) << error.toStdString();
  ASSERT_TRUE(LayoutFolder(rig.s->folder).installMissing(CHULHA_PRINT_FOLDER, &error)) << error.toStdString();
  // Sends printer output to the PDF folder, where the print step below looks for a file.
  rig.wf.write("print.ini", "[printer]\npdf=PDF\n");

  FormRegistry registry;
  rig.s->forms = &registry;
  ScriptedPickList picks;
  RecordingOpener files;
  // Keeps copies of the page plans. This and the other recorders are declared before the console,
  // so they outlive it.
  std::vector<PagePlan> previews;
  ReportSeams seams;
  seams.pickList = &picks;
  seams.fileOpener = &files;
  seams.previewer = [&](const PagePlan& p) { previews.push_back(p); };
  registerViewerForm(registry, std::make_shared<ReportEnvironment>(*rig.s, seams));

  QWidget window;
  ManualTimers timers;
  OfficeConsoleForm::Options options;
  options.timers = &timers;
  options.picks = &picks;
  options.endProgram = [](bool) {};
  // Declared after the window it is given, so it is destroyed first, while that window still
  // exists.
  OfficeConsoleForm console(*rig.s, options, &window);
  rig.s->dspch = &console;
  window.resize(1150, 900);
  window.show();

  // Without this flag the test could pass although the queued checks had never started.
  bool ran = false;
  // The viewer is modal and the console waits for it: the checks run once it shows.
  QTimer::singleShot(0, [&] {
    ran = true;
    // A failed check must not leave the console waiting.
    const QScopeGuard closeAnyway([] {
      if (ViewerForm* open = shownViewer()) open->close();
    });
    ViewerForm* v = shownViewer();
    // A failed ASSERT returns from this lambda only, not from the test, and the guard above then
    // closes the viewer so that chooseAction can return.
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), "일보인쇄");
    EXPECT_EQ(v->objectName(), "View");
    EXPECT_EQ(rig.g().work, 1) << "the poll skips while the viewer is open";
    EXPECT_TRUE(console.consoleEnabled()) << "the viewer leaves the console as it is";
    EXPECT_EQ(v->시작일자->value(), D(2015, 5, 20));
    EXPECT_EQ(v->종료일자->value(), D(2015, 5, 20));
    EXPECT_EQ(v->label1->text(), "거래처별 출하월보(A5)");
    expectTotals(v, expectedFor(D(2015, 5, 20), D(2015, 5, 20)));
    EXPECT_EQ(v->Grid1->model()->rowCount(), v->frame().결과()->rowCount());
    EXPECT_GT(v->Grid1->model()->rowCount(), 0);

    // Right after opening the export holds kind 51.
    v->엑셀출력->click();
    EXPECT_TRUE(QFile::exists(rig.s->folder.path("MADBF/View_ger_SONG_a5.xlsx")));
    // Stands in for a right click on the export button, which hands the exported file to the
    // opener.
    emit v->엑셀출력->customContextMenuRequested({});
    ASSERT_EQ(files.opened.size(), 1);
    EXPECT_TRUE(files.opened[0].endsWith("View_ger_SONG_a5.xlsx"));

    struct Kind {
      int kind;
      const char* title;
      bool chart, totals;
    };
    const Kind kinds[] = {{1, "거래처별 출하월보(A4)", false, false}, {51, "거래처별 출하월보(A5)", false, false},
                          {7, "예정별 출하일보", false, false},       {4, "규 격 별 출하일보", true, false},
                          {5, "차 량 별 출하일보", true, true},       {6, "거래처별 상세", false, false},
                          {8, "차 량 별 출하일보", true, true},       {9, "차 량 별 출하일보", false, false},
                          {10, "시간대별 출하일보", false, false},    {11, "날 자 별 출하일보", false, false},
                          {12, "월 별 출하일보", false, false}};
    // Each click must change the heading, the global kind number, the chart, the totals row and
    // the grid together; a part left over from the kind before shows up here.
    for (const Kind& k : kinds) {
      SCOPED_TRACE(k.kind);
      QPushButton* b = v->kindButton(k.kind);
      ASSERT_NE(b, nullptr);
      b->click();
      EXPECT_EQ(v->label1->text(), S(k.title));
      EXPECT_EQ(rig.g().prt_chk, k.kind);
      EXPECT_EQ(v->visibleChart() != nullptr, k.chart);
      EXPECT_EQ(!v->합계행->isHidden(), k.totals);
      EXPECT_EQ(v->Grid1->model()->rowCount(), v->frame().결과()->rowCount());
    }
    EXPECT_EQ(v->kindButton(3), nullptr) << "kind 3 has no button";

    // By mix: the chart's bars are the grid's mixes.
    v->kindButton(4)->click();
    ASSERT_EQ(v->visibleChart(), v->규격차트);
    EXPECT_EQ(v->규격차트->categories().size(), 3);
    // Mix 1180 comes first with 6 + 8 + 2 = 16 on 20 May.
    EXPECT_EQ(v->규격차트->values().value(0), 16.0);
    // By truck and month: the totals row and the heading colours.
    v->kindButton(5)->click();
    EXPECT_EQ(v->합계행->label()->text(), "합   계");
    ASSERT_NE(v->합계행->box(2), nullptr);
    double volume = 0;
    // The expected total is summed from the result rows, so it checks that the totals row agrees
    // with the grid.
    for (int r = 0; r < v->frame().결과()->rowCount(); ++r) volume += v->frame().결과()->value(r, "출하량").toDouble();
    EXPECT_EQ(v->합계행->box(2)->text(), money(volume));
    EXPECT_EQ(v->Grid1->model()->headerData(10, Qt::Horizontal).toString(), "월회전");
    EXPECT_EQ(v->Grid1->model()->headerData(10, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(),
              QColor(255, 128, 0));
    EXPECT_EQ(v->Grid1->model()->headerData(2, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(),
              QColor(255, 255, 128));
    // The larger chart on a double-click.
    int large = 0;
    // Replaces the opening of the large chart, so no further window appears, and checks that the
    // text handed over can be read back as chart data.
    v->openLargeChart = [&](const QString& text, const 차트설정&) {
      ++large;
      EXPECT_FALSE(차트자료::읽기(text).empty());
    };
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    // The event goes to the viewport, since that is where a scroll area receives its mouse events.
    QCoreApplication::sendEvent(v->차량차트->viewport(), &dbl);
    EXPECT_EQ(large, 1);

    // The truck lookup: numbers containing the text; the pick fills the box.
    v->검색차번호->setText("100");
    // The answer must be set before the box is left, because the list is shown and answered during
    // that event. Index 1 is the second row, truck 1002.
    picks.picks = {1};
    leave(v->검색차번호);
    ASSERT_EQ(picks.shownRows.size(), 1u);
    EXPECT_EQ(picks.shown.back().제목, " >차량 자료  < ");
    EXPECT_EQ(picks.shownRows.back().rowCount(), 3) << "1001, 1002, 1003 of the fleet list";
    EXPECT_EQ(v->검색차번호->text(), "1002");
    v->kindButton(9)->click();
    const auto ledger = v->frame().결과();
    ASSERT_GT(ledger->rowCount(), 0);
    for (int r = 0; r < ledger->rowCount(); ++r) EXPECT_EQ(ledger->value(r, "cno").toString(), "1002");

    // Print to the printer (a PDF here) and to the preview.
    v->chk미리보기->setChecked(false);
    v->인쇄->click();
    EXPECT_FALSE(lastPdf(rig.s->folder.path("PDF")).isEmpty()) << rig.dialogs.texts().join("|").toStdString();
    v->chk미리보기->setChecked(true);
    v->인쇄->click();
    // One preview after two prints also shows that the first print did not go to the preview.
    EXPECT_EQ(previews.size(), 1u);

    // A changed start date alone does nothing; leaving the end box recomputes
    // and returns to kind 51.
    v->kindButton(4)->click();
    // Kind 4 was chosen just before, so both staying on it here and the later return to 51 can be
    // seen.
    v->시작일자->setValue(D(2015, 5, 25));
    leave(v->시작일자);
    EXPECT_EQ(rig.g().prt_chk, 4);
    expectTotals(v, expectedFor(D(2015, 5, 20), D(2015, 5, 20)));
    v->종료일자->setValue(D(2015, 6, 3));
    leave(v->종료일자);
    EXPECT_EQ(rig.g().prt_chk, 51);
    EXPECT_EQ(v->label1->text(), "거래처별 출하월보(A5)");
    // The new period takes the start date typed earlier, so that value was kept although leaving
    // its box computed nothing.
    expectTotals(v, expectedFor(D(2015, 5, 25), D(2015, 6, 3)));

    // Quit asks first; No keeps the viewer open.
    rig.dialogs.shown.clear();
    rig.dialogs.answers = {DialogService::Answer::No};
    v->종료->click();
    ASSERT_EQ(rig.dialogs.shown.size(), 1u);
    EXPECT_EQ(rig.dialogs.shown[0].text, " 일보 확인을 종료하시겠습니까?");
    EXPECT_EQ(rig.dialogs.shown[0].title, "일보 인쇄");
    EXPECT_TRUE(v->isVisible());
    // The window's close box closes without asking.
    rig.dialogs.shown.clear();
    // Ends the wait in chooseAction. The dialog record was emptied just before, so a question
    // asked on closing would be found after the call returns.
    v->close();
  });
  console.chooseAction(" 일보출력");
  EXPECT_TRUE(ran);
  EXPECT_TRUE(rig.dialogs.shown.empty()) << rig.dialogs.texts().join("|").toStdString();
  EXPECT_EQ(shownViewer(), nullptr);
  // The value was 1 while the viewer was open, so it must be given back on closing or the poll
  // would go on skipping.
  EXPECT_EQ(rig.g().work, 0);
}

}  // namespace
