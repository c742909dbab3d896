/*
 * Shows the schedules in a table and reports the dispatcher's moves, clicks and Enter key through
 * callbacks, with rows counted from 0 and columns from 1. The model keeps its own rows and the
 * highlighted one, and takes text, widths and colours from the column data. Selection is off, so
 * the current cell drives everything: when it moves, the view highlights its row and calls
 * onCurrentMoved. While quiet_ is set that reaction is suppressed, which lets bind and placeOn
 * reposition the grid without causing a pick.
 */
#include "dispatch/schedule/ui/schedule_grid_view.h"

#include <QColor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

QColor qt(const 예정격자::색& c) { return QColor(c.r, c.g, c.b); }

}  // namespace

void ScheduleGridModel::setRows(const Cursor& rows) {
  beginResetModel();
  rows_.clear();
  for (int r = 0; r < rows.rowCount(); ++r) rows_.push_back(예정::fromCursor(rows, r));
  // An empty list has no highlighted row, written as -1.
  highlighted_ = rows_.empty() ? -1 : 0;
  endResetModel();
}

// Gives the first row with that number, or -1, which placeOn hands on as "no highlight".
int ScheduleGridModel::rowOf(int code) const {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].code == code) return int(i);
  return -1;
}

void ScheduleGridModel::setHighlighted(int row) {
  if (row == highlighted_) return;
  // Going from row 0 to row 3 repaints just those two; the range test drops -1 and rows the list
  // no longer has.
  const int old = highlighted_;
  highlighted_ = row;
  for (int r : {old, row})
    if (r >= 0 && r < rowCount()) emit dataChanged(index(r, 0), index(r, columnCount() - 1), {Qt::BackgroundRole});
}

void ScheduleGridModel::setSiteColumnMoved(bool moved) {
  siteMoved_ = moved;
  // Index 4 is column 5, the site column; with no rows there is no valid range to announce.
  if (rowCount() > 0) emit dataChanged(index(0, 4), index(rowCount() - 1, 4));
}

QVariant ScheduleGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const 예정& r = rows_[size_t(index.row())];
  // Model columns count from 0 and the grid's constants from 1, so index 11 is 출하량열.
  const int column = index.column() + 1;
  switch (role) {
    case Qt::DisplayRole:
      return 예정격자::글(r, column);
    case Qt::BackgroundRole:
      // Tested before the row colour, so a moved site column stays dark red even in the
      // highlighted row.
      if (column == 예정격자::현장열 && siteMoved_) return qt(예정격자::검붉은);
      return qt(예정격자::행색(r, index.row() == highlighted_));
    case Qt::ForegroundRole:
      if (column == 예정격자::현장열 && siteMoved_) return qt(예정격자::흰색);
      if (column == 예정격자::출하량열) return qt(예정격자::파랑);
      return QColor(Qt::black);
    case Qt::TextAlignmentRole:
      return 예정격자::열들()[size_t(index.column())].오른쪽정렬 ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                                 : int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant ScheduleGridModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || section < 0 || section >= 예정격자::kColumns) return {};
  if (role == Qt::DisplayRole) return QString::fromUtf8(예정격자::열들()[size_t(section)].제목);
  if (role == Qt::ForegroundRole && section + 1 == 예정격자::출하량열) return qt(예정격자::파랑);
  return {};
}

Qt::ItemFlags ScheduleGridModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

ScheduleGridView::ScheduleGridView(QWidget* parent) : QTableView(parent), model_(new ScheduleGridModel(this)) {
  setObjectName(QStringLiteral("Grid3"));
  setModel(model_);
  setEditTriggers(NoEditTriggers);
  // The highlighted row is the model's grey; no selection paints over it.
  setSelectionMode(NoSelection);
  verticalHeader()->hide();
  horizontalHeader()->setSectionsMovable(true);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setMinimumSectionSize(10);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  // Needs the model in place, since the header has no columns before that.
  applyColumns();
  // The logical index stays with a column wherever it is dragged, so only moving the site column
  // itself sets the mark.
  connect(horizontalHeader(), &QHeaderView::sectionMoved, this, [this](int logical, int, int) {
    if (logical + 1 == 예정격자::현장열) model_->setSiteColumnMoved(true);
  });
  // Has to come after setModel, which gives the view a new selection model.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now, const QModelIndex&) {
            if (quiet_ || !now.isValid()) return;
            model_->setHighlighted(now.row());
            if (onCurrentMoved) onCurrentMoved(now.row(), now.column() + 1);
          });
}

void ScheduleGridView::applyColumns() {
  const auto& columns = 예정격자::열들();
  for (int c = 0; c < 예정격자::kColumns; ++c) {
    const int w = columns[size_t(c)].폭;
    setColumnHidden(c, w == 0);
    if (w > 0) setColumnWidth(c, w);
  }
}

void ScheduleGridView::bind(const Cursor& rows) {
  // Without this, making the first row current would count as a pick on every reload.
  quiet_ = true;
  // The same list read again (ticking "예정수정", a status change, a reload)
  // stays scrolled where the dispatcher left it, so his next click lands on
  // the line he sees; the first line is the current one all the same.
  bool again = rows.rowCount() == model_->rowCount() && rows.rowCount() > 0;
  for (int r = 0; again && r < rows.rowCount(); ++r)
    again = model_->row(r).code == rows.value(r, QStringLiteral("code")).toInt();
  // Read before the rows are replaced, because the reset and the new current cell can both scroll
  // the view.
  const int top = verticalScrollBar()->value(), left = horizontalScrollBar()->value();
  model_->setRows(rows);
  // Also undoes column widths the dispatcher dragged.
  applyColumns();
  if (model_->rowCount() > 0) setCurrentIndex(model_->index(0, 0));
  if (again) {
    verticalScrollBar()->setValue(top);
    horizontalScrollBar()->setValue(left);
  }
  quiet_ = false;
}

bool ScheduleGridView::placeOn(int code) {
  const int r = model_->rowOf(code);
  quiet_ = true;
  // The column is kept, so the view does not jump sideways. When the schedule is not listed, the
  // current cell stays and only the highlight goes.
  if (r >= 0) setCurrentIndex(model_->index(r, currentIndex().isValid() ? currentIndex().column() : 0));
  // Done by hand because the handler that normally highlights is silenced by quiet_.
  model_->setHighlighted(r);
  quiet_ = false;
  return r >= 0;
}

void ScheduleGridView::mousePressEvent(QMouseEvent* e) {
  const QModelIndex at = indexAt(e->position().toPoint());
  // Runs for every button, and before the base class moves the current cell, so its effect comes
  // ahead of any onCurrentMoved.
  if (onClick) onClick();
  if (e->button() == Qt::RightButton) {
    if (at.isValid() && onRightClick) onRightClick(at.row(), at.column() + 1);
    // Stopping here keeps a right click from moving the current row; the callback gets the clicked
    // cell instead.
    return;
  }
  QTableView::mousePressEvent(e);
}

void ScheduleGridView::keyPressEvent(QKeyEvent* e) {
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentIndex().isValid()) {
    if (onEnter) onEnter(currentIndex().row(), currentIndex().column() + 1);
    // Enter ends here, even with no callback set, and never reaches the table's own key handling
    // while a cell is current.
    return;
  }
  QTableView::keyPressEvent(e);
}
