// The standby forms on their demo host: the queue panel and its standby
// timer, the management form opened from the start truck, status choices,
// clock-in, adding and deleting trucks, the day editor, the credited-trips
// form, the raw windows on a view-only station, and the per-truck trip view.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "fleet/standby/truck_connection.h"
#include "fleet/standby/ui/credited_trips_form.h"
#include "fleet/standby/ui/day_record_editor.h"
#include "fleet/standby/ui/standby_management_form.h"
#include "fleet/standby/ui/standby_panel.h"
#include "fleet/standby/ui/standby_raw_window.h"
#include "fleet/tripview/ui/truck_trip_view.h"
#include "tests/console/console_rig.h"
#include "tools/fleet_demo/fleet_host.h"

namespace {

// Several queries below spell this date out in their SQL text, so changing the constant alone
// would leave those checks reading another day's rows.
const QString kDay = QStringLiteral("2026-04-14");

// A dispatch station of 14 April 2026 with the truck database open and four
// registered trucks, three of them clocked in.
struct StandbyRig {
  // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed opening is recorded
  // with EXPECT and left in ok, which each test asserts before it builds a host. If the console
  // rig itself failed, nothing is opened or seeded.
  StandbyRig() {
    if (!rig.ok) return;
    QString why;
    ok = 차량대기연결::열기(*rig.s, &why);
    EXPECT_TRUE(ok) << why.toStdString();
    car("1001", "김기사", 1);
    car("1002", "이기사", 2);
    car("1003", "박기사", 3);
    // 1004 is registered but gets no CarWork row, which makes it the truck that has not clocked
    // in: status choices, water trips and dispatch marking are refused for it, while clock-in is
    // offered.
    car("1004", "최기사", 4);
    work("1001", "김기사", "10", 3, "07:10:00");
    // Status 40 keeps 1002 out of the waiting queue although it has a row for the day, so the
    // queue starts as 1003 (place 1) and then 1001 (place 3).
    work("1002", "이기사", "40", 2, "07:05:00");
    // Two real trips and three credited ones give a day total of 5. The 10 is the month before
    // this day, so a display that includes the day shows 15.
    work("1003", "박기사", "10", 1, "07:20:00", 2, 3, 10);
    // This row of the day before lets the tests prove that a change to the working date leaves
    // other dates alone. Its four trips also feed the April sums.
    work("1003", "박기사", "10", 990, "07:00:00", 4, 0, 0, "2026-04-13");
    // This is the stamp the panel starts from. The standby tick reloads when the stored time
    // differs from the one it knows, so a test must move this value to cause a reload.
    rig.insert(handles::nhndtruck, "DataUpdated", {{"TableName", "CarWork"}, {"UpdateTime", "07:00:00"}});
    // The stored start truck is 1001 while the first truck in the queue is 1003, so a start box
    // filled from the wrong source is noticed.
    rig.insert(handles::nhndtruck, "Conf_Config",
               {{"SectionKey", "CarStandby"}, {"ItemKey", "StartCarNo"}, {"ItemValue", "1001"}});
    // The management form's card list is expected to hold this entry and to leave out the next
    // one, whose card belongs to a registered truck.
    rig.insert(handles::nhndtruck, "CarTagLog", {{"CarNo", "Error"}, {"DriverName", ""}, {"IdCardNo", "7999000001"}});
    rig.insert(handles::nhndtruck, "CarTagLog",
               {{"CarNo", "1001"}, {"DriverName", "김기사"}, {"IdCardNo", "7000000001"}});
  }
  // One number serves as both base position and priority, and it also ends the card number: truck
  // 1002 has index 2 and card 7000000002. Keep the index to one digit so that the card stays ten
  // digits long.
  void car(const QString& no, const QString& name, int index) {
    rig.insert(handles::nhndtruck, "Car",
               {{"CarNo", no},
                {"GroupID", 1},
                {"CarIndex", index},
                {"PriorOrder", index},
                {"DriverName", name},
                {"IdCardNo", "700000000" + QString::number(index)}});
  }
  // DayTotal is computed from real and adjust, so a seeded row cannot contradict itself. The month
  // argument is the total before the day and does not include the day's own trips.
  void work(const QString& no, const QString& name, const QString& status, int order, const QString& time, int real = 0,
            int adjust = 0, int month = 0, const QString& date = kDay) {
    rig.insert(handles::nhndtruck, "CarWork",
               {{"PlanDate", date},
                {"CarNo", no},
                {"DriverName", name},
                {"CarStatus", status},
                {"StandbyOrder", order},
                {"TagTime", time},
                {"DayTotal", real + adjust},
                {"DayReal", real},
                {"DayAdjust", adjust},
                {"MonthTotal", month},
                {"YearTotal", 0},
                {"GroupID", 0},
                {"PriorOrder", order},
                {"InvoiceNo", ""},
                {"InvoiceTime", ""},
                {"PlanNo", ""}});
  }
  // A failed query and an empty result both give an invalid QVariant, which reads as 0 through
  // toInt() and as an empty text through toString().
  QVariant truckScalar(const QString& sql) {
    QSqlQuery q(rig.s->connections.database(handles::nhndtruck));
    if (!q.exec(sql) || !q.next()) return {};
    return q.value(0);
  }
  // Reads the truck numbers from the widget, not the database, so a comparison covers both which
  // trucks are shown and their order on screen.
  QStringList queue(StandbyPanel* p) {
    QStringList out;
    for (int r = 0; r < p->list()->rowCount(); ++r) out << p->list()->item(r, 0)->text();
    return out;
  }

