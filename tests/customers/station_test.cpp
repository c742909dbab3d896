// The customer forms in a started station: the menu's "거래처현장관리" opens
// `현장기초` beside either console, and the office console's way of opening
// the customer picker `ger` (by name, HEAD 10).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include "app/ui/start/form_opener.h"
#include "app/ui/start/main_window.h"
#include "app/ui/start/start_program.h"
#include "app/ui/start/station_application.h"
#include "masters/customers/ui/customer_site_form.h"
#include "masters/customers/ui/picker_forms.h"
#include "masters/customers/ui/register_customer_forms.h"
#include "tests/support/fixtures.h"
#include "tests/support/program_rig.h"
#include "tests/support/test_doubles.h"

namespace {

// The station under test, with registerCustomerForms registered.
struct Program : ProgramRig {
  explicit Program(Variant v)
      : ProgramRig(v, QDateTime(QDate(2026, 12, 21), QTime(8, 0)),
                   [](StartProgram& p) { registerCustomerForms(p); }) {}
};

TEST(CustomerFormsInTheStation, TheMenuOpensTheRegistrationFormBesideEitherConsole) {
  for (Variant v : {Variant::Dispatch, Variant::Office}) {
    Program p(v);
    ASSERT_TRUE(p.program->start()) << p.dialogs.texts().join("|").toStdString();
    QAction* bar = p.program->window().menuBar()->findChild<QAction*>(QStringLiteral("현장기초"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(bar->text(), QStringLiteral("거래처현장관리"));
    bar->trigger();
    bar->trigger();  // the open form comes forward: one form at a time
    const auto forms = p.open<CustomerSiteForm>();
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0]->windowTitle(), QStringLiteral("거래처/현장등록"));
    EXPECT_EQ(forms[0]->parentWidget(), &p.program->window());
    Console* console = p.program->station().dspch;
    ASSERT_NE(console, nullptr);
    EXPECT_TRUE(console->consoleEnabled());
    EXPECT_EQ(p.program->station().g.work, 0);
    forms[0]->close();
  }
}

TEST(CustomerFormsInTheStation, TheOfficeConsoleOpensTheCustomerPickerByName) {
  Program p(Variant::Office);
  ASSERT_TRUE(p.program->start()) << p.dialogs.texts().join("|").toStdString();
  Station& s = p.program->station();
  for (bool exitButton : {true, false}) {
    s.g.HEAD = 10;
    s.g.isediting = true;
    QWidget* w = openRegisteredForm(*s.forms, {QStringLiteral("ger"), &p.program->window(), s.dspch, {}});
    auto* picker = qobject_cast<CustomerPickerForm*>(w);
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(s.dspch->consoleEnabled());  // the picker holds the console while open
    EXPECT_EQ(picker->findChild<QLabel*>(QStringLiteral("label1"))->text(), QStringLiteral("거래처 관리"));
    if (exitButton)
      picker->findChild<QPushButton*>(QStringLiteral("나가기"))->click();
    else
      picker->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(s.dspch->consoleEnabled());
    // The exit button hands nothing back and resets HEAD; the close box leaves it.
    EXPECT_EQ(s.g.HEAD, exitButton ? 0 : 10);
    EXPECT_EQ(s.g.isediting, !exitButton);
  }
}

}  // namespace
