/*
 * Checks an operator's number and password, then gives way to process control. Each attempt reads
 * the operator book afresh; a refusal holds the form in a timed wait, and a success records the
 * operator, hides the form and opens the next one. While visible, the window holds the station's
 * shared `work` flag, which show, hide, close and destruction all manage through `setBusy`.
 * Waiting, opening and sliding away are replaceable functions whose defaults are set in the
 * constructor.
 */
#include "process/tools/ui/login_form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "app/station.h"
#include "app/ui/start/action_guard.h"
#include "app/ui/start/form_opener.h"

namespace {

// A frameless message that closes by itself after the given seconds.
void showWaitWindow(QWidget* over, const QString& text, int seconds) {
  // The popup lives on the stack, so it disappears when this function returns; the local event
  // loop keeps it up until the timer ends.
  QLabel popup(text, over, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  popup.setMargin(16);
  popup.setStyleSheet(QStringLiteral("QLabel { background: #ffffe0; border: 1px solid #808080; }"));
  popup.adjustSize();
  if (over) popup.move(over->geometry().center() - popup.rect().center());
  popup.show();
  QEventLoop wait;
  QTimer::singleShot(seconds * 1000, &wait, &QEventLoop::quit);
  // Timers and repainting go on during the wait, but clicks and keys are held back.
  wait.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

LoginForm::LoginForm(Station& station, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      st_(station) {
  setObjectName(QStringLiteral("login"));
  setWindowTitle(operators::loginCaption(st_.clock.today()));
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("User "), this), 0, 0);
  text1_ = new QLineEdit(this);
  text1_->setObjectName(QStringLiteral("Text1"));
  // The mask puts the hyphens in itself and they are part of `text()`: typing 1234567 gives
  // "12-345-67", nine characters.
  text1_->setInputMask(QStringLiteral("99-999-99"));
  text1_->setMaxLength(9);
  grid->addWidget(text1_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Password"), this), 1, 0);
  text2_ = new QLineEdit(this);
  text2_->setObjectName(QStringLiteral("Text2"));
  text2_->setEchoMode(QLineEdit::Password);
  grid->addWidget(text2_, 1, 1);
  command1_ = new QPushButton(QStringLiteral("Login"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  command2_ = new QPushButton(QStringLiteral("Cancel"), this);
  command2_->setObjectName(QStringLiteral("Command2"));
  grid->addWidget(command1_, 2, 0);
  grid->addWidget(command2_, 2, 1);
  connect(command1_, &QPushButton::clicked, this, &LoginForm::login);
  connect(command2_, &QPushButton::clicked, this, &LoginForm::cancel);
  // Enter goes through the button, so it takes the same path as a click.
  connect(text2_, &QLineEdit::returnPressed, command1_, &QPushButton::click);

  // The default functions capture this form, so they must not be called after it is destroyed.
  waitWindow = [this](const QString& text, int seconds) { showWaitWindow(this, text, seconds); };
  openProcessControl = [this] {
    if (!st_.forms || !openRegisteredForm(*st_.forms, {QStringLiteral("VANTO1"), nullptr, st_.dspch, {}}))
      st_.dialogs.stop(QStringLiteral("동하중관리(1)을 열 수 없습니다."), QStringLiteral("login"));
  };
  slideAway = [this] {
    // The window's top edge moves down to 1000, then it closes.
    auto* anim = new QPropertyAnimation(this, "pos", this);
    anim->setDuration(400);
    anim->setStartValue(pos());
    anim->setEndValue(QPoint(x(), 1000));
    // Closing waits for the end of the animation, so the busy flag stays set during the slide.
    connect(anim, &QPropertyAnimation::finished, this, &QWidget::close);
    anim->start(QAbstractAnimation::DeleteWhenStopped);
  };
}

// Needed for a form destroyed while still visible: a hide event raised by the base destructor no
// longer reaches this class.
LoginForm::~LoginForm() { setBusy(false); }

// `busy_` remembers whether this window set the flag. Closing calls this from both the close and
// the hide event, and the second call does nothing, so a flag set by another form in between stays
// set.
void LoginForm::setBusy(bool busy) {
  // Only this window's own hold on the flag is released.
  if (busy == busy_) return;
  busy_ = busy;
  st_.g.work = busy ? 1 : 0;
}

void LoginForm::showEvent(QShowEvent* e) {
  setBusy(true);
  QWidget::showEvent(e);
}

void LoginForm::hideEvent(QHideEvent* e) {
  setBusy(false);
  QWidget::hideEvent(e);
}

void LoginForm::closeEvent(QCloseEvent* e) {
  setBusy(false);
  QWidget::closeEvent(e);
}

void LoginForm::keyPressEvent(QKeyEvent* e) {
  // A plain QWidget does not close on Esc by itself, unlike a QDialog.
  if (e->key() == Qt::Key_Escape) {
    cancel();
    return;
  }
  QWidget::keyPressEvent(e);
}

void LoginForm::cancel() {
  guardedAction("login.Command2", [&] {
    if (slideAway) slideAway();
    else close();
  });
}

void LoginForm::login() {
  guardedAction("login.Command1", [&] {
    const QString number = text1_->text().trimmed();
    const QByteArray password = text2_->text().toUtf8();
    operators::OperatorBook book(operators::OperatorBook::folderOf(st_.folder));
    const operators::LoginOutcome out = book.login(number, password, st_.clock.now());
    // Cleared before the outcome is examined, so the password stays in the box on no path.
    text2_->clear();
    // An operator table that cannot be read is not a wrong password, so it returns before the
    // throttle counts anything.
    if (!out.error.isEmpty()) {
      st_.dialogs.stop(QStringLiteral("작업자 자료를 읽을 수 없습니다.\n") + out.error, QStringLiteral("login"));
      return;
    }
    if (!out.ok) {
      // Counted first, so that the log entry and the waiting time below include this attempt.
      throttle_.failed();
      // The number only: never what was typed as the password.
      st_.log.editlog(QStringLiteral("login 실패: ") + number + QStringLiteral(" (%1회)").arg(throttle_.failures()));
      // The wait runs an event loop, so the form is disabled to keep a second login from starting
      // inside this one. It is enabled again before `setFocus`, as a disabled window cannot take
      // the focus.
      setEnabled(false);
      if (waitWindow) waitWindow(operators::kLoginFailed, throttle_.waitSeconds());
      setEnabled(true);
      text1_->clear();
      text1_->setFocus();
      return;
    }
    throttle_.reset();
    // Set before process control opens, so that form can already see who logged in.
    operators::loggedIn() = out.who;
    st_.log.editlog(QStringLiteral("login: ") + out.who.number + QStringLiteral(" ") + out.who.level);
    // Hiding releases the busy flag, so process control starts with this form's hold gone.
    hide();
    if (openProcessControl) openProcessControl();
  });
}

QWidget* createLoginForm(Station& station, QWidget* parent) {
  auto* w = new LoginForm(station, parent);
  // The size must be settled first, because the centring uses it. The window is returned without
  // being shown.
  w->adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    w->move(screen->availableGeometry().center() - w->rect().center());
  return w;
}
