#pragma once
// A station program started the way dspch and rzelk start, on a fresh working
// folder with a manual clock and scripted message boxes; the forms under test
// are registered before the start. On leaving, every open window is closed
// and deleted before the program ends.

#include <QApplication>
#include <QDateTime>
#include <functional>
#include <memory>
#include <vector>

#include "app/core/clock.h"
#include "app/ui/start/main_window.h"
#include "app/ui/start/start_program.h"
#include "app/ui/start/station_application.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"

struct ProgramRig {
  ProgramRig(Variant variant, const QDateTime& now, const std::function<void(StartProgram&)>& registerForms)
      : clock(now) {
    StartProgram::Config c;
    c.variant = variant;
    c.workFolder = wf.root();
    c.clock = &clock;
    c.dialogs = &dialogs;
    program = std::make_unique<StartProgram>(*static_cast<StationApplication*>(QCoreApplication::instance()),
                                             std::move(c));
    if (registerForms) registerForms(*program);
  }
  ~ProgramRig() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != &program->window() && w->isVisible()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    program->finish();
  }
  // The visible top-level windows of one form class.
  template <class T>
  std::vector<T*> open() {
    std::vector<T*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<T*>(w); f && f->isVisible()) out.push_back(f);
    return out;
  }
  TempWorkFolder wf;
  ManualClock clock;
  ScriptedDialogs dialogs;
  std::unique_ptr<StartProgram> program;
};
