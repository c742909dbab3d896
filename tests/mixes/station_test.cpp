// The mix masters in a started station: the bars of "기초자료관리" open `규격`
// beside the running console and the four material forms as modal dialogs that
// leave it running, on either station; `bhap` opens by name for its openers.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>

#include "app/ui/start/form_opener.h"
#include "app/ui/start/main_window.h"
#include "app/ui/start/start_program.h"
#include "app/ui/start/station_application.h"
#include "masters/materials/ui/material_code_form.h"
#include "masters/mixes/ui/mix_grade_form.h"
#include "masters/mixes/ui/mix_picker_form.h"
#include "masters/mixes/ui/register_mix_forms.h"
#include "tests/support/fixtures.h"
#include "tests/support/program_rig.h"
#include "tests/support/test_doubles.h"

namespace {

// The station under test, with registerMixForms registered.
struct Program : ProgramRig {
  // The date and time are fixed, so the run does not depend on the day it is made. The callback
  // hands registerMixForms to the rig; the menu bars and the opening by name below both rely on
  // that registration having been made once start() has returned.
  explicit Program(Variant v)
      : ProgramRig(v, QDateTime(QDate(2026, 12, 21), QTime(8, 0)), [](StartProgram& p) { registerMixForms(p); }) {}
  // Finds the bar by its object name, which is the form name and not the caption. The result is
  // null when the window has no such action, so callers assert it before they use it.
  QAction* bar(const char* form) { return program->window().menuBar()->findChild<QAction*>(QString::fromUtf8(form)); }
};

TEST(MixFormsInTheStation, TheMenuOpensTheMastersBesideEitherConsole) {
  for (Variant v : {Variant::Dispatch, Variant::Office}) {
    Program p(v);
    ASSERT_TRUE(p.program->start()) << p.dialogs.texts().join("|").toStdString();
    Console* console = p.program->station().dspch;
    ASSERT_NE(console, nullptr);

    QAction* spec = p.bar("규격");
    ASSERT_NE(spec, nullptr);
    EXPECT_TRUE(spec->isEnabled());
    EXPECT_EQ(spec->text(), "규격명정보관리");
    spec->trigger();
    spec->trigger();  // the open one comes forward
    const auto grades = p.open<MixGradeForm>();
    // The bar was triggered twice, so a second form built by the second trigger would make this 2.
    ASSERT_EQ(grades.size(), 1u);
    EXPECT_EQ(grades[0]->parentWidget(), &p.program->window());
    EXPECT_TRUE(grades[0]->isWindow());
    EXPECT_FALSE(grades[0]->isModal());
    EXPECT_TRUE(console->consoleEnabled());
    grades[0]->close();

    const struct {
      const char* form;
      const char* caption;
      const char* title;
    } materials[] = {{"gol", "골재 정보 관리", "골재관리"},
                     {"siment", "시멘트정보관리", "시멘트관리"},
                     {"FLY", "혼화재정보관리", "fly/slag 관리"},
                     {"honhwa", "혼화제정보관리", "혼화제관리"}};
    for (const auto& m : materials) {
      QAction* a = p.bar(m.form);
      ASSERT_NE(a, nullptr) << m.form;
      EXPECT_TRUE(a->isEnabled());
      EXPECT_EQ(a->text(), QString::fromUtf8(m.caption));
      a->trigger();
      const auto forms = p.open<MaterialCodeForm>();
      // The four materials share one form class and are told apart by their window titles. The
      // previous form must therefore be gone before the next bar is triggered, or two would be
      // counted here.
      ASSERT_EQ(forms.size(), 1u) << m.form;
      EXPECT_EQ(forms[0]->windowTitle(), QString::fromUtf8(m.title));
      EXPECT_TRUE(forms[0]->isModal());
      EXPECT_FALSE(forms[0]->windowFlags() & Qt::WindowCloseButtonHint);
      EXPECT_TRUE(console->consoleEnabled());
      forms[0]->findChild<QPushButton*>("닫기")->click();
      // No event loop runs in the test body, so a deletion put off with deleteLater() would stay
      // pending. Sending the DeferredDelete events by hand removes the closed form before the next
      // count.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_TRUE(p.open<MaterialCodeForm>().empty());
    }
  }
}

TEST(MixFormsInTheStation, TheMixPickerOpensByNameAndHoldsTheConsoleWhileOpen) {
  Program p(Variant::Dispatch);
  ASSERT_TRUE(p.program->start()) << p.dialogs.texts().join("|").toStdString();
  Station& s = p.program->station();
  s.g.HEAD = 1;
  s.g.moltal1 = 1;
  // A starting text that differs from an empty pick: if the callback did not run, the last check
  // would see "unset" instead of "".
  QString picked = "unset";
  QWidget* w = openRegisteredForm(*s.forms, {"bhap", &p.program->window(), s.dspch, [&] { picked = s.g.RETVAL; }});
  auto* picker = qobject_cast<MixPickerForm*>(w);
  ASSERT_NE(picker, nullptr);
  EXPECT_FALSE(s.dspch->consoleEnabled());
  picker->findChild<QPushButton*>("나가기")->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The console is checked again after the deferred deletion has been delivered, when the picker
  // is certain to be gone.
  EXPECT_TRUE(s.dspch->consoleEnabled());
  // The new station's product list is empty: the pick is empty too.
  EXPECT_EQ(picked, "");
}

}  // namespace
