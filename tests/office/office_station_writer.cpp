// Another station's writes, from a process of its own, for the office
// console's tests. Usage:
//   office_station_writer sqlite FILE DATE COMMAND ARGS...
//   office_station_writer postgres DATABASE DATE COMMAND ARGS...   (server from CHULHA_PG_*)
// Commands:
//   ticket CONO CODE SCODE LUBE CHEK   a ticket of the date
//   chek CONO CHEK                     a ticket's status
//   hon CODE HON                       a schedule's mix-kind mark
//   register COUNT                     COUNT schedules registered as a station does;
//                                      prints the numbers given, one a line
#include <QCoreApplication>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

#include "app/core/globals.h"
#include "app/db/connections.h"
#include "app/db/cursor.h"
#include "app/db/data_router.h"
#include "schedules/schedule_writes.h"

namespace {

// Opens one connection, SQLite or PostgreSQL through ODBC, carries out a single command and exits,
// so that its writes reach the database from outside the caller's process. The ticket, chek and
// hon commands run plain SQL with bound values, while register goes through 예정쓰기 and prints the
// numbers it hands out. The exit code is the answer: 0 for done, 1 for a failed open or write with
// the reason on stderr, 2 for a call it does not understand.
int fail(const char* what, const QString& why) {
  std::fprintf(stderr, "%s: %s\n", what, qPrintable(why));
  return 1;
}

// Values are bound by position, so their order must follow the question marks. An UPDATE that
// matches no row still counts as success, and the reason is filled in only on failure.
bool run(QSqlDatabase db, const QString& sql, const QVariantList& values, QString* why) {
  QSqlQuery q(db);
  q.prepare(sql);
  for (const QVariant& v : values) q.addBindValue(v);
  if (q.exec()) return true;
  *why = q.lastError().text();
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  // Program name, kind, database, date and command make five, so a[4] can be read below.
  if (a.size() < 5) return 2;
  const bool postgres = a[1] != QLatin1String("sqlite");
  Connections connections;
  QSqlDatabase db;
  if (!postgres) {
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connections.qtName(handles::nhnd1));
    db.setDatabaseName(a[2]);
    // SQLite waits up to five seconds for another process's lock instead of failing at once.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
  } else {
    db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connections.qtName(handles::nhnd1));
    // The values go in with one arg call, so a percent sign inside one of them is not taken for a
    // placeholder. Only the host has a fallback.
    db.setDatabaseName(QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=%1;PORT=%2;DATABASE=%3;UID=%4;PWD=%5;")
                           .arg(qEnvironmentVariable("CHULHA_PG_HOST", QStringLiteral("127.0.0.1")),
                                qEnvironmentVariable("CHULHA_PG_PORT"), a[2], qEnvironmentVariable("CHULHA_PG_USER"),
                                qEnvironmentVariable("CHULHA_PG_PASSWORD")));
  }
  if (!db.open()) return fail("open", db.lastError().text());
  // The dialect has to match the driver opened above, and the handle must be registered before the
  // router works with these connections.
  connections.add(handles::nhnd1, db, SqlDialect(postgres ? SqlDialect::Kind::PostgreSQL : SqlDialect::Kind::SQLite));
  const QDate date = QDate::fromString(a[3], Qt::ISODate);
  const QString command = a[4];
  QString why;
  if (command == QLatin1String("ticket") && a.size() == 10) {
    // LUBE is bound twice: it also fills NUGE2, while NUGE1 stays 1.
    if (!run(db,
             QStringLiteral("INSERT INTO songjang (DATE, CONO, CODE, 법인코드, 공장코드, SCODE, SAHO, TIME, CNO, LUBE, "
                            "NUGE1, NUGE2, CHEK, BNO) VALUES (?, ?, ?, '095', '001', ?, '다른자리', '1130', '1005', ?, "
                            "1, ?, ?, '1')"),
             {date, a[5].toInt(), a[6].toInt(), a[7], a[8].toDouble(), a[8].toDouble(), a[9].toInt()}, &why))
      return fail("ticket", why);
  } else if (command == QLatin1String("chek") && a.size() == 7) {
    if (!run(db, QStringLiteral("UPDATE songjang SET CHEK = ? WHERE DATE = ? AND CONO = ?"),
             {a[6].toInt(), date, a[5].toInt()}, &why))
      return fail("chek", why);
  } else if (command == QLatin1String("hon") && a.size() == 7) {
    if (!run(db, QStringLiteral("UPDATE yejung SET hon = ? WHERE date = ? AND code = ?"),
             {a[6].toInt(), date, a[5].toInt()}, &why))
      return fail("hon", why);
  } else if (command == QLatin1String("register") && a.size() == 6) {
    CursorStore cursors;
    DataRouter router(connections, cursors);
    Globals g = Globals::forOffice(date);
    g.yyejung = QStringLiteral("Y");
    예정쓰기 writes(router, g);
    writes.회사키비교(true);
    예정입력 in;
    in.거래처코드 = QStringLiteral("100001");
    in.거래처명 = QStringLiteral("다른자리건설");
    in.현장코드 = QStringLiteral("0001");
    in.규격코드 = QStringLiteral("1240");
    in.규격명 = QStringLiteral("25-24-150");
    in.예정량 = 12;
    // The same line is registered each time and only the number given differs. The first refusal
    // ends the run with 1, though numbers printed before it were really given.
    for (int i = 0; i < a[5].toInt(); ++i) {
      const 쓰기결과 r = writes.등록(date, in, QStringLiteral("1"));
      if (!r.ok()) return fail("register", r.메시지 + QStringLiteral(" ") + r.오류);
      std::printf("%d\n", r.code);
    }
  } else {
    // Reached by an unknown command and also by a known one with the wrong number of arguments;
    // nothing has been written.
    return 2;
  }
  return 0;
}
