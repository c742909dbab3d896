// The dispatch console as a dispatcher uses it, offscreen: pages and their
// rules, the totals bar, the exit questions, the ticket keys, the size button,
// the places other parts fill, the chart, and a reload by the schedule poll
// after another station changed a schedule.
#include "dispatch/ui/console_form.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QSqlDatabase>
#include <QTabBar>
#include <QTableWidget>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include "app/ui/controls/widgets/cursor_list.h"
#include "app/ui/controls/widgets/working_date_box.h"
#include "app/ui/start/form_opener.h"
#include "dispatch/schedule/ui/schedule_grid_view.h"
#include "dispatch/schedule/ui/schedule_page.h"
#include "dispatch/ui/console_panels.h"
#include "dispatch/ui/lower_pages.h"
#include "dispatch/ui/page_frame.h"
#include "dispatch/ui/shipment_pages.h"
#include "dispatch/ui/trips_chart.h"
#include "tests/console/form_rig.h"

namespace {

// The captions are read in tab order, so comparing the result with a list checks the order of the
// pages as well as their names.
QStringList tabs(PageFrame* f) {
  QStringList out;
  for (int i = 0; i < f->count(); ++i) out << f->tabText(i);
  return out;
}

// Everything here is read straight after open(), with no key or click before it, so it pins down
// what loading the form does by itself: pages, flags, poll, totals and the first grid contents.
TEST(ConsoleForm, StartShowsTheDayOnItsPages) {
  FormRig r;
  ASSERT_TRUE(r.rig.ok) << r.rig.error.toStdString();
  ConsoleForm& f = r.open();
  // The recorded texts are joined into the failure message, so an unexpected dialog at start names
  // itself in the test log.
  EXPECT_TRUE(r.rig.dialogs.shown.empty()) << r.rig.dialogs.texts().join("|").toStdString();
  EXPECT_EQ(tabs(f.frame(1)),
            QStringList({"출하현황", "예정관리", "송장수동발행", "송장관리", "물차현황", "차량별출하현황"}));
  // "차량별출하현황" is a caption in frame 1 and again in frame 2. A caption therefore identifies a page
  // only together with its frame.
  EXPECT_EQ(tabs(f.frame(2)), QStringList({"차량별출하현황", "송장설정", "지정사항"}));
  EXPECT_EQ(tabs(f.frame(3)), QStringList({"출하설정", "총출하현황", "세부출하현황"}));
  // Tab indexes count from 0, while the page rules count pages from 1: index 1 here is page 2 of
  // frame 1 there.
  EXPECT_EQ(f.frame(1)->currentIndex(), 1);  // frame 1 starts on "예정관리"
  EXPECT_TRUE(f.pageFlag("예정관리"));
  // The start state is not the same as choosing the page. The rule for choosing "예정관리" switches
  // the poll off, yet the console opens on that page with the poll running.
  EXPECT_TRUE(f.pollEnabled());  // the poll runs from the start, also on "예정관리"
  EXPECT_EQ(r.window.windowTitle(), "Kestal레미콘 출하관리");
  // The totals bar, the schedule grid and the class page show the fixture day.
  const std::pair<const char*, const char*> boxes[] = {
      {"예정", "118.00"}, {"1호", "16.51"}, {"2호", "18.00"}, {"잔량", "84.49"}, {"차", "6"}};
  // The boxes are compared as text, so the two decimals of the volumes and the bare "6" of "차"
  // belong to the expectation.
  for (const auto& [box, text] : boxes) EXPECT_EQ(f.totalsBar()->box(box)->text(), text) << box;
  ASSERT_NE(f.schedulePage(), nullptr);
  EXPECT_EQ(f.schedulePage()->grid()->gridModel()->rowCount(), 7);
  auto* classes = f.frame(3)->content("세부출하현황")->findChild<QTableWidget*>("구분별출하");
  ASSERT_NE(classes, nullptr);
  // Row and column count from 0, so this is the fifth row, second column. The -6.00 checked below
  // shows that a negative figure is displayed as it is and not cut off at zero.
  EXPECT_EQ(classes->item(4, 1)->text(), "35.01");
  EXPECT_EQ(classes->item(2, 3)->text(), "40.7");
  EXPECT_EQ(classes->item(1, 2)->text(), "-6.00");
  EXPECT_FALSE(f.settingsPage()->dateBox()->isHidden());
  EXPECT_EQ(f.settingsPage()->dateBox()->box()->text(), "2026.04.14 자료 보기");
}

// The number of plants arrives as text in bpan and is read again by refresh(), so no reopening is
// needed. "1" shows only the first box, "2" shows both, and a blank hides both just as "0" does.
TEST(ConsoleForm, PlantBoxesShowAsFarAsTheNumberOfPlants) {
  FormRig r;
  ASSERT_TRUE(r.rig.ok);
  ConsoleForm& f = r.open();
  const std::tuple<const char*, bool, bool> cases[] = {
      {"0", false, false}, {"1", true, false}, {"2", true, true}, {" ", false, false}};
  for (const auto& [bpan, one, two] : cases) {
    r.rig.g().bpan = bpan;
    f.totalsBar()->refresh();
    // isHidden() tells whether this box itself was hidden. isVisible() would also depend on
    // whether the parents are on screen.
    EXPECT_EQ(!f.totalsBar()->box("1호")->isHidden(), one) << bpan;
    EXPECT_EQ(!f.totalsBar()->box("2호")->isHidden(), two) << bpan;
  }
}

// "미인쇄 송장" on the page 송장관리 opens the list of the tickets that were
// stored but not printed, whatever became of their loads.
TEST(ConsoleForm, TheTicketPageOffersTheStoredButUnprintedTickets) {
  // The tests here that go through plants() build the rig with true as the second argument and
  // check isOpen() before they rely on the plants.
  FormRig r("sqlite", true);
  ASSERT_TRUE(r.rig.ok);
  ConsoleForm& f = r.open();
  ASSERT_TRUE(f.plants().isOpen());
  // The record goes straight into the unprinted store and no ticket is issued for it, so the list
  // has to get number 911 and the reason text from that store.
  ASSERT_TRUE(f.plants().issuer().unprinted().add(
      {QDate(2026, 12, 21), 1, 911, "0123456789abcdef0123456789abcdef", 3, "5054", "2026.12.21 09:51:00",
       "인쇄 장치를 열 수 없습니다"},
      nullptr));
  f.frame(1)->setCurrentIndex(3);  // "송장관리"
  QPushButton* button = f.ticketPage()->button("미인쇄 송장");
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  // The click returns only after its handler has run. The test can reach this line only if the
  // dialog is shown without blocking; with exec() the click would wait for someone to close it.
  auto* dialog = f.findChild<QDialog*>("미인쇄송장");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  auto* table = dialog->findChild<QTableWidget*>();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCount(), 1);
  EXPECT_EQ(table->item(0, 2)->text(), "911");
  // The last column checked carries the stored reason word for word, so the dispatcher reads why
  // the print failed.
  EXPECT_EQ(table->item(0, 6)->text(), "인쇄 장치를 열 수 없습니다");
  dialog->close();
}

