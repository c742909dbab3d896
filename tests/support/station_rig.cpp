#include "tests/support/station_rig.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLayout>
#include <QMainWindow>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "app/ui/start/main_window.h"
#include "app/ui/start/station_application.h"
#include "dispatch/ui/console_form.h"
#include "dispatch/ui/lower_pages.h"
#include "dispatch/ui/page_frame.h"
#include "office/ui/office_console_form.h"
#include "tools/seed/demo_seed.h"

#include "dispatch/station/dispatch_station.h"
#include "office/station/office_station.h"

namespace {

// What a keyboard types as keys; the rest (Hangul) comes from the input method.
bool keyboardTyped(QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; }

QString nameOf(const QWidget* w) {
  return w->windowTitle().isEmpty() ? w->objectName() : w->windowTitle();
}

}  // namespace

// --------------------------------------------------------------- answers

namespace {

QWidget* focusIn(QWidget* window) {
  QWidget* f = QApplication::focusWidget();
  return f && f->window() == window ? f : window;
}

}  // namespace

WindowAnswers::WindowAnswers() { qApp->installEventFilter(this); }

WindowAnswers::~WindowAnswers() {
  if (qApp) qApp->removeEventFilter(this);
}

void WindowAnswers::enter() {
  add([](QWidget* w) { QTest::keyClick(focusIn(w), Qt::Key_Return); });
}

void WindowAnswers::escape() {
  add([](QWidget* w) { QTest::keyClick(focusIn(w), Qt::Key_Escape); });
}

void WindowAnswers::escapeToForm() {
  add([](QWidget* w) {
    // The form itself holds the focus, as after a click on an empty spot of it.
    w->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(w, Qt::Key_Escape);
  });
}

void WindowAnswers::button(const QString& caption) {
  add([caption](QWidget* w) {
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
      if (b->isVisible() && (b->text() == caption || b->objectName() == caption)) {
        QTest::mouseClick(b, Qt::LeftButton);
        return;
      }
    ADD_FAILURE() << "no button " << caption.toStdString() << " on " << nameOf(w).toStdString();
  });
}

void WindowAnswers::closeBox() {
  add([](QWidget* w) { StationRig::closeByBox(w); });
}

bool WindowAnswers::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Hide) {
    // As a window manager does: when a window goes, the one under it (its
    // parent's, else the main window) becomes active again.
    auto* w = qobject_cast<QWidget*>(o);
    if (w && w->isWindow() && !qobject_cast<QMainWindow*>(w) &&
        (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog)) {
      QPointer<QWidget> under(w->parentWidget() ? w->parentWidget()->window() : nullptr);
      QTimer::singleShot(0, qApp, [under] {
        if (QApplication::activeWindow()) return;
        QWidget* next = under && under->isVisible() ? under.data() : nullptr;
        if (!next)
          for (QWidget* t : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(t) && t->isVisible()) next = t;
        if (next) {
          next->activateWindow();
          QApplication::setActiveWindow(next);
        }
      });
    }
    return false;
  }
  if (e->type() != QEvent::Show) return false;
  auto* w = qobject_cast<QWidget*>(o);
  if (!w || !w->isWindow() || qobject_cast<QMainWindow*>(w)) return false;
  const Qt::WindowType type = w->windowType();
  if (type != Qt::Window && type != Qt::Dialog) return false;
  seen_ << nameOf(w);
  last_ = w;
  Answer answer;
  if (!answers_.empty()) {
    answer = std::move(answers_.front());
    answers_.pop_front();
  } else if (w->isModal()) {
    ADD_FAILURE() << "a modal window nobody answers: " << nameOf(w).toStdString();
    answer = [](QWidget* window) { StationRig::closeByBox(window); };
  } else {
    return false;
  }
  QPointer<QWidget> window(w);
  QTimer::singleShot(0, w, [window, answer] {
    if (window) answer(window);
  });
  return false;
}

// ------------------------------------------------------------------- rig

StationRig::StationRig(Variant variant) : StationRig(variant, Options{}) {}

