#pragma once
// A named result set held by the station: the rows a read brought back, with a
// current row, as the legacy cursors were. The router fills them ("R") and takes
// the current row of one for inserts and updates ("P", "K").
//
// The rows are shared between copies until one of them is changed, so a copy
// of a cursor that is only read (a list's rows, a grid's source) costs nothing,
// and so does a row taken into another cursor.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class Cursor {
 public:
  Cursor() = default;
  explicit Cursor(QStringList columns);

  const QStringList& columns() const { return columns_; }
  // A cursor of the same columns without rows (the column index is shared).
  Cursor sameColumns() const;
  int columnIndex(const QString& name) const;  // -1 when missing; case ignored
  bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

  int rowCount() const { return int(rows_.size()); }
  bool isEmpty() const { return rows_.empty(); }

  // Current row: 0-based; rowCount() means "after the last row" (end of file).
  int position() const { return pos_; }
  bool eof() const { return pos_ >= rowCount(); }
  void goTop() { pos_ = 0; }
  void goBottom() { pos_ = rows_.empty() ? 0 : rowCount() - 1; }
  bool next() {
    if (pos_ < rowCount()) ++pos_;
    return !eof();
  }
  bool go(int row);

  // Values of the current row; an invalid QVariant after the last row.
  QVariant value(const QString& column) const;
  QString text(const QString& column) const { return value(column).toString(); }
  QVariant value(int row, const QString& column) const;
  void setValue(const QString& column, const QVariant& v);
  void setValue(int row, const QString& column, const QVariant& v);

  const QVariantList& row(int r) const { return rows_.at(r); }
  // Hands over every row (the cursor is left empty, its columns stay): a
  // reader that reshapes rows in place then copies no values.
  QList<QVariantList> takeRows() {
    pos_ = 0;
    return std::exchange(rows_, {});
  }
  void appendRow(QVariantList values);
  // A row of the given column values, the rest null; becomes current.
  void appendRecord(const QVariantMap& values);
  void reserve(int n) { rows_.reserve(n); }
  void clear() {
    rows_.clear();
    pos_ = 0;
  }

  // Rows where pred holds, in order; the columns stay.
  template <class Pred>
  Cursor filtered(Pred pred) const {
    Cursor out(columns_);
    for (int r = 0; r < rowCount(); ++r)
      if (pred(*this, r)) out.rows_.push_back(rows_.at(r));
    return out;
  }

 private:
  QStringList columns_;
  QHash<QString, int> index_;  // lower-case name -> column
  QList<QVariantList> rows_;
  int pos_ = 0;
};

// The station's named cursors. A name is matched without regard to case; putting
// a cursor under an existing name replaces it.
class CursorStore {
 public:
  std::shared_ptr<Cursor> get(const QString& name) const;
  Cursor& put(const QString& name, Cursor cursor);
  bool has(const QString& name) const { return get(name) != nullptr; }
  void drop(const QString& name);
  QStringList names() const;

 private:
  std::map<QString, std::shared_ptr<Cursor>> cursors_;
};
