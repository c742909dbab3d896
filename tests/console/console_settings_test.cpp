// The console's settings, water-truck and per-truck parts as a dispatcher
// uses them, offscreen: the link and print switches with their captions and
// the page rule of plant 2, the mix-set list, the boxes bound to the ticket
// settings, the settings popup with the station table, the water-truck page
// (register, sort, delete, a refused delete), the per-truck panel, and the
// totals pages against figures computed here from the fixture's rows.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <cmath>

#include "app/ui/start/form_opener.h"
#include "app/ui/start/form_registry.h"
#include "dispatch/settings/ui/hoching_box.h"
#include "dispatch/settings/ui/settings_popup.h"
#include "dispatch/settings/ui/ticket_settings_pages.h"
#include "dispatch/ui/car_review.h"
#include "dispatch/ui/console_form.h"
#include "dispatch/ui/lower_pages.h"
#include "dispatch/ui/page_frame.h"
#include "dispatch/ui/shipment_pages.h"
#include "dispatch/ui/shipment_switches_panel.h"
#include "tests/console/console_rig.h"
#include "tests/support/manual_timers.h"
#include "tests/support/scripted_pick_list.h"
#include "tickets/issue/ticket_reads.h"

namespace {

// The production-entry panel's boxes as the console's other parts reach them.
QWidget* entryPanel() {
  auto* w = new QWidget;
  for (const char* name : {"Text8", "Text22", "Text23", "Text30", "Text35", "Text36"}) {
    auto* e = new QLineEdit(w);
    // entry() looks the boxes up by object name, so the name must match the text the tests pass.
    e->setObjectName(name);
  }
  return w;
}

// Keeps construction apart from open(): a test can change globals, register forms and insert rows
// in between, and the console then starts from that state.
struct SettingsRig {
  explicit SettingsRig(const QDate& day = QDate(2026, 4, 14)) : rig(QStringLiteral("sqlite"), day) {
    // With a failed rig the tables cannot be used; the test's own ASSERT on rig.ok reports it.
    if (!rig.ok) return;
    rig.g().bpan = "2";
    rig.s->forms = &forms;
    options.timers = &timers;
    options.picks = &picks;
    options.previewer = [](const PagePlan&) {};
    options.openPlants = false;
    // Seeds the first hoching record with the values that later tests expect in the boxes. front()
    // requires that the installed table already holds a record.
    LocalTable ho = rig.s->local.table(localtables::hoching);
    ho.update(ho.recnos().front(), {{"출하자", "김출하"}, {"air1", 4.5}, {"배치수1", 2.5}, {"배치수2", 3.0}});
  }
  // The station's dspch pointer is set as soon as the form exists, before the entry panel is
  // installed. entry(), switches(), trucks() and water() dereference form and so need this call
  // first.
  ConsoleForm& open() {
    form = std::make_unique<ConsoleForm>(*rig.s, options, &window);
    rig.s->dspch = form.get();
    form->installPanel("생산입력", entryPanel());
    window.resize(1500, 850);
    return *form;
  }
  QLineEdit* entry(const char* name) { return form->panel("생산입력")->findChild<QLineEdit*>(name); }
  ShipmentSwitchPanel* switches() { return form->panel("출하설정스위치")->findChild<ShipmentSwitchPanel*>(); }
  CarReviewPanel* trucks() { return form->panel("차량운행판")->findChild<CarReviewPanel*>(); }
  WaterPage* water() { return qobject_cast<WaterPage*>(form->frame(1)->content("물차현황")); }
  // The form is closed and deleted while the station, registry, timers and parent window still
  // exist. Deleting a child widget also takes it out of its parent's list, so the window does not
  // delete it a second time.
  ~SettingsRig() {
    if (form) form->closeConsole();
    form.reset();
  }
  ConsoleRig rig;
  FormRegistry forms;
  ManualTimers timers;
  ScriptedPickList picks;
  ConsoleForm::Options options;
  QWidget window;
  std::unique_ptr<ConsoleForm> form;
};

// The colour is read from the style sheet's text, so the checks need no painting.
bool red(QPushButton* b) { return b->styleSheet().contains("red"); }
bool blue(QPushButton* b) { return b->styleSheet().contains("blue"); }

// ------------------------------------------------------------------ switches

TEST(ShipmentSwitches, StartValuesAndWhichSwitchesAStationHas) {
  // The shown fields say whether a plant's link button is offered, and the on fields give the
  // expected BP1_ON and BP2_ON. The two are independent: the last row hides both buttons and still
  // expects both flags to be 1.
  struct Case {
    const char* bpan;
    bool test;
    const char* com1;
    const char* com2;
    bool shown1, shown2;
    int on1, on2;
  };
  const Case cases[] = {
      {"2", false, "0", "0", true, true, 1, 0},  // plant 1 on without a test installation, whatever com1 says
      {"2", false, "1", "1", true, true, 1, 1},  // plant 2 as the settings say
      {"1", true, "0", "0", true, false, 0, 1},  // a test installation: plant 1 as com1, plant 2 on
      {"0", false, "1", "1", false, false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bpan) + (c.test ? " test" : ""));
    SettingsRig r;
    ASSERT_TRUE(r.rig.ok);
    // These globals have to be set before open(), because the expected switch states are those the
    // console takes from them at its start.
    r.rig.g().bpan = c.bpan;
    r.rig.g().testMode = c.test;
    r.rig.g().com1_use = c.com1;
    r.rig.g().com2_use = c.com2;
    r.open();
    ShipmentSwitchPanel* s = r.switches();
    ASSERT_NE(s, nullptr);
    // The window is not shown in this test, so isVisible() would be false for both buttons.
    // isHidden() tells whether the button itself was hidden.
    EXPECT_EQ(!s->link(1)->isHidden(), c.shown1);
    EXPECT_EQ(!s->link(2)->isHidden(), c.shown2);
    EXPECT_EQ(r.rig.g().BP1_ON, c.on1);
    EXPECT_EQ(r.rig.g().BP2_ON, c.on2);
    EXPECT_EQ(s->link(1)->text(), c.on1 ? "판넬연결" : "연결안함");
    EXPECT_EQ(c.on1 ? red(s->link(1)) : blue(s->link(1)), true);
    EXPECT_EQ(s->link(2)->text(), c.on2 ? "판넬연결" : "연결안함");
    // The print button starts with a neutral caption; the on and off captions appear after a
    // click, as the next test shows.
    EXPECT_EQ(s->print()->text(), "송장인쇄");
  }
}