// Each step moves a frame to another page and then reads the flags, the poll and the loaded data.
// The steps build on each other: what one page leaves unchanged must still hold the value from the
// page before, so their order matters.
TEST(ConsoleForm, ChoosingPagesSetsTheFlagsAndThePoll) {
  FormRig r;
  ASSERT_TRUE(r.rig.ok);
  ConsoleForm& f = r.open();
  // The schedule is picked before the page is chosen, because choosing "송장관리" loads the tickets of
  // the schedule in ccode at that moment.
  r.rig.g().ccode = 2;
  f.frame(1)->setCurrentIndex(3);  // "송장관리"
  EXPECT_FALSE(f.pollEnabled());
  EXPECT_TRUE(f.pageFlag("송장관리"));
  EXPECT_GT(f.ticketPage()->grid()->rowCountShown(), 0);
  // Flag and poll are checked again after this step to show that they still carry the values
  // "송장관리" gave them.
  f.frame(1)->setCurrentIndex(5);  // the per-truck page changes nothing
  EXPECT_FALSE(f.pollEnabled());
  EXPECT_TRUE(f.pageFlag("송장관리"));
  // A page replaces the set of flags and does not add to it. "물차현황" is on afterwards although the
  // water page was never chosen, because the rule for this page includes it.
  f.frame(3)->setCurrentIndex(1);  // "총출하현황"
  EXPECT_FALSE(f.pageFlag("예정관리"));
  EXPECT_TRUE(f.pageFlag("총출하현황"));
  EXPECT_TRUE(f.pageFlag("물차현황"));
  f.frame(1)->setCurrentIndex(0);  // "출하현황": poll on, day reload, chart
  EXPECT_TRUE(f.pollEnabled());
  // The trucks stand in text order, so "0123" with its leading zero comes first. Categories and
  // values belong together by position: truck 1001 has 3 trips and 1003 has 2.
  EXPECT_EQ(f.shipmentPage()->chart()->categories(), QStringList({"0123", "1001", "1002", "1003", "9001"}));
  EXPECT_EQ(f.shipmentPage()->chart()->values(), QList<qreal>({1, 3, 3, 2, 1}));
  // The same figures are also kept as one text in the local chart table: a line of truck numbers,
  // then a line of trip counts padded to three characters, each entry led by a tab.
  EXPECT_EQ(r.rig.s->local.table(ConsoleModel::kChartTable).first().value("gen1").toString(),
            "\t0123\t1001\t1002\t1003\t9001\r\n\t  1\t  3\t  3\t  2\t  1\r\n");
}

