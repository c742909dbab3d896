/*
 * Implements the queue's row storage twice, over a local store table and in plain memory. By
 * default a whole-row write is turned into full field records and passed to update; the memory
 * table assigns the rows directly instead. The local table must be opened first, as open is what
 * binds table_.
 */
#include "plant/queue_table.h"

#include "app/local/local_tables.h"

bool QueueTable::write(const std::vector<std::pair<int, QueueRow>>& rows, QString* error) {
  Changes changes;
  for (const auto& [n, r] : rows) changes.push_back({n, r.toRecord()});
  return update(changes, error);
}

bool LocalQueueTable::open(QString* error) {
  const LocalTableDef* def = localtables::find(path_);
  if (!def || !store_.create(*def, error)) return false;
  table_ = store_.table(path_);
  if (!table_.valid()) {
    if (error) *error = path_ + QStringLiteral(": cannot open");
    return false;
  }
  // A damaged file with fewer rows gets its missing rows back (blank).
  LocalTransaction tx(store_);
  // Record numbers start at 1, so the count is also the last row present: with 9 records the loop
  // runs for 9, 10 and 11 and appends rows 10 to 12.
  for (int n = table_.count(); n < kRows; ++n)
    if (table_.append({}, error) == 0) return false;
  return tx.commit(error);
}

QueueRow LocalQueueTable::row(int n) const {
  if (n < 1 || n > kRows) return {};
  return QueueRow::fromRecord(table_.record(n));
}

QueueTable::Rows LocalQueueTable::rows() const {
  Rows out;
  // One read of the whole table when its records are rows 1 to 12, as they
  // always are (a damaged file is read row by row).
  static const std::vector<int> numbers = [] {
    std::vector<int> v(kRows);
    for (int n = 1; n <= kRows; ++n) v[size_t(n - 1)] = n;
    return v;
  }();
  // The bulk read assigns by position, all[0] to row 1, which is right only if the record numbers
  // are exactly 1 to 12 in order. With record 3 missing, each later row would land one place too
  // low.
  const std::vector<QVariantMap> all =
      table_.recnos(true) == numbers ? table_.records(true) : std::vector<QVariantMap>{};
  if (int(all.size()) == kRows) {
    for (int n = 1; n <= kRows; ++n) out[size_t(n)] = QueueRow::fromRecord(all[size_t(n - 1)]);
    return out;
  }
  for (int n = 1; n <= kRows; ++n) out[size_t(n)] = row(n);
  return out;
}

bool LocalQueueTable::update(const Changes& changes, QString* error) {
  LocalTransaction tx(store_);
  // The first failing row returns before the commit, so the rows updated ahead of it do not take
  // effect either.
  for (const auto& [n, fields] : changes)
    if (!table_.update(n, fields, error)) return false;
  return tx.commit(error);
}

bool MemoryQueueTable::update(const Changes& changes, QString* error) {
  // Works on a copy because apply may already have set some fields when it meets an unknown name;
  // rows_ is replaced once every change has gone through.
  Rows next = rows_;
  for (const auto& [n, fields] : changes) {
    if (n < 1 || n > kRows) {
      if (error) *error = QStringLiteral("no record %1").arg(n);
      return false;
    }
    if (!next[size_t(n)].apply(fields)) {
      if (error) *error = QStringLiteral("a field rows do not have");
      return false;
    }
  }
  rows_ = next;
  return true;
}

bool MemoryQueueTable::write(const std::vector<std::pair<int, QueueRow>>& rows, QString* error) {
  // All row numbers are checked before the first assignment, so a bad one cannot leave half the
  // rows written.
  for (const auto& [n, r] : rows)
    if (n < 1 || n > kRows) {
      if (error) *error = QStringLiteral("no record %1").arg(n);
      return false;
    }
  for (const auto& [n, r] : rows) rows_[size_t(n)] = r;
  return true;
}