TEST(ShipmentSwitches, ClicksFlipAndPlantTwoWaitsForTheSchedulePage) {
  SettingsRig r;
  ASSERT_TRUE(r.rig.ok);
  // Plant 2 starts linked, so a click that got through on the wrong page would show up as BP2_ON
  // turning 0.
  r.rig.g().com2_use = "1";
  ConsoleForm& f = r.open();
  ShipmentSwitchPanel* s = r.switches();
  s->link(1)->click();
  EXPECT_EQ(r.rig.g().BP1_ON, 0);
  EXPECT_EQ(s->link(1)->text(), "연결안함");
  EXPECT_TRUE(blue(s->link(1)));
  s->print()->click();
  EXPECT_EQ(r.rig.g().송장인쇄, 0);
  EXPECT_EQ(s->print()->text(), "인쇄안함");
  EXPECT_TRUE(blue(s->print()));
  s->print()->click();
  EXPECT_EQ(s->print()->text(), "인쇄  함");
  EXPECT_TRUE(red(s->print()));

  // A tab of the settings frame: plant 2's switch does nothing until the
  // schedule page is chosen again; plant 1's and the print switch still flip.
  f.frame(3)->setCurrentIndex(1);
  // Guards the next check: if the schedule page still counted as chosen, an unchanged plant 2
  // switch would prove nothing.
  ASSERT_FALSE(f.pageFlag("예정관리"));
  s->link(2)->click();
  EXPECT_EQ(r.rig.g().BP2_ON, 1);
  EXPECT_EQ(s->link(2)->text(), "판넬연결");
  // Plant 1 was switched off above, so this click brings it back to 1. The print switch, on after
  // its two clicks, goes to 0.
  s->link(1)->click();
  EXPECT_EQ(r.rig.g().BP1_ON, 1);
  s->print()->click();
  EXPECT_EQ(r.rig.g().송장인쇄, 0);
  // Another tab is chosen first so that returning to index 1 is a real change of page.
  f.frame(1)->setCurrentIndex(2);
  f.frame(1)->setCurrentIndex(1);  // "예정관리"
  ASSERT_TRUE(f.pageFlag("예정관리"));
  s->link(2)->click();
  EXPECT_EQ(r.rig.g().BP2_ON, 0);
  EXPECT_EQ(s->link(2)->text(), "연결안함");

  // A report's approval button changes the switch elsewhere; the console shows it.
  r.rig.g().송장인쇄 = 1;
  // The global is changed directly, without a click on the button, so the caption has to catch up
  // through this call, made by way of the Console interface.
  static_cast<Console&>(f).showTicketPrintSwitch(1);
  EXPECT_EQ(s->print()->text(), "인쇄  함");
}

TEST(ShipmentSwitches, AChosenMixSetOpensItsBrowserAndIsTheSetTheNextIssueReads) {
  SettingsRig r;
  ASSERT_TRUE(r.rig.ok);
  QStringList opened;
  // The factory notes mmsx at the moment the browser is made, which proves that the new set is in
  // place before the form opens.
  r.forms.add("mixbrow1", FormRegistry::Kind::Master, [&](QWidget* parent) {
    opened << r.rig.g().mmsx;
    return new QWidget(parent, Qt::Window);
  });
  // Both sets hold the same code 1240 and differ in wc: set 000 has 38 and set 001 has 45. The wc
  // that comes back therefore tells which set was read.
  for (const char* set : {"000", "001"})
    r.rig.insert(handles::nhnd2, "mdesign", {{"msx", set}, {"code", 1240}, {"wc", set[2] == '0' ? 38.0 : 45.0}});
  r.open();
  QComboBox* sets = r.switches()->mixSets();
  ASSERT_EQ(sets->count(), 10);
  EXPECT_EQ(sets->itemText(0), "0 번배합");
  EXPECT_EQ(sets->itemText(9), "9 번배합");
  EXPECT_EQ(sets->currentText(), "1 번배합");
  EXPECT_EQ(r.rig.g().mmsx, "1");
  // The issue's read of the mix design follows the list's current set.
  TicketReads reads(r.rig.s->router);
  QString why;
  // The list's short value "1" has to find the rows stored under msx "001".
  EXPECT_DOUBLE_EQ(reads.mixDesign(1, r.rig.g().mmsx, "1240", &why)->value("wc").toDouble(), 45.0);
  // Changing the index from code does not send activated, which Qt keeps for a choice by the user,
  // so the test emits it itself.
  sets->setCurrentIndex(0);
  emit sets->activated(0);
  EXPECT_EQ(r.rig.g().mmsx, "0");
  EXPECT_EQ(opened, QStringList({"0"}));
  const auto row = reads.mixDesign(1, r.rig.g().mmsx, "1240", &why);
  ASSERT_TRUE(row) << why.toStdString();
  EXPECT_EQ(row->value("msx").toString(), "000");
  EXPECT_DOUBLE_EQ(row->value("wc").toDouble(), 38.0);
  // Besides returning the row, the read is expected to leave it under the cursor name mde_data.
  EXPECT_EQ(r.rig.s->cursors.get("mde_data")->value(0, "msx").toString(), "000");
}