// Both ways out must ask the same question. look_code serves as the marker: it has to survive a No
// and be emptied once leaving is agreed.
TEST(ConsoleForm, ExitQuestionByEscAndByTheButton) {
  FormRig r;
  ASSERT_TRUE(r.rig.ok);
  ConsoleForm& f = r.open();
  r.rig.g().look_code = "찾던글";
  // One answer for each way of asking, first the Esc key and then the button. The count of two
  // dialogs below proves that neither way skips the question or asks it twice.
  r.rig.dialogs.answers = {DialogService::Answer::No, DialogService::Answer::No};
  f.setFocus();
  QTest::keyClick(&f, Qt::Key_Escape);
  f.settingsPage()->exitButton()->click();
  ASSERT_EQ(r.rig.dialogs.shown.size(), 2u);
  for (const auto& m : r.rig.dialogs.shown) {
    EXPECT_EQ(m.text, "레미콘 출하 관리 프로그램 1.0\n을 모두 종료하시겠습니까?");
    EXPECT_EQ(m.title, "종료 확인");
    EXPECT_EQ(m.icon, DialogService::Icon::Question);
  }
  // No leaves everything as it was.
  EXPECT_EQ(r.rig.g().look_code, "찾던글");
  EXPECT_TRUE(f.isEnabled());
  EXPECT_EQ(f.settingsPage()->exitButton()->toolTip(), "나가기");
  // The counterpart of the two refusals: askExit() returns true here, and look_code, untouched
  // until now, is cleared.
  EXPECT_TRUE(f.askExit(true));
  EXPECT_TRUE(r.rig.g().look_code.isEmpty());
}

// Takes ticket 1 through delete, restore and reissue by keys alone. After each key it reads the
// stored row, and after the delete also the totals, the trip count and the list, since one key has
// to bring all of them up to date.
TEST(ConsoleForm, TicketKeysOfTheTicketList) {
  FormRig r;
  ASSERT_TRUE(r.rig.ok);
  r.rig.wf.write("print.ini", "[printer]\npdf=PDF\n");
  QString error;
  // The reissue further down prints through a layout from this folder, so the test stops here if
  // none was installed.
  ASSERT_GT(LayoutFolder(r.rig.s->folder).installMissing(CHULHA_PRINT_FOLDER, &error), 0);
  r.rig.truck("1001", "김기사");
  ConsoleForm& f = r.open();
  r.rig.g().ccode = 1;
  f.frame(1)->setCurrentIndex(3);
  CursorList* grid = f.ticketPage()->grid();
  ASSERT_EQ(grid->rowCountShown(), 3);  // schedule 1 without its deleted ticket
  // The status keys work only while the current cell is in the ticket number column. Without this
  // move the Delete key would leave the ticket alone.
  grid->setCurrentIndex(grid->model()->index(0, TicketListPage::kConoColumn));
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Delete);
  // Deleting marks the row with chek 1 and keeps it in the table, which is what makes the later
  // restore possible. The count in the schedule's nuge is written along with it.
  EXPECT_EQ(r.rig.scalar("SELECT chek FROM songjang WHERE cono = 1 AND date = ?", {r.rig.day}).toInt(), 1);
  EXPECT_EQ(r.rig.scalar("SELECT nuge FROM yejung WHERE code = 1 AND date = ?", {r.rig.day}).toInt(), 2);
  // The deleted ticket held 6.00, so the box falls from 16.51 to 10.51 without a separate reload
  // by the test.
  EXPECT_EQ(f.totalsBar()->box("1호")->text(), "10.51");  // the day followed
  EXPECT_EQ(f.model().운행표().find("1001")->일회전수, 2);
  EXPECT_EQ(grid->rowCountShown(), 2);

  // Keys in another column are ordinary keys; F4 does nothing on this console.
  r.rig.g().DEL_CHK = 0;
  // The list has to be rebuilt after DEL_CHK changes. With 0 the deleted ticket is listed again,
  // so that it can be selected and restored.
  f.grid1_ini();
  f.model().송장선택(1);
  ASSERT_EQ(grid->currentRowIndex(), 0);
  // Column 4 is not the ticket number column, so Insert must pass without a restore and chek stays
  // 1.
  grid->setCurrentIndex(grid->model()->index(0, 4));
  QTest::keyClick(grid, Qt::Key_Insert);
  EXPECT_EQ(r.rig.scalar("SELECT chek FROM songjang WHERE cono = 1 AND date = ?", {r.rig.day}).toInt(), 1);
  grid->setCurrentIndex(grid->model()->index(0, TicketListPage::kConoColumn));
  // On the grid F4 is ignored, and the Insert after it still restores. The same key on the button
  // "복구 " does start the corrected issue, as a later test shows, so the two key handlers must not
  // be merged blindly.
  QTest::keyClick(grid, Qt::Key_F4);
  QTest::keyClick(grid, Qt::Key_Insert);
  EXPECT_EQ(r.rig.scalar("SELECT chek_cont FROM songjang WHERE cono = 1 AND date = ?", {r.rig.day}).toString(), "복구");
  // After the restore the cursor is still on ticket 1. The next key acts on the current row, so a
  // cursor that had moved would reissue a different ticket.
  EXPECT_EQ(grid->tableModel().rows().value(grid->currentRowIndex(), "cono").toInt(), 1);

  // The reissue prints through the ticket layout.
  QTest::keyClick(grid, Qt::Key_F3);
  // chek 2 marks a reissued ticket. It replaces the state left by the restore and, unlike 1, does
  // not take the ticket out of the day's figures.
  EXPECT_EQ(r.rig.scalar("SELECT chek FROM songjang WHERE cono = 1 AND date = ?", {r.rig.day}).toInt(), 2);
  EXPECT_TRUE(QFileInfo(lastPdf(r.rig.wf.folder().path("PDF"))).size() > 0);

  // A view-only station is refused with the message and changes nothing.
  r.rig.g().조회용 = "Y";
  // The recorder is emptied first, so the list compared below holds the messages of this one
  // click.
  r.rig.dialogs.shown.clear();
  f.ticketPage()->button("삭제 ")->click();
  EXPECT_EQ(r.rig.dialogs.texts(), QStringList({"여기서는 조회만 됩니다"}));
  EXPECT_EQ(r.rig.scalar("SELECT chek FROM songjang WHERE cono = 1 AND date = ?", {r.rig.day}).toInt(), 2);
}

