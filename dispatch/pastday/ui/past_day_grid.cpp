#include "past_day_grid.h"

#include <QFont>
#include <QHeaderView>

void PastDayGridModel::setColumns(const std::vector<격자설정::열사양>& columns) {
  beginResetModel();
  columns_ = columns;
  marked_ = -1;
  endResetModel();
}

void PastDayGridModel::setRows(const Cursor& rows) {
  beginResetModel();
  rows_ = rows;
  if (current_ >= rows_.rowCount()) current_ = rows_.rowCount() - 1;
  endResetModel();
}

void PastDayGridModel::setRowColours(QColor current, QColor base) {
  currentColour_ = current;
  baseColour_ = base;
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void PastDayGridModel::setCurrent(int row) {
  current_ = row;
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void PastDayGridModel::setMarkedColumn(int column) {
  marked_ = column;
  emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QString PastDayGridModel::formatted(const QVariant& v, const QString& mask) {
  if (!v.isValid() || v.isNull()) return {};
  const int dot = mask.indexOf(u'.');
  if (dot >= 0 && !mask.contains(u'-')) {
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? QString::number(d, 'f', int(mask.size() - dot - 1)) : v.toString().trimmed();
  }
  return v.toString().trimmed();
}

QString PastDayGridModel::cellText(int row, int column) const {
  if (row < 0 || row >= rows_.rowCount() || column < 0 || column >= int(columns_.size())) return {};
  const auto& c = columns_[size_t(column)];
  if (c.fieldName.isEmpty()) return {};
  return formatted(rows_.value(row, c.fieldName), c.mask);
}

int PastDayGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_.rowCount(); }

int PastDayGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(columns_.size());
}

QVariant PastDayGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto& c = columns_[size_t(index.column())];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return cellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
      return int((c.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::FontRole: {
      QFont f;
      if (c.cellFont > 0) f.setPointSize(c.cellFont);
      return f;
    }
    case Qt::BackgroundRole:
      if (index.column() == marked_) return QColor(255, 255, 0);
      return index.row() == current_ ? currentColour_ : baseColour_;
    case Qt::ToolTipRole:
      return index.column() == 0 && !firstColumnTip.isEmpty() ? QVariant(firstColumnTip) : QVariant();
    case Qt::ForegroundRole:
      if (textColour) return textColour(rows_, index.row());
      return QColor(Qt::black);
    default:
      return {};
  }
}

QVariant PastDayGridModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || section < 0 || section >= int(columns_.size())) return {};
  const auto& c = columns_[size_t(section)];
  switch (role) {
    case Qt::DisplayRole:
      return c.caption;
    case Qt::FontRole: {
      QFont f;
      f.setBold(true);
      if (c.headerFont > 0) f.setPointSize(c.headerFont);
      return f;
    }
    case Qt::ForegroundRole:
      return section == marked_ ? QColor(255, 0, 0) : c.headerColor;
    case Qt::TextAlignmentRole:
      return int(Qt::AlignCenter);
    default:
      return {};
  }
}

Qt::ItemFlags PastDayGridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (edited && index.isValid() && !columns_[size_t(index.column())].fieldName.isEmpty()) f |= Qt::ItemIsEditable;
  return f;
}

bool PastDayGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !edited || !index.isValid()) return false;
  const QString field = columns_[size_t(index.column())].fieldName;
  if (field.isEmpty()) return false;
  rows_.setValue(index.row(), field, value);
  edited(index.row(), field, value);
  emit dataChanged(index, index);
  return true;
}

bool applyPastDayLayout(const 격자설정::격자배치& layout, QTableView* grid, QWidget* frame, PastDayGridModel* model,
                        const std::function<void(const QString&)>& log) {
  if (!layout.ok) {
    if (log) log(layout.error);
    return false;
  }
  model->setColumns(layout.columns);
  QHeaderView* h = grid->horizontalHeader();
  h->setSectionsMovable(false);
  h->setSectionResizeMode(QHeaderView::Fixed);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  for (int c = 0; c < int(layout.columns.size()); ++c) grid->setColumnWidth(c, layout.columns[size_t(c)].width);
  if (frame) {
    frame->setGeometry(layout.containerLeft, frame->y(), layout.containerWidth, frame->height());
    grid->setGeometry(3, 3, layout.gridWidth, frame->height() - 6);
  }
  return true;
}