// ---------------------------------------------------------- ticket settings

TEST(TicketSettings, BoxesOfOneFieldShowAChangeAtOnceAndAViewOnlyStationWritesNothing) {
  SettingsRig r;
  ASSERT_TRUE(r.rig.ok);
  ConsoleForm& f = r.open();
  auto* page = qobject_cast<HochingBoxesPage*>(f.frame(2)->content("송장설정"));
  auto* designated = qobject_cast<HochingBoxesPage*>(f.frame(2)->content("지정사항"));
  ASSERT_NE(page, nullptr);
  ASSERT_NE(designated, nullptr);
  QStringList captions;
  for (QLabel* l : page->findChildren<QLabel*>()) captions << l->text();
  EXPECT_EQ(captions, QStringList({"공기량(%)", "±", "염화물", "출 하 자", "표특구분", "모  래", "비    고"}));
  EXPECT_EQ(designated->boxes().size(), 5u);
  // The 4.5 comes from the record the rig seeded before the console was opened. In a Qt input
  // mask, 9 stands for a required digit, so the box takes one digit before the point and one after
  // it.
  EXPECT_EQ(page->box("air1")->text(), "4.5");
  EXPECT_EQ(page->box("air1")->inputMask(), "9.9");
  // Another box of the shipper (the manual-ticket page's) changes the record;
  // the page's box shows it at once.
  HochingBox manual(*r.rig.s, "출하자");
  EXPECT_EQ(manual.text(), "김출하");
  // setText() changes only the text of this box; the checks on the record and on the page's box
  // follow commit().
  manual.setText("이출하");
  manual.commit();
  EXPECT_EQ(r.rig.s->local.table(localtables::hoching).first().value("출하자").toString(), "이출하");
  EXPECT_EQ(page->box("출하자")->text(), "이출하");
  designated->box("시멘c")->setText("한라시멘트");
  designated->box("시멘c")->commit();
  EXPECT_EQ(r.rig.s->local.table(localtables::hoching).first().value("시멘c").toString(), "한라시멘트");

  // A commit on a view-only station shows the message, leaves the record alone and puts the stored
  // name back, so the box does not keep showing text that was not saved.
  r.rig.g().조회용 = "Y";
  page->box("출하자")->setText("박출하");
  page->box("출하자")->commit();
  EXPECT_EQ(r.rig.dialogs.texts().last(), "여기서는 조회만 됩니다");
  EXPECT_EQ(r.rig.s->local.table(localtables::hoching).first().value("출하자").toString(), "이출하");
  EXPECT_EQ(page->box("출하자")->text(), "이출하");
}

// The rig seeds 2.5 and 3.0. The first is the telling one, since a read through an integer would
// lose its half while 3.0 would come out the same.
TEST(TicketSettings, BatchVolumesKeepTheirDecimals) {
  SettingsRig r;
  ASSERT_TRUE(r.rig.ok);
  QString why;
  ASSERT_TRUE(송장설정기록::배치수읽기(r.rig.s->local, r.rig.g(), &why)) << why.toStdString();
  EXPECT_DOUBLE_EQ(r.rig.g().bp_cnt, 2.5);
  EXPECT_DOUBLE_EQ(r.rig.g().bp_cnt2, 3.0);
}

TEST(SettingsPopup, HoldsThePollNotThePlantLinkShowsThePlantsBoxesAndReloadsTheConsoleOnClose) {
  struct Case {
    const char* bpan;
    bool one, two;
  };
  // Plant 1's box is expected for bpan "2" and "1", plant 2's only for "2". With "0" both are
  // hidden, and the popup still has to hold and release the poll.
  for (const Case& c : {Case{"2", true, true}, Case{"1", true, false}, Case{"0", false, false}}) {
    SCOPED_TRACE(c.bpan);
    ConsoleRig rig;
    ASSERT_TRUE(rig.ok);
    rig.g().bpan = c.bpan;
    // Gives the busy flag a known start, so the later checks can tell that neither opening nor
    // closing the popup touched it.
    rig.g().work = 0;
    FakeConsole console;
    rig.s->dspch = &console;
    {
      SettingsPopup popup(*rig.s);
      EXPECT_EQ(popup.windowTitle(), "설정");
      // The poll waits; the busy flag, which also holds plant 1's orders, stays as it was.
      EXPECT_EQ(rig.g().poll_hold, 1);
      EXPECT_EQ(rig.g().work, 0);
      EXPECT_EQ(!popup.box("배치수1")->isHidden(), c.one);
      EXPECT_EQ(!popup.box("배치수2")->isHidden(), c.two);
      EXPECT_EQ(popup.box("배치수1")->toolTip(), "배치당 루베량을 입력 하세요!!");
      EXPECT_NE(popup.box("air1"), nullptr);  // the ticket items always
      // Switched off by hand so that the check after close() can see the popup switch the console
      // on again.
      console.enabled = false;
      // close() has to release the poll and reload the console. The popup is then destroyed at the
      // end of the block, and the count after it shows that destruction does not reload a second
      // time.
      popup.close();
      EXPECT_EQ(rig.g().poll_hold, 0);
      EXPECT_EQ(rig.g().work, 0);
      EXPECT_EQ(console.reloads, 1);
      EXPECT_TRUE(console.enabled);
    }
    EXPECT_EQ(console.reloads, 1);  // once, however it goes
  }
}

