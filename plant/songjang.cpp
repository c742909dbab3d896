/*
 * Builds and runs one aggregate query for a date's highest ticket number, with identifiers quoted
 * by the dialect and the date bound as a value, and holds the fixed column list of the ticket
 * insert.
 */
#include "plant/songjang.h"

#include <QSqlError>
#include <QSqlQuery>

namespace songjang {

const QStringList& issueInsertColumns() {
  static const QStringList cols = {
      "code",  "scode", "saho",   "hcode",   "hyun",    "bcode",   "bhap",   "date",   "time",  "cono",
      "cno",   "name",  "nuge1",  "nuge2",   "moltal",  "m_bcode", "m_bhap", QString::fromUtf8("법인코드"),
      QString::fromUtf8("공장코드"), "lube", "mollube", "bno", "remk", "honhwa", "gol", "simen", "fly", "prt"};
  return cols;
}

std::optional<long long> highestCono(QSqlDatabase db, const SqlDialect& d, const QDate& date, QString* error) {
  QSqlQuery q(db);
  q.prepare(QStringLiteral("SELECT MAX(") + d.quote(QStringLiteral("CONO")) + QStringLiteral(") FROM ") +
            d.quote(QStringLiteral("songjang")) + QStringLiteral(" WHERE ") + d.quote(QStringLiteral("DATE")) +
            QStringLiteral(" = ?"));
  q.addBindValue(date);
  // MAX without GROUP BY returns one row even for a date without tickets, so a missing row counts
  // as a failed read.
  if (!q.exec() || !q.next()) {
    if (error) *error = q.lastError().text();
    return std::nullopt;
  }
  // That single row holds NULL when nothing matched, which becomes 0.
  return q.value(0).isNull() ? 0 : q.value(0).toLongLong();
}

}  // namespace songjang