  // Tests declare the StandbyRig before the host and the forms built on *rig.s, so those are
  // destroyed first, while the session they refer to still exists.
  ConsoleRig rig;
  bool ok = false;
};

TEST(StandbyPanel, ShowsTheDaysQueueAndReloadsWhenAnotherStationMovesTheStamp) {
  StandbyRig t;
  ASSERT_TRUE(t.ok);
  FleetStandbyHost host(*t.rig.s);
  ASSERT_TRUE(host.truckDatabaseOpen());
  StandbyPanel* panel = host.car_standby1();
  EXPECT_EQ(t.queue(panel), QStringList({"1003", "1001"}));
  EXPECT_EQ(panel->countBox()->text(), "   2 대");
  EXPECT_EQ(panel->list()->item(0, 1)->text(), "15") << "month total before the day plus the day";
  EXPECT_EQ(panel->startBox()->text(), "1001") << "the stored start truck, not the list's first row";
  // The box already holds 1001, so this selection alone proves nothing. Choosing row 0 next, which
  // changes the box to 1003, shows that it follows the list.
  panel->list()->setCurrentCell(1, 0);
  EXPECT_EQ(panel->startBox()->text(), "1001");
  panel->list()->setCurrentCell(0, 0);
  EXPECT_EQ(panel->startBox()->text(), "1003");
  EXPECT_TRUE(host.tmrStandby().isActive());

  // Another station clocks a truck in and stamps the change.
  t.work("1004", "최기사", "10", 4, "07:30:00");
  // The new row is already in the table, but the stamp still reads 07:00:00. The tick therefore
  // has to leave the list alone, which shows that it watches the stamp and not the rows.
  host.standbyTick();
  EXPECT_EQ(host.reloads(), 0) << "no stamp moved yet";
  // Writing the stamp straight to the table stands in for another station, since a change made
  // through this host could refresh its own panel.
  QSqlQuery(t.rig.s->connections.database(handles::nhndtruck))
      .exec("UPDATE DataUpdated SET UpdateTime = '09:12:00' WHERE TableName = 'CarWork'");
  host.standbyTick();
  EXPECT_EQ(host.reloads(), 1);
  // 1004 was clocked in with place 4, so it joins behind 1001 with place 3.
  EXPECT_EQ(t.queue(panel), QStringList({"1003", "1001", "1004"}));
  EXPECT_EQ(panel->countBox()->text(), "   3 대");
}

TEST(StandbyPanel, RotationEnlargingAndTheStampFromTheCaption) {
  StandbyRig t;
  ASSERT_TRUE(t.ok);
  FleetStandbyHost host(*t.rig.s);
  StandbyPanel* panel = host.car_standby1();
  // With 1001 at base position 1 as the start, each position becomes its own priority: 1001 moves
  // from place 3 to 1, and 1003 from 1 to 3, which reverses the queue.
  panel->startBox()->setText("1001");
  panel->rotateButton()->click();
  EXPECT_EQ(t.truckScalar("SELECT StandbyOrder FROM CarWork WHERE CarNo = '1003' AND PlanDate = '2026-04-14'").toInt(),
            3);
  EXPECT_EQ(t.queue(panel), QStringList({"1001", "1003"})) << "the timer event reloads after the rotation's stamp";
  // No Car row has this number, so the rotation has to end in the refusal text.
  panel->startBox()->setText("9999");
  panel->rotateButton()->click();
  EXPECT_EQ(t.rig.dialogs.texts().last(), "등록되지 않은 차량번호 입니다.");

  const int height = panel->height();
  panel->enlargeButton()->click();
  EXPECT_EQ(panel->height(), height + StandbyPanel::kGrowBy);
  // The button's caption names what the next click will do, so it reads "shrink" while the panel
  // is enlarged and goes back to "enlarge" afterwards.
  EXPECT_EQ(panel->enlargeButton()->text(), "축소");
  panel->enlargeButton()->click();
  EXPECT_EQ(panel->height(), height);
  EXPECT_EQ(panel->enlargeButton()->text(), "확대");

  // The clock is set by hand so that the stamp written by the double click has a known value,
  // different from those left by the seeding and the rotation.
  t.rig.clock.set(QDateTime(t.rig.day, QTime(10, 11, 12)));
  QTest::mouseDClick(panel->caption(), Qt::LeftButton);
  EXPECT_EQ(t.truckScalar("SELECT UpdateTime FROM DataUpdated").toString(), "10:11:12");
}

TEST(StandbyPanel, AStartTruckThatCannotBeReadGivesSqlErrorAfterThreeSeconds) {
  StandbyRig t;
  ASSERT_TRUE(t.ok);
  FleetStandbyHost host(*t.rig.s);
  StandbyPanel* panel = host.car_standby1();
  panel->startBox()->setText("1234");
  // With the connection closed, the start truck cannot be read and each step has to fall back on
  // the waiting time.
  t.rig.s->connections.close(handles::nhndtruck);
  // Earlier dialogs are dropped so that the count below covers this attempt alone.
  t.rig.dialogs.shown.clear();
  panel->panelSetup();
  // At 2900 ms the step answers false, meaning it is still waiting, and shows nothing. Another 100
  // ms brings the total to exactly 3000, where it answers true and reports the error once, so the
  // limit itself already counts as expired.
  t.rig.clock.advanceMs(2900);
  EXPECT_FALSE(panel->readStartTruckStep());
  EXPECT_TRUE(t.rig.dialogs.shown.empty());
  t.rig.clock.advanceMs(100);
  EXPECT_TRUE(panel->readStartTruckStep());
  ASSERT_EQ(t.rig.dialogs.shown.size(), 1u);
  EXPECT_EQ(t.rig.dialogs.shown[0].text, "SQL ERROR ");
  EXPECT_EQ(t.rig.dialogs.shown[0].title, "확인");
  EXPECT_EQ(t.rig.dialogs.shown[0].icon, DialogService::Icon::Question);
  // The failed read must not wipe the number that was in the box.
  EXPECT_EQ(panel->startBox()->text(), "1234");
}

TEST(StandbyManagement, TheStartTruckOpensTheFormWhichHoldsTheMarkerUntilItCloses) {
  StandbyRig t;
  ASSERT_TRUE(t.ok);
  FleetStandbyHost host(*t.rig.s);
  const QString marker = t.rig.s->folder.path(StandbyManagementForm::kMarker);
  // Going through the box and not building the form directly brings in the host's part: it
  // disables itself and stops its timer while the form is open, then undoes both on closing.
  QTest::mouseClick(host.car_standby1()->startBox(), Qt::LeftButton);
  StandbyManagementForm* form = host.managementForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), " 대기 차량 관리");
  QFile f(marker);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "Ye_R");
  // The file is closed before the form is ended, because Windows would refuse to delete a marker
  // that is still open here.
  f.close();
  EXPECT_FALSE(host.isEnabled());
  EXPECT_FALSE(host.tmrStandby().isActive());
  EXPECT_EQ(form->text100()->text(), "1001");
  EXPECT_EQ(form->startBox()->text(), "1001");
  // The form counts all four registered trucks, unlike the panel, which counts the two waiting
  // ones.
  EXPECT_EQ(form->countBox()->text(), "   4 대");
  // Years run downwards from the working year, so the current one is at index 0 and 2000 comes
  // last.
  EXPECT_EQ(form->yearList()->itemText(form->yearList()->count() - 1), "2000");
  EXPECT_EQ(form->yearList()->itemText(0), "2026");
  form->button("끝")->click();
  EXPECT_FALSE(QFile::exists(marker));
  EXPECT_TRUE(host.isEnabled());
  EXPECT_TRUE(host.tmrStandby().isActive());
}

