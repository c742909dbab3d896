#pragma once
// Keeps a running station's server connections usable across a server restart.
// A statement that fails because its connection is gone closes that handle;
// the keeper then tries, with growing pauses, whether the server takes a login
// again (off the UI thread, so the plant timers never wait on a server that
// does not answer) and reopens the handle in place once it does. Everything
// that holds the handle's QSqlDatabase keeps working afterwards: a reopen keeps
// the Qt connection and its settings. The status line and the traffic log get
// one line when a server goes away and one when it is back.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <functional>
#include <future>
#include <map>
#include <memory>

#include "app/core/clock.h"
#include "app/db/connections.h"

class QTimer;
class TrafficLog;

namespace lostconnection {
// Whether a failed statement on the connection means the connection itself is
// gone (the server stopped, restarted or dropped it), as opposed to a statement
// the server refused. The embedded files are never lost this way.
bool isLost(const QSqlDatabase& db, const QSqlError& error);
// The same judged from the error alone, for a connection that is still open.
bool isLostError(const QString& qtDriver, const QSqlError& error);
// The statement that shows a connection is alive, in the connection's dialect.
QString aliveStatement(const SqlDialect& dialect);
}  // namespace lostconnection

class ConnectionKeeper final : public ConnectionWatch {
 public:
  // Thread: the login attempts run on a thread of their own (the station).
  // Inline: on the calling thread, so tests decide when an attempt ends.
  enum class Attempts { Thread, Inline };

  ConnectionKeeper(Connections& connections, const Clock& clock, TrafficLog* log);
  ~ConnectionKeeper() override;
  ConnectionKeeper(const ConnectionKeeper&) = delete;
  ConnectionKeeper& operator=(const ConnectionKeeper&) = delete;

  // From now on the registry's failures come here and lost handles are reopened;
  // stop() ends that (before the connections close at the end of the run).
  void watch(Attempts attempts = Attempts::Thread);
  void stop();
  bool watching() const { return watching_; }

  // ConnectionWatch
  bool failed(const QString& handle, const QSqlError& error) override;
  bool verify(const QString& handle) override;
  QString awayText(const QString& handle) const override;

  bool away(const QString& handle) const;
  QStringList awayHandles() const;
  // The attempts made for the handle since it went away.
  int attempts(const QString& handle) const;

  // Runs the attempts that are due and finishes those that ended. The keeper's
  // own timer calls it while a handle is away; tests call it by hand.
  void tick();

  // The pause before attempt n (1, 2, ...): 0.5 s, 1 s, then 2 s, so a server
  // that is back is found within about two seconds however long it was away.
  static qint64 pauseBeforeAttempt(int n);

  // The status line's text: the servers away, or, once all are back, those
  // that came back.
  std::function<void(const QString&)> onStatus;
  // Called once a handle works again, after its line was logged: what could not
  // be finished while the server was away is settled here (tickets whose
  // commit did not answer). Returns an id for forgetBack().
  int whenBack(std::function<void(const QString& handle)> listener);
  void forgetBack(int id);

  // How a handle is named to the operator: "출하 서버 (nhnd1)".
  static QString serverName(const QString& handle);

 private:
  struct Lost {
    int attempts = 0;
    qint64 dueMs = 0;
    std::future<bool> login;  // a running attempt (Thread)
  };
  void markLost(const QString& handle, const QString& why);
  void startAttempt(const QString& handle, Lost& lost);
  bool finishAttempt(const QString& handle, Lost& lost, bool loggedIn);
  void armTimer();
  void sayState();

  Connections& connections_;
  const Clock& clock_;
  TrafficLog* log_;
  Attempts attemptsMode_ = Attempts::Thread;
  bool watching_ = false;
  bool sweeping_ = false;  // checking the other handles after one was lost
  std::map<QString, Lost> lost_;
  QStringList returned_;  // back again since the outage began
  std::map<int, std::function<void(const QString&)>> listeners_;
  int nextListener_ = 1;
  std::unique_ptr<QTimer> timer_;
};