// Runs the same buttons under three settings: full rights, view-only, and without the
// ticket-editing right. Printing, marking and changing are judged separately, because a station
// may be allowed one and refused another.
TEST(ConsoleForm, TheTicketPagesReprintsAndChangesFollowOneRule) {
  FormRig r;
  ASSERT_TRUE(r.rig.ok);
  r.rig.wf.write("print.ini", "[printer]\npdf=PDF\n");
  QString error;
  ASSERT_GT(LayoutFolder(r.rig.s->folder).installMissing(CHULHA_PRINT_FOLDER, &error), 0);
  r.rig.truck("1001", "김기사");
  r.rig.g().송장인쇄 = 1;
  ConsoleForm& f = r.open();
  r.rig.g().ccode = 1;
  f.frame(1)->setCurrentIndex(3);
  CursorList* grid = f.ticketPage()->grid();
  // Searches by ticket number because a reload may move rows. The closing assertion catches a
  // ticket that is not in the list. ASSERT_EQ needs a function without a return value and leaves
  // only this lambda, not the test.
  auto select = [&](int cono) {
    const Cursor& rows = grid->tableModel().rows();
    for (int i = 0; i < rows.rowCount(); ++i)
      if (rows.value(i, "cono").toInt() == cono) grid->setCurrentIndex(grid->model()->index(i, TicketListPage::kConoColumn));
    ASSERT_EQ(rows.value(grid->currentRowIndex(), "cono").toInt(), cono);
  };
  // Reads the mark from the database and not from the grid, so a change that was only shown but
  // not stored would fail.
  auto chek = [&](int cono) {
    return r.rig.scalar("SELECT chek FROM songjang WHERE cono = ? AND date = ?", {cono, r.rig.day}).toInt();
  };
  const QString pdfs = r.rig.wf.folder().path("PDF");
  // Counting the files shows that each reissue adds exactly one print: the count goes 1, 2, 3
  // through the test.
  auto pdfCount = [&] { return int(printedPdfs(pdfs).size()); };

  // The console reissues on its own firm's form whatever the ticket's form.
  r.rig.scalar("UPDATE songjang SET prt = 1 WHERE cono = 1");
  // The change of prt was made behind the form's back, so the list is loaded again before the
  // ticket is selected.
  f.grid1_ini();
  select(1);
  f.ticketPage()->button("재발행")->click();
  EXPECT_EQ(chek(1), 2);
  ASSERT_EQ(pdfCount(), 1) << r.rig.dialogs.texts().join("|").toStdString();
  // The file name carries the ticket number in four digits and the form used. SONG30 must appear
  // although prt was set to 1 on the ticket.
  EXPECT_TRUE(QFileInfo(lastPdf(pdfs)).fileName().contains("-0001-SONG30-")) << lastPdf(pdfs).toStdString();

  // A view-only station reprints a lost ticket and marks nothing; it deletes
  // nothing either.
  r.rig.g().조회용 = "Y";
  select(3);
  f.ticketPage()->button("재발행")->click();
  EXPECT_EQ(pdfCount(), 2) << r.rig.dialogs.texts().join("|").toStdString();
  // The print above was made, but chek stays 0: a view-only station gets its paper without writing
  // to the ticket. This also leaves ticket 3 unmarked for the last step of the test.
  EXPECT_EQ(chek(3), 0);
  r.rig.dialogs.shown.clear();
  f.ticketPage()->button("삭제 ")->click();
  EXPECT_EQ(r.rig.dialogs.texts(), QStringList({"여기서는 조회만 됩니다"}));
  EXPECT_EQ(chek(3), 0);

  // Without the ticket-editing right, "삭제 ", "복구 " and "수정" are refused
  // alike; the reissue still prints and marks.
  r.rig.g().조회용.clear();
  r.rig.g().eedit1 = "N";
  const QVariant before = r.rig.scalar("SELECT saho FROM songjang WHERE cono = 3 AND date = ?", {r.rig.day});
  // An edited customer name is waiting in the box, so "수정" would have something to store if it
  // were not refused. The comparison with the earlier value would then fail.
  f.ticketPage()->box("거래처명")->setText("바뀐 거래처");
  for (const char* caption : {"삭제 ", "복구 ", "수정"}) {
    // Cleared for each button, so every caption must produce the refusal itself, once and with no
    // second message.
    r.rig.dialogs.shown.clear();
    f.ticketPage()->button(caption)->click();
    EXPECT_EQ(r.rig.dialogs.texts(), QStringList({TicketStatusService::kNoRight})) << caption;
  }
  EXPECT_EQ(chek(3), 0);
  EXPECT_EQ(r.rig.scalar("SELECT saho FROM songjang WHERE cono = 3 AND date = ?", {r.rig.day}), before);
  f.ticketPage()->button("재발행")->click();
  // The missing right blocks changes, not the reissue. Ticket 3 goes from 0 to 2 here, where the
  // view-only station had left it at 0.
  EXPECT_EQ(chek(3), 2);
  EXPECT_EQ(pdfCount(), 3);
}