TEST(StandbyManagement, FiguresAndStatusTextsOfTheChosenDate) {
  StandbyRig t;
  ASSERT_TRUE(t.ok);
  // A row in a second month separates the month figures from the year's: February gets 5 and April
  // 9, which makes 14 for the year.
  t.work("1003", "박기사", "10", 1, "07:00:00", 5, 0, 0, "2026-02-27");
  FleetStandbyHost host(*t.rig.s);
  StandbyManagementForm form(host.env(), "1002");
  EXPECT_EQ(form.statusBoxes()[0]->text(), "취    소") << "status 40 has its text";
  // The two buttons exclude each other. A truck with a row on the date can be edited but not
  // clocked in, and for 1004, which has none, it is the other way round.
  EXPECT_TRUE(form.editButton()->isEnabled());
  EXPECT_FALSE(form.clockInButton()->isEnabled());
  form.list()->setCurrentCell(form.rowOf("1004"), 0);
  EXPECT_EQ(form.statusBoxes()[0]->text(), "출근안함");
  EXPECT_EQ(form.statusBoxes()[1]->text(), "0");
  EXPECT_FALSE(form.editButton()->isEnabled());
  EXPECT_TRUE(form.clockInButton()->isEnabled());
  EXPECT_EQ(form.statusCell(form.rowOf("1004"))->currentText(), "출근안함");

  form.list()->setCurrentCell(form.rowOf("1003"), 0);
  EXPECT_EQ(form.statusBoxes()[1]->text(), "5");
  // This box shows the stored month total before the day, so it stays at 10 and does not include
  // the day's 5.
  EXPECT_EQ(form.statusBoxes()[2]->text(), "10");
  // The boxes are indexed from zero, so index 3 is April. Its 9 is the 4 of the 13th plus the 5 of
  // the 14th.
  EXPECT_EQ(form.monthBoxes()[3]->text(), "9");  // April: the 13th and the 14th
  EXPECT_EQ(form.monthBoxes()[1]->text(), "5");  // February
  EXPECT_EQ(form.yearBox()->text(), "14");
  EXPECT_EQ(form.dayBoxes()[12]->text(), "4");
  // The day boxes must follow the month list without a further click. Index 26 is the 27th, where
  // the extra February row was seeded.
  form.monthList()->setCurrentIndex(1);  // February at once
  EXPECT_EQ(form.dayBoxes()[26]->text(), "5");
  // February 2026 ends on the 28th, so the boxes for 29, 30 and 31 have no date behind them and
  // must read 0, not keep April's figures.
  for (int d = 28; d < 31; ++d) EXPECT_EQ(form.dayBoxes()[size_t(d)]->text(), "0") << d + 1;
}

