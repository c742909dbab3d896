/*
 * Shows the rows of a borrowed cursor as a flat table, using one description per column for
 * heading, field, display rule and editability. Cells are read from the cursor when a view asks
 * for them and are not cached. Edits are not stored here: setData() hands the typed text to
 * onEdit, and a new value shows only once the cursor holds it.
 */
#include "masters/customers/ui/master_list_model.h"

#include <QBrush>
#include <QColor>
#include <QDate>

// Resets even when the pointer is unchanged, since the rows behind it may differ. A view loses its
// current cell and selection, so callers set those afterwards.
void MasterListModel::setRows(const Cursor* rows) {
  beginResetModel();
  rows_ = rows;
  endResetModel();
}

void MasterListModel::setColumns(std::vector<Column> columns) {
  beginResetModel();
  columns_ = std::move(columns);
  endResetModel();
}

int MasterListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !rows_ ? 0 : rows_->rowCount();
}

int MasterListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(columns_.size());
}

QVariant MasterListModel::data(const QModelIndex& index, int role) const {
  if (!rows_ || !index.isValid()) return {};
  const Column& c = columns_[size_t(index.column())];
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    const QVariant v = rows_->value(index.row(), c.field);
    if (c.show) return c.show(v);
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("yyyy.MM.dd"));
    return v.toString();
  }
  // At -1 no row matches.
  if (role == Qt::BackgroundRole && index.row() == highlighted) return QBrush(QColor(255, 255, 192));
  return {};
}

QVariant MasterListModel::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (o == Qt::Horizontal) return section < int(columns_.size()) ? columns_[size_t(section)].header : QString();
  return section + 1;
}

Qt::ItemFlags MasterListModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (index.isValid() && columns_[size_t(index.column())].editable) f |= Qt::ItemIsEditable;
  return f;
}

bool MasterListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || !columns_[size_t(index.column())].editable) return false;
  if (onEdit) onEdit(index.row(), index.column() + 1, value.toString());
  emit dataChanged(index, index);
  return true;
}
