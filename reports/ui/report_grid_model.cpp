/*
 * Presents a shared cursor as a flat, editable table in which a column either reads a cursor field
 * or computes its value with a function. Edits are converted to the type the cell already holds,
 * for numbers and dates, and written to the cursor itself. Views learn of a new table through a
 * model reset, of an edit through dataChanged, and of a moved highlight through a dataChanged for
 * the background alone.
 */
#include "reports/ui/report_grid_model.h"

#include <QBrush>
#include <QColor>
#include <QDate>

#include "app/core/dates.h"
#include "app/print/value_format.h"

// Rows and columns change inside one reset, so a view never pairs new columns with old rows.
void ReportGridModel::setTable(std::shared_ptr<Cursor> rows, std::vector<격자열> columns) {
  beginResetModel();
  rows_ = std::move(rows);
  columns_ = std::move(columns);
  endResetModel();
}

int ReportGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !rows_ ? 0 : rows_->rowCount();
}

int ReportGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ReportGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !rows_) return {};
  const 격자열& col = columns_[size_t(index.column())];
  const QVariant v = col.계산 ? col.계산(*rows_, index.row()) : rows_->value(index.row(), col.필드);
  switch (role) {
    case Qt::DisplayRole:
      if (v.typeId() == QMetaType::QDate) return dates::text(v.toDate());
      if (!col.숫자.isEmpty()) return valueformat::applyNumber(v, col.숫자);
      return v.toString();
    case Qt::EditRole:
      return v;
    case Qt::TextAlignmentRole:
      return int((col.숫자.isEmpty() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      // now_ counts from 1 and rows from 0: record 3 colours row 2. It is a reference, so each
      // call reads the current number, and the variable behind it must outlive the model.
      return QBrush(index.row() + 1 == now_ ? QColor(0, 255, 255) : QColor(Qt::white));
    default:
      return {};
  }
}

bool ReportGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || !rows_ || role != Qt::EditRole) return false;
  const 격자열& col = columns_[size_t(index.column())];
  if (col.계산) return false;
  const QVariant old = rows_->value(index.row(), col.필드);
  QVariant v = value;
  // A number stays a number, so sums and the export still add it up.
  if (old.typeId() == QMetaType::Double) {
    bool ok = false;
    // Grouping commas are dropped first: "1,234.5" is stored as 1234.5, while "abc" is refused and
    // the cell keeps its value.
    const double d = value.toString().remove(u',').toDouble(&ok);
    if (!ok) return false;
    v = d;
  } else if (old.typeId() == QMetaType::Int) {
    bool ok = false;
    const int i = value.toString().toInt(&ok);
    if (!ok) return false;
    v = i;
  } else if (old.typeId() == QMetaType::QDate) {
    const QDate d = dates::parse(value.toString());
    if (!d.isValid()) return false;
    v = d;
  }
  rows_->setValue(index.row(), col.필드, v);
  // Naming no roles means any may have changed; TruckPeriodForm recomputes its totals on that.
  emit dataChanged(index, index);
  return true;
}

QVariant ReportGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && section >= 0 && section < int(columns_.size())) {
    const 격자열& col = columns_[size_t(section)];
    if (role == Qt::DisplayRole) return col.제목;
    if (role == Qt::BackgroundRole && col.머리색.isValid()) return QBrush(col.머리색);
  }
  return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ReportGridModel::flags(const QModelIndex& index) const {
  const Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (index.isValid() && columns_[size_t(index.column())].계산) return f;
  return f | Qt::ItemIsEditable;
}

void ReportGridModel::highlightMoved() {
  // An empty table has no cells to form the range from.
  if (rowCount() == 0) return;
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}
