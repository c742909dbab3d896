// The process-control form as an operator meets it: opened by name over the
// console (switched off until the form closes), a second copy refused, Esc,
// and grid edits stored at once.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTest>

#include "app/ui/start/form_opener.h"
#include "app/ui/start/form_registry.h"
#include "app/ui/start/main_menu.h"
#include "app/ui/start/main_window.h"
#include "app/ui/start/start_program.h"
#include "app/ui/start/station_application.h"
#include "process/control/process_tables.h"
#include "process/ui/bands_page.h"
#include "process/ui/print_page.h"
#include "process/ui/record_model.h"
#include "process/ui/register_process_forms.h"
#include "process/ui/settings_form.h"
#include "process/ui/text_editor_dialog.h"
#include "process/ui/tickets_page.h"
#include "process/ui/vanto_form.h"
#include "process/ui/weighed_page.h"
#include "process/ui/work_conditions_page.h"
#include "tests/process/process_rig.h"

namespace {

struct FormRig {
  FormRig() {
    rig.plantSettings();
    rig.bands({"0000", "1200", "2400"});
    // The lambda captures this and reads rig.station only when a form is opened, so a FormRig must
    // stay where it was built and outlive its registry's use.
    forms.add("VANTO1", FormRegistry::Kind::Process, [this](QWidget* p) { return createProcessForm(*rig.station, p); });
    rig.station->forms = &forms;
    rig.station->dspch = &console;
  }
  // A refused open gives null, which the cast passes on, so callers assert the pointer before
  // touching the form.
  VantoForm* open() { return qobject_cast<VantoForm*>(openRegisteredForm(forms, {"VANTO1", nullptr, &console, {}})); }
  ProcessRig rig;
  FormRegistry forms;
  FakeConsole console;
};

// Esc only asks. The form has to survive No with the console still off, and has to be destroyed,
// with the console back on, after Yes.
TEST(ProcessForm, OpensByNameAndSwitchesTheConsoleOffUntilItCloses) {
  FormRig f;
  VantoForm* form = f.open();
  ASSERT_TRUE(form) << f.rig.dialogs.texts().join("|").toStdString();
  EXPECT_FALSE(f.console.enabled);
  EXPECT_EQ(form->windowTitle(), "동하중관리(1)");
  EXPECT_EQ(form->pages()->count(), 6);
  EXPECT_EQ(form->pages()->tabText(4), "인쇄작업");
  // The answer is queued before the key press because the question is asked and answered inside
  // keyClick.
  f.rig.dialogs.answers = {DialogService::Answer::No};
  QTest::keyClick(form, Qt::Key_Escape);
  EXPECT_EQ(f.rig.dialogs.shown.back().text, " 종료하시겠습니까?");
  EXPECT_FALSE(f.console.enabled) << "No leaves it open";
  QPointer<VantoForm> alive(form);
  f.rig.dialogs.answers = {DialogService::Answer::Yes};
  QTest::keyClick(form, Qt::Key_Escape);
  // No event loop runs in the test, so a deferred deletion would stay pending and alive would
  // still be set. Sending the posted events carries it out here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  EXPECT_TRUE(f.console.enabled);
}

TEST(ProcessForm, ASecondCopyIsRefusedNamingTheTable) {
  FormRig f;
  VantoForm* first = f.open();
  ASSERT_TRUE(first);
  // The second open gets a console of its own. The first one is already off, so it could not show
  // whether the refusal touched anything.
  FakeConsole other;
  QWidget* second = openRegisteredForm(f.forms, {"VANTO1", nullptr, &other, {}});
  EXPECT_EQ(second, nullptr);
  EXPECT_TRUE(other.enabled) << "a refused form leaves its console on";
  EXPECT_TRUE(f.rig.dialogs.texts().join("|").contains("VANTO1\\SDBF\\VANPAN"));
  first->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // gone with its station
}

// Both grids are checked by reading the local table right after setData, with no save step
// between. A refused value has to raise a message and leave setData false.
TEST(ProcessForm, GridEditsAreStoredAtOnce) {
  FormRig f;
  VantoForm* form = f.open();
  ASSERT_TRUE(form);
  QAbstractItemModel* tolerances = form->page1()->tolerances()->model();
  ASSERT_TRUE(tolerances->setData(tolerances->index(0, 4), "3.5", Qt::EditRole));  // S3, written at once too
  EXPECT_DOUBLE_EQ(f.rig.station->local.table("VANTO1\\SDBF\\RAND").first().value("ES3").toDouble(), 3.5);
  RecordModel* bands = form->page2()->model();
  // The rig's bands are 0000, 1200 and 2400, so 2500 at index 1 passes its upper neighbour 2400
  // and is refused. The message counts rows from 1, hence row 2. The later 1300 lies between 0000
  // and 2400 and is taken.
  EXPECT_FALSE(bands->setData(bands->index(1, 0), "2500", Qt::EditRole));
  EXPECT_TRUE(f.rig.dialogs.texts().join("|").contains("2번째 줄(2500)"));
  ASSERT_TRUE(bands->setData(bands->index(1, 0), "1300", Qt::EditRole));
  // Records are numbered from 1 while model rows start at 0, so record 2 is the row edited at
  // index 1.
  EXPECT_EQ(f.rig.station->local.table("VANTO1\\SDBF\\PP").record(2).value("time").toString(), "1300");
  form->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // gone with its station
}

// Each variant goes through a full program start, so the form is reached from the real menu and
// the station's own console instead of the FakeConsole of the other tests.
TEST(ProcessForm, TheMenuBarOpensItOverTheRunningConsole) {
  for (Variant v : {Variant::Dispatch, Variant::Office}) {
    // The folder, clock and dialogs are declared before the program because its configuration
    // points at them. Locals are destroyed in reverse order, so they outlive it.
    TempWorkFolder wf;
    ManualClock clock{QDateTime(QDate(2015, 3, 5), QTime(8, 0))};
    ScriptedDialogs dialogs;
    StartProgram::Config c;
    c.variant = v;
    c.workFolder = wf.root();
    c.clock = &clock;
    c.dialogs = &dialogs;
    StartProgram program(*static_cast<StationApplication*>(QCoreApplication::instance()), std::move(c));
    registerProcessForms(program);
    ASSERT_TRUE(program.start()) << dialogs.texts().join("|").toStdString();
    // findChild matches the object name, which is the registered form name. The visible text is
    // checked separately.
    QAction* bar = program.window().menuBar()->findChild<QAction*>("VANTO1");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->text(), "자동 공정관리 작업");
    ASSERT_TRUE(bar->isEnabled());
    Console* console = program.station().dspch;
    ASSERT_TRUE(console);
    bar->trigger();
    auto* form = program.window().findChild<VantoForm*>();
    ASSERT_TRUE(form) << dialogs.texts().join("|").toStdString();
    EXPECT_FALSE(console->consoleEnabled());
    EXPECT_TRUE(dialogs.texts().contains(" 환경 화일 열기 실패 ")) << "a station without config.va1";
    EXPECT_EQ(program.station().g.Qqc_dir, "C:\\") << "ETC without a row";
    // The form is closed and its deletion carried out before finish(), so it is gone while the
    // program it works on is still up.
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(console->consoleEnabled());
    program.finish();
  }
}

