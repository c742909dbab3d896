/*
 * Keeps a row of read-only boxes lined up with the columns of a grid it does not own. setTotals()
 * makes the boxes and place() alone positions them; it runs again whenever a column is resized,
 * the header's geometry changes, the grid scrolls sideways, or this row is resized or shown. The
 * grid pointer is used on each of these calls, so the grid must still exist then.
 */
#include "reports/ui/grid_totals_row.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

namespace {

QLineEdit* readOnlyBox(QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  QFont f = box->font();
  f.setBold(true);
  box->setFont(f);
  return box;
}

}  // namespace

GridTotalsRow::GridTotalsRow(QTableView* grid, QWidget* parent) : QWidget(parent), grid_(grid) {
  label_ = readOnlyBox(this);
  label_->setObjectName(QStringLiteral("합계"));
  label_->setText(QStringLiteral("합   계"));
  label_->setAlignment(Qt::AlignCenter);
  setFixedHeight(label_->sizeHint().height());
  QHeaderView* header = grid_->horizontalHeader();
  connect(header, &QHeaderView::sectionResized, this, [this] { place(); });
  connect(header, &QHeaderView::geometriesChanged, this, [this] { place(); });
  connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
}

// Replaces the boxes of the previous call; pointers got from box() before are no longer valid.
// With labelColumns 2 and the texts "", "", "", "1,234.00", only column 3 gets a box, named "합계4",
// and the other slots stay null.
void GridTotalsRow::setTotals(int labelColumns, const std::vector<QString>& texts) {
  labelColumns_ = labelColumns;
  for (QLineEdit* b : boxes_) delete b;
  boxes_.assign(texts.size(), nullptr);
  for (size_t c = 0; c < texts.size(); ++c) {
    if (int(c) < labelColumns || texts[c].isEmpty()) continue;
    auto* box = readOnlyBox(this);
    box->setObjectName(QStringLiteral("합계%1").arg(c + 1));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setText(texts[c]);
    box->show();
    boxes_[c] = box;
  }
  place();
}

QLineEdit* GridTotalsRow::box(int column) const {
  return column >= 0 && column < int(boxes_.size()) ? boxes_[size_t(column)] : nullptr;
}

void GridTotalsRow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  place();
}

void GridTotalsRow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  place();
}

void GridTotalsRow::place() {
  QHeaderView* header = grid_->horizontalHeader();
  // Where the grid's cells begin, in this row's coordinates.
  const int left = mapFromGlobal(grid_->viewport()->mapToGlobal(QPoint(0, 0))).x();
  const int h = height();
  // With left at 40 and unscrolled columns 100 and 60 wide, span(0, 1) starts at 40 and ends at
  // 200, so it is 160 wide.
  auto span = [&](int from, int to) {  // columns from .. to, both included
    const int x = left + header->sectionViewportPosition(from);
    const int right = left + header->sectionViewportPosition(to) + header->sectionSize(to);
    return QRect(x, 0, std::max(0, right - x), h);
  };
  if (labelColumns_ > 0 && header->count() >= labelColumns_) {
    // The label also covers the row-number column to its left.
    QRect r = span(0, labelColumns_ - 1);
    // setLeft() moves only the left edge, so the label grows wider instead of shifting; it stops
    // at 0, this row's own edge.
    r.setLeft(std::max(0, r.left() - grid_->verticalHeader()->width()));
    label_->setGeometry(r);
    label_->setVisible(true);
  } else {
    label_->setVisible(false);
  }
  // A total stands only under its column's heading: one whose column is
  // scrolled out of the grid's view is not shown beside the grid.
  const int right = left + grid_->viewport()->width();
  for (size_t c = 0; c < boxes_.size(); ++c) {
    if (!boxes_[c]) continue;
    // A box whose column the header does not have gets an empty rectangle and is hidden by the
    // width test below.
    const QRect r = int(c) < header->count() ? span(int(c), int(c)) : QRect();
    boxes_[c]->setGeometry(r);
    boxes_[c]->setVisible(r.width() > 0 && r.left() >= left && r.right() < right + 1);
  }
}
