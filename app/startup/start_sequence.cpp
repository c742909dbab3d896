#include "app/startup/start_sequence.h"

#include "app/core/dates.h"
#include "app/local/db_open.h"
#include "app/settings/com_ini.h"
#include "app/startup/station_rights.h"

StartSequence::StartSequence(Station& station, StartHost& host, DatabaseOpener& opener)
    : s_(station), host_(host), opener_(opener), guard_(station.folder.root(), station.g.variant == Variant::Office ? InstanceGuard::officeHolder()
                                                                            : InstanceGuard::dispatchHolder()) {}

StartSequence::~StartSequence() = default;

bool StartSequence::openDataSources() {
  step(QStringLiteral("sql_연결"));
  // The view-only right comes from the same protected file, never from a table.
  s_.g.조회용 = stationrights::viewOnly(s_.folder);
  if (s_.g.variant == Variant::Office) {
    const QString address = settings_.plantAddress();
    if (!address.isEmpty()) s_.g.V_공장주소 = address;
  }
  ServerConnector connector(s_.folder, settings_, opener_, s_.dialogs, s_.connections, &s_.log);
  if (!connector.sql_연결()) return false;
  // From here a server that goes away and comes back is reconnected, not left
  // closed until the program is started again.
  s_.keeper.watch();

  step(QStringLiteral("db_open"));
  QString message;
  LocalTablesOpener opener(s_.local, s_.areas, s_.g, &s_.log);
  if (!opener.db_open(&message)) {
    s_.dialogs.stop(message);
    return false;
  }
  return true;
}

bool StartSequence::start() {
  const bool office = s_.g.variant == Variant::Office;
  step(QStringLiteral("environment"));
  // The installation's server settings are read before anything is written: a
  // damaged file stops the start with nothing created in the folder.
  if (QString why; !settings_.load(s_.folder, &why)) {
    s_.dialogs.stop(why);
    return false;
  }
  // One copy per working folder: the queues and print buffers are not shared.
  QString refusal;
  if (!guard_.acquire(&refusal)) {
    s_.dialogs.stop(refusal);
    return false;
  }
  s_.g.testMode = s_.folder.exists(QString::fromLatin1(markers::kTest));
  // The day's log gets the start-up's own lines too (the console names it again).
  s_.log.setFileName(TrafficLog::dayFileName(s_.clock.today()));
  if (s_.g.variant == Variant::Dispatch) s_.g.lcsefname = s_.log.fileName();
  QString why;
  if (!s_.local.open(&why)) {
    s_.dialogs.stop(why);
    return false;
  }

  step(QStringLiteral("globals"));
  step(QStringLiteral("main window"));
  host_.sizeMainWindow();

  auto readSettings = [&]() {
    step(QStringLiteral("Com_Ini"));
    if (!settings::Com_Ini(s_.folder, s_.local, s_.dialogs, s_.g, &why)) {
      s_.dialogs.stop(why);
      return false;
    }
    return true;
  };
  auto updateStep = [&]() {
    if (s_.g.testMode) return true;
    step(QStringLiteral("sampleappmain"));
    return host_.runUpdateStep();
  };
  auto workingDates = [&]() {
    step(QStringLiteral("working dates"));
    s_.g.setWorkingDates(s_.clock.today());
  };

  if (!office) {
    if (!readSettings()) return false;
    step(QStringLiteral("icon and layouts"));
    host_.setIconAndLayouts();
    step(QStringLiteral("err_chk"));
    host_.installErrorHandler();
    workingDates();
    if (!updateStep()) return false;
  } else {
    if (!updateStep()) return false;
    workingDates();
    if (!readSettings()) return false;
    step(QStringLiteral("icon and layouts"));
    host_.setIconAndLayouts();
  }

  if (!openDataSources()) return false;
  step(QStringLiteral("rzelk"));
  host_.installMenu();
  step(QStringLiteral("dspch"));
  consoleOpened_ = host_.openConsole();
  return consoleOpened_;
}

void StartSequence::letGo() {
  s_.keeper.stop();
  s_.areas.closeAll();
  s_.local.close();
  s_.connections.closeAll();
  guard_.release();  // only a lock this copy holds
}

QStringList StartSequence::exitSteps() {
  if (!consoleOpened_) {
    letGo();
    return {};
  }
  consoleOpened_ = false;
  s_.keeper.stop();
  s_.areas.closeAll();
  s_.local.close();
  QStringList closed;
  if (s_.g.variant == Variant::Dispatch) {
    s_.folder.remove(QString::fromLatin1(markers::kChulDollar));
    closed = s_.connections.openHandles();
    s_.connections.closeAll();
  } else {
    const bool lan = s_.folder.exists(QString::fromLatin1(markers::kLan));
    for (const QString& h : {handles::nhnd, handles::nhnd1, handles::nhnd0, handles::onhnd1, handles::nhnd2,
                             handles::nhnd3, handles::lognhnd}) {
      if (h == handles::onhnd1 && !lan) continue;
      if (!s_.connections.isOpen(h)) continue;  // never opened (for example with "cut.txt")
      s_.connections.close(h);
      closed << h;
    }
    s_.connections.closeAll();
  }
  guard_.release();
  return closed;
}