TEST(SettingsPopup, ButtonsOpenTheirFormsAndTheStationTableKeepsTheRightToIssue) {
  ConsoleRig rig;
  ASSERT_TRUE(rig.ok);
  FormRegistry forms;
  QStringList opened;
  // name is captured by value because the loop variable changes with the next form, while opened
  // is shared by both factories.
  for (const char* name : {"zelk_song", "wator"})
    forms.add(name, FormRegistry::Kind::Process, [&opened, name](QWidget* parent) {
      opened << name;
      return new QWidget(parent, Qt::Window);
    });
  rig.s->forms = &forms;
  FakeConsole console;
  rig.s->dspch = &console;
  // Without the right to edit, the issue button is disabled. The first popup lives in its own
  // block, so it is gone before the second is built with eedit1 at "Y".
  rig.g().eedit1 = "N";
  {
    SettingsPopup popup(*rig.s);
    EXPECT_FALSE(popup.button("임의발행")->isEnabled());
    EXPECT_FALSE(popup.button("일보인쇄")->isEnabled());  // rview is not registered here
    popup.button("물차현황")->click();
    EXPECT_EQ(opened, QStringList({"wator"}));
  }
  rig.g().eedit1 = "Y";
  SettingsPopup popup(*rig.s);
  ASSERT_TRUE(popup.button("임의발행")->isEnabled());
  popup.button("임의발행")->click();
  EXPECT_EQ(opened.last(), "zelk_song");
  // The button sets the two issue globals as well as opening the form: 임의발행 is on and 수정발행 is off.
  EXPECT_EQ(rig.g().임의발행, 1);
  EXPECT_EQ(rig.g().수정발행, 0);

  // The right-click of plant 1's volume: the station table, whose right to
  // edit and issue tickets stays as installed; the printing mode follows.
  LocalTable etc = rig.s->local.table(localtables::station_etc);
  // The table says edit1 "N" while the global eedit1 is "Y", and prt_ini starts as "WIN". The test
  // can thus tell a kept value from a changed one after the dialog.
  etc.update(etc.recnos().front(), {{"edit1", "N"}, {"prt_ini", "WIN"}});
  rig.g().prt_use = "WIN";
  bool shown = false;
  // Replaces the running of the dialog, so the test edits the grid and accepts it without a user.
  // Columns are found by their header text, which keeps the test independent of their order.
  popup.runStationTable = [&](StationTableDialog& d) {
    shown = true;
    QTableWidget* grid = d.grid();
    for (int c = 0; c < grid->columnCount(); ++c) {
      const QString field = grid->horizontalHeaderItem(c)->text();
      if (field == "edit1") EXPECT_FALSE(grid->item(0, c)->flags() & Qt::ItemIsEditable);
      if (field == "prt_ini") grid->item(0, c)->setText("DOS");
    }
    d.accept();
  };
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  // sendEvent() delivers the press before it returns, so the hook has already run when shown is
  // checked.
  QCoreApplication::sendEvent(popup.box("배치수1"), &press);
  EXPECT_TRUE(shown);
  EXPECT_EQ(rig.g().prt_use, "DOS");
  EXPECT_EQ(rig.s->local.table(localtables::station_etc).first().value("edit1").toString(), "N");
  // The lock is not just in the grid: writing edit1 through the table object is refused too.
  역설정표 table(rig.s->local);
  QString why;
  EXPECT_FALSE(table.쓰기("edit1", "Y", &why));
}

// -------------------------------------------------------------- water trips

