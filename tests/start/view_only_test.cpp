// A station whose installation settings make it view-only: both stations read
// the right at start, and every write that checks it refuses in the running
// station (the master bars, the production entry, the plant ports).
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/core/clock.h"
#include "app/core/plant_timers.h"
#include "app/ui/start/start_program.h"
#include "app/ui/start/station_application.h"
#include "plant/operation_gate.h"
#include "plant/plant_link.h"
#include "plant/plant_ports.h"
#include "plant/plant_queue.h"
#include "plant/registration.h"
#include "tests/support/fixtures.h"
#include "tests/support/manual_timers.h"
#include "tests/support/test_doubles.h"
#include "tools/classlib_demo/demo_forms.h"

namespace {

// The cast is unchecked: the process must already have a StationApplication as its application
// object before a test calls this.
StationApplication& app() { return *static_cast<StationApplication*>(QCoreApplication::instance()); }

// Answers every issue with a failed result and leaves the queue it is handed untouched, so the
// plant context has an issuer that writes no ticket.
class NoIssue final : public TicketIssuer {
 public:
  Result issue(int, int, PlantQueue&) override { return {false, 0, QStringLiteral("not here")}; }
};

// Gives the same highest number for whatever day is asked and never touches the error text, so
// numbering cannot be what fails a registration.
class NoNumbers final : public TicketNumbers {
 public:
  std::optional<long long> highestCono(const QDate&, QString*) override { return 57; }
};

// The settings must be on disk before the StartProgram is built on the folder. Empty settings
// write no file at all, which is a case of its own in the second test.
struct ViewOnlyRig {
  explicit ViewOnlyRig(Variant v, const QByteArray& settings) {
    if (!settings.isEmpty()) {
      wf.write("connections.ini", settings);
      QFile::setPermissions(wf.root() + "/connections.ini", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    StartProgram::Config c;
    c.variant = v;
    c.workFolder = wf.root();
    c.clock = &clock;
    c.dialogs = &dialogs;
    program = std::make_unique<StartProgram>(app(), std::move(c));
  }
  // The program holds pointers to the clock and the dialogs and works in this folder. Members are
  // destroyed in reverse order, so it must stay declared last to go first.
  TempWorkFolder wf;
  ManualClock clock{QDateTime(QDate(2026, 12, 21), QTime(7, 0))};
  ScriptedDialogs dialogs;
  std::unique_ptr<StartProgram> program;
};

// Clicks the seven buttons of one demo master form and returns one entry per button, in click
// order: the first message shown, or an empty string when none was. The form's commit count goes
// out through the pointer.
QStringList barRefusals(Globals& g, ScriptedDialogs& dialogs, const Clock& clock, int* commits) {
  ProcessRunner runner;
  QTemporaryDir dir;
  LayoutPrinter printer(LayoutFolder::at(dir.path()), PrintSettings{}, runner);
  MemoryPicks picks = MemoryPicks::demo();
  DemoMasterForm form(g, dialogs, clock, printer, picks);
  form.show();
  form.findChild<QLineEdit*>("text28")->setText("7");
  form.findChild<QLineEdit*>("text29")->setText("25-300-18");
  QStringList said;
  for (const char* button : {"작업", "결제", "Command1", "정리", "add", "delete", "edit"}) {
    // Without this, front() would return an earlier button's message and a silent button would
    // look refused.
    dialogs.shown.clear();
    QTest::mouseClick(form.findChild<QPushButton*>(QString::fromUtf8(button)), Qt::LeftButton);
    said << (dialogs.shown.empty() ? QString() : dialogs.shown.front().text);
  }
  *commits = form.baehap.commits;
  return said;
}

TEST(ViewOnlyStation, EveryGuardedWriteRefusesInBothRunningStations) {
  for (Variant v : {Variant::Dispatch, Variant::Office}) {
    SCOPED_TRACE(v == Variant::Dispatch ? "dispatch" : "office");
    ViewOnlyRig rig(v, "[station]\nview_only=Y\n");
    ASSERT_TRUE(rig.program->start()) << rig.dialogs.texts().join("|").toStdString();
    Station& st = rig.program->station();
    EXPECT_TRUE(st.g.viewOnly());

    // Starts at -1 so that the 0 expected below can only have come from the form's own counter.
    int commits = -1;
    const QStringList said = barRefusals(st.g, rig.dialogs, st.clock, &commits);
    EXPECT_EQ(said, QStringList(7, QStringLiteral("여기서는 조회만 할 수 있습니다!!")));
    EXPECT_EQ(commits, 0);

    // The production entry writes no queue row, and no plant port is opened.
    st.g.com1_use = st.g.com2_use = QStringLiteral("1");
    st.g.bpan = QStringLiteral("2");
    EXPECT_FALSE(plantports::shouldOpen(1, st.g));
    EXPECT_FALSE(plantports::shouldOpen(2, st.g));
    ManualClock clock;
    // Nothing in this test advances these timers, so no timed plant step runs between the two
    // queue snapshots.
    ManualTimers timers(&clock);
    PlantOperationGate gate;
    NoIssue issuer;
    NoNumbers numbers;
    PlantQueue q1(st.local, 1, st.g.sj1_prt), q2(st.local, 2, st.g.sj2_prt);
    QString err;
    // The second queue is opened only if the first succeeded, so the error text belongs to the one
    // that failed.
    ASSERT_TRUE(q1.open(&err) && q2.open(&err)) << err.toStdString();
    PlantContext ctx{st.g, st.folder, st.log, rig.dialogs, clock, timers, gate, issuer, nullptr};
    Plant1Link p1(ctx, q1, nullptr);
    Plant2Link p2(ctx, q2, nullptr);
    // The callback agrees to everything, so it cannot be the source of the refusal.
    ProductionRegistration reg(ctx, p1, p2, numbers, [](int) { return true; });
    송장입력 in;
    in.차번호 = "5054";
    in.예정번호 = "1";
    in.생산배합 = in.송장배합 = "1240";
    in.생산량 = in.송장량 = "6.00";
    // The queue is compared with itself rather than expected empty, since the started station's
    // local database may already hold rows.
    const auto before = q1.rows();
    const RegistrationResult r = reg.송장등록("1", "CUSTOMER", "SITE", in);
    EXPECT_FALSE(r.registered);
    EXPECT_EQ(r.refusal, "여기서는 조회만 됩니다");
    const auto after = q1.rows();
    // Queue rows count from 1, so index 0 is skipped.
    for (int n = 1; n <= PlantQueue::kRows; ++n) EXPECT_EQ(after[n].cono, before[n].cono);
    // Ends this station before the next pass starts the other variant on the same application
    // object.
    rig.program->finish();
  }
}

// Without the setting the same station writes: the refusals above come from it.
TEST(ViewOnlyStation, WithoutTheSettingTheBarsWrite) {
  // A missing file and an explicit N must both leave the station writable.
  for (const QByteArray& settings : {QByteArray(), QByteArray("[station]\nview_only=N\n")}) {
    ViewOnlyRig rig(Variant::Dispatch, settings);
    ASSERT_TRUE(rig.program->start()) << rig.dialogs.texts().join("|").toStdString();
    Station& st = rig.program->station();
    EXPECT_FALSE(st.g.viewOnly());
    int commits = -1;
    const QStringList said = barRefusals(st.g, rig.dialogs, st.clock, &commits);
    EXPECT_FALSE(said.contains(QStringLiteral("여기서는 조회만 할 수 있습니다!!")));
    // A lower bound is enough: at least one of the seven clicks has to reach a commit, however
    // many each button makes.
    EXPECT_GT(commits, 0);
    rig.program->finish();
  }
}

}  // namespace
