#pragma once
// The PostgreSQL server that scripts/bench starts (CHULHA_PG_HOST, _PORT,
// _USER, _PASSWORD), reached through Qt's own driver (QPSQL) or through ODBC
// ("PostgreSQL Unicode"), and fresh databases on it for one benchmark run.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QUuid>

namespace benchpg {

inline bool available() { return !qEnvironmentVariableIsEmpty("CHULHA_PG_PORT"); }

inline QString env(const char* name, const char* fallback = "") {
  return qEnvironmentVariable(name, QString::fromLatin1(fallback));
}

inline QSqlDatabase openNative(const QString& database, const QString& name) {
  QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", name);
  db.setHostName(env("CHULHA_PG_HOST", "127.0.0.1"));
  db.setPort(env("CHULHA_PG_PORT").toInt());
  db.setDatabaseName(database);
  db.setUserName(env("CHULHA_PG_USER", "chulha"));
  db.setPassword(env("CHULHA_PG_PASSWORD"));
  if (!db.open()) qFatal("cannot open %s: %s", qPrintable(database), qPrintable(db.lastError().text()));
  return db;
}

inline QSqlDatabase openOdbc(const QString& database, const QString& name) {
  QSqlDatabase db = QSqlDatabase::addDatabase("QODBC", name);
  db.setDatabaseName(QString("DRIVER={PostgreSQL Unicode};SERVER=%1;PORT=%2;DATABASE=%3;UID=%4;PWD=%5;")
                         .arg(env("CHULHA_PG_HOST", "127.0.0.1"), env("CHULHA_PG_PORT"), database,
                              env("CHULHA_PG_USER", "chulha"), env("CHULHA_PG_PASSWORD")));
  if (!db.open()) qFatal("cannot open %s through ODBC: %s", qPrintable(database), qPrintable(db.lastError().text()));
  return db;
}

// A new, empty database with a unique name beginning with stem.
inline QString createDatabase(const QString& stem) {
  const QString database = stem + "_" + QUuid::createUuid().toString(QUuid::Id128).left(10);
  const QString admin = "bench_admin_" + database;
  {
    QSqlDatabase db = openNative("postgres", admin);
    QSqlQuery q(db);
    if (!q.exec("CREATE DATABASE " + database + " ENCODING 'UTF8' TEMPLATE template0"))
      qFatal("cannot create %s: %s", qPrintable(database), qPrintable(q.lastError().text()));
    db.close();
  }
  QSqlDatabase::removeDatabase(admin);
  return database;
}

}  // namespace benchpg