TEST(WaterPage, ARegisteredTripIsOnTheShownPageBeforeTheMessageAndADeleteRemovesTheHighlightedOne) {
  SettingsRig r;
  ASSERT_TRUE(r.rig.ok);
  r.rig.truck("0012", "김영이");
  r.rig.truck("0034", "박삼사");
  r.rig.schedule(3, "200001", 30, 30);
  ConsoleForm& f = r.open();
  f.frame(1)->setCurrentIndex(4);  // "물차현황"
  ASSERT_TRUE(f.pageFlag("물차현황"));
  WaterPage* page = r.water();
  // The hook overwrites this at each message, so the value left is that of the second one, the
  // confirmation. A count of 1 there means the list was refreshed before the dispatcher was told.
  int shownAtMessage = -1;
  r.rig.dialogs.onShow = [&] { shownAtMessage = page->list()->rowCountShown(); };
  // The truck is entered as "34" although the table holds "0034". The names checked below show
  // that the short form finds the truck.
  r.entry("Text22")->setText("34");
  r.entry("Text8")->setText("3");
  r.entry("Text23")->setText("1015");
  f.waterButton()->click();
  EXPECT_EQ(r.rig.dialogs.texts(), QStringList({"34차량을 물차로 등록 합니다.", "34호 차량을 물차로 등록하였습니다."}));
  EXPECT_EQ(shownAtMessage, 1);
  r.entry("Text22")->setText("12");
  r.entry("Text23")->setText("0930");
  f.waterButton()->click();
  ASSERT_EQ(page->list()->rowCountShown(), 2);
  // Truck 12 was registered second but stands first, so the list is ordered by truck and not by
  // registration.
  EXPECT_EQ(page->list()->cellText(0, 2), "12");  // by truck, then time
  EXPECT_EQ(page->list()->cellText(0, 3), "김영이");
  EXPECT_EQ(page->list()->cellText(1, 5), "현장3");

  // Sorted by "코드" the first trip (34) is the first row; make it current and
  // sort by "차번": it stays current and is the one deleted.
  page->list()->horizontalHeader()->sectionClicked(0);
  EXPECT_EQ(page->list()->cellText(0, 0), "1");
  page->list()->setCurrentIndex(page->list()->model()->index(0, 0));
  // Making a row current also puts its trip number into w_cono, the global that identifies the
  // highlighted trip.
  EXPECT_EQ(r.rig.g().w_cono, 1);
  page->list()->horizontalHeader()->sectionClicked(2);
  EXPECT_EQ(page->list()->cellText(1, 0), "1");
  // Sorting by truck puts 12 ahead of 34, so trip 1 moves from row 0 to row 1 and the current row
  // has to move with it. Had it stayed at 0, the delete below would hit the wrong trip.
  EXPECT_EQ(page->list()->currentRowIndex(), 1);
  // Drops the registration messages so that the deletion's question can be checked as the only
  // entry.
  r.rig.dialogs.shown.clear();
  f.panel("물차동작")->findChild<QPushButton*>("물차삭제")->click();
  ASSERT_EQ(r.rig.dialogs.shown.size(), 1u);
  EXPECT_EQ(r.rig.dialogs.shown[0].text, "물차를 삭제하시겠습니까?");
  EXPECT_EQ(r.rig.dialogs.shown[0].title, "삭제 확인");
  ASSERT_EQ(page->list()->rowCountShown(), 1);
  EXPECT_EQ(page->list()->cellText(0, 2), "12");
  // Reads the table itself, so a row that merely vanished from the list would not pass.
  EXPECT_EQ(r.rig.scalar("SELECT cno FROM wator").toString(), "12");

  // No keeps it; the only trip deleted leaves an empty list.
  r.rig.dialogs.answers = {DialogService::Answer::No};
  // The scripted No is used up by this click. The next click finds no scripted answer left and the
  // delete goes ahead, as the first one did.
  f.panel("물차동작")->findChild<QPushButton*>("물차삭제")->click();
  EXPECT_EQ(page->list()->rowCountShown(), 1);
  f.panel("물차동작")->findChild<QPushButton*>("물차삭제")->click();
  EXPECT_EQ(page->list()->rowCountShown(), 0);
}

TEST(WaterPage, ARefusedDeleteIsToldAndTheTripStays) {
  SettingsRig r;
  ASSERT_TRUE(r.rig.ok);
  r.rig.insert(handles::nhnd1, "wator", {{"wdate", r.rig.day}, {"cono", 1}, {"cno", "0012"}, {"wTime", "0900"}});
  QSqlQuery q(r.rig.s->connections.database(handles::nhnd1));
  ASSERT_TRUE(q.exec("CREATE TRIGGER keep_wator BEFORE DELETE ON wator BEGIN SELECT RAISE(ABORT, 'kept'); END"));
  ConsoleForm& f = r.open();
  f.frame(1)->setCurrentIndex(4);
  ASSERT_EQ(r.water()->list()->rowCountShown(), 1);
  f.panel("물차동작")->findChild<QPushButton*>("물차삭제")->click();
  // The first message is the question and the second the report of the failure; the row must still
  // be listed afterwards.
  ASSERT_EQ(r.rig.dialogs.shown.size(), 2u);
  EXPECT_TRUE(r.rig.dialogs.shown[1].text.startsWith("물차를 삭제하지 못했습니다."))
      << r.rig.dialogs.shown[1].text.toStdString();
  EXPECT_EQ(r.water()->list()->rowCountShown(), 1);
  // A view-only station is refused before the question.
  r.rig.g().조회용 = "Y";
  r.rig.dialogs.shown.clear();
  f.panel("물차동작")->findChild<QPushButton*>("물차삭제")->click();
  // Exactly one message is expected, so the refusal comes in place of the question and not after
  // it.
  EXPECT_EQ(r.rig.dialogs.texts(), QStringList({"여기서는 조회만 됩니다"}));
}

TEST(WaterPage, CapitalMOnTheRestoreButtonOpensTheWaterTruckRegister) {
  SettingsRig r;
  ASSERT_TRUE(r.rig.ok);
  int opened = 0;
  r.forms.add("o_chul", FormRegistry::Kind::Process, [&](QWidget* parent) {
    ++opened;
    return new QWidget(parent, Qt::Window);
  });
  ConsoleForm& f = r.open();
  // The trailing blank belongs to the caption by which the button is looked up.
  QPushButton* restore = f.ticketPage()->button("복구 ");
  ASSERT_NE(restore, nullptr);
  // Both calls send the same key code and differ in the text of the event, so the shortcut has to
  // look at the text to tell m from M.
  QTest::keyClick(restore, 'm');  // the lower-case m does nothing
  EXPECT_EQ(opened, 0);
  QTest::keyClick(restore, 'M');
  EXPECT_EQ(opened, 1);
  // The registered form is still open at this point; nothing in the test closes it.
  EXPECT_FALSE(f.consoleEnabled());  // off while the register is open
}

