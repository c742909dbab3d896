#pragma once
// One statement of the schedule writes, run directly on a connection with its
// values bound by name ("?code"), and the database's error description that a
// refused statement is reported with.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariantMap>

class TrafficLog;

namespace 문장 {

struct 결과 {
  bool ok = false;
  int 행수 = 0;  // rows changed
  QSqlError 오류;
  explicit operator bool() const { return ok; }
};

// Runs the statement; "?name" markers take the value of that name (a name may
// stand several times). A failure goes to the traffic log when one is given.
결과 실행(QSqlDatabase db, const QString& sql, const QVariantMap& values, TrafficLog* log = nullptr);

// The first column of the first row of a query, or an invalid value with ok
// false when the query failed.
결과 값읽기(QSqlDatabase db, const QString& sql, const QVariantMap& values, QVariant* value, TrafficLog* log = nullptr);

// The seven items of the database's error description, each followed by a line
// break: error number, message, the driver's message, the SQL state, the
// driver's error number, the connection handle and the statement's place.
QString 오류설명(const QSqlError& error, const QString& handle, const QString& where = {});

// The title of that box.
inline const QString kErrorTitle = QStringLiteral("Error def.");

}  // namespace 문장
