#pragma once
// The operator login of process control ("login"): user number and password
// against the operator table, a log-book row on success, then the
// process-control form. A failed attempt shows its message in a wait window
// that lasts longer after each failure; Cancel and Esc slide the window down
// the screen and close it. The station's busy flag is set while the window is
// up and released as soon as it hides or closes.

#include <QWidget>
#include <functional>

#include "process/tools/operator_book.h"

struct Station;
class QLineEdit;
class QPushButton;

class LoginForm : public QWidget {
  Q_OBJECT
 public:
  LoginForm(Station& station, QWidget* parent = nullptr);
  ~LoginForm() override;

  QLineEdit* userBox() const { return text1_; }
  QLineEdit* passwordBox() const { return text2_; }
  QPushButton* loginButton() const { return command1_; }
  QPushButton* cancelButton() const { return command2_; }

  // Shows a message for some seconds and returns when it is gone; tests put
  // their own in.
  std::function<void(const QString& text, int seconds)> waitWindow;
  // Opens process control after a successful login; the registered "VANTO1" by default.
  std::function<void()> openProcessControl;
  // Slides the window away, then closes it; tests close at once.
  std::function<void()> slideAway;

 public slots:
  void login();
  void cancel();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void setBusy(bool busy);

  Station& st_;
  operators::LoginThrottle throttle_;
  bool busy_ = false;
  QLineEdit* text1_ = nullptr;
  QLineEdit* text2_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
};

QWidget* createLoginForm(Station& station, QWidget* parent);
