#pragma once
// A station in use, for the tests of what an operator does: the station
// started in this process the way `dspch` or `rzelk` starts it, on a working
// folder seeded with today's demo data, with every form its start program
// registers, its console shown in the main window (offscreen, 1600×1000),
// and for the dispatch variant both plant lines on socat pty pairs with the
// batch-panel simulator at the other end. The console's timers run (the plant
// timers, the schedule polls), unless a test hands the office console timers
// of its own.
//
// What the operator does goes in as real input: key events to the widget
// that holds the focus at that moment, clicks on widgets, a tab clicked, a
// menu action chosen. Message boxes are answered by the scripted dialogs
// (Enter takes a question's default button); the windows that open (a pick
// list, a form the console waits for) are answered from a script once they
// are up, and a modal one without an answer fails the test and is closed, so
// no test waits on it.
//
//   StationRig rig(Variant::Office);
//   ASSERT_TRUE(rig.ok()) << rig.error.toStdString();
//   rig.click(rig.office()->entryPanel()->box("예정량"));
//   rig.type("12.5");

#include <QDateTime>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <deque>
#include <functional>
#include <memory>

#include "app/core/clock.h"
#include "app/ui/start/start_program.h"
#include "tests/support/fixtures.h"
#include "tests/support/panel_rig.h"
#include "tests/support/test_doubles.h"

class ConsoleForm;
class OfficeConsoleForm;
class MainWindow;
class QAction;
class QTabWidget;
class QComboBox;

// Answers the windows that open, in their order, each once it is up (inside
// the event loop that runs then: its own for a modal window, the opener's for
// a form the opener waits for). A modal window without an answer fails the
// test and is closed; a modeless one without an answer stays for the test.
class WindowAnswers : public QObject {
 public:
  using Answer = std::function<void(QWidget* window)>;
  WindowAnswers();
  ~WindowAnswers() override;

  void add(Answer a) { answers_.push_back(std::move(a)); }
  // Enter (a pick list takes its highlighted row) or Esc to the widget that
  // holds the window's focus; Esc to the window itself (no control holding
  // the focus); the window manager's close box.
  void enter();
  void escape();
  void escapeToForm();
  void closeBox();
  // A click on the window's button of that caption (a form without a close box).
  void button(const QString& caption);
  // Titles (or object names) of the windows seen, in order, and the last one.
  const QStringList& seen() const { return seen_; }
  QWidget* last() const { return last_; }
  bool pending() const { return !answers_.empty(); }
  void clear() { answers_.clear(); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  std::deque<Answer> answers_;
  QStringList seen_;
  QPointer<QWidget> last_;
};

class StationRig {
 public:
  struct Options {
    // Dispatch: both plant lines on simulated panels (tests skip without socat).
    bool plants = true;
    QStringList plant1Args, plant2Args = {QStringLiteral("--auto"), QStringLiteral("--step-ms"), QStringLiteral("60")};
    // The console, when a test needs one of its own (the office console with
    // timers it drives); the start program's console unless given.
    std::function<StartProgram::ConsoleParts(Station&, QWidget*)> console;
    QTime time = QTime(9, 50);  // the time of day of the station's clock (today's date)
    QStringList markers;        // marker files put into the working folder before the start
  };

  explicit StationRig(Variant variant);
  StationRig(Variant variant, Options options);
  ~StationRig();
  StationRig(const StationRig&) = delete;
  StationRig& operator=(const StationRig&) = delete;

  // The station started; otherwise error says why (skipped tells a missing tool).
  bool ok() const { return program_ != nullptr && error.isEmpty(); }
  bool skipped() const { return skipped_; }
  QString error;

  StartProgram& program() { return *program_; }
  Station& station() { return program_->station(); }
  MainWindow& window() { return program_->window(); }
  ConsoleForm* dispatch() const;
  OfficeConsoleForm* office() const;
  SimulatedPanels* panels() { return panels_.get(); }

  // --- input, as the operator gives it ------------------------------------------
  // The widget that holds the keyboard focus now.
  static QWidget* focus();
  // Each character to whatever holds the focus at that moment: a key event with
  // its text, or for Hangul what a Korean input method commits. between runs
  // after each character (other loads issue, a poll fires ...).
  static void type(const QString& text, const std::function<void()>& between = {});
  // One key to whatever holds the focus.
  static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // A left click in the middle of the widget (or at the point), which also
  // gives it the focus as a click does.
  static void click(QWidget* w, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton);
  // Where an operator clicks a widget: its middle, a check box its mark.
  static QPoint clickPoint(QWidget* w);
  static void doubleClick(QWidget* w, QPoint at = {});
  // A right click as the platform gives it: the press, the context menu
  // request, the release.
  static void rightClick(QWidget* w, QPoint at);
  // A click on a tab of the tab bar.
  static void clickTab(QTabWidget* tabs, int index);
  // A choice of a drop-down list as the operator makes it (the list opened,
  // the item chosen).
  static void choose(QComboBox* list, const QString& item);
  // The main menu's entry by its form name ("현장기초", "출하예정현황" ...).
  QAction* menuAction(const QString& form);

  // --- windows --------------------------------------------------------------------
  // The visible top-level windows besides the main window.
  QList<QWidget*> openWindows() const;
  // The window manager's close box.
  static void closeByBox(QWidget* window);
  // Runs the event loop until the condition holds (at most a generous limit).
  static bool until(const std::function<bool()>& condition) { return waitUntil(condition); }
  // Deletes what closed windows left for later.
  static void settle();

  // The station ends by its own exit button ("종료" of the console), its
  // question answered Yes: the event loop the start program runs ends and the
  // exit steps run. True when it did.
  bool exitByItsOwnButton();

  ScriptedDialogs dialogs;
  WindowAnswers windows;
  ManualClock clock;

 private:
  Variant variant_;
  Options options_;
  bool skipped_ = false;
  TempWorkFolder wf_;
  std::unique_ptr<SimulatedPanels> panels_;
  std::unique_ptr<StartProgram> program_;
};