StationRig::StationRig(Variant variant, Options options)
    : clock(QDateTime(QDate::currentDate(), options.time)), variant_(variant), options_(std::move(options)) {
  dialogs.enterTakesDefault = true;
  const bool dispatch = variant_ == Variant::Dispatch;
  if (dispatch && options_.plants && !SimulatedPanels::available()) {
    skipped_ = true;
    error = QStringLiteral("socat not installed");
    return;
  }
  QString why;
  if (!dbtest::migrateFolder(wf_.root(), &why) ||
      !demo::seed(wf_.root(), clock.today(), nullptr, &why, QStringLiteral(CHULHA_PRINT_FOLDER))) {
    error = QStringLiteral("seed: ") + why;
    return;
  }
  for (const QString& marker : options_.markers) wf_.touch(marker);
  if (dispatch && options_.plants) {
    panels_ = std::make_unique<SimulatedPanels>(QStringLiteral(PANELSIM_EXE), wf_.root());
    if (!panels_->start(1, options_.plant1Args, &why) || !panels_->start(2, options_.plant2Args, &why)) {
      error = QStringLiteral("panels: ") + why;
      return;
    }
    wf_.write(QStringLiteral("station.ini"), panels_->stationIni());
  }

  StartProgram::Config c;
  c.variant = variant_;
  c.workFolder = wf_.root();
  c.dialogs = &dialogs;
  c.clock = &clock;
  // The station's own console, unless the test brings one (no update check:
  // the folder is the test's).
  c.console = options_.console      ? options_.console
              : dispatch ? dispatchStationConfig().console
                         : officeStationConfig().console;
  program_ =
      std::make_unique<StartProgram>(*static_cast<StationApplication*>(QCoreApplication::instance()), std::move(c));
  if (dispatch)
    registerDispatchForms(*program_);
  else
    registerOfficeForms(*program_);
  if (!program_->start()) {
    error = QStringLiteral("start: ") + dialogs.texts().join(QStringLiteral(" | "));
    return;
  }
  window().resize(1600, 1000);
  window().show();
  window().activateWindow();
  QApplication::setActiveWindow(&window());
  settle();
  // What the start said (the seeded day, a station without printer) is not the test's.
  dialogs.shown.clear();
}

StationRig::~StationRig() {
  if (!program_) return;
  // Windows still open go while the console they switch on is there.
  for (QWidget* w : openWindows()) w->close();
  settle();
  program_->finish();
  program_.reset();
  settle();
}

ConsoleForm* StationRig::dispatch() const {
  return program_ ? dynamic_cast<ConsoleForm*>(program_->station().dspch) : nullptr;
}

OfficeConsoleForm* StationRig::office() const {
  return program_ ? dynamic_cast<OfficeConsoleForm*>(program_->station().dspch) : nullptr;
}

// ----------------------------------------------------------------- input

namespace {

// A page just shown lays its widgets out in the next turns of the event
// loop; the operator sees (and clicks) them only once they are in place.
void laidOut(QWidget* w) {
  StationRig::settle();
  if (QLayout* l = w->window()->layout()) l->activate();
  StationRig::settle();
}

}  // namespace

QWidget* StationRig::focus() { return QApplication::focusWidget(); }

void StationRig::type(const QString& text, const std::function<void()>& between) {
  for (const QChar c : text) {
    QWidget* w = focus();
    if (!w) {
      ADD_FAILURE() << "nothing holds the focus for " << QString(c).toStdString();
      return;
    }
    if (keyboardTyped(c)) {
      QTest::keyClick(w, c.toLatin1());
    } else {
      QInputMethodEvent commit;
      commit.setCommitString(QString(c));
      QCoreApplication::sendEvent(w, &commit);
    }
    // The operator's next key comes after the station has handled this one.
    settle();
    if (between) between();
  }
}

void StationRig::press(int key, Qt::KeyboardModifiers modifiers) {
  QWidget* w = focus();
  if (!w) w = QApplication::activeWindow();
  if (!w) {
    ADD_FAILURE() << "nothing takes the key " << key;
    return;
  }
  QTest::keyClick(w, Qt::Key(key), modifiers);
  settle();
}