// Each case stores two options, opens and leaves the settings form without a click, and checks
// what was written back. Lower-case "qc" is not taken as QC and becomes W1. An empty W1W2 shows no
// choice and is stored as W2, while " W1" is recognised and loses its blank.
TEST(ProcessForm, SettingsFormOptionRules) {
  const struct {
    const char* wqc;
    const char* w1w2;
    bool water1, none;
    const char* storedWqc;
    const char* storedW1W2;
  } cases[] = {{"QC", "W1/W2", false, false, "QC", "W1/W2"},
               {"qc", "", true, true, "W1", "W2"},
               {"W1", " W1", true, false, "W1", "W1"},
               {"", "W2", true, false, "W1", "W2"}};
  for (const auto& k : cases) {
    FormRig f;
    // The options sit in record 1 and are changed before the form opens, so the form starts from
    // them.
    f.rig.station->local.table("VANTO1\\SDBF\\PP").update(1, {{"wqc", k.wqc}, {"W1W2", k.w1w2}});
    VantoForm* form = f.open();
    ASSERT_TRUE(form);
    // The settings form disables its parent while it is up. It is not used again after exitForm()
    // and the event flush below, when the parent must be enabled again.
    auto* ss = new SettingsForm(form->session(), form);
    EXPECT_FALSE(form->isEnabled());
    EXPECT_EQ(ss->water1()->isChecked(), k.water1) << k.wqc;
    // None of the three buttons being checked is a state of its own, so it is worked out from all
    // of them.
    EXPECT_EQ(!ss->w1w2()->isChecked() && !ss->w1()->isChecked() && !ss->w2()->isChecked(), k.none) << k.w1w2;
    ss->exitForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form->isEnabled());
    const QVariantMap pp = f.rig.station->local.table("VANTO1\\SDBF\\PP").record(1);
    EXPECT_EQ(pp.value("wqc").toString(), k.storedWqc);
    EXPECT_EQ(pp.value("W1W2").toString(), k.storedW1W2);
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // gone with its station
  }
}

