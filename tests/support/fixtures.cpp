/*
 * Prepares what tests run against: temporary working folders, PostgreSQL databases, embedded
 * Firebird files, registered database handles and a thread's file identity. The PostgreSQL helpers
 * take their server from CHULHA_PG_ environment variables. Names of new PostgreSQL databases go
 * into one process-wide list that dropCreatedDatabases works through, so that call belongs after
 * the last test. openMigrated picks a backend, opens a database on it, registers it under a handle
 * and only then migrates it; the Firebird helpers follow the same order of create, attach, then
 * run the schema.
 */
#include "tests/support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <sys/fsuid.h>
#include <unistd.h>

#include "app/db/connections.h"
#include "app/db/firebird_file.h"
#include "app/db/schema_admin.h"
#include "app/db/schema_migrator.h"
#include "app/db/server_connector.h"

QStringList printedPdfs(const QString& folder) {
  const QDir dir(folder);
  QStringList out;
  // QDir::Time sorts by modification time with the latest first, and lastPdf relies on that order.
  for (const QString& name : dir.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time))
    out << dir.filePath(name);
  return out;
}

// value(0) gives an empty string for an empty list, so a folder without prints needs no check of
// its own.
QString lastPdf(const QString& folder) { return printedPdfs(folder).value(0); }

// The header declares dir_ before root_, so the temporary folder already exists when root_ is
// built from its path. Swapping the two members would break this.
TempWorkFolder::TempWorkFolder() : root_(dir_.filePath(QStringLiteral("work"))) {
  QDir().mkpath(root_);
  folder_ = std::make_unique<WorkFolder>(root_);
}

void TempWorkFolder::write(const QString& legacyRelative, const QByteArray& bytes) const {
  const QString path = folder_->path(legacyRelative);
  // The relative path may name subfolders, and opening a file for writing does not create them.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(bytes);
}

namespace pgtest {

// The port alone decides whether there is a server: host and user fall back to defaults, and a
// missing password is just empty.
bool available() { return !qEnvironmentVariableIsEmpty("CHULHA_PG_PORT"); }
QString host() { return qEnvironmentVariable("CHULHA_PG_HOST", QStringLiteral("127.0.0.1")); }
int port() { return qEnvironmentVariableIntValue("CHULHA_PG_PORT"); }
QString user() { return qEnvironmentVariable("CHULHA_PG_USER", QStringLiteral("chulha")); }
QString password() { return qEnvironmentVariable("CHULHA_PG_PASSWORD"); }

static QString connectString(const QString& database) {
  // The last arg() call fills %3 to %5 in one pass, so a password that contains something like
  // "%4" is not expanded again.
  return QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=%1;PORT=%2;DATABASE=%3;UID=%4;PWD=%5;")
      .arg(host())
      .arg(port())
      .arg(database, user(), password());
}

// The connection is returned even when open() fails. Callers learn of that through isOpen() and
// lastError() on the result; openNative works the same way.
QSqlDatabase openOdbc(const QString& database, const QString& qtName) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), qtName);
  db.setDatabaseName(connectString(database));
  db.open();
  return db;
}

QSqlDatabase openNative(const QString& database, const QString& qtName) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), qtName);
  db.setHostName(host());
  db.setPort(port());
  db.setDatabaseName(database);
  db.setUserName(user());
  db.setPassword(password());
  db.open();
  return db;
}

QSqlDatabase open(Driver driver, const QString& database, const QString& qtName) {
  return driver == Driver::Native ? openNative(database, qtName) : openOdbc(database, qtName);
}

// User and password fall back separately: a given user with an empty password is written with the
// test server's own password.
QString sectionBody(Driver driver, const QString& u, const QString& pw) {
  QString s = driver == Driver::Native
                  ? QStringLiteral("driver=QPSQL\n")
                  : QStringLiteral("driver=QODBC\nodbc_driver=PostgreSQL Unicode\ndialect=postgresql\n");
  s += QStringLiteral("server=%1\nport=%2\nuser=%3\npassword=\"%4\"\n")
           .arg(host())
           .arg(port())
           .arg(u.isEmpty() ? user() : u, u.isEmpty() ? password() : pw);
  return s;
}

