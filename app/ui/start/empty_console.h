#pragma once
// A console form that offers the `dspch` members and shows nothing yet; it holds
// the place of a console that is not built in. Esc asks the console's exit
// question, as the real consoles do.

#include <QWidget>

#include "app/core/console.h"
#include "app/core/globals.h"

class DialogService;

class EmptyConsole : public QWidget, public Console {
  Q_OBJECT
 public:
  EmptyConsole(Variant variant, DialogService& dialogs, QWidget* parent = nullptr);

  void setConsoleEnabled(bool e) override { setEnabled(e); }
  bool consoleEnabled() const override { return isEnabled(); }
  void tot_yejung() override { ++reloads_; }
  void setPollEnabled(bool e) override { poll_ = e; }
  bool pollEnabled() const override { return poll_; }
  void focusScheduleGrid() override { setFocus(); }
  void setOrderEntry(const OrderEntry& e) override { entry_ = e; }
  OrderEntry orderEntry() const override { return entry_; }

  // The exit question; true when the operator chose to end the program.
  bool askExit();

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  Variant variant_;
  DialogService& dialogs_;
  int reloads_ = 0;
  bool poll_ = true;
  OrderEntry entry_;
};