TEST(StandbyManagement, AStatusChoiceWritesTheWorkingDatesRow) {
  StandbyRig t;
  ASSERT_TRUE(t.ok);
  FleetStandbyHost host(*t.rig.s);
  StandbyManagementForm form(host.env(), "1003");
  // Index 12 is the 13th. Showing a date other than the working one is what tells apart a write to
  // the shown row and a write to the working date's row.
  form.dayList()->setCurrentIndex(12);  // the 13th is shown...
  form.rowChanged(form.rowOf("1003"));
  const int row = form.rowOf("1003");
  // Choices in the list's combo count from zero, so 2 stands for code 20. The day editor counts
  // its choices from one, where 2 means code 10.
  form.comboClick(row, 2);  // "운 행 중"
  EXPECT_EQ(t.truckScalar("SELECT CarStatus FROM CarWork WHERE CarNo = '1003' AND PlanDate = '2026-04-14'").toString(),
            "20")
      << "...but the working date's row changes";
  EXPECT_EQ(t.truckScalar("SELECT CarStatus FROM CarWork WHERE CarNo = '1003' AND PlanDate = '2026-04-13'").toString(),
            "10");
  EXPECT_EQ(t.rig.dialogs.texts().last(), "수정 저장되었습니다.");

  // The three cases cover a truck without a row for the day, a negative choice that gives a
  // message, and a choice that is ignored silently. None of them may write, which the two queries
  // after the loop confirm.
  struct Case {
    const char* car;
    int p;
    const char* message;  // nullptr: nothing shown
  } cases[] = {
      {"1004", 1, "금일 운행 차량이 아님니다.\n출근 확인을 먼저 해주세요."},
      {"1001", -1, "자료지움."},
      {"1001", 4, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.car);
    t.rig.dialogs.shown.clear();
    form.comboClick(form.rowOf(c.car), c.p);
    if (c.message) {
      ASSERT_EQ(t.rig.dialogs.shown.size(), 1u);
      EXPECT_EQ(t.rig.dialogs.shown[0].text, c.message);
    } else {
      EXPECT_TRUE(t.rig.dialogs.shown.empty());
    }
  }
  EXPECT_EQ(t.truckScalar("SELECT CarStatus FROM CarWork WHERE CarNo = '1001' AND PlanDate = '2026-04-14'").toString(),
            "10");
  // The refused choice must not create a row for 1004 as a side effect. The count covers all
  // dates.
  EXPECT_EQ(t.truckScalar("SELECT COUNT(*) FROM CarWork WHERE CarNo = '1004'").toInt(), 0);
}