// Edits to the standard mixes live in the grid until they are stored, and a click on the page
// rebuilds the grid from the database. The test follows one changed cell and one added row through
// that rebuild.
TEST(ProcessForm, APageClickAsksBeforeItDropsStandardMixEdits) {
  FormRig f;
  VantoForm* form = f.open();
  ASSERT_TRUE(form);
  WorkConditionsPage* p1 = form->page1();
  QAbstractItemModel* mixes = p1->standardMixes()->model();
  ASSERT_GE(mixes->rowCount(), 3);
  // The rig inserts code 240 first, so 210 on top shows that the build itself orders the rows.
  EXPECT_EQ(mixes->data(mixes->index(0, 0)).toString(), "210");
  // "골재" orders by grade, "CODE" by code.
  p1->standardMixes()->horizontalHeader()->sectionClicked(1);
  EXPECT_EQ(mixes->data(mixes->index(0, 0)).toString(), "210");
  p1->standardMixes()->horizontalHeader()->sectionClicked(0);
  EXPECT_EQ(mixes->data(mixes->index(2, 0)).toString(), "270");
  ASSERT_TRUE(mixes->setData(mixes->index(0, 6), "777", Qt::EditRole));  // S1 of code 210
  f.rig.dialogs.shown.clear();
  f.rig.dialogs.answers = {DialogService::Answer::No};
  // The event is sent to the page widget itself, so its own click handling runs and not the
  // grid's.
  QTest::mouseClick(p1, Qt::LeftButton, {}, QPoint(5, p1->height() - 5));
  ASSERT_EQ(f.rig.dialogs.shown.size(), 1u);
  EXPECT_EQ(mixes->data(mixes->index(0, 6)).toString(), "777.0") << "No keeps the edit";
  f.rig.dialogs.answers = {DialogService::Answer::Yes};
  QTest::mouseClick(p1, Qt::LeftButton, {}, QPoint(5, p1->height() - 5));
  // 510.0 is the sand value the rig stored for code 210, so the edit was dropped and the database
  // read again.
  EXPECT_EQ(mixes->data(mixes->index(0, 6)).toString(), "510.0");
  f.rig.dialogs.shown.clear();
  QTest::mouseClick(p1, Qt::LeftButton, {}, QPoint(5, p1->height() - 5));
  EXPECT_TRUE(f.rig.dialogs.shown.empty()) << "nothing to lose: no question";
  // A row added by the down arrow on the last row is an edit too.
  p1->standardMixes()->setCurrentIndex(mixes->index(mixes->rowCount() - 1, 0));
  const int before = mixes->rowCount();
  QTest::keyClick(p1->standardMixes(), Qt::Key_Down);
  EXPECT_EQ(mixes->rowCount(), before + 1);
  f.rig.dialogs.answers = {DialogService::Answer::Yes};
  QTest::mouseClick(p1, Qt::LeftButton, {}, QPoint(5, p1->height() - 5));
  // The list was cleared before the click that asked nothing, so the single entry is the question
  // about the added row.
  EXPECT_EQ(f.rig.dialogs.shown.size(), 1u);
  EXPECT_EQ(mixes->rowCount(), before) << "the build replaces the added row";
  form->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // gone with its station
}

