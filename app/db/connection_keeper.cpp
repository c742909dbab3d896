#include "app/db/connection_keeper.h"

#include <QSqlQuery>
#include <QTimer>
#include <atomic>

#include "app/core/traffic_log.h"

namespace lostconnection {

namespace {

// What drivers say when the connection under a statement is gone. The SQL
// states and codes come first; the texts catch the drivers that report none
// (the PostgreSQL ODBC driver, FreeTDS, the Firebird client).
bool lostByCode(const QString& driver, const QString& code) {
  if (code.isEmpty()) return false;
  if (driver == QLatin1String("QPSQL")) {
    // Class 08 is the connection's; 57P01-57P03 are a server shut down or starting.
    return code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01") ||
           code == QLatin1String("57P02") || code == QLatin1String("57P03");
  }
  if (driver == QLatin1String("QIBASE")) {
    // SQLCODE -902: the attachment is unusable (network error, shutdown, lost connection).
    return code == QLatin1String("-902");
  }
  return false;
}

bool lostByText(const QString& text) {
  static const char* const phrases[] = {
      "connection has been lost",          // PostgreSQL ODBC
      "due to the connection lost",        // PostgreSQL ODBC, statements after it
      "server closed the connection",      // libpq
      "no connection to the server",       // libpq
      "terminating connection",            // PostgreSQL server
      "communication link failure",        // SQL Server ODBC
      "dbprocess is dead",                 // FreeTDS
      "write to the server failed",        // FreeTDS
      "read from the server failed",       // FreeTDS
      "error reading data from the connection",  // Firebird
      "error writing data to the connection",    // Firebird
      "connection shutdown",                     // Firebird
      "connection lost to database",             // Firebird
      "unable to complete network request",      // Firebird
  };
  const QString lower = text.toLower();
  for (const char* p : phrases)
    if (lower.contains(QLatin1String(p))) return true;
  return false;
}

}  // namespace

bool isLost(const QSqlDatabase& db, const QSqlError& error) {
  if (!db.isValid() || db.driverName() == QLatin1String("QSQLITE")) return false;
  // Qt's PostgreSQL driver closes a connection whose server went away.
  if (!db.isOpen()) return true;
  return isLostError(db.driverName(), error);
}

bool isLostError(const QString& qtDriver, const QSqlError& error) {
  if (qtDriver == QLatin1String("QSQLITE")) return false;
  if (error.type() == QSqlError::ConnectionError) return true;
  return lostByCode(qtDriver, error.nativeErrorCode()) || lostByText(error.databaseText()) ||
         lostByText(error.driverText());
}

QString aliveStatement(const SqlDialect& dialect) {
  return dialect.kind() == SqlDialect::Kind::Firebird ? QStringLiteral("SELECT 1 FROM RDB$DATABASE")
                                                      : QStringLiteral("SELECT 1");
}

}  // namespace lostconnection

namespace {

// One login with the handle's own settings on a connection of the calling
// thread, closed again at once.
bool loginWorks(const QString& qtName) {
  static std::atomic<int> serial{0};
  const QString name = qtName + QStringLiteral("_attempt_") + QString::number(++serial);
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::cloneDatabase(qtName, name);
    ok = db.open();
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  return ok;
}

}  // namespace

ConnectionKeeper::ConnectionKeeper(Connections& connections, const Clock& clock, TrafficLog* log)
    : connections_(connections), clock_(clock), log_(log) {}

ConnectionKeeper::~ConnectionKeeper() { stop(); }

void ConnectionKeeper::watch(Attempts attempts) {
  attemptsMode_ = attempts;
  watching_ = true;
  connections_.setWatch(this);
}

void ConnectionKeeper::stop() {
  if (watching_) connections_.setWatch(nullptr);
  watching_ = false;
  if (timer_) timer_->stop();
  // A login still running ends within its connect timeout; its result is dropped.
  for (auto& [handle, lost] : lost_)
    if (lost.login.valid()) lost.login.wait();
  lost_.clear();
}

QString ConnectionKeeper::serverName(const QString& handle) {
  static const std::pair<const QString*, const char*> names[] = {
      {&handles::nhnd, "영업 서버"},         {&handles::nhnd1, "출하 서버"},
      {&handles::nhnd2, "품질 서버"},        {&handles::nhnd3, "자재 서버"},
      {&handles::nhnd0, "원격 품질 서버"},   {&handles::lognhnd, "LOG 서버"},
      {&handles::onhnd1, "오리지널 레미콘 DB"}, {&handles::nhnd4, "판매 시스템 서버"},
      {&handles::nhndtruck, "차량 대기 서버"},
  };
  for (const auto& [h, name] : names)
    if (*h == handle) return QString::fromUtf8(name) + QStringLiteral(" (") + handle + u')';
  return handle;
}

qint64 ConnectionKeeper::pauseBeforeAttempt(int n) {
  // A refused login costs the server nothing, so the cap stays short: a server
  // back after a long outage is found within two seconds.
  qint64 pause = 500;
  for (int i = 1; i < n && pause < 2000; ++i) pause *= 2;
  return std::min<qint64>(pause, 2000);
}

bool ConnectionKeeper::away(const QString& handle) const { return lost_.count(handle) > 0; }

QStringList ConnectionKeeper::awayHandles() const {
  QStringList out;
  for (const auto& [handle, lost] : lost_) out << handle;
  return out;
}

int ConnectionKeeper::attempts(const QString& handle) const {
  auto it = lost_.find(handle);
  return it == lost_.end() ? 0 : it->second.attempts;
}

