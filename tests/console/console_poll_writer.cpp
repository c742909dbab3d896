// Another station's write, from a process of its own: sets the planned volume
// `ye` of one schedule. Usage:
//   console_poll_writer sqlite FILE DATE CODE YE
//   console_poll_writer postgres DATABASE DATE CODE YE   (server from CHULHA_PG_*)
#include <QCoreApplication>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() != 6) return 2;
  QSqlDatabase db;
  if (a[1] == QLatin1String("sqlite")) {
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(a[2]);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
  } else {
    db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"));
    db.setDatabaseName(QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=%1;PORT=%2;DATABASE=%3;UID=%4;PWD=%5;")
                           .arg(qEnvironmentVariable("CHULHA_PG_HOST", QStringLiteral("127.0.0.1")),
                                qEnvironmentVariable("CHULHA_PG_PORT"), a[2], qEnvironmentVariable("CHULHA_PG_USER"),
                                qEnvironmentVariable("CHULHA_PG_PASSWORD")));
  }
  if (!db.open()) {
    std::fprintf(stderr, "open: %s\n", qPrintable(db.lastError().text()));
    return 1;
  }
  QSqlQuery q(db);
  q.prepare(QStringLiteral("UPDATE yejung SET ye = ? WHERE date = ? AND code = ?"));
  q.addBindValue(a[5].toDouble());
  q.addBindValue(QDate::fromString(a[3], Qt::ISODate));
  q.addBindValue(a[4].toInt());
  if (!q.exec() || q.numRowsAffected() != 1) {
    std::fprintf(stderr, "update: %s\n", qPrintable(q.lastError().text()));
    return 1;
  }
  return 0;
}
