// The boxes of a station in use: what the operator types stays where it was
// typed while the day reloads under it. On the dispatch station loads are
// typed into the production-entry panel key by key while the plant simulator
// issues other loads between the keystrokes (every issue reloads the day); on
// the office station the 30-second poll reloads the day in the middle of a
// change. Further: the schedule grid follows every day load on every page,
// the settings popup holds back the poll but not the plant link, and two
// Enters delete nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include "app/core/plant_timers.h"
#include "app/ui/controls/widgets/cursor_list.h"
#include "dispatch/schedule/ui/schedule_grid_view.h"
#include "dispatch/schedule/ui/schedule_page.h"
#include "dispatch/ticketpages/ui/ticket_list_page.h"
#include "dispatch/ui/console_form.h"
#include "dispatch/ui/console_production.h"
#include "dispatch/ui/entry_panel_widget.h"
#include "dispatch/ui/page_frame.h"
#include "dispatch/ui/queue_lists.h"
#include "dispatch/ui/shipment_switches_panel.h"
#include "office/legacy/ui/legacy_tools.h"
#include "office/ui/office_console_form.h"
#include "office/ui/office_entry_panel.h"
#include "office/ui/office_panels.h"
#include "tests/support/manual_timers.h"
#include "tests/support/station_rig.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

QSqlDatabase shipping(StationRig& rig) { return rig.station().connections.database(handles::nhnd1); }

QVariant scalar(StationRig& rig, const QString& sql, const QVariantList& binds = {}) {
  QSqlQuery q(shipping(rig));
  q.prepare(sql);
  for (const QVariant& v : binds) q.addBindValue(v);
  if (!q.exec()) {
    ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return {};
  }
  return q.next() ? q.value(0) : QVariant();
}