// Sends the status keys to the restore button instead of the grid. The ticket is still taken from
// the grid's current row, which is therefore set first.
TEST(ConsoleForm, AKeyOnTheFocusedRestoreButtonReachesEveryStatusAction) {
  FormRig r;
  ASSERT_TRUE(r.rig.ok);
  r.rig.truck("1001", "김기사");
  FormRegistry forms;
  QStringList opened;
  for (const char* name : {"zelk_song", "o_chul"})
    forms.add(name, FormRegistry::Kind::Master, [&opened, name](QWidget*) -> QWidget* {
      opened << name;
      return nullptr;
    });
  // The session is given a pointer to this local registry before the form opens, so the registry
  // has to stay alive while keys are sent.
  r.rig.s->forms = &forms;
  ConsoleForm& f = r.open();
  r.rig.g().ccode = 1;
  f.frame(1)->setCurrentIndex(3);
  CursorList* grid = f.ticketPage()->grid();
  grid->setCurrentIndex(grid->model()->index(0, TicketListPage::kConoColumn));
  QPushButton* restore = f.ticketPage()->button("복구 ");
  // The stored status text is trimmed before comparing, so padding blanks in the column do not
  // matter.
  auto status = [&](int cono) {
    return r.rig.scalar("SELECT chek_cont FROM songjang WHERE cono = ? AND date = ?", {cono, r.rig.day})
        .toString()
        .trimmed();
  };
  // F4: the corrected issue stores its status and opens the ticket editor on
  // the ticket, copied into the print buffer.
  QTest::keyClick(restore, Qt::Key_F4);
  EXPECT_EQ(r.rig.dialogs.texts().value(0), "수정발행 하시겠습니까?");
  EXPECT_EQ(status(1), "수정");
  EXPECT_EQ(opened, QStringList({"zelk_song"}));
  // The two issue flags exclude each other here: the editor opened by F4 finds the corrected issue
  // set and the other one off.
  EXPECT_EQ(r.rig.g().수정발행, 1);
  EXPECT_EQ(r.rig.g().임의발행, 0);
  // The editor works on the local print buffer, so its first row must be ticket 1 and not a
  // leftover of an earlier print.
  EXPECT_EQ(r.rig.s->local.table(localtables::song3_prt).first().value("cono").toInt(), 1);
  QTest::keyClick(restore, Qt::Key_F2);
  EXPECT_EQ(status(1), "회차");
  // Truck 1001 starts the day with 3 trips; the return marks one as not delivered and leaves 2.
  EXPECT_EQ(f.model().운행표().find("1001")->일회전수, 2) << "the return trip takes the trip off";
  QTest::keyClick(restore, 'M');
  EXPECT_EQ(opened, QStringList({"zelk_song", "o_chul"}));
  // A station without the ticket-editing right is refused every change.
  r.rig.g().eedit1 = "N";
  r.rig.dialogs.shown.clear();
  // The cursor is set to the key column again, so the refusal below comes from the missing right
  // and not from a lack of a selected ticket.
  grid->setCurrentIndex(grid->model()->index(0, TicketListPage::kConoColumn));
  QTest::keyClick(restore, Qt::Key_F5);
  EXPECT_EQ(r.rig.dialogs.texts(), QStringList({TicketStatusService::kNoRight}));
}

