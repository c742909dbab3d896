#pragma once
// The program's main window: its close box is off for the whole run, because
// the program ends only through the console's own exit.

#include <QMainWindow>

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  void setCloseAllowed(bool allowed);
  bool closeAllowed() const { return closeAllowed_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  bool closeAllowed_ = false;
};
