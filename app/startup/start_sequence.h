#pragma once
// The start and exit of both variants, step for step: the dispatch variant reads
// its settings, installs the error handler and then runs the update step; the
// office variant runs the update step before its settings. Both then open the
// server connections and the local tables, install the menu and open their
// console under the name `dspch`. The parts that need the screen or another
// subsystem are the host's.

#include <QString>
#include <QStringList>

#include "app/core/instance_guard.h"
#include "app/db/server_connector.h"
#include "app/db/server_settings.h"
#include "app/station.h"


// What the start asks of the program around it.
class StartHost {
 public:
  virtual ~StartHost() = default;
  virtual void sizeMainWindow() = 0;       // size, caption, close box disabled
  virtual void setIconAndLayouts() = 0;    // window icon, layout folder
  virtual void installErrorHandler() = 0;  // dispatch only
  // `sampleappmain`; false when the program must end here because new
  // program files are in place and the new version is to start.
  virtual bool runUpdateStep() = 0;
  virtual void installMenu() = 0;          // the menu program `rzelk`
  virtual bool openConsole() = 0;          // the console under `dspch`
};

class StartSequence {
 public:
  StartSequence(Station& station, StartHost& host, DatabaseOpener& opener);
  ~StartSequence();

  // Steps up to the open console. False when the program must end; every
  // message has been shown by then.
  bool start();

  // The exit steps after the event loop: tables closed, "chul.$$$" removed
  // (dispatch), connections closed (dispatch all at once, office one by one:
  // sales, shipping, remote quality, legacy only with the LAN marker, quality,
  // materials, log). Returns the handles in the order they were closed.
  // A start that ended before its console opened (a second copy refused, a
  // failed connection, an update to restart with) runs no exit steps: what it
  // opened is let go without touching the folder's files, and nothing is
  // returned.
  QStringList exitSteps();

  // The console opened: the program runs and its end runs the exit steps.
  bool running() const { return consoleOpened_; }

  // The steps in the order they ran (names as the start-up lists them).
  const QStringList& trace() const { return trace_; }
  const ServerSettings& serverSettings() const { return settings_; }

 private:
  bool openDataSources();
  void step(const QString& name) { trace_ << name; }
  void letGo();

  Station& s_;
  StartHost& host_;
  DatabaseOpener& opener_;
  ServerSettings settings_;
  InstanceGuard guard_;
  QStringList trace_;
  bool consoleOpened_ = false;
};
