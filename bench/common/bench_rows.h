#pragma once
// Filling a benchmark's database quickly: rows go in statements of many rows
// each (one round trip per batch), and selects come back as plain rows.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace benchrows {

// Inserts rows after head ("INSERT INTO t (a, b)"), every row with `columns` values.
inline void insert(QSqlDatabase db, const QString& head, int columns, const std::vector<QVariantList>& rows) {
  constexpr int kBatch = 200;
  const QString one = "(" + QString("?, ").repeated(columns - 1) + "?)";
  for (size_t at = 0; at < rows.size(); at += kBatch) {
    const size_t n = std::min(rows.size() - at, size_t(kBatch));
    QSqlQuery q(db);
    QStringList marks;
    for (size_t i = 0; i < n; ++i) marks << one;
    q.prepare(head + " VALUES " + marks.join(", "));
    for (size_t i = 0; i < n; ++i)
      for (const QVariant& v : rows[at + i]) q.addBindValue(v);
    if (!q.exec()) qFatal("insert failed: %s", qPrintable(q.lastError().text()));
  }
}

// The rows of a select, every value of every row, as a forward-only Qt SQL
// read takes them; names gets the result's column names when given.
inline std::vector<QVariantList> select(QSqlDatabase db, const QString& sql, const QVariantList& binds = {},
                                        QStringList* names = nullptr) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!q.prepare(sql)) qFatal("prepare failed: %s", qPrintable(q.lastError().text()));
  for (const QVariant& b : binds) q.addBindValue(b);
  if (!q.exec()) qFatal("select failed: %s", qPrintable(q.lastError().text()));
  const QSqlRecord rec = q.record();
  const int n = rec.count();
  if (names) {
    names->clear();
    for (int i = 0; i < n; ++i) names->append(rec.fieldName(i).toLower());
  }
  std::vector<QVariantList> rows;
  while (q.next()) {
    QVariantList row;
    row.reserve(n);
    for (int i = 0; i < n; ++i) row.append(q.value(i));
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace benchrows
