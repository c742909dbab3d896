/*
 * Paints captioned boxes above a grid, taking the column positions from the grid's header at paint
 * time, so a resize or a scroll needs no more than a repaint.
 */
#include "process/ui/group_header.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

GroupHeader::GroupHeader(QTableView* grid, std::vector<Span> spans, int levels, QWidget* parent)
    : QWidget(parent), grid_(grid), spans_(std::move(spans)), levels_(levels) {
  setFixedHeight(22 * levels_);
  auto again = [this] { update(); };
  connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, again);
  connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, again);
}

void GroupHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QHeaderView* h = grid_->horizontalHeader();
  // Section positions count from the header's own left edge, while the strip starts at the grid's
  // outer edge; the row-number column and the frame make up the difference.
  const int offset = grid_->verticalHeader()->width() + grid_->frameWidth();
  for (const Span& s : spans_) {
    const int x0 = offset + h->sectionViewportPosition(s.first);
    // Scrolled columns give negative positions, so a box slides out to the left with its columns.
    const int x1 = offset + h->sectionViewportPosition(s.last) + h->sectionSize(s.last);
    const QRect r(x0, s.level * 22, x1 - x0 - 1, 21);
    p.fillRect(r, QColor(230, 236, 245));
    p.setPen(QColor(120, 130, 150));
    p.drawRect(r);
    p.setPen(Qt::black);
    p.drawText(r, Qt::AlignCenter, s.caption);
  }
}