void exec(StationRig& rig, const QString& sql, const QVariantList& binds = {}) {
  QSqlQuery q(shipping(rig));
  q.prepare(sql);
  for (const QVariant& v : binds) q.addBindValue(v);
  ASSERT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

// ---------------------------------------------------------------- dispatch

// The dispatch station with loads waiting in plant 1's queue, and the panel
// that issues them one at a time on the test's word.
struct IssuingDay {
  IssuingDay() : rig(Variant::Dispatch, [] {
    StationRig::Options o;
    o.plant2Args = {};
    return o;
  }()) {}

  ConsoleForm& console() { return *rig.dispatch(); }
  EntryBoxes& panel() { return *console().production()->entryPanel()->plant(1); }
  QLineEdit* box(const char* name) { return panel().box(S(name)); }
  PlantTicketIssuer& issuer() { return console().plants().issuer(); }
  QString sim() { return rig.panels()->output(1); }

  // A schedule of the day that is in progress, and a truck of the day's trip
  // table whose number no other truck's contains (so its picker lists it alone).
  bool choose() {
    const Cursor& rows = console().model().예정전체();
    for (int r = 0; r < rows.rowCount() && code == 0; ++r)
      if (rows.value(r, "STA_TIME").toString().trimmed().isEmpty()) {
        code = rows.value(r, "code").toInt();
        bcode = rows.value(r, "bcode").toString().trimmed();
      }
    const auto& trucks = console().model().운행표().rows();
    for (const auto& t : trucks) {
      const QString cno = t.cno.trimmed();
      if (cno.isEmpty() || !cno.at(0).isDigit()) continue;
      int containing = 0;
      for (const auto& other : trucks) containing += other.cno.trimmed().contains(cno) ? 1 : 0;
      if (containing == 1) {
        truck = cno;
        break;
      }
    }
    return code > 0 && !truck.isEmpty();
  }

  // n loads of the schedule, registered as the console registers them, in
  // the queue ahead of what the dispatcher types.
  void queueLoads(int n) {
    const Cursor& rows = console().model().예정전체();
    QString saho, hyun;
    for (int r = 0; r < rows.rowCount(); ++r)
      if (rows.value(r, "code").toInt() == code) {
        saho = rows.value(r, "saho").toString();
        hyun = rows.value(r, "hyun").toString();
      }
    for (int i = 0; i < n; ++i) {
      송장입력 in;
      in.차번호 = QStringLiteral("70%1").arg(i + 10);
      in.예정번호 = QString::number(code);
      in.생산배합 = in.송장배합 = bcode;
      in.생산량 = in.송장량 = "6.00";
      in.현장명 = hyun;
      in.현장태그 = saho;
      ASSERT_TRUE(console().plants().registration().송장등록("1", saho, hyun, in).registered);
    }
    ASSERT_TRUE(rig.until([&] { return sim().contains("truck=[7010]"); })) << sim().toStdString();
  }

  // The panel weighs the first batch of the load in slot 1 (its ticket is
  // issued and the day reloads) and finishes it (the next order goes out).
  void issueOne() {
    if (issuer().issued().size() >= issuable) return;
    const size_t before = issuer().issued().size();
    rig.panels()->send(1, "reply 01 03 1\n");
    ASSERT_TRUE(rig.until([&] { return issuer().issued().size() == before + 1; })) << sim().toStdString();
    const long long issued = issuer().issued().back().cono;
    const qsizetype frames = sim().count("frame plant1");
    rig.panels()->send(1, "reply 02 03 1\nreply 03 03 3\n");
    // The queue moves up; a load left in it goes to the panel.
    const PlantQueue& queue = console().plants().queue(1);
    ASSERT_TRUE(rig.until([&] { return queue.row(1).cono != issued; })) << sim().toStdString();
    if (!queue.row(1).isFree())
      ASSERT_TRUE(rig.until([&] { return sim().count("frame plant1") > frames; })) << sim().toStdString();
  }

  StationRig rig;
  int code = 0;
  QString bcode, truck;
  size_t issuable = 0;
};

TEST(StationEntry, LoadsTypedKeyByKeyWhileOtherLoadsIssueCarryExactlyWhatWasTyped) {
  IssuingDay day;
  if (day.rig.skipped()) GTEST_SKIP() << day.rig.error.toStdString();
  ASSERT_TRUE(day.rig.ok()) << day.rig.error.toStdString();
  ASSERT_TRUE(day.choose()) << "no schedule in progress or no truck on the seeded day";
  day.queueLoads(8);
  day.issuable = 8;
  ASSERT_TRUE(day.rig.dialogs.shown.empty()) << day.rig.dialogs.texts().join("|").toStdString();
  auto issue = [&day] { day.issueOne(); };

  // The dispatcher's keys: the schedule's number, the production and the
  // ticket quantity, the truck (Enter finds it; its list answered by Enter),
  // and Enter in the time box. Between every two keys another load issues.
  const QString code = QString::number(day.code);
  day.rig.click(day.box("Text8"));
  StationRig::press(Qt::Key_A, Qt::ControlModifier);
  StationRig::type(code, issue);
  StationRig::press(Qt::Key_Tab);  // the lookup fills the panel
  issue();
  StationRig::press(Qt::Key_Tab);
  StationRig::press(Qt::Key_Tab);
  EXPECT_EQ(StationRig::focus(), day.box("Text20"));
  StationRig::settle();  // the box selects its text on entry
  StationRig::type("8", issue);
  StationRig::press(Qt::Key_Tab);
  StationRig::settle();
  EXPECT_EQ(StationRig::focus(), day.box("Text21"));
  StationRig::type("8", issue);
  day.rig.click(day.box("Text22"));
  StationRig::type(day.truck, issue);
  day.rig.windows.enter();  // the truck's pick list: the one truck
  StationRig::press(Qt::Key_Return);
  StationRig::press(Qt::Key_Tab);
  EXPECT_EQ(StationRig::focus(), day.box("Text23"));
  issue();
  StationRig::press(Qt::Key_Return);

  // Nothing typed went elsewhere, nothing was refused.
  EXPECT_TRUE(day.rig.dialogs.shown.empty()) << day.rig.dialogs.texts().join("|").toStdString();
  EXPECT_EQ(day.box("Text8")->text(), code);
  EXPECT_EQ(day.box("Text20")->text(), "8");
  EXPECT_EQ(day.box("Text21")->text(), "8");
  EXPECT_EQ(day.box("Text22")->text(), day.truck);
  EXPECT_GE(day.issuer().issued().size(), 6u);  // the keys really went in between issues
  // The registered load is the one typed: the plant mixes 8 m³ and the ticket says 8 m³.
  const PlantQueue& queue = day.console().plants().queue(1);
  int typed = 0;
  for (int r = 1; r <= PlantQueue::kRows; ++r)
    if (queue.row(r).cno.trimmed() == day.truck) typed = r;
  ASSERT_GT(typed, 0) << "the typed load is not in the queue";
  const QueueRow row = queue.row(typed);
  EXPECT_EQ(row.code, day.code);
  EXPECT_EQ(row.t_bcode.trimmed(), day.bcode);
  EXPECT_DOUBLE_EQ(row.lube, 8.0);
  EXPECT_DOUBLE_EQ(row.s_lube, 8.0);
  // And the panel is sent what the ticket will say.
  ASSERT_TRUE(day.rig.until([&] { return day.sim().contains("qty=0800 truck=[" + day.truck); }))
      << day.sim().toStdString();
}

TEST(StationEntry, BoxesOfThePagesAndOfAFormBesideTheConsoleKeepFocusAndTextWhileLoadsIssue) {
  IssuingDay day;
  if (day.rig.skipped()) GTEST_SKIP() << day.rig.error.toStdString();
  ASSERT_TRUE(day.rig.ok()) << day.rig.error.toStdString();
  ASSERT_TRUE(day.choose());
  day.queueLoads(8);
  struct Place {
    const char* what;
    std::function<QLineEdit*()> reach;  // the box, reached as the operator reaches it
  };
  const Place places[] = {
      {"the ticket page's truck box",
       [&day]() -> QLineEdit* {
         // The schedule picked in the grid, then its tickets on "송장관리", the last one in the boxes.
         ScheduleGridView* grid = day.console().schedulePage()->grid();
         const QModelIndex cell = grid->model()->index(grid->gridModel()->rowOf(day.code), 2);
         grid->scrollTo(cell);
         day.rig.click(grid->viewport(), grid->visualRect(cell).center());
         day.rig.clickTab(day.console().frame(1), 3);
         return day.console().ticketPage()->box(S("차번"));
       }},
      {"a box of the customer master beside the console",
       [&day]() -> QLineEdit* {
         day.rig.menuAction(S("현장기초"))->trigger();
         if (!day.rig.until([&] { return !day.rig.openWindows().isEmpty(); })) return nullptr;
         for (QLineEdit* e : day.rig.openWindows().first()->findChildren<QLineEdit*>())
           if (e->isVisible() && e->isEnabled() && !e->isReadOnly() && (e->focusPolicy() & Qt::ClickFocus)) return e;
         return nullptr;
       }},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.what);
    day.issuable += 4;
    QLineEdit* box = p.reach();
    ASSERT_NE(box, nullptr);
    day.rig.click(box);
    box->selectAll();
    StationRig::type("1234", [&day] { day.issueOne(); });
    EXPECT_EQ(day.issuer().issued().size(), day.issuable);
    EXPECT_EQ(StationRig::focus(), box);
    EXPECT_EQ(box->text(), "1234");
  }
}

