#pragma once
// Shared test fixtures: a throw-away working folder, the private PostgreSQL
// server that scripts/test starts, and embedded Firebird files.

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "core/work_folder.h"
#include "db/schema.h"

// A new, empty working folder that is removed afterwards.
class TempWorkFolder {
 public:
  TempWorkFolder();
  const QString& root() const { return root_; }
  WorkFolder& folder() { return *folder_; }
  // Writes a file (legacy relative path) with the given bytes.
  void write(const QString& legacyRelative, const QByteArray& bytes) const;
  void touch(const QString& name) const { write(name, QByteArray()); }

 private:
  QTemporaryDir dir_;
  QString root_;
  std::unique_ptr<WorkFolder> folder_;
};

// The PostgreSQL test server, reached through ODBC ("PostgreSQL Unicode").
namespace pgtest {
bool available();
QString host();
int port();
QString user();
QString password();
// Creates a fresh database with a unique name and returns it.
QString createDatabase(const QString& stem);
// Opens an ODBC connection to the database under the Qt connection name.
QSqlDatabase openOdbc(const QString& database, const QString& qtName);
}  // namespace pgtest

// An embedded Firebird database file in a temporary folder.
namespace fbtest {
// Creates the file (with user SYSDBA) and returns its path; empty on failure.
QString createDatabase(const QString& folder, const QString& name, QString* error);
}  // namespace fbtest

class Connections;

// A server handle for tests that run the same calls on each backend.
namespace dbtest {
// Opens `handle` in the registry on "sqlite" (a file in the folder) or
// "postgres" (a new database on the test server) and creates the role's
// tables. False with the reason.
bool openMigrated(Connections& connections, const QString& handle, DbRole role, const QString& backend,
                  const WorkFolder& folder, QString* error);
}  // namespace dbtest

// Skips the test when the PostgreSQL server is not there. scripts/test always
// starts it, so under CI these tests run.
#define REQUIRE_PG()                                                             \
  do {                                                                           \
    if (!pgtest::available()) GTEST_SKIP() << "PostgreSQL test server not set"; \
  } while (0)
