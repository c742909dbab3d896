#pragma once
// The error box of the legacy exchange: the seven items of the database's last
// error report, one per line, under a title that names the step. Anything of
// the connection (server, database, user, password) is blanked out before the
// box or the traffic log sees it; the log also gets the statement.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

class DialogService;
class TrafficLog;

namespace 레거시오류 {

// Replaces the connection's server, database, user and password, and any
// "password=", "pwd=", "user=" or "uid=" value, with "****".
QString 가림(QString text, const QSqlDatabase& db);

// The seven lines: error number, message, the driver's message, SQL state,
// the error's kind, the connection handle with the database it reaches, and
// the place (the step). Line breaks and tabs inside an item become blanks,
// so every item keeps its own line.
QString 설명(const QSqlError& error, const QString& handle, const QString& where, const QSqlDatabase& db);

// The database a handle reaches, as the box names it ("백업 서버 출하 DB").
QString 데이터베이스(const QString& handle);

// Shows the box (stop icon) and logs the same items with the statement.
void 보이기(DialogService& dialogs, TrafficLog* log, const QString& title, const QSqlError& error,
          const QString& handle, const QString& statement, const QSqlDatabase& db);

}  // namespace 레거시오류
