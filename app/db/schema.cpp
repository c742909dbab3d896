/*
 * Looks up table definitions by name or role and decides which of them this system may change. The
 * table lookups hand out pointers into the list that serverTables() returns, so these hold only
 * while that list stays unchanged. Ownership builds up in steps: ownsDatabase() judges the role,
 * ownedHere() adds single marked tables, and hasOwnTables() looks for one such table in a role.
 */
#include "app/db/schema.h"

#include <QDateTime>

const ColumnDef* TableDef::column(const QString& n) const {
  for (const auto& c : columns)
    if (c.name.compare(n, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

QStringList TableDef::columnNames() const {
  QStringList out;
  for (const auto& c : columns) out << c.name;
  return out;
}

namespace col {
ColumnDef text(const char* name, int width, const char* def) {
  return {QString::fromUtf8(name), ColType::Text, width, 0, QVariant(QString::fromUtf8(def))};
}
ColumnDef integer(const char* name, int def) {
  return {QString::fromUtf8(name), ColType::Integer, 0, 0, QVariant(def)};
}
ColumnDef numeric(const char* name, int width, int scale, double def) {
  return {QString::fromUtf8(name), ColType::Numeric, width, scale, QVariant(def)};
}
ColumnDef date(const char* name) {
  // A null that still carries its type, so the default leaves the date empty yet remains a QDate.
  return {QString::fromUtf8(name), ColType::Date, 0, 0, QVariant(QMetaType::fromType<QDate>())};
}
ColumnDef datetime(const char* name) {
  return {QString::fromUtf8(name), ColType::DateTime, 0, 0, QVariant(QMetaType::fromType<QDateTime>())};
}
}  // namespace col

namespace schema {

const TableDef* findServerTable(const QString& name) {
  const QString n = name.trimmed();
  for (const auto& t : serverTables())
    if (t.name.compare(n, Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

std::vector<const TableDef*> tablesOf(DbRole role) {
  std::vector<const TableDef*> out;
  for (const auto& t : serverTables())
    if (t.role == role) out.push_back(&t);
  return out;
}

bool ownsDatabase(DbRole role) { return role == DbRole::Shipping || role == DbRole::Quality; }

// The addedHere mark decides only outside the shipping and quality databases; in those two a table
// counts as owned with or without it.
bool ownedHere(const TableDef& t) { return ownsDatabase(t.role) || t.addedHere; }

bool hasOwnTables(DbRole role) {
  for (const TableDef* t : tablesOf(role))
    if (ownedHere(*t)) return true;
  return false;
}

// roleNamed() matches its input against these texts and migrateOne() builds connection names from
// them, so two roles must not share one.
QString roleName(DbRole role) {
  switch (role) {
    case DbRole::Sales: return QStringLiteral("sales");
    case DbRole::Shipping: return QStringLiteral("shipping");
    case DbRole::Quality: return QStringLiteral("quality");
    case DbRole::Materials: return QStringLiteral("materials");
    case DbRole::RemoteQuality: return QStringLiteral("remote_quality");
    case DbRole::Log: return QStringLiteral("log");
    case DbRole::Legacy: return QStringLiteral("legacy");
    case DbRole::SalesSystem: return QStringLiteral("sales_system");
    case DbRole::Truck: return QStringLiteral("truck");
  }
  return {};
}

}  // namespace schema
