#include "fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "db/connections.h"
#include "db/firebird_file.h"
#include "db/schema_migrator.h"

TempWorkFolder::TempWorkFolder() : root_(dir_.path()), folder_(std::make_unique<WorkFolder>(dir_.path())) {}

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

bool openMigrated(Connections& connections, const QString& handle, DbRole role, const QString& backend,
                  const WorkFolder& folder, QString* error) {
  QSqlDatabase db;
  SqlDialect dialect;
  if (backend == QLatin1String("postgres")) {
    db = pgtest::openOdbc(pgtest::createDatabase(QStringLiteral("t_") + handle), connections.qtName(handle));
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

}  // namespace dbtest
