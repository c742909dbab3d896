#pragma once
// Wires a station together for one variant: builds the services, runs the start
// sequence with the main window, the menu and the console, runs the event loop
// and the exit steps.

#include <QString>
#include <functional>
#include <memory>

#include "app/core/dialogs.h"
#include "app/print/print_settings.h"
#include "app/startup/start_sequence.h"
#include "app/ui/start/form_registry.h"

class Console;
class EmptyConsole;
class MainMenu;
class MainWindow;
class QWidget;
class StationApplication;
class ErrorHandler;

class StartProgram : public StartHost {
 public:
  struct ConsoleParts {
    QWidget* widget = nullptr;
    Console* console = nullptr;
  };
  struct Config {
    Variant variant = Variant::Dispatch;
    QString workFolder;
    // Builds the console form; empty means a console that shows nothing yet.
    std::function<ConsoleParts(Station&, QWidget* parent)> console;
    // `sampleappmain`; empty means nothing to check. True when an update was
    // installed and the program is to start again.
    std::function<bool(Station&)> updateStep;
    // Starts the new version, after the exit steps have released the folder.
    std::function<void()> restart;
    // "Page Setup...": chooses printer and page; the dialog unless given.
    std::function<bool(PrintSettings&, QWidget*)> pageSetup;
    const Clock* clock = nullptr;          // the PC's clock unless given
    DialogService* dialogs = nullptr;      // message boxes unless given
    DatabaseOpener* opener = nullptr;      // Qt's drivers unless given
  };

  StartProgram(StationApplication& app, Config config);
  ~StartProgram() override;

  // Starts; false when the program must end (messages shown).
  bool start();
  // Runs the event loop, then the exit steps; the process's exit code.
  int exec();
  // The exit steps alone (tests call this without an event loop).
  QStringList finish();

  Station& station() { return *station_; }
  MainWindow& window() { return *window_; }
  FormRegistry& forms() { return forms_; }
  const StartSequence& sequence() const { return *sequence_; }
  // The start ended for an installed update; run() starts the new version.
  bool restartPending() const { return restartPending_; }
  void restartNewVersion();

  // StartHost
  void sizeMainWindow() override;
  void setIconAndLayouts() override;
  void installErrorHandler() override;
  bool runUpdateStep() override;
  void installMenu() override;
  bool openConsole() override;

 private:
  StationApplication& app_;
  Config config_;
  std::unique_ptr<DialogService> ownDialogs_;
  std::unique_ptr<DatabaseOpener> ownOpener_;
  std::unique_ptr<Station> station_;
  std::unique_ptr<MainWindow> window_;
  FormRegistry forms_;
  std::unique_ptr<MainMenu> menu_;
  std::unique_ptr<ErrorHandler> handler_;
  std::unique_ptr<StartSequence> sequence_;
  bool finished_ = false;
  bool restartPending_ = false;
};