TEST(StationEntry, TheSettingsPopupHoldsThePollButNotThePlantLink) {
  IssuingDay day;
  if (day.rig.skipped()) GTEST_SKIP() << day.rig.error.toStdString();
  ASSERT_TRUE(day.rig.ok()) << day.rig.error.toStdString();
  ASSERT_TRUE(day.choose());
  Globals& g = day.rig.station().g;
  QPushButton* open = day.console().findChild<ShipmentSwitchPanel*>()->settingsButton();
  day.rig.click(open);
  ASSERT_TRUE(day.rig.until([&] { return !day.rig.openWindows().isEmpty(); }));
  QWidget* popup = day.rig.openWindows().first();
  EXPECT_EQ(g.poll_hold, 1);
  EXPECT_EQ(g.work, 0);
  // An order registered meanwhile goes out to the panel.
  day.queueLoads(1);
  // Leaving the entry panel's truck box does not give the poll back early.
  day.rig.click(day.box("Text22"));
  day.rig.click(day.box("Text23"));
  EXPECT_EQ(g.poll_hold, 1);
  day.rig.click(popup->findChild<QPushButton*>(S("닫기")));
  EXPECT_TRUE(day.rig.until([&] { return day.rig.openWindows().isEmpty(); }));
  EXPECT_EQ(g.poll_hold, 0);
  EXPECT_EQ(g.work, 0);
  EXPECT_TRUE(day.console().pollEnabled());
}