TEST(StandbyManagement, ClockInAddAndDeleteAskAndAnswerThroughTheDialogs) {
  StandbyRig t;
  ASSERT_TRUE(t.ok);
  FleetStandbyHost host(*t.rig.s);
  StandbyManagementForm form(host.env(), "1004");
  // The clock-in time comes from this clock, so TagTime can be compared to the second.
  t.rig.clock.set(QDateTime(t.rig.day, QTime(8, 1, 2)));
  form.clockInButton()->click();
  EXPECT_EQ(t.rig.dialogs.shown.back().text, "출근 등록 하였습니다.");
  EXPECT_EQ(t.rig.dialogs.shown.back().title, "출근확인");
  EXPECT_EQ(t.truckScalar("SELECT TagTime FROM CarWork WHERE CarNo = '1004'").toString(), "08:01:02");
  EXPECT_EQ(form.text100()->text(), "1004");
  EXPECT_FALSE(form.clockInButton()->isEnabled());
  // The host's panel has to show the new row without a tick. 1004 brings its priority 4 as its
  // place and so stands behind 1001 with place 3.
  EXPECT_EQ(t.queue(host.car_standby1()), QStringList({"1003", "1001", "1004"}));
  // A second clock-in on the day is refused, whatever offered it.
  form.clockIn();
  // The button is disabled by now, so the method was called directly. The refusal must therefore
  // come from the clock-in itself and not depend on the button's state.
  EXPECT_EQ(t.rig.dialogs.shown.back().text, "이미 출근 등록된 차량입니다.");
  EXPECT_EQ(t.truckScalar("SELECT COUNT(*) FROM CarWork WHERE CarNo = '1004'").toInt(), 1);

  form.button("추가")->click();
  EXPECT_EQ(t.rig.dialogs.shown.back().text, "추가 되었습니다.");
  EXPECT_EQ(form.countBox()->text(), "   5 대");
  // A new truck starts under the number 0000 with index 99, to be edited afterwards. rowOf gives
  // -1 for a number that is not listed, hence the check before the row is used.
  const int placeholder = form.rowOf("0000");
  ASSERT_GE(placeholder, 0);
  EXPECT_EQ(form.list()->item(placeholder, StandbyManagementForm::ColIndex)->text(), "99");

  form.list()->setCurrentCell(form.rowOf("1002"), 0);
  // One No is queued for the first question. The second click finds none queued, and the deletion
  // then goes ahead.
  t.rig.dialogs.answers = {DialogService::Answer::No};
  form.button("삭제")->click();
  // This refers to an entry inside the recorded list, so it has to be read before the next click
  // adds another dialog there.
  const auto& ask = t.rig.dialogs.shown.back();
  EXPECT_EQ(ask.text, "차번호:1002(이기사)번을 삭제 합니까?");
  EXPECT_EQ(ask.title, "삭제");
  EXPECT_EQ(ask.icon, DialogService::Icon::Stop);
  EXPECT_EQ(form.countBox()->text(), "   5 대");
  form.button("삭제")->click();
  EXPECT_EQ(t.rig.dialogs.shown.back().text, "삭제 되었습니다.");
  EXPECT_EQ(form.rowOf("1002"), -1);
  // Four seeded trucks plus the placeholder, less the deleted 1002, make four again.
  EXPECT_EQ(t.truckScalar("SELECT COUNT(*) FROM Car").toInt(), 4);
}