// -------------------------------------------------------- per-truck panel

TEST(CarReview, CountsTrucksMarksHiredOnesAndPutsAPickedTruckIntoTheEntryBoxes) {
  SettingsRig r;
  ASSERT_TRUE(r.rig.ok);
  r.rig.truck("1001", "김기사");
  r.rig.truck("2034", "이기사", "4", "용차");
  r.rig.truck("3034", "박기사");
  ConsoleRig::T t;
  t.cono = 1;
  t.cno = "3034";
  t.time = "0810";
  r.rig.ticket(t);
  // t is reused, so the second ticket keeps the time 0810 and changes only the ticket and truck
  // numbers.
  t.cono = 2;
  t.cno = "1001";
  r.rig.ticket(t);
  ConsoleForm& f = r.open();
  CarReviewPanel* p = r.trucks();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->countBox()->text(), "운행:3대,(1)");  // listed trucks, hired in brackets
  TruckTripModel& m = p->rows();
  ASSERT_EQ(m.rowCount(), 3);
  EXPECT_EQ(m.headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), "비고");
  EXPECT_EQ(m.data(m.index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(255, 215, 255));
  EXPECT_EQ(m.data(m.index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(240, 208, 48));

  // A truck becomes current: the entry boxes of both plants and the hourly list.
  p->grid()->setCurrentIndex(m.index(2, 0));
  // One change of the current row has to reach three places: the truck box, the four entry boxes
  // and the hourly list. Truck 3034 has a single ticket, hence the one row there.
  EXPECT_EQ(p->truckBox()->text(), "3034");
  for (const char* box : {"Text22", "Text30"}) EXPECT_EQ(r.entry(box)->text(), "3034") << box;
  for (const char* box : {"Text35", "Text36"}) EXPECT_EQ(r.entry(box)->text(), "박기사") << box;
  auto* perTruck = qobject_cast<PerTruckPage*>(f.frame(1)->content("차량별출하현황"));
  ASSERT_EQ(perTruck->hourly()->rowCountShown(), 1);
  EXPECT_EQ(perTruck->hourly()->cellText(0, 0), "3034");
  EXPECT_EQ(m.highlight(), 2);

  // The truck box finds the first truck whose number ends with the text and
  // opens its ticket view; nothing found gives the schedule grid the focus.
  QStringList views;
  r.forms.add("car_disp1", FormRegistry::Kind::Process, [&](QWidget* parent) {
    views << r.rig.g().ccno;
    return new QWidget(parent, Qt::Window);
  });
  // Both 2034 and 3034 end with 34. The search takes 2034 although 3034 is current, so it starts
  // at the top of the list and not at the current row.
  p->truckBox()->setText("34");
  p->findTruck();
  EXPECT_EQ(views, QStringList({"2034"}));
  EXPECT_EQ(r.entry("Text22")->text(), "2034");
  EXPECT_TRUE(p->truckBox()->text().isEmpty());
  // Every number ends with an empty text, so the first row, 1001, matches.
  p->findTruck();  // an empty box: the first truck
  EXPECT_EQ(views.last(), "1001");
  p->truckBox()->setText("99");
  p->findTruck();
  // Still two views: a search without a match opens nothing.
  EXPECT_EQ(views.size(), 2);

  // Hired marks: written to the truck table, read back by the rebuild; the
  // truck stays current.
  p->markHired(0, true);
  // With 1001 marked beside 2034 the bracket rises to 2. The mark is checked in the table as well
  // as in the rebuilt panel.
  EXPECT_EQ(r.rig.scalar("SELECT belong FROM car WHERE cno = '1001'").toString(), "용차");
  EXPECT_EQ(p->countBox()->text(), "운행:3대,(2)");
  // The rebuild makes new rows, so the highlight is checked through the truck number it points to.
  EXPECT_EQ(p->rows().rows()[size_t(p->rows().highlight())].cno, "1001");
  p->markHired(1, false);
  // Taking the mark away stores a single blank, not an empty text, and the rebuilt row carries the
  // same blank.
  EXPECT_EQ(r.rig.scalar("SELECT belong FROM car WHERE cno = '2034'").toString(), " ");
  EXPECT_EQ(p->rows().rows()[1].구분, " ");
  EXPECT_EQ(p->countBox()->text(), "운행:3대,(1)");
}

TEST(CarReview, AHiredMarkOfATruckMissingFromTheTableAddsItAndAViewOnlyStationWritesNothing) {
  SettingsRig r;
  ASSERT_TRUE(r.rig.ok);
  ConsoleRig::T t;
  t.cono = 1;
  t.cno = "5005";
  t.name = "오기사";
  r.rig.ticket(t);
  r.open();
  CarReviewPanel* p = r.trucks();
  // The car table is empty here; the row comes from the ticket alone.
  ASSERT_EQ(p->rows().rowCount(), 1);
  r.rig.g().조회용 = "Y";
  p->markHired(0, true);
  EXPECT_EQ(r.rig.dialogs.texts(), QStringList({"여기서는 조회만 됩니다"}));
  // The refusal comes before the write, so no truck row has been added.
  EXPECT_EQ(r.rig.scalar("SELECT COUNT(*) FROM car").toInt(), 0);
  r.rig.g().조회용 = "N";
  p->markHired(0, true);
  // The new truck row takes its driver from the ticket, since there is no other source for the
  // name.
  EXPECT_EQ(r.rig.scalar("SELECT name FROM car WHERE cno = '5005'").toString(), "오기사");
  EXPECT_EQ(r.rig.scalar("SELECT belong FROM car WHERE cno = '5005'").toString(), "용차");
  EXPECT_EQ(p->rows().rows()[0].구분, "용차");
}

TEST(CarReview, AClickOnTheEmptyListHoldsTheBusyFlagUntilTheListIsLeftAndHeadersSort) {
  SettingsRig r;
  ASSERT_TRUE(r.rig.ok);
  r.rig.truck("2001", "가기사");
  r.rig.truck("1001", "나기사");
  r.open();
  CarReviewPanel* p = r.trucks();
  r.window.show();
  // The list is made tall enough that the click at (250, 380) lands below its two rows, on empty
  // ground.
  p->grid()->resize(300, 400);
  r.rig.g().work = 0;
  QTest::mouseClick(p->grid()->viewport(), Qt::LeftButton, {}, QPoint(250, 380));
  EXPECT_EQ(r.rig.g().work, 1);
  // The focus event is sent by hand, so the release of the busy flag does not depend on how the
  // platform moves the focus.
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(p->grid(), &out);
  EXPECT_EQ(r.rig.g().work, 0);

  EXPECT_EQ(p->rows().rows()[0].cno, "1001");  // the build's order: by number
  // The drivers' names run against the numbers: 가기사 drives 2001 and 나기사 drives 1001. The first row
  // therefore shows which of the two orders is in force.
  p->sortBy(1);                                // "기사": by driver
  EXPECT_EQ(p->rows().rows()[0].cno, "2001");
  p->sortBy(0);
  EXPECT_EQ(p->rows().rows()[0].cno, "1001");
  p->enlargeButton()->click();
  EXPECT_EQ(p->enlargeButton()->text(), "축소");
  p->enlargeButton()->click();
  EXPECT_EQ(p->enlargeButton()->text(), "확대");
}

TEST(CarReview, TheFrameAndTheCaptionOpenTheOlderTruckFormWhoseCloseRebuildsTheTable) {
  SettingsRig r;
  ASSERT_TRUE(r.rig.ok);
  r.rig.truck("1001", "김기사");
  r.open();
  CarReviewPanel* p = r.trucks();
  p->openTruckForm(false);  // not registered: nothing opens
  // Holds isediting and HEAD as they stood when each form was created, because the form is
  // expected to find both already set.
  QList<std::pair<bool, int>> opened;
  // A QPointer turns null when the form is deleted, so it cannot be left dangling.
  QPointer<QWidget> form;
  r.forms.add("CAR", FormRegistry::Kind::Master, [&](QWidget* parent) {
    opened.append({r.rig.g().isediting, r.rig.g().HEAD});
    form = new QWidget(parent, Qt::Window);
    return form.data();
  });
  QTest::mouseDClick(p->truckCaption(), Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].first);  // management from the caption
  EXPECT_EQ(opened[0].second, 10);
  EXPECT_EQ(r.rig.g().CAR_RECNO, 1);
  // A truck added meanwhile is listed once the form has closed.
  r.rig.truck("2002", "박기사");
  // No event loop runs between the delete and the check, so the rebuild has to happen while the
  // form is being destroyed.
  delete form;
  EXPECT_EQ(p->rows().rowCount(), 2);
  p->openTruckForm(false);
  EXPECT_FALSE(opened.last().first);  // picking from the frame
}