TEST(StationEntry, TheScheduleGridFollowsEveryDayLoadOnEveryPageAndItsTabChoosesItAgain) {
  StationRig::Options o;
  o.plants = false;
  StationRig rig(Variant::Dispatch, o);
  ASSERT_TRUE(rig.ok()) << rig.error.toStdString();
  ConsoleForm& console = *rig.dispatch();
  ScheduleGridView* grid = console.schedulePage()->grid();
  ASSERT_GT(grid->gridModel()->rowCount(), 0);
  const int code = grid->gridModel()->row(0).code;
  const double shipped = grid->gridModel()->row(0).ch;
  const QDate today = rig.clock.today();

  // A page of the lower frames, then a day load (another station shipped 3 m³).
  rig.clickTab(console.frame(3), 1);  // "총출하현황"
  exec(rig, "UPDATE yejung SET ch = ch + 3, jan = jan - 3 WHERE date = ? AND code = ?", {today, code});
  console.tot_yejung();
  EXPECT_DOUBLE_EQ(grid->gridModel()->row(grid->gridModel()->rowOf(code)).ch, shipped + 3);

  // A click on the tab of the page shown reads the schedules again.
  rig.clickTab(console.frame(1), 1);  // "예정관리", already shown
  ASSERT_EQ(console.frame(1)->currentIndex(), 1);
  exec(rig, "UPDATE yejung SET ch = ch + 2 WHERE date = ? AND code = ?", {today, code});
  rig.clickTab(console.frame(1), 1);
  EXPECT_DOUBLE_EQ(grid->gridModel()->row(grid->gridModel()->rowOf(code)).ch, shipped + 5);
  EXPECT_TRUE(console.pageFlag(S("예정관리")));
}

// ------------------------------------------------------------------ office

struct OfficeDay {
  OfficeDay() : rig(Variant::Office, [this] {
    StationRig::Options o;
    // The console's poll on timers the test moves on.
    o.console = [this](Station& station, QWidget* parent) -> StartProgram::ConsoleParts {
      OfficeConsoleForm::Options c;
      c.timers = &timers;
      c.tools = legacyOfficeTools();
      auto* form = new OfficeConsoleForm(station, std::move(c), parent);
      return {form, form};
    };
    return o;
  }()) {}

  OfficeConsoleForm& console() { return *rig.office(); }
  QLineEdit* box(const char* name) { return console().entryPanel()->box(S(name)); }
  // A click on the schedule of that number in the grid.
  void clickSchedule(int code) {
    OfficeScheduleGrid* grid = console().scheduleGrid();
    const Cursor& day = console().model().예정();
    for (int r = 0; r < day.rowCount(); ++r)
      if (day.value(r, "code").toInt() == code) {
        const QModelIndex cell = grid->model()->index(r, 2);
        grid->scrollTo(cell);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(cell).center());
        return;
      }
    ADD_FAILURE() << "no schedule " << code;
  }
  // The poll's turn comes.
  void poll() { timers.advance(30000); }

  ManualTimers timers;
  StationRig rig;
};