TEST(StandbyManagement, CardListIsReadOnlyAndTheDayEditorRefusesATakenNumber) {
  StandbyRig t;
  ASSERT_TRUE(t.ok);
  FleetStandbyHost host(*t.rig.s);
  StandbyManagementForm form(host.env(), "1001");
  // Of the two seeded tag entries the form lists the one logged as "Error". The entry that names
  // truck 1001 is left out.
  ASSERT_EQ(form.cards()->rowCount(), 1);
  EXPECT_EQ(form.cards()->item(0, 2)->text(), "7999000001");
  EXPECT_EQ(form.cards()->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_FALSE(form.cards()->item(0, 0)->flags() & Qt::ItemIsEditable);
  form.cardsButton()->click();
  EXPECT_EQ(form.cardsButton()->text(), "미등록카드 감추기");

  form.button("수정")->click();
  DayRecordEditor* editor = form.editor();
  // The form is never shown in this test, so isVisible() would be false in any case. isVisibleTo()
  // tells whether the editor would appear along with its form.
  ASSERT_TRUE(editor->isVisibleTo(&form));
  EXPECT_EQ(editor->nameBox()->text(), "김기사");
  EXPECT_EQ(editor->chosenStatus(), 2);
  // 1003 already has a row on this day, so saving 1001's record under that number would give the
  // truck two rows. The save must be refused and the count stay at one.
  editor->carBox()->setText("1003");
  editor->saveButton()->click();
  EXPECT_EQ(t.rig.dialogs.shown.back().text, "같은 날 자료가 있는 차번호입니다.");
  EXPECT_EQ(t.truckScalar("SELECT COUNT(*) FROM CarWork WHERE CarNo = '1003' AND PlanDate = '2026-04-14'").toInt(), 1);
  // Going back to the record's own number is allowed, so a row does not count as a duplicate of
  // itself. Four real and one credited trip then show as a day total of 5.
  editor->carBox()->setText("1001");
  editor->realBox()->setText("4");
  editor->creditBox()->setText("1");
  editor->saveButton()->click();
  EXPECT_EQ(t.rig.dialogs.shown.back().text, "수정 저장되었습니다.");
  EXPECT_FALSE(editor->isVisibleTo(&form));
  EXPECT_EQ(form.statusBoxes()[1]->text(), "5");
}

TEST(StandbyManagement, RawWindowsAreNotOfferedOnAViewOnlyStationAndSaveAfterAQuestion) {
  StandbyRig t;
  ASSERT_TRUE(t.ok);
  FleetStandbyHost host(*t.rig.s);
  StandbyRawWindow raw(host.env(), nullptr, StandbyRawWindow::Kind::WorkRows);
  ASSERT_TRUE(raw.load());
  int row = -1;
  // The row is searched by date and truck number, so the test does not rely on the order in which
  // the window lists its rows.
  for (int r = 0; r < raw.table()->rowCount(); ++r)
    if (raw.table()->item(r, 1)->text() == "1001" && raw.table()->item(r, 0)->text() == kDay) row = r;
  ASSERT_GE(row, 0);
  raw.table()->item(row, 4)->setText("7");
  t.rig.dialogs.answers = {DialogService::Answer::No};
  raw.saveButton()->click();
  EXPECT_EQ(t.rig.dialogs.shown.back().text, StandbyRawWindow::kAsk);
  EXPECT_EQ(t.truckScalar("SELECT StandbyOrder FROM CarWork WHERE CarNo = '1001' AND PlanDate = '2026-04-14'").toInt(),
            3);
  // The edit survives the No: the cell still holds 7, and a second save without retyping writes
  // it.
  raw.saveButton()->click();
  EXPECT_EQ(t.truckScalar("SELECT StandbyOrder FROM CarWork WHERE CarNo = '1001' AND PlanDate = '2026-04-14'").toInt(),
            7);

  // The flag is switched while the host is already running, so the view-only check has to happen
  // at the moment of the action. The raw window is refused with a message, and the add button
  // leaves the four trucks as they are.
  t.rig.g().조회용 = "Y";
  t.rig.dialogs.shown.clear();
  host.car_standby1()->openRawWindow();
  ASSERT_EQ(t.rig.dialogs.shown.size(), 1u);
  EXPECT_EQ(t.rig.dialogs.shown[0].text, "여기서는 조회만 됩니다");
  StandbyManagementForm form(host.env(), "1001");
  form.button("추가")->click();
  EXPECT_EQ(t.truckScalar("SELECT COUNT(*) FROM Car").toInt(), 4);
}

TEST(CreditedTrips, RaisingACreditCarriesItAndGrowsTheMonthColumn) {
  StandbyRig t;
  ASSERT_TRUE(t.ok);
  t.work("1003", "박기사", "10", 1, "07:00:00", 1, 2, 0, "2026-04-02");
  // This later row has two purposes: its credit of 4 must stay out of the month figure shown for
  // the 14th, and its MonthTotal of 20 must receive the carried change.
  t.work("1003", "박기사", "10", 1, "07:00:00", 1, 4, 20, "2026-04-20");
  FleetStandbyHost host(*t.rig.s);
  CreditedTripsForm form(host.env());
  EXPECT_EQ(form.windowTitle(), "가탕 현황");
  // The form lists the trucks with a row on the working date, cancelled 1002 included, so 1004 is
  // the one missing.
  ASSERT_EQ(form.list()->rowCount(), 3);
  int row = -1;
  for (int r = 0; r < 3; ++r)
    if (form.list()->item(r, 0)->text() == "1003") row = r;
  ASSERT_GE(row, 0);
  form.list()->setCurrentCell(row, 0);
  EXPECT_EQ(form.creditBox()->text(), "3");
  EXPECT_EQ(form.monthBox()->text(), "5") << "the 2nd and the day, not the 20th";
  // Raising the credit from 3 to 5 is a change of 2. The month column goes from 5 to 7, the day
  // total from 5 to 7, and the MonthTotal of the 20th from 20 to 22.
  form.creditBox()->setText("5");
  form.saveButton()->click();
  EXPECT_EQ(t.rig.dialogs.shown.back().text, "수정 저장되었습니다.");
  EXPECT_EQ(form.list()->item(row, 3)->text(), "7");
  EXPECT_EQ(t.truckScalar("SELECT DayTotal FROM CarWork WHERE CarNo = '1003' AND PlanDate = '2026-04-14'").toInt(), 7);
  EXPECT_EQ(t.truckScalar("SELECT MonthTotal FROM CarWork WHERE CarNo = '1003' AND PlanDate = '2026-04-20'").toInt(),
            22);
  LocalTable copy = t.rig.s->local.table(CreditedTripsForm::kCopy);
  ASSERT_TRUE(copy.valid());
  // Without this flag the loop would pass silently if the local copy had no record for 1003.
  bool seen = false;
  for (const QVariantMap& m : copy.records())
    if (m.value("carno").toString().trimmed() == "1003") {
      seen = true;
      // The month's credits are 2 from the 2nd and 5 from the 14th. The equal day total of 7 is
      // another sum: 2 real trips plus 5 credited.
      EXPECT_EQ(m.value("monthadjus").toInt(), 7);
      EXPECT_EQ(m.value("dayadjust").toInt(), 5);
    }
  EXPECT_TRUE(seen);
}

TEST(FleetHost, WaterTripsAndDispatchMarkingMoveTheDaysRowAndThePanel) {
  StandbyRig t;
  ASSERT_TRUE(t.ok);
  // 1001 is also registered with the console, and 1004 is not. The trip for 1004 therefore gives
  // two messages, one for each place where the truck is missing, in that order.
  t.rig.truck("1001", "김기사");
  FleetStandbyHost host(*t.rig.s);
  host.truckBox()->setText("1001");
  host.waterTrip("UP");
  EXPECT_EQ(t.truckScalar("SELECT DayReal FROM CarWork WHERE CarNo = '1001' AND PlanDate = '2026-04-14'").toInt(), 1);
  host.truckBox()->setText("1004");
  t.rig.dialogs.shown.clear();
  host.waterTrip("UP");
  QStringList want{"등록된 차량이 아님니다", "금일 운행 차량이 아님니다"};
  EXPECT_EQ(t.rig.dialogs.texts(), want);
  host.truckBox()->setText("1003");
  host.ticketBox()->setText("57");
  host.timeBox()->setText("0930");
  host.markDispatch();
  EXPECT_EQ(
      t.truckScalar("SELECT InvoiceTime FROM CarWork WHERE CarNo = '1003' AND PlanDate = '2026-04-14'").toString(),
      "09:30:00");
  // Dispatch marking takes 1003 out of the waiting queue, and the panel must show this without a
  // tick.
  EXPECT_EQ(t.queue(host.car_standby1()), QStringList({"1001"}));
  host.truckBox()->setText("1004");
  host.markDispatch();
  // For a truck without a row for the day, the reason is put in this label of the host.
  EXPECT_EQ(host.text27()->text(), "금일 운행 차량이 아님니다");
}

TEST(TruckTripView, CountsTicketsPerTruckLeavingOutOnlyStatusOne) {
  ConsoleRig rig;
  ASSERT_TRUE(rig.ok);
  rig.g().yydate = "2026.04.14";
  {
    // The view reads its tickets when it is built, so the empty case needs an instance of its own
    // before any ticket is stored.
    TruckTripView empty(*rig.s);
    EXPECT_EQ(empty.grid()->rowCount(), 0);
    EXPECT_EQ(empty.countBox()->text(), "   0 대");
  }
  ConsoleRig::T a;
  a.cono = 1;
  a.cno = "2002";
  a.name = "나기사";
  rig.ticket(a);
  a.cono = 2;
  a.chek = 5;
  a.lube = 3;
  rig.ticket(a);
  // The struct is reused, so this ticket differs from the one before in cono and chek alone. That
  // it is missing from the count of 2 must then come from chek being 1, while 5 still counts.
  a.cono = 3;
  a.chek = 1;
  rig.ticket(a);
  ConsoleRig::T b;
  b.cono = 4;
  b.cno = "1001";
  b.name = "하기사";
  // The single ticket of this truck is left out, so the truck gets no line at all, not one with a
  // zero.
  b.chek = 1;
  rig.ticket(b);
  ConsoleRig::T c;
  c.cono = 5;
  c.cno = "3003";
  c.name = "가기사";
  rig.ticket(c);
  TruckTripView view(*rig.s);
  ASSERT_EQ(view.grid()->rowCount(), 2);
  EXPECT_EQ(view.countBox()->text(), "   2 대");
  EXPECT_EQ(view.grid()->item(0, 0)->text(), "2002");
  EXPECT_EQ(view.grid()->item(0, 2)->text(), "2");
  EXPECT_EQ(view.grid()->item(0, 3)->text(), "9.00");
  // Sorting by name puts 3003 above 2002, reversing the first order. The sorted column turns
  // yellow and the others stay white, which the two colour checks cover.
  view.headingClicked(TruckTripView::ColName);
  EXPECT_EQ(view.grid()->item(0, 0)->text(), "3003") << "가기사 first";
  EXPECT_EQ(view.grid()->item(0, 1)->background().color(), QColor(255, 255, 0));
  EXPECT_EQ(view.grid()->item(0, 0)->background().color(), QColor(255, 255, 255));
}

}  // namespace