// The column number gives the field to sort by: 0 is cno and 7 is bno, while 1 leads to the time
// and not to the driver's name. The function needs no page object.
TEST(PerTruckPage, TheDriverHeaderOrdersByTime) {
  EXPECT_EQ(PerTruckPage::sortColumn(1), "time");
  EXPECT_EQ(PerTruckPage::sortColumn(0), "cno");
  EXPECT_EQ(PerTruckPage::sortColumn(7), "bno");
}

// ----------------------------------------------------------------- totals

TEST(TotalsPages, TheFiguresOfAFixtureDayAreThoseComputedFromItsRows) {
  struct Ticket {
    QDate date;
    const char* scode;
    double lube;
    int chek;
    const char* bno;
  };
  const QDate day(2026, 4, 14);
  // Beside the counting tickets there are some that must stay out: statuses 1 and 5, a date in the
  // year before, and one a day after the work date. Statuses 2 and 3 are included and do count.
  const std::vector<Ticket> tickets{
      {QDate(2025, 12, 31), "200001", 7, 0, "1"},  // last year
      {QDate(2026, 1, 10), "200001", 6, 0, "1"},
      {QDate(2026, 1, 10), "100002", 5, 1, "1"},
      {QDate(2026, 3, 3), "400001", 3.5, 0, "2"},
      {QDate(2026, 3, 3), "300001", 2.25, 5, "1"},
      {QDate(2026, 4, 2), "100001", 6, 2, "1"},
      {day, "100001", 6, 0, "1"},
      {day, "200001", 4.5, 3, "2"},
      {day, "300001", 1.5, 1, "1"},
      {day, "400001", 2, 0, "2"},
      {day, "300001", 3, 0, "1"},
      {QDate(2026, 4, 15), "200001", 9, 0, "1"},  // after the work date
  };
  struct Schedule {
    int code;
    const char* scode;
    double ye;
  };
  // Code 3 has no planned volume although class 개인 ships 3 that day, which exercises a negative
  // remainder (0 - 3 = -3.00) and the rate without a divisor.
  const std::vector<Schedule> schedules{{1, "100001", 20}, {2, "200001", 10}, {3, "300001", 0}, {4, "400001", 8}};

  SettingsRig r(day);
  ASSERT_TRUE(r.rig.ok);
  int cono = 0;
  for (const Ticket& t : tickets) {
    ConsoleRig::T x;
    x.cono = ++cono;
    x.date = t.date;
    x.scode = t.scode;
    x.lube = t.lube;
    x.chek = t.chek;
    x.bno = t.bno;
    r.rig.ticket(x);
  }
  // The remainder is stored as the full ye, so the expected differences cannot come from that
  // column: 관수 must show 10 - 4.5 = 5.50, while the stored figure is 10.
  for (const Schedule& s : schedules) r.rig.schedule(s.code, s.scode, s.ye, s.ye);
  // Opened after the rows are in place, so the pages are filled from them at the start.
  ConsoleForm& f = r.open();

  // The rule: the class is the first character of the customer code; only
  // tickets of status other than 1 and 5 count.
  const QStringList classes{"관수", "수의", "민수", "개인"};
  // The result is the position in classes. A first character other than 2, 4 or 3 falls to 민수 at
  // index 2, as 100001 does.
  auto classOf = [](const QString& scode) {
    const QChar c = scode.at(0);
    return c == u'2' ? 0 : c == u'4' ? 1 : c == u'3' ? 3 : 2;
  };
  auto counts = [](const Ticket& t) { return t.chek != 1 && t.chek != 5; };
  // Slots 0 to 3 hold the classes and slot 4 the total.
  std::array<double, 5> ordered{}, shipped{}, month{}, year{};
  // Thirteen slots let the month number serve as the index; slot 0 stays unused.
  std::array<double, 13> byMonth{};
  for (const Schedule& s : schedules) {
    ordered[size_t(classOf(s.scode))] += s.ye;
    ordered[4] += s.ye;
  }
  for (const Ticket& t : tickets) {
    // Drops the 7 of last December and the 9 of April 15 as well as the uncounted statuses. What
    // is left gives 31 for the year, 21.5 for April and 15.5 for the day.
    if (!counts(t) || t.date.year() != day.year() || t.date > day) continue;
    const size_t c = size_t(classOf(t.scode));
    year[c] += t.lube;
    year[4] += t.lube;
    byMonth[size_t(t.date.month())] += t.lube;
    if (t.date.month() == day.month()) {
      month[c] += t.lube;
      month[4] += t.lube;
    }
    if (t.date == day) {
      shipped[c] += t.lube;
      shipped[4] += t.lube;
    }
  }
  auto two = [](double v) { return QString::number(v, 'f', 2); };

  auto* classPage = f.frame(3)->content("세부출하현황")->findChild<QTableWidget*>("구분별출하");
  ASSERT_NE(classPage, nullptr);
  for (int row = 0; row < 5; ++row) {
    SCOPED_TRACE(row < 4 ? classes[row].toStdString() : "총계");
    EXPECT_EQ(classPage->verticalHeaderItem(row)->text(), row < 4 ? classes[row] : QString("총계"));
    EXPECT_EQ(classPage->item(row, 0)->text(), two(ordered[size_t(row)]));
    EXPECT_EQ(classPage->item(row, 1)->text(), two(shipped[size_t(row)]));
    EXPECT_EQ(classPage->item(row, 2)->text(), two(ordered[size_t(row)] - shipped[size_t(row)]));
    // Percent with one decimal: the total is 15.5 / 38 = 0.40789, times 1000 rounds to 408, which
    // gives 40.8. A class with nothing ordered gets 0 instead of a division by zero.
    const double rate =
        ordered[size_t(row)] > 0 ? std::round(shipped[size_t(row)] / ordered[size_t(row)] * 1000) / 10 : 0;
    EXPECT_EQ(classPage->item(row, 3)->text(), QString::number(rate, 'f', 1));
  }

  auto* yearPage = qobject_cast<YearTotalsPage*>(f.frame(3)->content("총출하현황"));
  ASSERT_NE(yearPage, nullptr);
  const QStringList columns{"관수", "수의", "민수", "개인", "총   계"};
  for (int c = 0; c < 5; ++c) {
    SCOPED_TRACE(columns[c].toStdString());
    EXPECT_EQ(yearPage->table()->horizontalHeaderItem(c)->text(), columns[c]);
    const size_t k = size_t(c);
    // For 관수 the month is 4.50 and the year 10.50, because the 6 shipped in January counts only
    // for the year.
    EXPECT_EQ(yearPage->table()->item(0, c)->text(), two(month[k]));  // "당월출하량"
    EXPECT_EQ(yearPage->table()->item(1, c)->text(), two(year[k]));   // "금년출하량"
  }
  QStringList lines;
  // Runs up to the work date's month, so there are four lines, and February appears with 0.00
  // although nothing was shipped. Figures are right-aligned in eight places.
  for (int m = 1; m <= day.month(); ++m) lines << QStringLiteral("%1월: %2").arg(m).arg(byMonth[size_t(m)], 8, 'f', 2);
  // The model ends its lines with a carriage return, the last one included. The text box gives the
  // same lines parted by newlines with nothing after the last, so the two are compared separately.
  EXPECT_EQ(r.form->model().년().월별, lines.join(u'\r') + u'\r');
  EXPECT_EQ(yearPage->months()->toPlainText(), lines.join(u'\n'));
}

}  // namespace
