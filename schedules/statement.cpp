/*
 * Runs one SQL statement on a given connection and turns the outcome into a result record. The two
 * public runners share one path: named markers become positional ones, values are bound in marker
 * order, the statement executes, and a failure is logged when a log is given. The error
 * description is built separately from a QSqlError.
 */
#include "schedules/statement.h"

#include <QSqlQuery>

#include "app/core/traffic_log.h"
#include "app/db/data_router.h"

namespace 문장 {

namespace {

// A false return with missing still empty means the prepare failed; run() uses that to choose
// which error to report.
bool prepareAndBind(QSqlQuery& q, const QString& sql, const QVariantMap& values, QString* missing) {
  QStringList names;
  const QString positional = DataRouter::positional(sql, &names);
  if (!q.prepare(positional)) return false;
  for (const QString& n : names) {
    auto it = values.constFind(n);
    if (it == values.constEnd()) {
      *missing = n;
      return false;
    }
    q.addBindValue(it.value());
  }
  return true;
}

결과 run(QSqlDatabase db, const QString& sql, const QVariantMap& values, TrafficLog* log, QVariant* first) {
  결과 r;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  QString missing;
  if (!prepareAndBind(q, sql, values, &missing)) {
    r.오류 = missing.isEmpty()
                 ? q.lastError()
                 : QSqlError(QStringLiteral("value for ?%1 not given").arg(missing), {}, QSqlError::StatementError);
  } else if (!q.exec()) {
    r.오류 = q.lastError();
  } else {
    r.ok = true;
    // A query without rows still succeeds and hands back an invalid value.
    if (first) *first = q.next() ? q.value(0) : QVariant();
    r.행수 = q.isSelect() ? 0 : q.numRowsAffected();
  }
  if (!r.ok && log) log->editlog(QStringLiteral("yejung: ") + r.오류.text());
  return r;
}

}  // namespace

결과 실행(QSqlDatabase db, const QString& sql, const QVariantMap& values, TrafficLog* log) {
  return run(db, sql, values, log, nullptr);
}

결과 값읽기(QSqlDatabase db, const QString& sql, const QVariantMap& values, QVariant* value, TrafficLog* log) {
  return run(db, sql, values, log, value);
}

QString 오류설명(const QSqlError& e, const QString& handle, const QString& where) {
  const QString native = e.nativeErrorCode();
  // ODBC drivers report the five-character SQL state as the native code.
  const bool isState = native.size() == 5;
  // A native code "42P01" gives -1 as the number and 42P01 as the state; "1062" stays the number
  // and leaves the state empty.
  const QStringList items{
      isState ? QStringLiteral("-1") : (native.isEmpty() ? QStringLiteral("-1") : native),
      e.text(),
      e.driverText(),
      isState ? native : QString(),
      QString::number(int(e.type())),
      handle,
      where,
  };
  QString out;
  // One line per item: the driver's own line breaks would shift the items.
  for (const QString& i : items) out += QString(i).replace(u'\n', u' ').trimmed() + u'\n';
  return out;
}

}  // namespace 문장
