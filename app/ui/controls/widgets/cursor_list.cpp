#include "cursor_list.h"

#include <QFont>
#include <QHeaderView>
#include <algorithm>

namespace listformat {

QString number(const QVariant& v, int decimals) { return QString::number(v.toDouble(), 'f', decimals); }
QString integer(const QVariant& v) { return QString::number(v.toLongLong()); }
// A four-digit time as the lists show it: "0745" -> "07:45"; hours past 23
// stay as they are.
QString hhmm(const QVariant& v) {
  const QString s = v.toString().trimmed();
  if (s.size() < 3) return s;
  return s.left(s.size() - 2) + u':' + s.right(2);
}

}  // namespace listformat

CursorTableModel::CursorTableModel(std::vector<ListColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

void CursorTableModel::setRows(const Cursor& rows) {
  beginResetModel();
  rows_ = rows;
  highlight_ = -1;
  endResetModel();
}

void CursorTableModel::setHighlight(int row) {
  if (row == highlight_) return;
  const int before = highlight_;
  highlight_ = row;
  if (before >= 0 && before < rowCount())
    emit dataChanged(index(before, 0), index(before, columnCount() - 1), {Qt::BackgroundRole});
  if (row >= 0 && row < rowCount())
    emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::BackgroundRole});
}

int CursorTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_.rowCount(); }
int CursorTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(columns_.size());
}

QVariant CursorTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const ListColumn& c = columns_[size_t(index.column())];
  switch (role) {
    case Qt::DisplayRole: {
      const QVariant v = rows_.value(index.row(), c.field);
      return c.format ? c.format(v) : v.toString();
    }
    case Qt::TextAlignmentRole: return int(c.align);
    case Qt::BackgroundRole: return index.row() == highlight_ ? current_ : base_;
    case Qt::FontRole:
      if (c.bold) {
        QFont f;
        f.setBold(true);
        return f;
      }
      return {};
    default: return {};
  }
}

QVariant CursorTableModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
    return columns_[size_t(section)].caption;
  return QAbstractTableModel::headerData(section, o, role);
}

CursorList::CursorList(const QString& name, std::vector<ListColumn> columns, QWidget* parent)
    : QTableView(parent), model_(new CursorTableModel(columns, this)) {
  setObjectName(name);
  setModel(model_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  verticalHeader()->setDefaultSectionSize(22);
  verticalHeader()->hide();
  horizontalHeader()->setHighlightSections(false);
  for (size_t i = 0; i < columns.size(); ++i) {
    setColumnWidth(int(i), columns[i].width);
    setColumnHidden(int(i), columns[i].hidden);
  }
  horizontalHeader()->setStretchLastSection(true);
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            model_->setHighlight(current.row());
            if (!binding_) emit rowChosen(current.row());
          });
}

void CursorList::bind(const Cursor& rows, int current) {
  binding_ = true;
  // The operator stays in the column he was in (the ticket keys act in one column).
  const int column = std::max(currentIndex().column(), 0);
  model_->setRows(rows);
  if (current >= 0 && current < model_->rowCount()) {
    const QModelIndex i = model_->index(current, std::min(column, model_->columnCount() - 1));
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    model_->setHighlight(current);
    scrollTo(i);
  }
  binding_ = false;
}

int CursorList::currentRowIndex() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.row() : -1;
}

QString CursorList::cellText(int row, int column) const {
  return model_->data(model_->index(row, column), Qt::DisplayRole).toString();
}
