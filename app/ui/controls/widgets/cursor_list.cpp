/*
 * Shows a cursor's rows in a table view: CursorTableModel holds the rows and answers for text,
 * colour and font, while CursorList looks after selection, scrolling and column widths. bind
 * drives a refresh: it compares the old rows with the new, replaces them, refits the columns and
 * then restores the current row. The binding_ flag is up throughout, so selection signals raised
 * on the way move the highlight without announcing a choice.
 */
#include "app/ui/controls/widgets/cursor_list.h"

#include <QFont>
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

namespace listformat {

QString number(const QVariant& v, int decimals) { return QString::number(v.toDouble(), 'f', decimals); }
QString integer(const QVariant& v) { return QString::number(v.toLongLong()); }
// A four-digit time as the lists show it: "0745" -> "07:45"; hours past 23
// stay as they are.
QString hhmm(const QVariant& v) {
  const QString s = v.toString().trimmed();
  // One or two characters leave nothing to put before the colon, so they are returned as they are;
  // "745" becomes "7:45".
  if (s.size() < 3) return s;
  return s.left(s.size() - 2) + u':' + s.right(2);
}

}  // namespace listformat

CursorTableModel::CursorTableModel(std::vector<ListColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

void CursorTableModel::setRows(const Cursor& rows) {
  beginResetModel();
  rows_ = rows;
  // The highlight is a row number within the old rows, so it is dropped with them; bind sets it
  // again afterwards.
  highlight_ = -1;
  endResetModel();
}

void CursorTableModel::setHighlight(int row) {
  if (row == highlight_) return;
  const int before = highlight_;
  // Stored before the signals go out, because a view answering dataChanged reads the colour back
  // through data(). Both the row that loses the mark and the row that gains it need repainting.
  highlight_ = row;
  if (before >= 0 && before < rowCount())
    emit dataChanged(index(before, 0), index(before, columnCount() - 1), {Qt::BackgroundRole});
  if (row >= 0 && row < rowCount())
    emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::BackgroundRole});
}

// A valid parent means a cell, and cells of a flat table have no children.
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
        // Only the weight is set here; the item delegate resolves this font against the view's
        // own, so family and size stay those of the list.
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
  fitColumns();
  horizontalHeader()->setStretchLastSection(true);
  // Connected after setModel, which gives the view a new selection model; a connection made
  // earlier would be to the old one. The highlight follows in both cases, but rowChosen is held
  // back while bind is running.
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
  // The same list read again (a reload, a tick that re-reads it) stays where
  // the operator scrolled it, so his next click lands on the line he sees.
  const bool again = sameList(model_->rows(), rows);
  // The comparison above and these positions must both come before setRows, which replaces the
  // rows compared and resets the view.
  const int top = verticalScrollBar()->value(), left = horizontalScrollBar()->value();
  model_->setRows(rows);
  fitColumns();
  if (again) {
    verticalScrollBar()->setValue(top);
    horizontalScrollBar()->setValue(left);
  }
  if (current >= 0 && current < model_->rowCount()) {
    const QModelIndex i = model_->index(current, std::min(column, model_->columnCount() - 1));
    if (again) {
      // Selecting would scroll to the row.
      selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      verticalScrollBar()->setValue(top);
      horizontalScrollBar()->setValue(left);
    } else {
      selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      scrollTo(i);
    }
    // Set directly too, so the mark does not depend on the selection signal; when the handler has
    // already set this row, the call returns at once.
    model_->setHighlight(current);
  }
  binding_ = false;
}

// Decides whether bind may keep the scroll position. An empty new list never counts as the same,
// and a different row count settles it before any values are compared.
bool CursorList::sameList(const Cursor& shown, const Cursor& next) const {
  if (next.rowCount() == 0 || shown.rowCount() != next.rowCount()) return false;
  // The same rows in the same order, by the first column's values.
  const QString key = model_->columns().empty() ? QString() : model_->columns().front().field;
  for (int r = 0; r < next.rowCount(); ++r)
    if (shown.value(r, key) != next.value(r, key)) return false;
  return true;
}

// Widens columns to fit their texts. A column of width 80 whose caption needs 60 + 14 stays at 80;
// if it is not aligned left and its widest cell text measures 90, it becomes 102. Bold columns are
// measured with the bold font, since the plain one would come out too narrow.
void CursorList::fitColumns() {
  const QFontMetrics cells = fontMetrics();
  QFont boldFont = font();
  boldFont.setBold(true);
  const QFontMetrics bold(boldFont);
  const QFontMetrics header = horizontalHeader()->fontMetrics();
  const auto& columns = model_->columns();
  for (int c = 0; c < int(columns.size()); ++c) {
    const ListColumn& col = columns[size_t(c)];
    if (col.hidden || col.width == 0) continue;
    int width = std::max(col.width, header.horizontalAdvance(col.caption) + 14);
    if (!(col.align & Qt::AlignLeft)) {
      const QFontMetrics& fm = col.bold ? bold : cells;
      for (int r = 0; r < model_->rowCount(); ++r)
        width = std::max(width, fm.horizontalAdvance(cellText(r, c)) + 12);
    }
    if (fitted_.size() <= size_t(c)) fitted_.resize(columns.size(), 0);
    // The view is touched only when the fitted result changes, so a width the operator dragged
    // survives a refresh that arrives at the same figure as before.
    if (fitted_[size_t(c)] != width) {
      fitted_[size_t(c)] = width;
      setColumnWidth(c, width);
    }
  }
  // The minimum size depends on the fitted widths, so the layout has to be told to ask for it
  // again.
  if (showsAllColumns_) updateGeometry();
}

void CursorList::setShowsAllColumns(bool on) {
  showsAllColumns_ = on;
  updateGeometry();
}

int CursorList::columnsWidth() const {
  // The scroll bar's room is counted even while the bar is not showing, so its appearance does not
  // cover a column.
  int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
  if (verticalHeader()->isVisible()) width += verticalHeader()->width();
  // The fitted widths: the last column stretches over whatever room is left.
  for (int c = 0; c < model_->columnCount(); ++c)
    if (!isColumnHidden(c)) width += c < int(fitted_.size()) ? fitted_[size_t(c)] : columnWidth(c);
  return width;
}

QSize CursorList::minimumSizeHint() const {
  QSize hint = QTableView::minimumSizeHint();
  if (showsAllColumns_) hint.setWidth(std::max(hint.width(), columnsWidth()));
  return hint;
}

int CursorList::currentRowIndex() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.row() : -1;
}

// Goes through the model's data(), so fitColumns measures the formatted text that is painted, not
// the raw value.
QString CursorList::cellText(int row, int column) const {
  return model_->data(model_->index(row, column), Qt::DisplayRole).toString();
}