TEST(StationEntry, TheOfficePollInTheMiddleOfAChangeLeavesTheBoxesAndTheScheduleToTheOperator) {
  OfficeDay day;
  ASSERT_TRUE(day.rig.ok()) << day.rig.error.toStdString();
  // (Every reload makes a new cursor: the test asks for it each time.)
  auto schedules = [&day]() -> const Cursor& { return day.console().model().예정(); };
  ASSERT_GE(schedules().rowCount(), 3);
  // The first schedule, and a later one of this station's company (the one it may change).
  const int first = schedules().value(0, "code").toInt();
  const Globals& g = day.rig.station().g;
  int chosen = 0;
  for (int r = schedules().rowCount() - 1; r > 0 && chosen == 0; --r)
    if (schedules().value(r, "법인코드").toString() == g.V_법인코드 &&
        schedules().value(r, "공장코드").toString() == g.V_공장코드)
      chosen = schedules().value(r, "code").toInt();
  ASSERT_GT(chosen, 0);
  const QDate today = day.rig.clock.today();
  day.poll();  // the poll's first look stores the day's figures

  // Change mode, that schedule, a new planned volume typed.
  day.rig.click(day.console().entryPanel()->editMode());
  ASSERT_TRUE(day.console().model().수정모드());
  day.clickSchedule(chosen);
  ASSERT_EQ(day.box("Text6")->text(), QString::number(chosen));
  const QString customer = day.box("거래처명")->text();
  day.rig.click(day.box("예정량"));
  // The box may hold the focus already (a click then only places the cursor):
  // the operator takes the whole value before typing the new one.
  StationRig::press(Qt::Key_A, Qt::ControlModifier);
  StationRig::type("12.5");
  // Another station raises the first schedule's volume; the poll sees it.
  exec(day.rig, "UPDATE yejung SET ye = ye + 10 WHERE date = ? AND code = ?", {today, first});
  const double before = day.console().model().합계().총계.예정;
  day.poll();
  EXPECT_DOUBLE_EQ(day.console().model().합계().총계.예정, before + 10);  // the figures follow
  // The boxes, the focus and the schedule stay the operator's.
  EXPECT_EQ(StationRig::focus(), day.box("예정량"));
  EXPECT_EQ(day.box("예정량")->text(), "12.5");
  EXPECT_EQ(day.box("Text6")->text(), QString::number(chosen));
  EXPECT_EQ(day.box("거래처명")->text(), customer);
  EXPECT_EQ(schedules().value(day.console().model().예정현재(), "code").toInt(), chosen);
  // One more key after the poll lands where the others did.
  StationRig::type("0");
  EXPECT_EQ(day.box("예정량")->text(), "12.50");

  // The change goes to the schedule it was typed for.
  const QString volume = "SELECT ye FROM yejung WHERE date = ? AND code = ?";
  const double firstVolume = scalar(day.rig, volume, {today, first}).toDouble();
  day.rig.click(day.console().entryPanel()->saveButton());
  EXPECT_DOUBLE_EQ(scalar(day.rig, volume, {today, chosen}).toDouble(), 12.5)
      << day.rig.dialogs.texts().join("|").toStdString();
  EXPECT_DOUBLE_EQ(scalar(day.rig, volume, {today, first}).toDouble(), firstVolume);
}

TEST(StationEntry, TwoEntersOnADeletionDeleteNothing) {
  OfficeDay day;
  ASSERT_TRUE(day.rig.ok()) << day.rig.error.toStdString();
  ASSERT_GE(day.console().model().예정().rowCount(), 1);
  const int code = day.console().model().예정().value(0, "code").toInt();
  const QDate today = day.rig.clock.today();
  const int tickets =
      scalar(day.rig, "SELECT COUNT(*) FROM songjang WHERE date = ? AND code = ?", {today, code}).toInt();
  day.clickSchedule(code);
  // The status buttons: a right click on the schedule's number.
  OfficeScheduleGrid* grid = day.console().scheduleGrid();
  const QModelIndex number = grid->model()->index(day.console().model().예정현재(), OfficeScheduleGrid::No);
  StationRig::rightClick(grid->viewport(), grid->visualRect(number).center());
  ASSERT_TRUE(day.console().entryPanel()->statusGroup()->isVisible());
  // Both questions answered by Enter.
  day.rig.click(day.console().entryPanel()->statusButton(S("예정삭제")));
  ASSERT_FALSE(day.rig.dialogs.shown.empty());
  for (const auto& m : day.rig.dialogs.shown)
    EXPECT_EQ(m.defaultButton, DialogService::Answer::No) << m.text.toStdString();
  EXPECT_EQ(scalar(day.rig, "SELECT COUNT(*) FROM yejung WHERE date = ? AND code = ?", {today, code}).toInt(), 1);
  EXPECT_EQ(scalar(day.rig, "SELECT COUNT(*) FROM songjang WHERE date = ? AND code = ?", {today, code}).toInt(),
            tickets);
}

