/*
 * Keeps a table from handle to Qt connection name and SQL dialect, and maps handles to database
 * roles and back. The QSqlDatabase is looked up in Qt by name on each call, so the table holds no
 * copy that would hinder removal. Statement failures and liveness checks go to the watch when one
 * is set.
 */
#include "app/db/connections.h"

namespace handles {

DbRole roleOf(const QString& h) {
  if (h == nhnd) return DbRole::Sales;
  if (h == nhnd1) return DbRole::Shipping;
  if (h == nhnd2) return DbRole::Quality;
  if (h == nhnd3) return DbRole::Materials;
  if (h == nhnd0) return DbRole::RemoteQuality;
  if (h == lognhnd) return DbRole::Log;
  if (h == onhnd1) return DbRole::Legacy;
  if (h == nhnd4) return DbRole::SalesSystem;
  return DbRole::Truck;
}

QString handleOf(DbRole role) {
  switch (role) {
    case DbRole::Sales: return nhnd;
    case DbRole::Shipping: return nhnd1;
    case DbRole::Quality: return nhnd2;
    case DbRole::Materials: return nhnd3;
    case DbRole::RemoteQuality: return nhnd0;
    case DbRole::Log: return lognhnd;
    case DbRole::Legacy: return onhnd1;
    case DbRole::SalesSystem: return nhnd4;
    case DbRole::Truck: return nhndtruck;
  }
  return {};
}

}  // namespace handles

Connections::~Connections() { closeAll(); }

QString Connections::qtName(const QString& handle) const { return prefix_ + handle; }

void Connections::add(const QString& handle, const QSqlDatabase& db, SqlDialect dialect) {
  entries_[handle] = Entry{db.connectionName(), dialect};
}

bool Connections::isOpen(const QString& handle) const {
  auto it = entries_.find(handle);
  return it != entries_.end() && QSqlDatabase::database(it->second.qtName, false).isOpen();
}

QSqlDatabase Connections::database(const QString& handle) const {
  auto it = entries_.find(handle);
  if (it == entries_.end()) return {};
  // The false keeps Qt from opening a closed connection as a side effect of the lookup.
  return QSqlDatabase::database(it->second.qtName, false);
}

SqlDialect Connections::dialect(const QString& handle) const {
  auto it = entries_.find(handle);
  return it == entries_.end() ? SqlDialect() : it->second.dialect;
}

QStringList Connections::openHandles() const {
  QStringList out;
  for (const auto& [h, e] : entries_)
    if (isOpen(h)) out << h;
  return out;
}

bool Connections::reportFailure(const QString& handle, const QSqlError& error) const {
  return watch_ && watch_->failed(handle, error);
}

// Without a watch a connection counts as usable, and reportFailure does not call it lost.
bool Connections::verify(const QString& handle) const { return !watch_ || watch_->verify(handle); }

QString Connections::awayText(const QString& handle) const { return watch_ ? watch_->awayText(handle) : QString(); }

QStringList Connections::handles() const {
  QStringList out;
  for (const auto& [h, e] : entries_) out << h;
  return out;
}

void Connections::close(const QString& handle) {
  auto it = entries_.find(handle);
  if (it == entries_.end()) return;
  const QString name = it->second.qtName;
  // The erase destroys qtName, hence the copy above, and in a call from closeAll also the key that
  // handle refers to: handle must not be read after it.
  entries_.erase(it);
  {
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (db.isValid()) db.close();
  }
  // Qt wants no QSqlDatabase copy alive at removal, so db ends with the block above.
  QSqlDatabase::removeDatabase(name);
}

// Each close erases the first entry, so begin() is fetched anew until none is left.
void Connections::closeAll() {
  while (!entries_.empty()) close(entries_.begin()->first);
}
