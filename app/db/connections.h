#pragma once
// The station's open server connections, by their handle names (`nhnd`, `nhnd1`,
// ...). Each handle is one named Qt SQL connection with the dialect of its
// database.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <map>

#include "app/db/dialect.h"
#include "app/db/schema.h"

namespace handles {
inline const QString nhnd = QStringLiteral("nhnd");            // sales
inline const QString nhnd1 = QStringLiteral("nhnd1");          // shipping
inline const QString nhnd2 = QStringLiteral("nhnd2");          // quality
inline const QString nhnd3 = QStringLiteral("nhnd3");          // materials
inline const QString nhnd0 = QStringLiteral("nhnd0");          // remote quality
inline const QString lognhnd = QStringLiteral("lognhnd");      // log
inline const QString onhnd1 = QStringLiteral("onhnd1");        // legacy shipments
inline const QString nhnd4 = QStringLiteral("nhnd4");          // sales system
inline const QString nhndtruck = QStringLiteral("nhndtruck");  // truck standby
// Connections opened for one tool and closed after it.
inline const QString onhnd1b = QStringLiteral("onhnd1b");      // the legacy database's backup copy
inline const QString bnhnd = QStringLiteral("bnhnd");          // backup server, sales
inline const QString bnhnd1 = QStringLiteral("bnhnd1");        // backup server, shipping

DbRole roleOf(const QString& handle);
QString handleOf(DbRole role);
}  // namespace handles

// Hears of statements that failed on a handle: the running station's keeper
// tells a lost connection from a refused statement and reopens the handle.
class ConnectionWatch {
 public:
  virtual ~ConnectionWatch() = default;
  // A statement on the handle failed with the error (empty: the handle was
  // found closed). True when the connection is lost; it is then closed and
  // reopened once the server answers again.
  virtual bool failed(const QString& handle, const QSqlError& error) = 0;
  // Checks with a statement of its own whether the handle still works, for a
  // caller whose failure carried no error and that holds no transaction on it.
  // False when the connection is lost.
  virtual bool verify(const QString& handle) = 0;
  // Why no statement can run on the handle now (its server is away), or empty.
  virtual QString awayText(const QString& handle) const = 0;
};

class Connections {
 public:
  Connections() = default;
  ~Connections();
  Connections(const Connections&) = delete;
  Connections& operator=(const Connections&) = delete;

  // Takes an opened database under a handle name. A prefix keeps the Qt
  // connection names of two registries (tests, tools) apart.
  void add(const QString& handle, const QSqlDatabase& db, SqlDialect dialect);

  bool isOpen(const QString& handle) const;
  QSqlDatabase database(const QString& handle) const;
  SqlDialect dialect(const QString& handle) const;
  QStringList openHandles() const;
  // Every handle held, open or not.
  QStringList handles() const;

  void close(const QString& handle);
  void closeAll();

  // The station's keeper, when it watches this registry; the calls below do
  // nothing without one (tests and tools that open connections themselves).
  void setWatch(ConnectionWatch* watch) { watch_ = watch; }
  bool reportFailure(const QString& handle, const QSqlError& error) const;
  bool verify(const QString& handle) const;
  QString awayText(const QString& handle) const;

  // A Qt connection name unique to this registry.
  QString qtName(const QString& handle) const;

 private:
  struct Entry {
    QString qtName;
    SqlDialect dialect;
  };
  std::map<QString, Entry> entries_;
  ConnectionWatch* watch_ = nullptr;
  QString prefix_ = QStringLiteral("c%1_").arg(quintptr(this), 0, 16);
};