namespace {

TEST(StandbyCells, EditedCellsOfTheListsAreStoredOrRefused) {
  StandbyRig t;
  ASSERT_TRUE(t.ok);
  FleetStandbyHost host(*t.rig.s);
  StandbyPanel* panel = host.car_standby1();
  ASSERT_EQ(t.queue(panel), QStringList({"1003", "1001"}));
  // Column 2 holds the place in the queue. A 0 sorts before 1003's place 1, so the edit must both
  // reach the database and reorder the list.
  panel->list()->item(1, 2)->setText("0");  // 1001 to the front
  // Pending events are run before the checks, so that work the edit may have left to the event
  // loop is finished by then.
  QCoreApplication::processEvents();
  EXPECT_EQ(t.truckScalar("SELECT StandbyOrder FROM CarWork WHERE CarNo = '1001' AND PlanDate = '2026-04-14'").toInt(),
            0);
  EXPECT_EQ(t.queue(panel), QStringList({"1001", "1003"}));
  // 1001 is now in row 0. Ninety-nine minutes is no valid time, so the edit must raise a dialog
  // and put the stored 07:10:00 back in the cell.
  panel->list()->item(0, 3)->setText("7:99");
  QCoreApplication::processEvents();
  EXPECT_EQ(t.rig.dialogs.shown.back().icon, DialogService::Icon::Stop);
  EXPECT_EQ(panel->list()->item(0, 3)->text(), "07:10:00");

  StandbyManagementForm form(host.env(), "1002");
  const int row = form.rowOf("1002");
  form.list()->item(row, StandbyManagementForm::ColIndex)->setText("7");
  QCoreApplication::processEvents();
  EXPECT_EQ(t.truckScalar("SELECT CarIndex FROM Car WHERE CarNo = '1002'").toInt(), 7);
  t.rig.g().조회용 = "Y";
  // The row is looked up again because the index edit just before may have moved 1002 in the list.
  // On a view-only station the cell has to return to the seeded card number.
  form.list()->item(form.rowOf("1002"), StandbyManagementForm::ColCard)->setText("1234567890");
  QCoreApplication::processEvents();
  EXPECT_EQ(t.rig.dialogs.shown.back().text, "여기서는 조회만 됩니다");
  EXPECT_EQ(t.truckScalar("SELECT IdCardNo FROM Car WHERE CarNo = '1002'").toString(), "7000000002");
  EXPECT_EQ(form.list()->item(form.rowOf("1002"), StandbyManagementForm::ColCard)->text(), "7000000002");
}

}  // namespace