// Runs on a throw-away connection with a random name, so it cannot replace a connection that a
// test holds. A failed open skips the statement and reports the connection's error instead of the
// query's.
bool adminExec(const QString& database, const QString& sql, QString* error) {
  const QString name = QStringLiteral("pgadmin_exec_") + QUuid::createUuid().toString(QUuid::Id128);
  bool ok = false;
  {
    // The inner block ends the life of the query and the handle before removeDatabase, which Qt
    // requires: a connection must not be in use when it is removed.
    QSqlDatabase db = openNative(database, name);
    QSqlQuery q(db);
    ok = db.isOpen() && q.exec(sql);
    if (!ok && error) *error = db.isOpen() ? q.lastError().text() : db.lastError().text();
    q.finish();
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  return ok;
}

// The databases this test process created, dropped again when it ends.
static QStringList& createdDatabases() {
  static QStringList names;
  return names;
}

// The name is the lower-cased stem, an underscore and 12 hex digits, so "t_Ship" becomes "t_ship_"
// plus the digits. PostgreSQL folds unquoted names to lower case in CREATE DATABASE, while a
// connection must give the exact name, so both have to be lower case already. The name is returned
// even if the creation fails, which is only logged.
QString createDatabase(const QString& stem) {
  const QString name =
      stem.toLower() + u'_' + QUuid::createUuid().toString(QUuid::Id128).left(12);
  // Noted before the creation is tried; the later DROP uses IF EXISTS, so a name that never became
  // a database does no harm.
  createdDatabases() << name;
  const QString admin = QStringLiteral("pgadmin_") + name;
  {
    QSqlDatabase db = openOdbc(QStringLiteral("postgres"), admin);
    QSqlQuery q(db);
    // template0 accepts an encoding that differs from the server's default, which other templates
    // may refuse.
    if (!q.exec(QStringLiteral("CREATE DATABASE ") + name + QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0")))
      qWarning("create database failed: %s", qPrintable(q.lastError().text()));
    db.close();
  }
  QSqlDatabase::removeDatabase(admin);
  return name;
}

void dropCreatedDatabases() {
  if (!available() || createdDatabases().isEmpty()) return;
  // FORCE ends the sessions a test left open, its own and those of the
  // station programs it started.
  for (const QString& name : std::as_const(createdDatabases())) {
    QString error;
    // Runs from the "postgres" database because a session cannot drop the database it is connected
    // to. A failure is logged and the loop goes on to the next name.
    if (!adminExec(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE IF EXISTS ") + name +
                                                   QStringLiteral(" WITH (FORCE)"), &error))
      qWarning("drop database %s failed: %s", qPrintable(name), qPrintable(error));
  }
  // With the list emptied, a second call returns at once.
  createdDatabases().clear();
}

}  // namespace pgtest

namespace fbtest {

QString createDatabase(const QString& folder, const QString& name, QString* error) {
  QDir().mkpath(folder);
  const QString path = QDir(folder).filePath(name);
  // The embedded engine takes its lock folder once per process, so the folder
  // must outlive every test's own temporary folder.
  static QTemporaryDir lockFolder(QDir::temp().filePath(QStringLiteral("chulha-fblock-XXXXXX")));
  firebird::useLockFolder(lockFolder.path());
  // On failure the returned path is empty, which openLegacy tests before it attaches the file.
  if (!firebird::createDatabase(path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"), error)) return {};
  return path;
}

const QStringList& legacySchema() {
  // Each entry is one complete statement, since openLegacy hands them to exec() one at a time. The
  // tables have no foreign keys, so their order is free.
  static const QStringList script = {
      QStringLiteral(
          "CREATE TABLE r_suju (saup VARCHAR(2), ilja VARCHAR(10) NOT NULL, seq VARCHAR(2) NOT NULL, "
          "grcd VARCHAR(10), code VARCHAR(10), remi_code VARCHAR(10), cement VARCHAR(30), gravel VARCHAR(30), "
          "order_m3 NUMERIC(9,2), danga NUMERIC(12,2), time_ VARCHAR(5), japum VARCHAR(30), memo VARCHAR(120), "
          "ground VARCHAR(60), dist NUMERIC(9,2), con VARCHAR(20), v_inout VARCHAR(50), v_station VARCHAR(60), "
          "v_rule VARCHAR(30), v_outorder NUMERIC(9,2), v_reorder NUMERIC(9,2), v_ftime VARCHAR(5), "
          "v_ltime VARCHAR(5), v_ccount INTEGER, v_cincout VARCHAR(5), vat VARCHAR(2), v_state VARCHAR(5), "
          "kind VARCHAR(10), v_okno VARCHAR(2), v_hon VARCHAR(10), v_nocarin INTEGER, "
          "CONSTRAINT pk_r_suju PRIMARY KEY (ilja, seq))"),
      QStringLiteral(
          "CREATE TABLE cholha (o_scode VARCHAR(2) NOT NULL, o_hogi VARCHAR(2), o_date VARCHAR(10) NOT NULL, "
          "o_otime VARCHAR(8), o_outorder NUMERIC(7,2), o_ccode VARCHAR(10), o_carnum VARCHAR(10), "
          "o_return VARCHAR(2), o_fdate VARCHAR(10), o_moltal NUMERIC(7,2), o_count VARCHAR(3) NOT NULL, "
          "CONSTRAINT uq_cholha UNIQUE (o_date, o_scode, o_count))"),
      QStringLiteral(
          "CREATE TABLE r_size (remi_code VARCHAR(10), standard VARCHAR(30), rul_ks VARCHAR(10), "
          "gravel_1 NUMERIC(9,2), gravel_2 NUMERIC(9,2), gravel_3 NUMERIC(9,2), gravel_4 NUMERIC(9,2), "
          "sand_1 NUMERIC(9,2), sand_2 NUMERIC(9,2), sand_3 NUMERIC(9,2), cement_1 NUMERIC(9,2), "
          "cement_2 NUMERIC(9,2), cement_3 NUMERIC(9,2), cement_4 NUMERIC(9,2), cement_5 NUMERIC(9,2), "
          "water_1 NUMERIC(9,2), water_2 NUMERIC(9,2), ad_1 NUMERIC(9,3), ad_2 NUMERIC(9,3), ad_3 NUMERIC(9,3), "
          "ad_4 NUMERIC(9,3), wc NUMERIC(9,2), sa NUMERIC(9,2), slg NUMERIC(9,2))"),
      QStringLiteral(
          "CREATE TABLE customer (grcd VARCHAR(10), name VARCHAR(60), tel VARCHAR(30), saupja VARCHAR(20), "
          "daepyo VARCHAR(30), uptae VARCHAR(30), jongmok VARCHAR(30), address1 VARCHAR(120), post VARCHAR(10), "
          "fax VARCHAR(30), kawn_sa VARCHAR(1))"),
      QStringLiteral("CREATE TABLE r_hyunjang (code VARCHAR(10), name VARCHAR(60), grcd VARCHAR(10), "
                     "man_code VARCHAR(10), man_name VARCHAR(30))"),
      QStringLiteral("CREATE TABLE tax_mast (remi_code VARCHAR(10), ilja VARCHAR(10), danga NUMERIC(12,2), "
                     "vat VARCHAR(2))"),
  };
  return script;
}

// The caller must pass a valid error pointer, as the failure branch writes to it directly. The
// handle enters the registry only after a successful open.
bool attachLegacy(Connections& connections, const QString& handle, const QString& path, QString* error) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connections.qtName(handle));
  db.setDatabaseName(path);
  db.setUserName(QStringLiteral("SYSDBA"));
  db.setPassword(QStringLiteral("masterkey"));
  // Sets the character set of the connection, so text passes between Qt and Firebird as UTF-8.
  db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
  if (!db.open()) {
    *error = db.lastError().text();
    return false;
  }
  connections.add(handle, db, SqlDialect(SqlDialect::Kind::Firebird));
  return true;
}

bool openLegacy(Connections& connections, const QString& handle, const QString& path, QString* error) {
  const QFileInfo where(path);
  if (createDatabase(where.absolutePath(), where.fileName(), error).isEmpty()) return false;
  if (!attachLegacy(connections, handle, path, error)) return false;
  QSqlQuery q(connections.database(handle));
  // Stops at the first statement that fails. The handle stays registered then, with the tables
  // made so far.
  for (const QString& statement : legacySchema()) {
    if (!q.exec(statement)) {
      *error = q.lastError().text();
      return false;
    }
  }
  return true;
}

}  // namespace fbtest

namespace dbtest {

bool isPostgres(const QString& backend) {
  return backend == QLatin1String("postgres") || backend == QLatin1String("qpsql");
}

// Every name other than "qpsql" gives Odbc, even "sqlite", so ask isPostgres first, as
// openMigrated does.
pgtest::Driver driverOf(const QString& backend) {
  return backend == QLatin1String("qpsql") ? pgtest::Driver::Native : pgtest::Driver::Odbc;
}

// A backend that isPostgres does not know is opened as SQLite in a file named after the handle,
// with the default-constructed dialect. PostgreSQL gets a new database for each call, so tests do
// not share rows.
bool openMigrated(Connections& connections, const QString& handle, DbRole role, const QString& backend,
                  const WorkFolder& folder, QString* error) {
  QSqlDatabase db;
  SqlDialect dialect;
  if (isPostgres(backend)) {
    db = pgtest::open(driverOf(backend), pgtest::createDatabase(QStringLiteral("t_") + handle),
                      connections.qtName(handle));
    dialect = SqlDialect(SqlDialect::Kind::PostgreSQL);
  } else {
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connections.qtName(handle));
    db.setDatabaseName(folder.path(handle + QStringLiteral(".sqlite")));
    db.open();
  }
  if (!db.isOpen()) {
    *error = db.lastError().text();
    return false;
  }
  // Registered before the migration, which fetches the connection back from the registry by its
  // handle. If migrate() fails, the handle is still there.
  connections.add(handle, db, dialect);
  return SchemaMigrator(connections.database(handle), dialect).migrate(role, error);
}

bool migrateFolder(const QString& root, QString* error) {
  schemaadmin::Options o;
  o.workFolder = root;
  o.standIns = true;
  // Without a test server the account options keep their defaults.
  if (pgtest::available()) {
    o.user = pgtest::user();
    o.password = pgtest::password();
  }
  QtDatabaseOpener opener;
  const schemaadmin::Outcome out = schemaadmin::migrate(o, opener);
  if (out.ok) return true;
  *error = out.error;
  // Adds one "role: message" part for each failed role after the general error, so a single text
  // tells which databases were not migrated.
  for (const auto& r : out.roles)
    if (!r.ok) *error += schema::roleName(r.role) + QStringLiteral(": ") + r.message + u' ';
  return false;
}

}  // namespace dbtest

// Linux keeps the file system ids per thread, so the object must be destroyed on the thread that
// made it. Without root nothing is changed and active_ stays false.
ScopedFileUser::ScopedFileUser(unsigned uid) {
  if (::geteuid() != 0) return;
  previous_ = unsigned(::setfsuid(uid));
  ::setfsgid(uid);
  // setfsuid reports no errors. Calling it with -1 changes nothing and returns the id now in
  // force, which shows whether the switch took effect.
  active_ = unsigned(::setfsuid(uid_t(-1))) == uid;
}

ScopedFileUser::~ScopedFileUser() {
  if (!active_) return;
  ::setfsuid(previous_);
  ::setfsgid(0);
}
