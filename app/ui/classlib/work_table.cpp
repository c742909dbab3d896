/*
 * Builds the shared row helpers on the virtual row access, so they work for any table, and
 * implements the table held in memory. That one edits work_ and keeps the last committed state in
 * saved_; record r sits at index r - 1 in both. Removal only marks a row, so numbers hold until
 * revert drops the rows appended since the last commit.
 */
#include "app/ui/classlib/work_table.h"

std::vector<int> 작업테이블::visible() const {
  std::vector<int> out;
  for (int r = 1; r <= recordCount(); ++r)
    if (!isDeleted(r)) out.push_back(r);
  return out;
}

// Field names match in any letter case; a missing field or row gives an empty text.
QString 작업테이블::text(int recno, const QString& field) const {
  const QVariantMap m = row(recno);
  for (auto it = m.constBegin(); it != m.constEnd(); ++it)
    if (it.key().compare(field, Qt::CaseInsensitive) == 0) return it.value().toString();
  return {};
}

double 작업테이블::number(int recno, const QString& field) const {
  QString s = text(recno, field).trimmed();
  s.remove(u',');
  return s.toDouble();
}

int 작업테이블::last() const {
  const auto v = visible();
  return v.empty() ? 0 : v.back();
}

메모리작업테이블::메모리작업테이블(std::vector<QVariantMap> rows) {
  for (auto& r : rows) work_.push_back({std::move(r), false});
  saved_ = work_;
  current_ = work_.empty() ? 0 : 1;
}

bool 메모리작업테이블::isDeleted(int recno) const {
  return recno < 1 || recno > int(work_.size()) || work_[recno - 1].deleted;
}

QVariantMap 메모리작업테이블::row(int recno) const {
  if (recno < 1 || recno > int(work_.size())) return {};
  return work_[recno - 1].values;
}

void 메모리작업테이블::go(int recno) { current_ = isDeleted(recno) ? 0 : recno; }

int 메모리작업테이블::append(const QVariantMap& values) {
  // The values are stored as given, since this table has no field list to check them against.
  work_.push_back({values, false});
  current_ = int(work_.size());
  return current_;
}

void 메모리작업테이블::set(int recno, const QVariantMap& values) {
  if (isDeleted(recno)) return;
  QVariantMap& m = work_[recno - 1].values;
  for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
    // Fields keep their stored spelling.
    QString key = it.key();
    // Setting "code" on a row that holds "CODE" changes the latter. A name the row lacks is added
    // as a new field.
    for (auto f = m.constBegin(); f != m.constEnd(); ++f)
      if (f.key().compare(key, Qt::CaseInsensitive) == 0) key = f.key();
    m[key] = it.value();
  }
}

void 메모리작업테이블::remove(int recno) {
  if (!isDeleted(recno)) work_[recno - 1].deleted = true;
}

bool 메모리작업테이블::commit(QString* error) {
  if (failNextCommit) {
    // The flag clears itself, so only one commit fails; the edits are dropped and have to be made
    // again before a retry.
    failNextCommit = false;
    if (error) *error = QStringLiteral("디스크에 쓸 수 없습니다");
    revert();
    return false;
  }
  // Deleted rows are copied too, which keeps the numbers of the rows after them.
  saved_ = work_;
  ++commits;
  return true;
}

void 메모리작업테이블::revert() {
  work_ = saved_;
  // The current row may have been one of the appended rows that revert just dropped.
  if (current_ > int(work_.size()) || isDeleted(current_)) current_ = 0;
}

std::vector<QVariantMap> 메모리작업테이블::committedRows() const {
  std::vector<QVariantMap> out;
  for (const auto& r : saved_)
    if (!r.deleted) out.push_back(r.values);
  return out;
}