TEST(ConsoleForm, SizeButtonAndThePlacesOfOtherParts) {
  FormRig r;
  ASSERT_TRUE(r.rig.ok);
  ConsoleForm& f = r.open();
  // The button toggles between 290 and one and a half times that, 290 * 3 / 2 = 435; a second
  // press must come back to the exact start height.
  EXPECT_EQ(f.schedulePage()->grid()->height(), 290);
  f.sizeButton()->click();
  EXPECT_EQ(f.schedulePage()->grid()->height(), 435);
  f.sizeButton()->click();
  EXPECT_EQ(f.scheduleGridHeight(), 290);

  auto* schedules = new QWidget;
  auto* entry = new QWidget;
  // The widgets are created without a parent and the form places them. For the panel the test
  // checks that the entry then sits inside the named place.
  EXPECT_TRUE(f.installPage(1, "예정관리", schedules));
  EXPECT_EQ(f.frame(1)->content("예정관리"), schedules);
  // Once another widget fills the place, the built-in schedule page is gone and schedulePage()
  // returns null, so callers have to test for that.
  EXPECT_EQ(f.schedulePage(), nullptr);
  EXPECT_TRUE(f.installPanel("생산입력", entry));
  EXPECT_EQ(entry->parentWidget(), f.panel("생산입력"));
  // Both calls must be refused: frame 2 has no page of that name, and the panel does not exist.
  // These widgets get the form as parent beforehand, so they are still deleted with it when
  // nothing takes them.
  EXPECT_FALSE(f.installPage(2, "예정관리", new QWidget(&f)));
  EXPECT_FALSE(f.installPanel("없는자리", new QWidget(&f)));
  for (const char* name : {"대기열", "예정상태", "차량운행판", "물차동작", "출하설정스위치"})
    EXPECT_NE(f.panel(name), nullptr) << name;
  // The day load still runs for a page that another part filled.
  f.tot_yejung();
  // Loading the day must not depend on the built-in grid, which no longer exists at this point.
  EXPECT_EQ(f.totalsBar()->box("예정")->text(), "118.00");
}

// The panel's weighed records are never replaced with computed ones: the
// button that would do it is there, as dispatchers know it, but never enabled.
TEST(ConsoleForm, ThePanelTransferButtonStaysDisabledAndSaysWhy) {
  FormRig r;
  ASSERT_TRUE(r.rig.ok);
  ConsoleForm& f = r.open();
  auto* send = f.findChild<QPushButton*>("판넬전송");
  ASSERT_NE(send, nullptr);
  EXPECT_EQ(send->text(), "판넬전송");
  EXPECT_FALSE(send->isEnabled());
  // The tooltip has to give the reason, since a disabled button cannot answer a click with a
  // message.
  EXPECT_TRUE(send->toolTip().contains("바꾸지 않습니다")) << send->toolTip().toStdString();
  // A day reload refreshes the console, and it must not enable the button as a side effect.
  f.tot_yejung();
  EXPECT_FALSE(send->isEnabled());
}