QString ConnectionKeeper::awayText(const QString& handle) const {
  if (!away(handle)) return {};
  return serverName(handle) + QStringLiteral(" 연결이 끊겨 다시 연결하는 중입니다");
}

bool ConnectionKeeper::failed(const QString& handle, const QSqlError& error) {
  if (!watching_) return false;
  if (away(handle)) return true;
  const QSqlDatabase db = connections_.database(handle);
  if (!lostconnection::isLost(db, error)) return false;
  markLost(handle, error.isValid() ? error.text() : QStringLiteral("connection closed"));
  return true;
}

bool ConnectionKeeper::verify(const QString& handle) {
  if (!watching_) return true;
  if (away(handle)) return false;
  QSqlDatabase db = connections_.database(handle);
  if (!db.isValid() || db.driverName() == QLatin1String("QSQLITE")) return true;
  if (db.isOpen()) {
    QSqlQuery q(db);
    if (q.exec(lostconnection::aliveStatement(connections_.dialect(handle)))) return true;
    // Inside a transaction that failed the server refuses every statement until
    // the rollback: the connection itself is fine.
    const QSqlError e = q.lastError();
    if (e.nativeErrorCode() == QLatin1String("25P02") ||
        e.text().contains(QLatin1String("current transaction is aborted"), Qt::CaseInsensitive))
      return true;
    markLost(handle, e.text());
  } else {
    markLost(handle, QStringLiteral("connection closed"));
  }
  return false;
}

void ConnectionKeeper::markLost(const QString& handle, const QString& why) {
  {
    // Statements fail at once from now on instead of each finding the dead socket.
    QSqlDatabase db = connections_.database(handle);
    db.close();
  }
  if (lost_.empty()) returned_.clear();  // a new outage
  Lost& lost = lost_[handle];
  lost.attempts = 0;
  lost.dueMs = clock_.monotonicMs() + pauseBeforeAttempt(1);
  if (log_) log_->editlog(QStringLiteral("서버 연결 끊김: ") + serverName(handle) + QStringLiteral(" - ") + why.simplified());
  sayState();
  armTimer();
  // The other handles are mostly on the same server: they are found out now,
  // not by the next statement each of them fails.
  if (sweeping_) return;
  sweeping_ = true;
  for (const QString& other : connections_.handles())
    if (other != handle && !away(other)) verify(other);
  sweeping_ = false;
}

void ConnectionKeeper::tick() {
  if (!watching_) return;
  const qint64 now = clock_.monotonicMs();
  QStringList handles;
  for (const auto& [handle, lost] : lost_) handles << handle;
  for (const QString& handle : handles) {
    auto it = lost_.find(handle);
    if (it == lost_.end()) continue;
    Lost& lost = it->second;
    if (lost.login.valid()) {
      if (lost.login.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
      finishAttempt(handle, lost, lost.login.get());
    } else if (now >= lost.dueMs) {
      startAttempt(handle, lost);
    }
  }
  armTimer();
}

void ConnectionKeeper::startAttempt(const QString& handle, Lost& lost) {
  ++lost.attempts;
  if (attemptsMode_ == Attempts::Inline) {
    finishAttempt(handle, lost, true);
    return;
  }
  // The login that may wait for a server that does not answer runs elsewhere;
  // the handle itself is reopened here only once a login went through.
  lost.login = std::async(std::launch::async, loginWorks, connections_.qtName(handle));
}

bool ConnectionKeeper::finishAttempt(const QString& handle, Lost& lost, bool loggedIn) {
  if (loggedIn) {
    QSqlDatabase db = connections_.database(handle);
    db.close();
    if (db.open()) {
      const int tries = lost.attempts;
      lost_.erase(handle);  // `lost` is gone from here on
      if (log_)
        log_->editlog(QStringLiteral("서버 다시 연결: ") + serverName(handle) +
                      QStringLiteral(" (%1번째 시도)").arg(tries));
      returned_ << handle;
      sayState();
      auto listeners = listeners_;
      for (auto& [id, listener] : listeners)
        if (listener) listener(handle);
      return true;
    }
  }
  lost.dueMs = clock_.monotonicMs() + pauseBeforeAttempt(lost.attempts + 1);
  return false;
}

int ConnectionKeeper::whenBack(std::function<void(const QString&)> listener) {
  const int id = nextListener_++;
  listeners_[id] = std::move(listener);
  return id;
}

void ConnectionKeeper::forgetBack(int id) { listeners_.erase(id); }

void ConnectionKeeper::armTimer() {
  if (lost_.empty() || !watching_) {
    if (timer_) timer_->stop();
    return;
  }
  if (!timer_) {
    timer_ = std::make_unique<QTimer>();
    timer_->setInterval(250);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { tick(); });
  }
  if (!timer_->isActive()) timer_->start();
}

void ConnectionKeeper::sayState() {
  if (!onStatus) return;
  // One line for the whole outage: the servers still away, or, once none is,
  // those that came back.
  QStringList names;
  if (!lost_.empty()) {
    for (const auto& [handle, lost] : lost_) names << serverName(handle);
    onStatus(names.join(QStringLiteral(", ")) + QStringLiteral(" 연결이 끊겼습니다. 다시 연결하는 중입니다."));
    return;
  }
  for (const QString& handle : returned_) names << serverName(handle);
  onStatus(names.join(QStringLiteral(", ")) + QStringLiteral("에 다시 연결되었습니다."));
}
