/*
 * Lists the day's trucks with their ticket counts and volumes in a modal dialog. build() refreshes
 * the local ticket view, has the tickets summed into rows_, and hands over to fill(), which sorts
 * rows_ and writes the grid and the truck count. A heading click goes through fill() alone and
 * works on the rows last read, while a double click on a cell runs build() again. The current row
 * is shared with the rest of the station as the 1-based g.no_recno. Double clicks on the title or
 * the frame lead to the form CAR.
 */
#include "fleet/tripview/ui/truck_trip_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/local/local_views.h"
#include "app/ui/start/action_guard.h"
#include "app/ui/start/form_opener.h"

namespace {

// The edit flag is cleared so that a double click on a cell reloads the list without opening an
// editor.
QTableWidgetItem* cell(const QString& text, bool right = false) {
  auto* i = new QTableWidgetItem(text);
  i->setFlags(i->flags() & ~Qt::ItemIsEditable);
  if (right) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return i;
}

}  // namespace

TruckTripView::TruckTripView(Station& station, QWidget* parent) : QDialog(parent), station_(station) {
  setObjectName(QStringLiteral("CAR_VIEW"));
  setWindowTitle(QStringLiteral("차량별운행현황"));
  setModal(true);
  title_ = new QLabel(QStringLiteral("차량별  현황"), this);
  QFont f = title_->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 3);
  title_->setFont(f);
  // A QLabel has no double-click signal, so the dialog watches the label's events and handles them
  // in eventFilter().
  title_->installEventFilter(this);
  auto* caption = new QLineEdit(QStringLiteral("운행 대수"), this);
  caption->setReadOnly(true);
  caption->setFixedWidth(80);
  count_ = new QLineEdit(QStringLiteral("0 대"), this);
  count_->setObjectName(QStringLiteral("Text1"));
  count_->setReadOnly(true);
  count_->setAlignment(Qt::AlignRight);
  count_->setFixedWidth(80);
  grid_ = new QTableWidget(0, 4, this);
  grid_->setObjectName(QStringLiteral("Grid1"));
  grid_->setHorizontalHeaderLabels(
      {QStringLiteral("코드"), QStringLiteral("기사명"), QStringLiteral("회전수"), QStringLiteral("m3")});
  grid_->verticalHeader()->hide();
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setStyleSheet(QStringLiteral("QTableWidget::item:selected { background: rgb(0,255,255); color: black; }"));
  auto* close = new QPushButton(this);
  close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  close->setToolTip(QStringLiteral("닫기"));
  auto* top = new QHBoxLayout;
  top->addWidget(title_);
  top->addStretch();
  top->addWidget(caption);
  top->addWidget(count_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(grid_);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(close);
  layout->addLayout(bottom);
  resize(380, 460);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { headingClicked(c); });
  connect(grid_, &QTableWidget::cellDoubleClicked, this,
          [this] { guardedAction(QStringLiteral("CAR_VIEW.Grid1"), [&] { build(); }); });
  // Row 0 is stored as 1. A row of -1, which Qt reports when there is no current cell, leaves the
  // last number standing.
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (row >= 0) station_.g.no_recno = row + 1;
  });
  // Runs last, as build() needs the grid and the count box, and its choice of a row has to reach
  // the connection above.
  guardedAction(QStringLiteral("CAR_VIEW.Init"), [&] { build(); });
}

void TruckTripView::build() {
  const 처리결과 r = LocalViews(station_.router, station_.g).refresh(QStringLiteral("chul_song"));
  const auto tickets = station_.cursors.get(QStringLiteral("chul_song"));
  // A failed refresh or a missing cursor gives an empty list instead of old figures; the error
  // goes to the log without a message.
  if (!r.ok() || !tickets) {
    station_.log.editlog(QStringLiteral("CAR_VIEW chul_song: ") + r.오류);
    rows_.clear();
  } else {
    rows_ = 차량별운행현황(*tickets);
  }
  fill();
  if (grid_->rowCount() > 0) {
    // The remembered number may exceed the new list: 7 with 5 rows becomes 5, so row index 4; 0
    // becomes 1, so row index 0. The row count must be tested first, because std::clamp needs an
    // upper bound not below the lower one.
    grid_->setCurrentCell(std::clamp(station_.g.no_recno, 1, grid_->rowCount()) - 1, ColCode);
    grid_->setFocus();
  }
}

void TruckTripView::fill() {
  // The comparison is by text, so "10" comes before "9". Being stable, the sort leaves trucks of
  // the same name in the order they had before.
  std::stable_sort(rows_.begin(), rows_.end(), [this](const 차량별운행& a, const 차량별운행& b) {
    return order_ == ColName ? a.name < b.name : a.cno < b.cno;
  });
  // Resizing the grid can move its current cell; with the signals blocked, that cannot overwrite
  // g.no_recno.
  const QSignalBlocker block(grid_);
  grid_->setRowCount(int(rows_.size()));
  for (int i = 0; i < int(rows_.size()); ++i) {
    const 차량별운행& r = rows_[size_t(i)];
    grid_->setItem(i, ColCode, cell(r.cno));
    grid_->setItem(i, ColName, cell(r.name));
    grid_->setItem(i, ColTrips, cell(QString::number(r.회전수), true));
    grid_->setItem(i, ColVolume, cell(QString::number(r.출하량, 'f', 2), true));
    for (int c : {ColCode, ColName})
      grid_->item(i, c)->setBackground(c == order_ ? QColor(255, 255, 0) : QColor(255, 255, 255));
  }
  for (int c : {ColCode, ColName}) {
    QTableWidgetItem* h = grid_->horizontalHeaderItem(c);
    QFont f = h->font();
    f.setBold(c == order_);
    h->setFont(f);
    h->setForeground(c == order_ ? Qt::red : Qt::black);
  }
  // The number is padded to four places: 12 trucks read as two blanks, "12" and the unit.
  count_->setText(QString::number(rows_.size()).rightJustified(4, u' ') + QStringLiteral(" 대"));
}

void TruckTripView::headingClicked(int column) {
  if (column != ColCode && column != ColName) return;
  order_ = column;
  fill();
}

// The two globals are set before the form opens, so they already hold when it starts. Without an
// available form they stay untouched.
void TruckTripView::openTruckForm(bool editing) {
  if (!station_.forms || !formAvailable(station_.forms, QStringLiteral("CAR"))) return;
  station_.g.HEAD = 10;
  station_.g.isediting = editing;
  openRegisteredForm(*station_.forms, {QStringLiteral("CAR"), this, station_.dspch, {}});
}

void TruckTripView::mouseDoubleClickEvent(QMouseEvent* e) {
  guardedAction(QStringLiteral("CAR_VIEW.DblClick"), [&] { openTruckForm(false); });
  QDialog::mouseDoubleClickEvent(e);
}

bool TruckTripView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == title_ && event->type() == QEvent::MouseButtonDblClick) {
    guardedAction(QStringLiteral("CAR_VIEW.Label1"), [&] { openTruckForm(true); });
    // Consuming the event keeps it from travelling on to the dialog, whose own double-click
    // handler would open the form again with editing off.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