TEST(ProcessForm, RemindersAndAMixBrowseThatIsNotThereYet) {
  FormRig f;
  f.rig.ticket(1, "0800", "1240", 6.0);
  VantoForm* form = f.open();
  ASSERT_TRUE(form);
  f.rig.dialogs.shown.clear();
  // Neither page has data yet, because no build has run. Each button therefore gives the same
  // reminder and does nothing else, and two clicks make two messages.
  form->page3()->hourlyButton()->click();
  form->page4()->arbitrary()->click();
  EXPECT_EQ(f.rig.dialogs.texts(), QStringList({"자료읽기 작업하세요!!!", "자료읽기 작업하세요!!!"}));
  form->page5()->buildButton()->click();
  ASSERT_EQ(form->page5()->model()->rowCount(), 1) << f.rig.dialogs.texts().join("|").toStdString();
  EXPECT_EQ(form->page5()->total()->text(), "6.00");
  QAbstractItemModel* day = form->page5()->model();
  f.rig.dialogs.shown.clear();
  // The rig has no mix with code 999, so the lookup fails, a message appears and the cell keeps
  // 1240.
  day->setData(day->index(0, 2), "1-0999", Qt::EditRole);
  EXPECT_TRUE(f.rig.dialogs.texts().join("|").contains("MIXBROW1"));
  EXPECT_EQ(day->data(day->index(0, 2)).toString(), "1240") << "nothing changes without a mix";
  // Series 1 with code 210 is found. The code is shown padded to four places as "1- 210", and the
  // grade cell follows from the mix: 25, 210 and a slump stored as 120, giving 25-210-12.
  day->setData(day->index(0, 2), "1-0210", Qt::EditRole);
  EXPECT_EQ(day->data(day->index(0, 2)).toString(), "1- 210");
  EXPECT_EQ(day->data(day->index(0, 3)).toString(), "25-210-12");
  // A heading click marks the column and orders by it.
  form->page5()->headingClicked(5);
  // The model counts columns from 0, while the remembered name counts from 1, so column 5 is kept
  // as "Column6".
  EXPECT_EQ(form->page5()->model()->markedColumn(), 5);
  EXPECT_EQ(f.rig.station->g.old_colm, "Column6");
  form->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // gone with its station
}

// The first syllable of the sample exists in code page 949 but not in the older KS X 1001 set, so
// a narrower Korean encoding would lose it. Saving unchanged text must give back the same bytes,
// with CR LF and the form feed.
TEST(ProcessForm, TheReportEditorKeepsCodePage949AndLineEnds) {
  TempWorkFolder wf;
  const QByteArray report = QByteArray("  101 ") +
                            QStringEncoder("windows-949").encode(QStringLiteral("똠방각하 세종")) +
                            QByteArray("\r\n D.TOTAL   12.00\r\n\f");
  wf.write("RE150305.TXT", report);
  TextEditorDialog editor(wf.root() + "/RE150305.TXT");
  EXPECT_TRUE(editor.editor()->toPlainText().contains(QStringLiteral("똠방각하")));
  ASSERT_TRUE(editor.save(nullptr));
  QFile f(wf.root() + "/RE150305.TXT");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), report);
  // The middle character can be encoded and the other two cannot. One such character is enough to
  // refuse the whole save, and the file must keep its earlier bytes.
  editor.editor()->setPlainText(QStringLiteral("\u00e9\u4e00\U0001F600"));
  QString why;
  EXPECT_FALSE(editor.save(&why)) << "a character without a code page 949 form";
  // The first readAll() left the position at the end, so the file is rewound before it is compared
  // again.
  f.seek(0);
  EXPECT_EQ(f.readAll(), report);
}

}  // namespace
