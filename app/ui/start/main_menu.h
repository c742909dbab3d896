#pragma once
// The menu program `rzelk`: builds the main window's menu bar of three pads
// ("File", "기초자료관리", "각종일보출력") from nothing, every time it runs.

#include <QString>
#include <functional>
#include <vector>

#include "app/ui/start/form_registry.h"

class Console;
class QMainWindow;
class QWidget;

class MainMenu {
 public:
  struct Bar {
    QString caption;
    QString form;  // the form it opens; empty for a separator
    // A form of one station only: the bar is there only where the station
    // has the form (the other bars show disabled until theirs exists).
    bool stationOnly = false;
  };

  MainMenu(QMainWindow& window, const FormRegistry& forms, Console* console)
      : window_(window), forms_(forms), console_(console) {}

  void setConsole(Console* console) { console_ = console; }
  // What "Page Setup..." runs (the station's page setup).
  void setPageSetup(std::function<void()> run) { pageSetup_ = std::move(run); }

  // Replaces whatever menu bar the window shows by the system's menu.
  void rzelk();

  static std::vector<Bar> masterBars();
  static std::vector<Bar> reportBars();

 private:
  void open(const QString& form);

  QMainWindow& window_;
  const FormRegistry& forms_;
  Console* console_;
  std::function<void()> pageSetup_;
};