void StationRig::click(QWidget* w, QPoint at, Qt::MouseButton button) {
  if (!w) {
    ADD_FAILURE() << "no widget to click";
    return;
  }
  // The press activates the window and gives a widget that takes the focus
  // by clicks the focus, as the application does for every press.
  laidOut(w);
  if (QApplication::activeWindow() != w->window()) {
    w->window()->activateWindow();
    QApplication::setActiveWindow(w->window());
  }
  QTest::mouseClick(w, button, Qt::NoModifier, at.isNull() ? clickPoint(w) : at);
  settle();
}

QPoint StationRig::clickPoint(QWidget* w) {
  // A check box or option button takes a click only on its mark and caption,
  // which a wide one does not have in its middle: the operator clicks the mark.
  if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
    QStyleOptionButton option;
    option.initFrom(w);
    const auto element = qobject_cast<QCheckBox*>(w) ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator;
    return w->style()->subElementRect(element, &option, w).center();
  }
  return w->rect().center();
}

void StationRig::doubleClick(QWidget* w, QPoint at) {
  if (!w) {
    ADD_FAILURE() << "no widget to double-click";
    return;
  }
  laidOut(w);
  QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, at.isNull() ? w->rect().center() : at);
  settle();
}

void StationRig::rightClick(QWidget* w, QPoint at) {
  laidOut(w);
  QTest::mousePress(w, Qt::RightButton, Qt::NoModifier, at);
  QContextMenuEvent menu(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
  QCoreApplication::sendEvent(w, &menu);
  QTest::mouseRelease(w, Qt::RightButton, Qt::NoModifier, at);
}

void StationRig::clickTab(QTabWidget* tabs, int index) {
  QTabBar* bar = tabs->tabBar();
  laidOut(bar);
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
  settle();
}

void StationRig::choose(QComboBox* list, const QString& item) {
  const int i = list->findText(item);
  if (i < 0) {
    ADD_FAILURE() << "no item " << item.toStdString() << " in " << list->objectName().toStdString();
    return;
  }
  // As the list's popup does when the operator takes an item.
  list->setCurrentIndex(i);
  emit list->activated(i);
}

QAction* StationRig::menuAction(const QString& form) {
  QMenuBar* bar = window().menuBar();
  return bar ? bar->findChild<QAction*>(form) : nullptr;
}

// --------------------------------------------------------------- windows

QList<QWidget*> StationRig::openWindows() const {
  QList<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && (!program_ || w != &program_->window()) && !qobject_cast<QMenu*>(w)) out << w;
  return out;
}

void StationRig::closeByBox(QWidget* window) {
  // What the window manager sends for a click on the close box.
  QWindow* handle = window->windowHandle();
  QCloseEvent e;
  if (handle)
    QCoreApplication::sendEvent(handle, &e);
  else
    QCoreApplication::sendEvent(window, &e);
}

void StationRig::settle() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

bool StationRig::exitByItsOwnButton() {
  QAbstractButton* exit = nullptr;
  if (ConsoleForm* d = dispatch()) {
    exit = d->settingsPage()->exitButton();
    // The exit button is on the page "출하설정": the operator goes there first.
    if (!exit->isVisible()) clickTab(d->frame(3), 0);
  }
  if (OfficeConsoleForm* o = office()) exit = o->exitButton();
  if (!exit || !exit->isVisible() || !exit->isEnabled() || !exit->window()->isEnabled()) {
    ADD_FAILURE() << "the console's exit button cannot be used";
    return false;
  }
  dialogs.answers.push_back(DialogService::Answer::Yes);
  bool clicked = false, ended = false;
  QTimer::singleShot(0, exit, [exit, &clicked] {
    clicked = true;
    QTest::mouseClick(exit, Qt::LeftButton);
  });
  // A station that does not end is a failure, not a test that waits.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&ended] {
    if (!ended) QCoreApplication::exit(99);
  });
  guard.start(30000);
  const int code = program_->exec();
  ended = true;
  return clicked && code == 0;
}