// Follows the chain from schedule to tickets to truck: the current schedule row sets ccode and
// fills the ticket list, and the current ticket row fills the truck box.
TEST(ConsoleForm, ScheduleRowShowsItsTicketsAndTheirTruck) {
  FormRig r;
  ASSERT_TRUE(r.rig.ok);
  ConsoleForm& f = r.open();
  ScheduleGridView* grid = f.schedulePage()->grid();
  grid->setCurrentIndex(grid->model()->index(1, 0));  // schedule 2
  EXPECT_EQ(r.rig.g().ccode, 2);
  ASSERT_EQ(f.scheduleTickets()->rowCountShown(), 2);  // ticket 7 has status 5
  EXPECT_EQ(f.scheduleTickets()->cellText(1, 6), "7.00");
  // The truck comes from the first ticket in the list without a click on it. Moving to the second
  // row below then switches the box to 1003.
  EXPECT_EQ(f.truckBox()->truck()->text(), "1001");
  f.scheduleTickets()->setCurrentIndex(f.scheduleTickets()->model()->index(1, 0));
  EXPECT_EQ(f.truckBox()->truck()->text(), "1003");
  EXPECT_EQ(f.truckBox()->trips()->text(), "총 2 회");
}

TEST(ConsoleForm, TheTruckBoxShowsThePickedTruckAndItsFigures) {
  FormRig r;
  ASSERT_TRUE(r.rig.ok);
  r.rig.truck("1001", "김기사");
  r.rig.truck("1002", "이기사");
  ConsoleForm& f = r.open();
  QLineEdit* box = f.truckBox()->truck();
  box->setFocus();
  QTest::keyClicks(box, "100");
  // The scripted pick takes the row with index 1, the second one offered. A box that simply took
  // the first match would fail.
  r.picks.picks = {1};
  QTest::keyClick(box, Qt::Key_Return);
  ASSERT_EQ(r.picks.shownRows.size(), 1u);
  ASSERT_GT(r.picks.shownRows[0].rowCount(), 1);
  // The expected truck is read from the rows that were offered, so the test does not depend on the
  // order in which the trucks are listed.
  const QString picked = r.picks.shownRows[0].value(1, "cno").toString().trimmed();
  EXPECT_EQ(box->text(), picked);
  EXPECT_EQ(f.truckBox()->driver()->text(), r.picks.shownRows[0].value(1, "name").toString().trimmed());
  // The trips are the picked truck's own, counted here from its stored tickets.
  const int trips = r.rig
                        .scalar("SELECT COUNT(*) FROM songjang WHERE date = ? AND cno = ? AND chek <> 1 AND chek <> 5 "
                                "AND lube > 0",
                                {r.rig.day, picked})
                        .toInt();
  EXPECT_EQ(f.truckBox()->trips()->text(), QStringLiteral("총 %1 회").arg(trips));
}

// The box text is a date followed by words, and enter() is what turns it into the working day and
// reloads the totals.
TEST(ConsoleForm, WorkDateBoxLoadsTheChosenDay) {
  FormRig r;
  ASSERT_TRUE(r.rig.ok);
  // The next day gets one schedule of 12 and no tickets, so its totals of 12.00 and 0.00 cannot be
  // confused with those of the fixture day.
  r.rig.schedule(1, "200009", 12, 12, " ", r.rig.day.addDays(1));
  ConsoleForm& f = r.open();
  gi_form2::시작일자* box = f.settingsPage()->dateBox();
  box->box()->setText("2026.04.15 자료 보기");
  box->enter();
  EXPECT_EQ(r.rig.g().yydate, "2026.04.15");
  EXPECT_EQ(f.totalsBar()->box("예정")->text(), "12.00");
  EXPECT_EQ(f.totalsBar()->box("1호")->text(), "0.00");
  // An impossible date is refused and the day stays.
  box->box()->setText("2026.02.30 자료 보기");
  // February has no 30th. The text has the right shape, so it takes a check of the calendar, not
  // just of the format, to refuse it.
  box->enter();
  EXPECT_EQ(r.rig.g().yydate, "2026.04.15");
}

// Whether the console is switched off depends on the kind under which a form was registered: a
// Report does it, a Master does not.
TEST(ConsoleForm, FormsOpenedOverTheConsoleSwitchItOffWhileOpen) {
  FormRig r;
  ASSERT_TRUE(r.rig.ok);
  ConsoleForm& f = r.open();
  FormRegistry forms;
  forms.add("송장일보", FormRegistry::Kind::Report, [](QWidget* parent) { return new QWidget(parent, Qt::Window); });
  forms.add("차량", FormRegistry::Kind::Master, [](QWidget* parent) { return new QWidget(parent, Qt::Window); });
  QWidget* report = openRegisteredForm(forms, {"송장일보", &r.window, &f, {}});
  ASSERT_NE(report, nullptr);
  EXPECT_FALSE(f.consoleEnabled());
  // The console comes back when the form is destroyed, with no call to the console by whoever
  // closes it.
  delete report;
  EXPECT_TRUE(f.consoleEnabled());
  QWidget* master = openRegisteredForm(forms, {"차량", &r.window, &f, {}});
  EXPECT_TRUE(f.consoleEnabled());
  delete master;
}

