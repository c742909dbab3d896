/*
 * Keeps two copies of the table's rows, work_ with the edits and saved_ as last read, and writes
 * only their difference back on commit. open has to succeed first: through load it fills both
 * copies and the field list that set and append match names against. Index i of either vector is
 * record i + 1, and editing marks rows deleted instead of erasing them, so commit can compare the
 * copies index by index. A failed commit and revert both go back to saved_.
 */
#include "app/ui/classlib/local_work_table.h"

#include "app/local/local_tables.h"

로컬작업테이블::로컬작업테이블(LocalStore& store, QString legacyPath) : store_(store), path_(std::move(legacyPath)) {}

bool 로컬작업테이블::open(QString* error) {
  // A path without a definition is accepted only when the store already holds that table.
  if (const LocalTableDef* def = localtables::find(path_)) {
    if (!store_.create(*def, error)) return false;
  } else if (!store_.tableExists(path_)) {
    if (error) *error = path_ + QStringLiteral(": no such table");
    return false;
  }
  return load(error);
}

bool 로컬작업테이블::load(QString* error) {
  LocalTable t = store_.table(path_);
  if (!t.valid()) {
    if (error) *error = path_ + QStringLiteral(": table not open");
    return false;
  }
  fields_ = t.fieldNames();
  const std::vector<int> recnos = t.recnos(true);
  const std::vector<QVariantMap> records = t.records(true);
  work_.clear();
  // Record numbers run 1..n; a gap (never left by the store's own pack) is
  // kept as a deleted row so the numbers stay the table's.
  for (size_t i = 0; i < recnos.size() && i < records.size(); ++i) {
    while (int(work_.size()) < recnos[i] - 1) work_.push_back({{}, true});
    // With record numbers 1, 2, 4 an empty deleted row has just gone in at index 2, so record 4
    // lands at index 3.
    work_.push_back({records[i], t.isDeleted(recnos[i])});
  }
  saved_ = work_;
  // The current row survives a reload while it is still visible. Otherwise the first visible row
  // takes over, and 0 stays when there is none.
  if (current_ > int(work_.size()) || isDeleted(current_)) current_ = 0;
  if (current_ == 0)
    for (int r = 1; r <= int(work_.size()); ++r)
      if (!isDeleted(r)) {
        current_ = r;
        break;
      }
  return true;
}

QString 로컬작업테이블::fieldName(const QString& name) const {
  for (const QString& f : fields_)
    if (f.compare(name, Qt::CaseInsensitive) == 0) return f;
  return {};
}

// Numbers outside 1..n count as deleted, so go, set and remove need no bounds check of their own.
bool 로컬작업테이블::isDeleted(int recno) const {
  return recno < 1 || recno > int(work_.size()) || work_[size_t(recno - 1)].deleted;
}

// A deleted row still gives its values; only a number out of range gives an empty map.
QVariantMap 로컬작업테이블::row(int recno) const {
  if (recno < 1 || recno > int(work_.size())) return {};
  return work_[size_t(recno - 1)].values;
}

void 로컬작업테이블::go(int recno) { current_ = isDeleted(recno) ? 0 : recno; }

int 로컬작업테이블::append(const QVariantMap& values) {
  Row r;
  // Each table field starts as null, so the ones that values does not name stay null and commit
  // leaves them out of the insert.
  for (const QString& f : fields_) r.values.insert(f, QVariant());
  work_.push_back(std::move(r));
  current_ = int(work_.size());
  set(current_, values);
  return current_;
}

void 로컬작업테이블::set(int recno, const QVariantMap& values) {
  if (isDeleted(recno)) return;
  QVariantMap& m = work_[size_t(recno - 1)].values;
  for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
    const QString f = fieldName(it.key());
    if (!f.isEmpty()) m[f] = it.value();  // a field the table lacks is not the table's
  }
}

void 로컬작업테이블::remove(int recno) {
  if (!isDeleted(recno)) work_[size_t(recno - 1)].deleted = true;
}

bool 로컬작업테이블::pending() const {
  // Unequal sizes must end the test here, since the loop indexes saved_ by positions of work_. A
  // row appended and then removed still counts as pending.
  if (work_.size() != saved_.size()) return true;
  for (size_t i = 0; i < work_.size(); ++i)
    if (work_[i].deleted != saved_[i].deleted || work_[i].values != saved_[i].values) return true;
  return false;
}

bool 로컬작업테이블::commit(QString* error) {
  if (!pending()) return true;
  LocalTable t = store_.table(path_);
  QString why;
  bool ok = t.valid();
  if (!ok) why = path_ + QStringLiteral(": table not open");
  {
    // The inner block ends the transaction's life before revert or load touches the rows.
    LocalTransaction tx(store_);
    for (size_t i = 0; ok && i < work_.size(); ++i) {
      const int recno = int(i) + 1;
      const Row& w = work_[i];
      // Rows past the end of saved_ are new. They are appended in index order, so the table should
      // hand out the numbers the callers already hold.
      if (i >= saved_.size()) {
        QVariantMap values;
        for (auto it = w.values.constBegin(); it != w.values.constEnd(); ++it)
          if (!it.value().isNull()) values.insert(it.key(), it.value());
        const int got = t.append(values, &why);
        // With three saved rows, index 3 must come back as record 4; any other number fails the
        // whole commit. A result of 0 keeps the reason append gave.
        ok = got == recno;
        if (got != 0 && !ok) why = path_ + QStringLiteral(": record numbers out of step");
        // A row appended and removed before the commit is still written, then marked deleted, so
        // that the rows after it keep their numbers.
        if (ok && w.deleted) ok = t.setDeleted(recno, true, &why);
        continue;
      }
      const Row& s = saved_[i];
      // Only fields whose value differs from the saved one are sent; a row with no difference
      // causes no update.
      QVariantMap changed;
      for (auto it = w.values.constBegin(); it != w.values.constEnd(); ++it)
        if (s.values.value(it.key()) != it.value()) changed.insert(it.key(), it.value());
      if (!changed.isEmpty()) ok = t.update(recno, changed, &why);
      if (ok && w.deleted != s.deleted) ok = t.setDeleted(recno, w.deleted, &why);
    }
    ok = ok && tx.commit(&why);
  }
  if (!ok) {
    if (error) *error = why;
    revert();
    return false;
  }
  QString reread;
  load(&reread);  // the stored values, as the table normalises them
  return true;
}

void 로컬작업테이블::revert() {
  work_ = saved_;
  // Rows appended since the last load are gone now, so current_ may point past the end. Unlike
  // load, this picks no other row.
  if (current_ > int(work_.size()) || isDeleted(current_)) current_ = 0;
}
