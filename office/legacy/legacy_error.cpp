/*
 * Turns a failed database call of the legacy exchange into a seven-line report that is shown in a
 * box and written to the traffic log. 보이기 has 설명 build the lines, and 설명 passes each one through
 * 가림, so both outputs share the same masked text. The handle chooses the database names, while the
 * connection passed along supplies the values to mask.
 */
#include "office/legacy/legacy_error.h"

#include <QRegularExpression>
#include <QStringList>

#include "app/core/dialogs.h"
#include "app/core/traffic_log.h"
#include "app/db/connections.h"

namespace 레거시오류 {

QString 가림(QString text, const QSqlDatabase& db) {
  static const QRegularExpression keyValue(QStringLiteral(R"(\b(password|pwd|user|uid)\s*=\s*[^;\s]*)"),
                                           QRegularExpression::CaseInsensitiveOption);
  // The keyword keeps its spelling and the value is cut at the next semicolon or blank:
  // "UID=sa;PWD = x1" becomes "UID=****;PWD=****".
  text.replace(keyValue, QStringLiteral("\\1=****"));
  if (db.isValid()) {
    // The longest first, so a user name inside a path cannot leave half of it.
    QStringList parts{db.password(), db.databaseName(), db.hostName(), db.userName()};
    std::sort(parts.begin(), parts.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    // Empty and one-letter values are skipped, because an empty pattern matches between all
    // characters and a single letter would blank ordinary words.
    for (const QString& p : parts)
      if (p.size() >= 2) text.replace(p, QStringLiteral("****"), Qt::CaseInsensitive);
  }
  return text;
}

QString 데이터베이스(const QString& handle) {
  if (handle == handles::onhnd1) return QStringLiteral("이전 출하 DB");
  if (handle == handles::onhnd1b) return QStringLiteral("이전 출하 DB 백업본");
  if (handle == handles::bnhnd) return QStringLiteral("백업 서버 영업 DB");
  if (handle == handles::bnhnd1) return QStringLiteral("백업 서버 출하 DB");
  if (handle == handles::nhnd) return QStringLiteral("영업 DB");
  if (handle == handles::nhnd1) return QStringLiteral("출하 DB");
  return {};
}

namespace {

// The log's word for the database of a handle.
QString logWord(const QString& handle) {
  if (handle == handles::bnhnd || handle == handles::bnhnd1) return QStringLiteral("backup server");
  if (handle == handles::onhnd1 || handle == handles::onhnd1b) return QStringLiteral("legacy");
  return QStringLiteral("own database");
}

}  // namespace

QString 설명(const QSqlError& e, const QString& handle, const QString& where, const QSqlDatabase& db) {
  const QString native = e.nativeErrorCode();
  // A five-character code without a leading minus is taken as an SQL state: "23505" goes to the
  // fourth line and the first shows -1, while "-1205" stays an error number.
  const bool isState = native.size() == 5 && !native.startsWith(u'-');
  const QStringList items{
      native.isEmpty() || isState ? QStringLiteral("-1") : native,
      e.databaseText().isEmpty() ? e.text() : e.databaseText(),
      e.driverText(),
      isState ? native : QString(),
      QString::number(int(e.type())),
      데이터베이스(handle).isEmpty() ? handle : handle + QStringLiteral(" (") + 데이터베이스(handle) + u')',
      where,
  };
  static const QRegularExpression breaks(QStringLiteral("[\\t\\r\\n]+"));
  QString out;
  for (const QString& i : items) out += 가림(QString(i).replace(breaks, QStringLiteral(" ")).trimmed(), db) + u'\n';
  return out;
}

void 보이기(DialogService& dialogs, TrafficLog* log, const QString& title, const QSqlError& error,
          const QString& handle, const QString& statement, const QSqlDatabase& db) {
  const QString text = 설명(error, handle, title, db);
  // A null log is allowed; line breaks become bars so the report stays one entry.
  if (log) log->editlog(logWord(handle) + u' ' + title + QStringLiteral(": ") + QString(text).replace(u'\n', u'|') +
                        QStringLiteral(" sql=") + statement.simplified());
  dialogs.show({text, title, DialogService::Icon::Stop, DialogService::Buttons::Ok});
}

}  // namespace 레거시오류