TEST(ConsoleForm, AViewOnlyStationOpensNoPlantPort) {
  FormRig r(QStringLiteral("sqlite"), true);
  ASSERT_TRUE(r.rig.ok);
  Globals& g = r.rig.g();
  g.조회용 = "Y";
  // Both lines are configured for use, so the view-only setting alone is what can keep the ports
  // closed. The settings are made before open(), while the plants are still to be set up.
  g.com1_use = g.com2_use = "1";
  g.com1_port = "1";
  g.com2_port = "2";
  ConsoleForm& f = r.open();
  // The plants object is open even though its ports are not, so isOpen() here says nothing about a
  // port. Ask line(plant) or portState(plant) for that.
  ASSERT_TRUE(f.plants().isOpen());
  for (int plant : {1, 2}) {
    EXPECT_FALSE(f.plants().line(plant).isOpen());
    EXPECT_EQ(f.plants().portState(plant), QStringLiteral("%1호기 포트를 열지 않습니다 (설정)").arg(plant));
  }
}

// ------------------------------------------------------------------- poll

class PollReload : public ::testing::TestWithParam<const char*> {};
// The test below runs once per backend, and the backend's name becomes the last part of the test
// name.
INSTANTIATE_TEST_SUITE_P(Backends, PollReload, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(PollReload, AnotherStationsPlannedVolumeReloadsTheConsoleWithinOnePoll) {
  // The skip returns before the rig is built, so no connection is tried when the server is not set
  // up.
  if (std::string(GetParam()) == "postgres" && !pgtest::available()) GTEST_SKIP() << "PostgreSQL test server not set";
  FormRig r(QString::fromLatin1(GetParam()), true);
  ASSERT_TRUE(r.rig.ok) << r.rig.error.toStdString();
  ConsoleForm& f = r.open();
  ASSERT_TRUE(f.plants().isOpen());
  EXPECT_EQ(f.plants().portState(1), "1호기 포트를 열지 않습니다 (설정)");
  ASSERT_EQ(f.totalsBar()->box("예정")->text(), "118.00");

  // The change is written by a separate process, so the console can learn of it only through the
  // database, as with a real second station.
  auto otherStation = [&](double ye) {
    QString where = r.rig.s->connections.database(handles::nhnd1).databaseName();
    if (std::string(GetParam()) == "postgres") {
      // For PostgreSQL the database name is a whole connection string. The offset 9 is the length
      // of "DATABASE=", and the cut ends at the next semicolon: "DATABASE=abc;" gives "abc".
      const int at = where.indexOf("DATABASE=") + 9;
      where = where.mid(at, where.indexOf(u';', at) - at);
    }
    QProcess p;
    p.start(CONSOLE_POLL_WRITER,
            {QString::fromLatin1(GetParam()), where, r.rig.day.toString(Qt::ISODate), "2", QString::number(ye)});
    // The writer must have finished before the clock is advanced, otherwise the poll could run
    // ahead of the change.
    EXPECT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  };
  otherStation(52);
  // The timers run on a clock moved by hand. One millisecond before the 10 seconds are up nothing
  // may have changed.
  r.timers.advance(9999);
  EXPECT_EQ(f.totalsBar()->box("예정")->text(), "118.00");
  r.timers.advance(1);  // one poll
  // Schedule 2 was planned with 40 and the other schedules add up to 78, so 78 + 52 = 130.
  EXPECT_EQ(f.totalsBar()->box("예정")->text(), "130.00");

  // While a page with the poll off is chosen, another change waits.
  f.frame(1)->setCurrentIndex(3);
  otherStation(40);
  r.timers.advance(10000);
  // A full interval has passed and the stored volume is 40 again, but the box still shows the
  // older total.
  EXPECT_EQ(f.totalsBar()->box("예정")->text(), "130.00");
  f.frame(1)->setCurrentIndex(0);  // back on, and the page reloads the day
  // No time passes between the choice of the page and this check, so the new total comes from the
  // page's own reload: 78 + 40 = 118.
  EXPECT_EQ(f.totalsBar()->box("예정")->text(), "118.00");
  // The busy flag makes the poll skip its turn.
  otherStation(45);
  r.rig.g().work = 1;
  r.timers.advance(10000);
  EXPECT_EQ(f.totalsBar()->box("예정")->text(), "118.00");
  r.rig.g().work = 0;
  r.timers.advance(10000);
  // The skipped turn lost nothing. The change was still waiting in the database, and the next free
  // turn finds it: 78 + 45 = 123.
  EXPECT_EQ(f.totalsBar()->box("예정")->text(), "123.00");
}

}  // namespace
