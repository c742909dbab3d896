#pragma once
// Shared test fixtures: a throw-away working folder, the private PostgreSQL
// server that scripts/test starts, and embedded Firebird files.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "app/core/work_folder.h"
#include "app/db/schema.h"

// A new, empty working folder that is removed afterwards. It lies one level
// inside its temporary folder, so what a station keeps beside its working
// folder (the quality product's "..\sever_data") stays private to the test.
class TempWorkFolder {
 public:
  TempWorkFolder();
  const QString& root() const { return root_; }
  // The folder that holds the working folder.
  QString parent() const { return dir_.path(); }
  WorkFolder& folder() { return *folder_; }
  // Writes a file (legacy relative path) with the given bytes.
  void write(const QString& legacyRelative, const QByteArray& bytes) const;
  void touch(const QString& name) const { write(name, QByteArray()); }

 private:
  QTemporaryDir dir_;
  QString root_;
  std::unique_ptr<WorkFolder> folder_;
};

// The PDF files a station printed into a folder (every print makes a file of
// its own), newest first; and the newest one, empty when there is none.
QStringList printedPdfs(const QString& folder);
QString lastPdf(const QString& folder);

// The PostgreSQL test server, reached through ODBC ("PostgreSQL Unicode") or
// through Qt's own PostgreSQL driver (QPSQL).
namespace pgtest {
enum class Driver { Odbc, Native };
bool available();
QString host();
int port();
QString user();
QString password();
// Creates a fresh database with a unique name and returns it; it is dropped
// by dropCreatedDatabases(), which the test programs' main calls at the end,
// so a whole run leaves the test server as small as it found it.
QString createDatabase(const QString& stem);
void dropCreatedDatabases();
// Opens an ODBC connection to the database under the Qt connection name.
QSqlDatabase openOdbc(const QString& database, const QString& qtName);
// Opens the database through Qt's own driver.
QSqlDatabase openNative(const QString& database, const QString& qtName);
QSqlDatabase open(Driver driver, const QString& database, const QString& qtName);
// A connections.ini section body for the driver (driver, server, port, user
// and password lines); user and password default to the test server's own.
QString sectionBody(Driver driver, const QString& user = {}, const QString& password = {});
// Runs one statement as the test server's administrator on the database.
bool adminExec(const QString& database, const QString& sql, QString* error = nullptr);
}  // namespace pgtest

class Connections;

// An embedded Firebird database file in a temporary folder.
namespace fbtest {
// Creates the file (with user SYSDBA) and returns its path; empty on failure.
QString createDatabase(const QString& folder, const QString& name, QString* error);

// The schema script of the legacy shipment database: its six tables `r_suju`
// (orders, key ilja + seq), `cholha` (loads, one running number per order and
// day), `r_size`, `customer`, `r_hyunjang` and `tax_mast`, one statement each.
const QStringList& legacySchema();
// Creates a legacy database file with that schema and opens it under the
// handle (user SYSDBA); false with the reason.
bool openLegacy(Connections& connections, const QString& handle, const QString& path, QString* error);
// Opens an existing file under the handle.
bool attachLegacy(Connections& connections, const QString& handle, const QString& path, QString* error);
}  // namespace fbtest

class Connections;

// A server handle for tests that run the same calls on each backend.
namespace dbtest {
// The backends of the server tests: "sqlite" (the embedded default),
// "postgres" (the test server through ODBC) and "qpsql" (the same server
// through Qt's own driver). Use with ::testing::ValuesIn.
inline const char* const kBackends[] = {"sqlite", "postgres", "qpsql"};
bool isPostgres(const QString& backend);
pgtest::Driver driverOf(const QString& backend);
// Opens `handle` in the registry on a backend (a file in the folder, or a new
// database on the test server) and creates the role's tables. False with the
// reason.
bool openMigrated(Connections& connections, const QString& handle, DbRole role, const QString& backend,
                  const WorkFolder& folder, QString* error);
// Migrates every database that the working folder's settings name, as the
// administrator's command does for a test server (the other systems' tables
// as stand-ins), with the test server's own account. False with the reason.
bool migrateFolder(const QString& root, QString* error);
}  // namespace dbtest

// For as long as it lives, the calling thread's file accesses are checked as
// another user's (root's own rights are set aside), so a test run as root can
// meet a folder or file that its user may not write. active() is false when
// the process cannot do that (not root); such tests skip.
class ScopedFileUser {
 public:
  explicit ScopedFileUser(unsigned uid = 65534);
  ~ScopedFileUser();
  ScopedFileUser(const ScopedFileUser&) = delete;
  ScopedFileUser& operator=(const ScopedFileUser&) = delete;
  bool active() const { return active_; }

 private:
  unsigned previous_ = 0;
  bool active_ = false;
};

// Skips the test when the PostgreSQL server is not there. scripts/test always
// starts it, so under CI these tests run.
#define REQUIRE_PG()                                                             \
  do {                                                                           \
    if (!pgtest::available()) GTEST_SKIP() << "PostgreSQL test server not set"; \
  } while (0)

// The same for a backend parameter: skips a PostgreSQL backend without server.
#define REQUIRE_BACKEND(backend)                                                                    \
  do {                                                                                              \
    if (dbtest::isPostgres(backend) && !pgtest::available()) GTEST_SKIP() << "PostgreSQL test server not set"; \
  } while (0)
