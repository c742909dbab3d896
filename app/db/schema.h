#pragma once
// The server databases' tables as code: one definition per table, created or
// migrated at start on SQLite, PostgreSQL, SQL Server or Firebird alike.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// Which database a table lives in; each role is one connection handle.
enum class DbRole {
  Sales,          // nhnd
  Shipping,       // nhnd1
  Quality,        // nhnd2
  Materials,      // nhnd3
  RemoteQuality,  // nhnd0
  Log,            // lognhnd
  Legacy,         // onhnd1
  SalesSystem,    // nhnd4
  Truck,          // nhndtruck
};

enum class ColType {
  Text,      // variable text of at most `width` characters (0: long text)
  Integer,   // whole number
  Numeric,   // decimal number with `width` digits, `scale` of them decimals
  Date,      // a calendar date
  DateTime,  // date and time (to the minute or finer)
};

struct ColumnDef {
  QString name;
  ColType type = ColType::Text;
  int width = 0;
  int scale = 0;
  // Default of a new row. Texts default to '' and numbers to 0 unless given;
  // a null QVariant of type Date leaves dates null.
  QVariant defaultValue;
};

struct TableDef {
  QString name;
  DbRole role = DbRole::Shipping;
  std::vector<ColumnDef> columns;  // in the table's binding order
  QStringList primaryKey;          // empty: none
  std::vector<QStringList> uniqueKeys;
  // In a database another system owns (sales, materials, remote quality): true
  // for the few tables this system adds there. The others are that system's;
  // they are created only as stand-ins (embedded default, test servers).
  bool addedHere = false;

  const ColumnDef* column(const QString& name) const;  // without regard to case
  QStringList columnNames() const;
};

// Column builders that keep the definitions short.
namespace col {
ColumnDef text(const char* name, int width = 0, const char* def = "");
ColumnDef integer(const char* name, int def = 0);
ColumnDef numeric(const char* name, int width, int scale, double def = 0);
ColumnDef date(const char* name);
ColumnDef datetime(const char* name);
}  // namespace col

namespace schema {

// Every server table the system reads or writes.
const std::vector<TableDef>& serverTables();
const TableDef* findServerTable(const QString& name);  // without regard to case
std::vector<const TableDef*> tablesOf(DbRole role);

// Raised whenever a table or column is added. The embedded default migrates at
// start; a server is migrated by the administrator's command, and a station
// refuses to start on a server whose version differs.
inline constexpr int kVersion = 6;

// Whether this system owns the role's database (shipping, quality). The others
// belong to other systems: only the tables marked `addedHere` are ours there.
bool ownsDatabase(DbRole role);
// Whether a table is this system's own to create and change on a server.
bool ownedHere(const TableDef& table);
// Whether the role's database holds any table of ours (and so a version row).
bool hasOwnTables(DbRole role);

QString roleName(DbRole role);  // "sales", "shipping", ...

}  // namespace schema
