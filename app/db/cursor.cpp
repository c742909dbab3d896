/*
 * Finds columns by lower-cased name and moves the current row along with rows that are added.
 * Single values are read and written through the two overloads that take a row number, where an
 * unknown column or a row out of range yields an invalid QVariant or a write that is ignored. The
 * store hands its cursors out as shared pointers, so a holder keeps its cursor after the name is
 * replaced or dropped.
 */
#include "app/db/cursor.h"

Cursor::Cursor(QStringList columns) : columns_(std::move(columns)) {
  for (int i = 0; i < columns_.size(); ++i) index_.insert(columns_.at(i).toLower(), i);
}

Cursor Cursor::sameColumns() const {
  Cursor out;
  out.columns_ = columns_;
  out.index_ = index_;
  return out;
}

int Cursor::columnIndex(const QString& name) const { return index_.value(name.toLower(), -1); }

bool Cursor::go(int row) {
  // The place after the last row is a legal target: with 3 rows, go(3) moves there yet returns
  // false because it is end of file, while go(4) returns false without moving.
  if (row < 0 || row > rowCount()) return false;
  pos_ = row;
  return !eof();
}

QVariant Cursor::value(const QString& column) const { return value(pos_, column); }

QVariant Cursor::value(int row, const QString& column) const {
  const int c = columnIndex(column);
  if (c < 0 || row < 0 || row >= rowCount()) return {};
  return rows_.at(row).at(c);
}

void Cursor::setValue(const QString& column, const QVariant& v) { setValue(pos_, column, v); }

void Cursor::setValue(int row, const QString& column, const QVariant& v) {
  const int c = columnIndex(column);
  if (c < 0 || row < 0 || row >= rowCount()) return;
  rows_[row][c] = v;
}

void Cursor::appendRow(QVariantList values) {
  while (values.size() < columns_.size()) values.append(QVariant());
  rows_.push_back(std::move(values));
  pos_ = rowCount() - 1;
}

void Cursor::appendRecord(const QVariantMap& values) {
  QVariantList row;
  row.reserve(columns_.size());
  for (int i = 0; i < columns_.size(); ++i) row.append(QVariant());
  for (auto it = values.begin(); it != values.end(); ++it) {
    const int c = columnIndex(it.key());
    if (c >= 0) row[c] = it.value();
  }
  appendRow(std::move(row));
}

std::shared_ptr<Cursor> CursorStore::get(const QString& name) const {
  auto it = cursors_.find(name.toLower());
  return it == cursors_.end() ? nullptr : it->second;
}

Cursor& CursorStore::put(const QString& name, Cursor cursor) {
  auto p = std::make_shared<Cursor>(std::move(cursor));
  cursors_[name.toLower()] = p;
  return *p;
}

void CursorStore::drop(const QString& name) { cursors_.erase(name.toLower()); }

QStringList CursorStore::names() const {
  QStringList out;
  for (const auto& [k, v] : cursors_) out << k;
  return out;
}
