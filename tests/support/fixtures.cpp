#include "fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <sys/fsuid.h>
#include <unistd.h>

#include "db/connections.h"
#include "db/firebird_file.h"
#include "db/schema_admin.h"
#include "db/schema_migrator.h"
#include "db/server_connector.h"

TempWorkFolder::TempWorkFolder() : root_(dir_.filePath(QStringLiteral("work"))) {
  QDir().mkpath(root_);
  folder_ = std::make_unique<WorkFolder>(root_);
}

void TempWorkFolder::write(const QString& legacyRelative, const QByteArray& bytes) const {
  const QString path = folder_->path(legacyRelative);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(bytes);
}

namespace pgtest {

bool available() { return !qEnvironmentVariableIsEmpty("CHULHA_PG_PORT"); }
QString host() { return qEnvironmentVariable("CHULHA_PG_HOST", QStringLiteral("127.0.0.1")); }
int port() { return qEnvironmentVariableIntValue("CHULHA_PG_PORT"); }
QString user() { return qEnvironmentVariable("CHULHA_PG_USER", QStringLiteral("chulha")); }
QString password() { return qEnvironmentVariable("CHULHA_PG_PASSWORD"); }

static QString connectString(const QString& database) {
  return QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=%1;PORT=%2;DATABASE=%3;UID=%4;PWD=%5;")
      .arg(host())
      .arg(port())
      .arg(database, user(), password());
}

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

bool adminExec(const QString& database, const QString& sql, QString* error) {
  const QString name = QStringLiteral("pgadmin_exec_") + QUuid::createUuid().toString(QUuid::Id128);
  bool ok = false;
  {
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

QString createDatabase(const QString& stem) {
  const QString name =
      stem.toLower() + u'_' + QUuid::createUuid().toString(QUuid::Id128).left(12);
  const QString admin = QStringLiteral("pgadmin_") + name;
  {
    QSqlDatabase db = openOdbc(QStringLiteral("postgres"), admin);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("CREATE DATABASE ") + name + QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0")))
      qWarning("create database failed: %s", qPrintable(q.lastError().text()));
    db.close();
  }
  QSqlDatabase::removeDatabase(admin);
  return name;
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
  if (!firebird::createDatabase(path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"), error)) return {};
  return path;
}

}  // namespace fbtest

namespace dbtest {

bool isPostgres(const QString& backend) {
  return backend == QLatin1String("postgres") || backend == QLatin1String("qpsql");
}

pgtest::Driver driverOf(const QString& backend) {
  return backend == QLatin1String("qpsql") ? pgtest::Driver::Native : pgtest::Driver::Odbc;
}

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
  connections.add(handle, db, dialect);
  return SchemaMigrator(connections.database(handle), dialect).migrate(role, error);
}

bool migrateFolder(const QString& root, QString* error) {
  schemaadmin::Options o;
  o.workFolder = root;
  o.standIns = true;
  if (pgtest::available()) {
    o.user = pgtest::user();
    o.password = pgtest::password();
  }
  QtDatabaseOpener opener;
  const schemaadmin::Outcome out = schemaadmin::migrate(o, opener);
  if (out.ok) return true;
  *error = out.error;
  for (const auto& r : out.roles)
    if (!r.ok) *error += schema::roleName(r.role) + QStringLiteral(": ") + r.message + u' ';
  return false;
}

}  // namespace dbtest

ScopedFileUser::ScopedFileUser(unsigned uid) {
  if (::geteuid() != 0) return;
  previous_ = unsigned(::setfsuid(uid));
  ::setfsgid(uid);
  active_ = unsigned(::setfsuid(uid_t(-1))) == uid;
}

ScopedFileUser::~ScopedFileUser() {
  if (!active_) return;
  ::setfsuid(previous_);
  ::setfsgid(0);
}
