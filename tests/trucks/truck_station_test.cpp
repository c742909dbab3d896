// The truck forms where a user reaches them: the menu's "차량/기사 관리" opens
// `차량` beside either console, modeless inside the main window; the older
// form is opened by its name "CAR" and hands its pick to the opener; and on
// the dispatch console its close (and each "추가") rebuilds the console's own
// trip table, also when nothing changed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include "app/ui/start/form_opener.h"
#include "app/ui/start/main_window.h"
#include "app/ui/start/start_program.h"
#include "app/ui/start/station_application.h"
#include "dispatch/ui/console_form.h"
#include "masters/trucks/ui/register_truck_forms.h"
#include "masters/trucks/ui/truck_list_form.h"
#include "masters/trucks/ui/truck_master_form.h"
#include "tests/console/console_rig.h"
#include "tests/support/manual_timers.h"
#include "tests/support/program_rig.h"
#include "tests/support/scripted_pick_list.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The station under test, with registerTruckForms registered.
struct Program : ProgramRig {
  explicit Program(Variant v)
      : ProgramRig(v, QDateTime(QDate(2026, 3, 10), QTime(8, 0)), [](StartProgram& p) { registerTruckForms(p); }) {}
};

TEST(TruckFormsInTheStation, TheMenuOpensTheTruckMasterBesideEitherConsole) {
  for (Variant v : {Variant::Dispatch, Variant::Office}) {
    Program p(v);
    ASSERT_TRUE(p.program->start()) << p.dialogs.texts().join("|").toStdString();
    Station& s = p.program->station();
    s.g.FINAME = "yejung";
    p.dialogs.shown.clear();  // what the start said of the missing settings file
    QAction* bar = p.program->window().menuBar()->findChild<QAction*>(S("차량"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), S("차량/기사 관리"));
    EXPECT_TRUE(bar->isEnabled());
    bar->trigger();
    bar->trigger();  // the open form comes forward: one at a time
    const auto forms = p.open<TruckMasterForm>();
    ASSERT_EQ(forms.size(), 1u);
    TruckMasterForm* f = forms[0];
    EXPECT_EQ(f->windowTitle(), S("MT차량관리"));
    EXPECT_EQ(f->parentWidget(), &p.program->window());
    EXPECT_TRUE(f->isWindow());
    EXPECT_FALSE(f->isModal());
    EXPECT_FALSE(f->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(s.dspch->consoleEnabled());
    EXPECT_EQ(s.g.FINAME, "CAR");
    EXPECT_TRUE(p.dialogs.shown.empty()) << p.dialogs.texts().join("|").toStdString();
    // Its close button releases it, and the older form's marker goes with it.
    p.wf.write("CAR.$$$", "Ye_R");
    QPointer<TruckMasterForm> alive(f);
    QTest::mouseClick(f->button("닫기"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_FALSE(p.wf.folder().exists("CAR.$$$"));
  }
}

TEST(TruckFormsInTheStation, TheOlderFormOpensByNameAndItsOpenerReadsThePick) {
  Program p(Variant::Dispatch);
  ASSERT_TRUE(p.program->start()) << p.dialogs.texts().join("|").toStdString();
  Station& s = p.program->station();
  QSqlQuery q(s.connections.database(handles::nhnd1));
  ASSERT_TRUE(q.exec("INSERT INTO car (cno, name, gubun) VALUES ('1234', '김철수', '1')"));
  s.g.isediting = false;  // the panel's frame: pick a truck
  QString picked = "untouched";
  QWidget* w = openRegisteredForm(
      *s.forms, {S("CAR"), &p.program->window(), s.dspch, [&s, &picked] { picked = s.g.CAR_retval; }});
  auto* f = qobject_cast<TruckListForm*>(w);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isModal());
  QTest::mouseClick(f->button("닫기"), Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(picked, S("1234 김철수"));
  EXPECT_TRUE(s.dspch->consoleEnabled());
}

// The older form over the real dispatch console.
struct ConsoleWithTrucks : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(rig.ok) << rig.error.toStdString();
    rig.truck("1001", S("가기사"));
    ConsoleForm::Options o;
    o.timers = &timers;
    o.picks = &picks;
    o.openPlants = false;
    console = std::make_unique<ConsoleForm>(*rig.s, o, &window);
    rig.s->dspch = console.get();
  }
  void TearDown() override {
    if (console) console->closeConsole();
    console.reset();
  }
  ConsoleRig rig{QStringLiteral("sqlite"), QDate(2026, 3, 10)};
  ManualTimers timers;
  ScriptedPickList picks;
  QWidget window;
  std::unique_ptr<ConsoleForm> console;
};

TEST_F(ConsoleWithTrucks, AddingAndClosingRebuildTheConsolesTripTable) {
  차량일운행& trips = console->model().운행표();
  ASSERT_NE(trips.find("1001"), nullptr);
  // A truck another station registered meanwhile: closing without a change
  // still rebuilds, so the panel lists it.
  rig.truck("7777", S("칠기사"));
  rig.g().isediting = true;
  auto* f = qobject_cast<TruckListForm*>(openTruckList(*rig.s, &window));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(trips.find("7777"), nullptr);
  f->box("차번호")->setText("8888");
  f->box("기사명")->setText(S("팔기사"));
  f->box("차량소속")->setText(S("용차"));
  QTest::mouseClick(f->button("추가"), Qt::LeftButton);
  ASSERT_NE(trips.find("8888"), nullptr);  // "추가" brings the panel up to date at once
  EXPECT_EQ(trips.find("8888")->구분, S("용차"));
  EXPECT_EQ(trips.find("8888")->name, S("팔기사  "));
  QTest::mouseClick(f->button("닫기"), Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_NE(trips.find("7777"), nullptr);
  // The local trip table holds the rebuild too.
  EXPECT_EQ(rig.s->local.table(차량일운행::kTable).records().size(), 3u);
  EXPECT_TRUE(rig.dialogs.shown.empty()) << rig.dialogs.texts().join("|").toStdString();
}

}  // namespace