namespace {

TEST(StatusPanel, ChangesOrderAndStatusOfTheWorkingDatesRowOnly) {
  StandbyRig t;
  ASSERT_TRUE(t.ok);
  FleetStandbyHost host(*t.rig.s);
  DayRecordEditor* status = host.statusPanel();
  host.truckBox()->setText("1004");
  host.showStatusPanel();
  EXPECT_EQ(t.rig.dialogs.shown.back().text, "금일 운행 차량이 아님니다.");
  // The empty result must not clear the number, so the operator can see which truck was asked for.
  EXPECT_EQ(status->carBox()->text(), "1004") << "the asked truck stays in the box";
  host.truckBox()->setText("1003");
  host.showStatusPanel();
  EXPECT_EQ(status->nameBox()->text(), "박기사");
  EXPECT_EQ(status->orderBox()->text(), "1");
  EXPECT_EQ(status->chosenStatus(), 2);
  // The truck number is locked here, so a save cannot move the row to another truck as the
  // management form's editor can.
  EXPECT_FALSE(status->carBox()->isEnabled());
  status->orderBox()->setText("9");
  // Choices count from one in this panel, so 1 is stored as "00". That status is not a waiting
  // one, which is why 1003 leaves the queue at the end.
  status->choose(1);
  status->saveButton()->click();
  EXPECT_EQ(t.rig.dialogs.shown.back().text, "수정 저장되었습니다.");
  EXPECT_FALSE(status->isVisibleTo(&host));
  EXPECT_EQ(t.truckScalar("SELECT CarStatus FROM CarWork WHERE CarNo = '1003' AND PlanDate = '2026-04-14'").toString(),
            "00");
  EXPECT_EQ(t.truckScalar("SELECT StandbyOrder FROM CarWork WHERE CarNo = '1003' AND PlanDate = '2026-04-14'").toInt(),
            9);
  // Order and status are saved without touching the trips, so the total stays 2 + 3 = 5, and the
  // row of the 13th keeps its place 990.
  EXPECT_EQ(t.truckScalar("SELECT DayTotal FROM CarWork WHERE CarNo = '1003' AND PlanDate = '2026-04-14'").toInt(), 5);
  EXPECT_EQ(t.truckScalar("SELECT StandbyOrder FROM CarWork WHERE CarNo = '1003' AND PlanDate = '2026-04-13'").toInt(),
            990);
  EXPECT_EQ(t.queue(host.car_standby1()), QStringList({"1001"}));
}

}  // namespace
