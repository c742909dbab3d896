// The process-control form as an operator meets it: opened by name over the
// console (switched off until the form closes), a second copy refused, Esc,
// and grid edits stored at once.
#include <QAbstractItemModel>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "bands_page.h"
#include "control/process_tables.h"
#include "form_opener.h"
#include "form_registry.h"
#include "process_rig.h"
#include "record_model.h"
#include "register_process_forms.h"
#include "vanto_form.h"
#include "work_conditions_page.h"

namespace {

struct FormRig {
  FormRig() {
    rig.plantSettings();
    rig.bands({"0000", "1200", "2400"});
    forms.add("VANTO1", FormRegistry::Kind::Process, [this](QWidget* p) { return createProcessForm(*rig.station, p); });
    rig.station->forms = &forms;
    rig.station->dspch = &console;
  }
  VantoForm* open() {
    return qobject_cast<VantoForm*>(openRegisteredForm(forms, {"VANTO1", nullptr, &console, {}}));
  }
  ProcessRig rig;
  FormRegistry forms;
  FakeConsole console;
};

TEST(ProcessForm, OpensByNameAndSwitchesTheConsoleOffUntilItCloses) {
  FormRig f;
  VantoForm* form = f.open();
  ASSERT_TRUE(form) << f.rig.dialogs.texts().join("|").toStdString();
  EXPECT_FALSE(f.console.enabled);
  EXPECT_EQ(form->windowTitle(), "동하중관리(1)");
  EXPECT_EQ(form->pages()->count(), 6);
  EXPECT_EQ(form->pages()->tabText(4), "인쇄작업");
  f.rig.dialogs.answers = {DialogService::Answer::No};
  QTest::keyClick(form, Qt::Key_Escape);
  EXPECT_EQ(f.rig.dialogs.shown.back().text, " 종료하시겠습니까?");
  EXPECT_FALSE(f.console.enabled) << "No leaves it open";
  QPointer<VantoForm> alive(form);
  f.rig.dialogs.answers = {DialogService::Answer::Yes};
  QTest::keyClick(form, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  EXPECT_TRUE(f.console.enabled);
}

TEST(ProcessForm, ASecondCopyIsRefusedNamingTheTable) {
  FormRig f;
  VantoForm* first = f.open();
  ASSERT_TRUE(first);
  FakeConsole other;
  QWidget* second = openRegisteredForm(f.forms, {"VANTO1", nullptr, &other, {}});
  EXPECT_EQ(second, nullptr);
  EXPECT_TRUE(other.enabled) << "a refused form leaves its console on";
  EXPECT_TRUE(f.rig.dialogs.texts().join("|").contains("VANTO1\\SDBF\\VANPAN"));
  first->close();
}

TEST(ProcessForm, GridEditsAreStoredAtOnce) {
  FormRig f;
  VantoForm* form = f.open();
  ASSERT_TRUE(form);
  QAbstractItemModel* tolerances = form->page1()->tolerances()->model();
  ASSERT_TRUE(tolerances->setData(tolerances->index(0, 4), "3.5", Qt::EditRole));  // S3, written at once too
  EXPECT_DOUBLE_EQ(f.rig.station->local.table("VANTO1\\SDBF\\RAND").first().value("ES3").toDouble(), 3.5);
  RecordModel* bands = form->page2()->model();
  EXPECT_FALSE(bands->setData(bands->index(1, 0), "2500", Qt::EditRole));
  EXPECT_TRUE(f.rig.dialogs.texts().join("|").contains("2번째 줄(2500)"));
  ASSERT_TRUE(bands->setData(bands->index(1, 0), "1300", Qt::EditRole));
  EXPECT_EQ(f.rig.station->local.table("VANTO1\\SDBF\\PP").record(2).value("time").toString(), "1300");
  form->close();
}

}  // namespace
