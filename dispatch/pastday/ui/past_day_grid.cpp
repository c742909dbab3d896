/*
 * Feeds a table view from a cursor and sizes the grid to its contents. applyPastDayLayout hands
 * the columns to the model, stores the layout's measures as properties on the grid and hooks
 * fitPastDayColumns to the model's reset signal. From then on setColumns and setRows refit the
 * widths, while changes of colour, current row or marked column only repaint. Edits go into the
 * model's rows and then to the edited callback, without which the grid is read-only.
 */
#include "dispatch/pastday/ui/past_day_grid.h"

#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>

void PastDayGridModel::setColumns(const std::vector<격자설정::열사양>& columns) {
  beginResetModel();
  columns_ = columns;
  // The mark is a column index and would point at an unrelated column in the new set.
  marked_ = -1;
  endResetModel();
}

void PastDayGridModel::setRows(const Cursor& rows) {
  beginResetModel();
  rows_ = rows;
  // Keeps the highlight within the new rows: with row 5 current and three rows arriving it moves
  // to 2, and with none to -1. Done before the reset ends, because views query the model again at
  // that point.
  if (current_ >= rows_.rowCount()) current_ = rows_.rowCount() - 1;
  endResetModel();
}

void PastDayGridModel::setRowColours(QColor current, QColor base) {
  currentColour_ = current;
  baseColour_ = base;
  // With no rows there is no valid index to report, so the signal is skipped. The same guard is
  // used below.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void PastDayGridModel::setCurrent(int row) {
  // The row is not checked. A value outside the rows, such as -1, leaves none highlighted.
  current_ = row;
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void PastDayGridModel::setMarkedColumn(int column) {
  marked_ = column;
  // The marked column also changes its caption colour, so the header needs its own signal besides
  // the cells.
  emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QString PastDayGridModel::formatted(const QVariant& v, const QString& mask) {
  if (!v.isValid() || v.isNull()) return {};
  const int dot = mask.indexOf(u'.');
  // The digits after the mask's point set the decimals: 999.99 has two, so 6.5 shows as 6.50. A
  // mask containing a hyphen is not treated as a number format, and its value is shown as trimmed
  // text.
  if (dot >= 0 && !mask.contains(u'-')) {
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    // Text that does not parse as a number is shown as it is instead of turning into 0.
    return ok ? QString::number(d, 'f', int(mask.size() - dot - 1)) : v.toString().trimmed();
  }
  return v.toString().trimmed();
}

QString PastDayGridModel::cellText(int row, int column) const {
  if (row < 0 || row >= rows_.rowCount() || column < 0 || column >= int(columns_.size())) return {};
  const auto& c = columns_[size_t(column)];
  // A column without a field name is valid and stays blank. flags and setData refuse to edit it.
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
      // The editor opens with the same formatted text as the cell shows, not the stored value.
      return cellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
      return int((c.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::FontRole: {
      QFont f;
      if (c.cellFont > 0) f.setPointSize(c.cellFont);
      return f;
    }
    case Qt::BackgroundRole:
      // The marked column wins over the current row where the two cross.
      if (index.column() == marked_) return QColor(255, 255, 0);
      return index.row() == current_ ? currentColour_ : baseColour_;
    case Qt::ToolTipRole:
      return index.column() == 0 && !firstColumnTip.isEmpty() ? QVariant(firstColumnTip) : QVariant();
    case Qt::ForegroundRole:
      // The callback gets the whole row set and a row number, so it can colour by a field that has
      // no column.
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
  // The value is stored as entered, without the mask, and before the callback runs. The mask
  // applies again when the cell is next drawn.
  rows_.setValue(index.row(), field, value);
  edited(index.row(), field, value);
  emit dataChanged(index, index);
  return true;
}

namespace {

// The width a cell's or caption's text needs in its font, with the cell's margins.
int textWidth(const QVariant& font, const QString& text) {
  const QFont f = font.canConvert<QFont>() ? font.value<QFont>() : QFont();
  return QFontMetrics(f).horizontalAdvance(text) + 8;
}

// Where a laid-out grid stands, kept on the grid for the fit after each new
// set of rows.
const char* const kLeft = "pastDayLeft";
const char* const kExtra = "pastDayExtra";

}  // namespace

// Each column gets the largest of its layout width, caption and cell texts, plus one pixel in the
// total. Columns of 40, 80 and 60 give 183. With a stored extra of 20 the grid is 203 wide and the
// frame 209, which leaves 3 on each side. Every cell is measured, so the cost grows with rows
// times columns.
void fitPastDayColumns(QTableView* grid, QWidget* frame, const PastDayGridModel* model) {
  int total = 0;
  for (int c = 0; c < model->columnCount(); ++c) {
    // The layout's width, widened where the caption or a value would be cut:
    // the widths were set for a narrower font than this screen's.
    int width = model->columns()[size_t(c)].width;
    width = std::max(width, textWidth(model->headerData(c, Qt::Horizontal, Qt::FontRole),
                                      model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()));
    for (int r = 0; r < model->rowCount(); ++r) {
      const QModelIndex i = model->index(r, c);
      width = std::max(width, textWidth(model->data(i, Qt::FontRole), model->cellText(r, c)));
    }
    if (grid->columnWidth(c) != width) grid->setColumnWidth(c, width);
    total += width + 1;
  }
  // Without a frame, or before a layout has been applied, only the column widths are adjusted.
  if (!frame || !grid->property(kExtra).isValid()) return;
  const int gridWidth = total + grid->property(kExtra).toInt();
  frame->setGeometry(grid->property(kLeft).toInt(), frame->y(), gridWidth + 6, frame->height());
  grid->setGeometry(3, 3, gridWidth, frame->height() - 6);
}

bool applyPastDayLayout(const 격자설정::격자배치& layout, QTableView* grid, QWidget* frame, PastDayGridModel* model,
                        const std::function<void(const QString&)>& log) {
  // A bad layout returns before anything is touched, so the grid keeps its previous columns.
  if (!layout.ok) {
    if (log) log(layout.error);
    return false;
  }
  // This resets the model. On a repeated call the hook below already exists and fits at once with
  // the old stored measures; the fit at the end corrects that with the new ones.
  model->setColumns(layout.columns);
  QHeaderView* h = grid->horizontalHeader();
  h->setSectionsMovable(false);
  // Fixed stops the user from dragging widths, while setColumnWidth still works for the fit.
  h->setSectionResizeMode(QHeaderView::Fixed);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->setProperty(kLeft, layout.containerLeft);
  // The room the grid needs beyond its columns. It is kept separately so that it can be added
  // again once the columns have been widened.
  grid->setProperty(kExtra, layout.gridWidth - layout.widthTotal);
  if (frame) frame->setGeometry(layout.containerLeft, frame->y(), layout.containerWidth, frame->height());
  // Every new set of rows fits the columns again.
  if (!grid->property("pastDayFitted").toBool()) {
    // Marks the grid so that a repeated layout does not connect twice and fit several times per
    // reset.
    grid->setProperty("pastDayFitted", true);
    // The connection ends with the grid or the model, but the frame pointer is held as given and
    // must live as long. Later calls for this grid should pass the same frame and model, since the
    // hook keeps the first ones.
    QObject::connect(model, &QAbstractItemModel::modelReset, grid,
                     [grid, frame, model] { fitPastDayColumns(grid, frame, model); });
  }
  fitPastDayColumns(grid, frame, model);
  return true;
}