TEST(StationEntry, EnterOnTheDispatchConsolesDeletionQuestionsDeletesNothing) {
  StationRig rig(Variant::Dispatch);
  if (rig.skipped()) GTEST_SKIP() << rig.error.toStdString();
  ASSERT_TRUE(rig.ok()) << rig.error.toStdString();
  const QDate today = rig.clock.today();
  ConsoleForm& console = *rig.dispatch();
  // A schedule that has shipped nothing (the schedule deletion takes only
  // such) and a load in plant 1's queue.
  exec(rig, "INSERT INTO yejung (date, code, scode, saho, hcode, hyun, bcode, bhap, ye, ch, jan, nuge, STA_TIME) "
            "VALUES (?, 96, '100001', '거래처', '0001', '현장', '1245', '25-240-15', 6, 0, 6, 0, ' ')",
       {today});
  console.tot_yejung();
  송장입력 load;
  load.차번호 = "7001";
  load.예정번호 = "96";
  load.생산배합 = load.송장배합 = "1245";
  load.생산량 = load.송장량 = "6.00";
  ASSERT_TRUE(console.plants().registration().송장등록("1", {}, {}, load).registered);
  ScheduleGridView* grid = console.schedulePage()->grid();
  auto clickSchedule = [&](bool right, std::function<bool(const 예정&)> which) {
    for (int r = 0; r < grid->gridModel()->rowCount(); ++r)
      if (which(grid->gridModel()->row(r))) {
        // The customer's cell picks the schedule; the number's cell takes the right click.
        const QModelIndex customer = grid->model()->index(r, 2), number = grid->model()->index(r, 0);
        grid->scrollTo(customer);
        rig.click(grid->viewport(), grid->visualRect(customer).center());
        if (right) StationRig::rightClick(grid->viewport(), grid->visualRect(number).center());
        return;
      }
    ADD_FAILURE() << "no such schedule";
  };

  struct Case {
    const char* what;
    std::function<void()> ask;      // the operator's way to the question
    std::function<QVariant()> kept;  // what must stay as it was
  };
  const Case cases[] = {
      {"예정삭제 of the status group",
       [&] {
         rig.clickTab(console.frame(1), 1);
         clickSchedule(true, [](const 예정& e) { return e.code == 96; });
         rig.click(console.schedulePage()->statusButton(S("예정삭제")));
       },
       [&] { return scalar(rig, "SELECT COUNT(*) FROM yejung WHERE date = ? AND code = 96", {today}); }},
      {"물차삭제 of the water-truck page",
       [&] {
         rig.clickTab(console.frame(1), 4);
         rig.click(console.findChild<QPushButton*>(S("물차삭제")));
       },
       [&] { return scalar(rig, "SELECT COUNT(*) FROM wator WHERE wdate = ?", {today}); }},
      {"Del on the ticket page",
       [&] {
         rig.clickTab(console.frame(1), 1);
         clickSchedule(false, [](const 예정& e) { return e.ch > 0; });
         rig.clickTab(console.frame(1), 3);
         // The ticket keys act in the column "송장No".
         CursorList* tickets = console.ticketPage()->grid();
         int cono = 0;
         for (int c = 0; c < tickets->model()->columnCount(); ++c)
           if (tickets->model()->headerData(c, Qt::Horizontal).toString() == S("송장No")) cono = c;
         tickets->setCurrentIndex(tickets->model()->index(tickets->currentRowIndex(), cono));
         rig.click(tickets->viewport(), tickets->visualRect(tickets->currentIndex()).center());
         StationRig::press(Qt::Key_Delete);
       },
       [&] {
         return scalar(rig, "SELECT SUM(CHEK) * 1000 + COUNT(*) FROM songjang WHERE date = ?", {today});
       }},
      {"Del in plant 1's queue list",
       [&] {
         QueueList* list = console.production()->queuePanel()->list(1);
         rig.click(list->viewport(), list->visualItemRect(list->item(0, 0)).center());
         StationRig::press(Qt::Key_Delete);
       },
       [&] { return console.plants().queue(1).row(1).cno.trimmed(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QVariant before = c.kept();
    const size_t asked = rig.dialogs.shown.size();
    c.ask();
    ASSERT_GT(rig.dialogs.shown.size(), asked) << "no question";
    // Enter answered it: 아니오.
    const DialogService::Message& question = rig.dialogs.shown.back();
    EXPECT_EQ(question.defaultButton, DialogService::Answer::No) << question.text.toStdString();
    EXPECT_EQ(c.kept(), before);
  }
}

}  // namespace
