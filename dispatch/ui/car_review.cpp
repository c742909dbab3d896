/*
 * Shows the day's trips per truck in a grid and turns the operator's clicks into the console's
 * current truck. The console model announces a new trip table, setUp copies its rows into the
 * grid's own row model, and a picked row passes through rowChanged to the station's row number,
 * the entry boxes and the hourly list. The truck box and the hired mark go through that same
 * method. The panel also moves the current row itself, and it sets binding_ around such moves so
 * that the selection signal does not call back.
 */
#include "dispatch/ui/car_review.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/core/text.h"
#include "app/ui/start/action_guard.h"
#include "app/ui/start/form_opener.h"
#include "app/ui/start/form_registry.h"
#include "masters/trucks/hired_mark.h"  // masters/trucks

// ------------------------------------------------------------------ model

const QStringList& TruckTripModel::headers() {
  static const QStringList h{"차번", "기사", "일", "월", "일물", "월물", "비고"};
  return h;
}

// A highlight is a row number and means nothing in another set of rows, so it is dropped inside
// the reset. A caller that wants it kept finds the truck's new row and calls setHighlight
// afterwards.
void TruckTripModel::setRows(std::vector<차량일운행::행> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  highlight_ = -1;
  endResetModel();
}

// Only the two rows concerned are repainted: moving from 2 to 5 signals rows 2 and 5. A side that
// is -1, meaning no highlight, is passed over.
void TruckTripModel::setHighlight(int row) {
  if (row == highlight_) return;
  const int before = highlight_;
  highlight_ = row;
  for (int r : {before, row})
    if (r >= 0 && r < rowCount()) emit dataChanged(index(r, 0), index(r, columnCount() - 1), {Qt::BackgroundRole});
}

int TruckTripModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }
int TruckTripModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 7; }

QVariant TruckTripModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const 차량일운행::행& r = rows_[size_t(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case 0: return r.cno;
        case 1: return r.name;
        case 2: return r.일회전수;
        case 3: return r.월회전수;
        case 4: return r.일물차수;
        case 5: return r.월물차수;
        case 6: return r.구분;
      }
      return {};
    case Qt::TextAlignmentRole:
      return index.column() >= 2 && index.column() <= 5 ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                        : int(Qt::AlignLeft | Qt::AlignVCenter);
    // The highlight is tested first, so a hired truck that is current shows yellow and not pink.
    case Qt::BackgroundRole:
      if (index.row() == highlight_) return QColor(240, 208, 48);
      return hired(r) ? QColor(255, 215, 255) : QColor(Qt::white);
  }
  return {};
}

QVariant TruckTripModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers().size())
    return headers().at(section);
  return QAbstractTableModel::headerData(section, o, role);
}

// ------------------------------------------------------------------ panel

CarReviewPanel::CarReviewPanel(ConsoleModel& model, Console& console, QWidget* parent)
    : QWidget(parent), model_(model), console_(console) {
  setObjectName(QStringLiteral("Car_review1"));
  auto* frame = new QGroupBox(QStringLiteral("차량별 현황"), this);
  frame->setObjectName(QStringLiteral("차량별현황"));
  frame->installEventFilter(this);
  count_ = new QLineEdit(QStringLiteral("0 대"), frame);
  count_->setObjectName(QStringLiteral("Text1"));
  count_->setReadOnly(true);
  count_->setFocusPolicy(Qt::NoFocus);
  rows_ = new TruckTripModel(this);
  grid_ = new QTableView(frame);
  grid_->setObjectName(QStringLiteral("Grid2"));
  grid_->setModel(rows_);
  // The view selects nothing because the model paints the current row itself. The selection model
  // still tracks a current index, and the signal connected below depends on that.
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->setDefaultSectionSize(20);
  grid_->verticalHeader()->hide();
  grid_->setContextMenuPolicy(Qt::NoContextMenu);
  const int widths[] = {45, 60, 28, 32, 32, 36, 40};
  for (int c = 0; c < 7; ++c) grid_->setColumnWidth(c, widths[c]);
  grid_->viewport()->installEventFilter(this);
  caption_ = new QLabel(QStringLiteral("운행내역-차번:"), frame);
  caption_->setObjectName(QStringLiteral("운행내역차번"));
  caption_->installEventFilter(this);
  truck_ = new QLineEdit(frame);
  truck_->setObjectName(QStringLiteral("Text18"));
  truck_->setMaximumWidth(70);
  truck_->installEventFilter(this);
  enlarge_ = new QPushButton(QStringLiteral("확대"), frame);
  enlarge_->setObjectName(QStringLiteral("Command9"));
  enlarge_->setToolTip(QStringLiteral("자료를 많이 보이게함"));

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(caption_);
  bottom->addWidget(truck_);
  bottom->addStretch(1);
  bottom->addWidget(enlarge_);
  auto* inner = new QVBoxLayout(frame);
  inner->setContentsMargins(4, 4, 4, 4);
  inner->addWidget(count_);
  inner->addWidget(grid_, 1);
  inner->addLayout(bottom);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
  setMinimumWidth(320);

  workLimit_.setSingleShot(true);
  workLimit_.setInterval(60 * 1000);
  connect(&workLimit_, &QTimer::timeout, this, [this] { work_.reset(); });

  connect(&model_, &ConsoleModel::tripTableChanged, this,
          [this] { guardedAction(QStringLiteral("car_review"), [this] { setUp(); }); });
  grid_->installEventFilter(this);
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
    if (binding_ || !i.isValid()) return;
    guardedAction(QStringLiteral("car_review.grid2"), [this, i] { rowChanged(i.row()); });
  });
  connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    if (i.column() == 0) guardedAction(QStringLiteral("car_review.용차"), [this, i] { markHired(i.row(), true); });
  });
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int s) { guardedAction(QStringLiteral("car_review.정렬"), [this, s] { sortBy(s); }); });
  connect(enlarge_, &QPushButton::clicked, this,
          [this] { guardedAction(QStringLiteral("car_review.확대"), [this] { toggleTall(); }); });
  connect(truck_, &QLineEdit::returnPressed, this,
          [this] { guardedAction(QStringLiteral("car_review.text18"), [this] { findTruck(); }); });
  setUp();
}

// The two numbers are counted apart: a row with a blank number adds nothing to the first but still
// adds to the second when hired. Three rows, one of them blank and another hired, give
// "운행:2대,(1)".
QString CarReviewPanel::countText(const std::vector<차량일운행::행>& rows) {
  int n = 0, k = 0;
  for (const 차량일운행::행& r : rows) {
    if (!r.cno.trimmed().isEmpty()) ++n;
    if (TruckTripModel::hired(r)) ++k;
  }
  return QStringLiteral("운행:%1대,(%2)").arg(n).arg(k);
}

// When several trucks share the ending the topmost wins, so the result follows the shown order:
// "56" finds whichever of 1256 and 3456 stands higher. -1 means no match.
int CarReviewPanel::endingWith(const std::vector<차량일운행::행>& rows, const QString& typed) {
  const QString want = text::withoutBlanks(typed);
  for (size_t i = 0; i < rows.size(); ++i)
    if (text::withoutBlanks(rows[i].cno).endsWith(want)) return int(i);
  return -1;
}

void CarReviewPanel::setUp() {
  // The truck highlighted before is found again by its number, not its place.
  const QString before = rows_->highlight() >= 0 && rows_->highlight() < rows_->rowCount()
                             ? rows_->rows()[size_t(rows_->highlight())].cno
                             : QString();
  std::vector<차량일운행::행> rows = model_.운행표().rows();
  count_->setText(countText(rows));
  int keep = -1;
  for (size_t i = 0; i < rows.size() && !before.isEmpty(); ++i)
    if (rows[i].cno == before) keep = int(i);
  // Until the flag is released the current row is moved by the program; without it the move would
  // run rowChanged and overwrite the entry boxes on a mere reload.
  binding_ = true;
  rows_->setRows(std::move(rows));
  // A truck no longer in the table, or no highlight before, falls back on the station's one-based
  // row number, held within the rows: 5 with three rows gives index 2, 0 gives index 0. The row
  // count is tested first because clamp needs a valid range; an empty table keeps -1.
  if (keep < 0 && rows_->rowCount() > 0) keep = std::clamp(model_.g().no_recno - 1, 0, rows_->rowCount() - 1);
  rows_->setHighlight(keep);
  if (keep >= 0) grid_->setCurrentIndex(rows_->index(keep, 0));
  binding_ = false;
}

void CarReviewPanel::rowChanged(int row) {
  if (row < 0 || row >= rows_->rowCount()) return;
  // A copy, so number and name stay valid even if one of the calls below has the rows replaced.
  const 차량일운행::행 r = rows_->rows()[size_t(row)];
  // Stored one-based, the first row as 1; setUp takes the one off again.
  model_.g().no_recno = row + 1;
  rows_->setHighlight(row);
  binding_ = true;
  grid_->setCurrentIndex(rows_->index(row, 0));
  binding_ = false;
  truck_->setText(r.cno);
  console_.setEntryTruck(r.cno, r.name);
  model_.시간별출하_grid3(r.cno);
}

// Goes from the typed ending to a picked truck and then to its ticket view. rowChanged writes the
// full number into the box, and the last line clears it whether or not a truck was found.
void CarReviewPanel::findTruck() {
  const int row = endingWith(rows_->rows(), truck_->text());
  if (row >= 0) {
    rowChanged(row);
    const QString cno = rows_->rows()[size_t(row)].cno;
    Station& s = model_.station();
    s.g.ccno = cno.trimmed();
    if (formAvailable(s.forms, QStringLiteral("car_disp1")))
      openRegisteredForm(*s.forms, {QStringLiteral("car_disp1"), window(), &console_, {}});
  } else {
    console_.focusScheduleGrid();
  }
  truck_->clear();
}

void CarReviewPanel::markHired(int row, bool hired) {
  if (row < 0 || row >= rows_->rowCount()) return;
  Station& s = model_.station();
  if (s.g.viewOnly()) {
    s.dialogs.inform(QStringLiteral("여기서는 조회만 됩니다"));
    return;
  }
  // The reload below may replace the rows, and a reference into them would then dangle. The copied
  // number is also what finds the truck again, as its row can differ after a header sort.
  const 차량일운행::행 r = rows_->rows()[size_t(row)];
  // The truck ledger writes the mark in one transaction and shows its own failures.
  차량원장 ledger(s.router);
  if (!용차표시하기(s.g, s.dialogs, ledger, r.cno, r.name, hired)) return;
  // The whole table again, which reads the mark back; the truck stays current.
  model_.총차량운행현황();
  for (int i = 0; i < rows_->rowCount(); ++i)
    if (rows_->rows()[size_t(i)].cno == r.cno) {
      rowChanged(i);
      break;
    }
  grid_->setFocus();
}

// Numbers compare as text, so "10" comes before "9". Equal keys keep the order shown: sorting by
// number and then by driver leaves one driver's trucks in number order. Other headers are ignored.
void CarReviewPanel::sortBy(int section) {
  if (section != 0 && section != 1) return;
  const QString current = rows_->highlight() >= 0 ? rows_->rows()[size_t(rows_->highlight())].cno : QString();
  std::vector<차량일운행::행> rows = rows_->rows();
  std::stable_sort(rows.begin(), rows.end(),
                   [section](const auto& a, const auto& b) { return section == 0 ? a.cno < b.cno : a.name < b.name; });
  int keep = -1;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].cno == current && keep < 0) keep = int(i);
  binding_ = true;
  rows_->setRows(std::move(rows));
  rows_->setHighlight(keep);
  if (keep >= 0) grid_->setCurrentIndex(rows_->index(keep, 0));
  binding_ = false;
}

// Nothing in the station's state changes unless the form is available. The fields are set before
// the form opens, CAR_RECNO only for management. When the form closes, the trip table is built
// anew so that changes made there can show.
void CarReviewPanel::openTruckForm(bool manage) {
  Station& s = model_.station();
  if (!formAvailable(s.forms, QStringLiteral("CAR"))) return;
  s.g.HEAD = 10;
  s.g.isediting = manage;
  if (manage) s.g.CAR_RECNO = 1;
  s.g.CAR_retval.clear();
  // The panel (and the console with it) may be gone when the form closes.
  openRegisteredForm(*s.forms, {QStringLiteral("CAR"), window(), &console_, [self = QPointer<CarReviewPanel>(this)] {
                                  if (self) self->model_.총차량운행현황();
                                }});
}

void CarReviewPanel::toggleTall() {
  raise();
  if (!tall_) {
    baseHeight_ = grid_->minimumHeight();
    // With a grid 200 high and no minimum, the new minimum is 550. The old minimum is what is
    // remembered, not the height, so shrinking hands the size back to the layout.
    grid_->setMinimumHeight(std::max(grid_->height(), baseHeight_) + kTallStep);
    enlarge_->setText(QStringLiteral("축소"));
  } else {
    grid_->setMinimumHeight(baseHeight_);
    enlarge_->setText(QStringLiteral("확대"));
  }
  tall_ = !tall_;
}

// A second click within the minute only restarts the timer; the flag is taken once and let go
// once, by the timer or by the grid losing the focus.
void CarReviewPanel::holdWork() {
  if (!work_) work_.emplace(model_.g().work);
  workLimit_.start();
}

bool CarReviewPanel::eventFilter(QObject* o, QEvent* e) {
  // Children being added while the panel is built send events before the grid is there.
  if (!grid_ || !truck_) return QWidget::eventFilter(o, e);
  if (o == grid_->viewport() && e->type() == QEvent::MouseButtonPress) {
    auto* m = static_cast<QMouseEvent*>(e);
    const QModelIndex i = grid_->indexAt(m->position().toPoint());
    if (!i.isValid()) {
      holdWork();
    } else if (m->button() == Qt::RightButton && i.column() == 0) {
      guardedAction(QStringLiteral("car_review.용차"), [this, i] { markHired(i.row(), false); });
      return true;
    }
  } else if (o == grid_ && e->type() == QEvent::FocusOut) {
    work_.reset();
  } else if (o == truck_ && e->type() == QEvent::MouseButtonRelease) {
    guardedAction(QStringLiteral("car_review.text18"), [this] { findTruck(); });
  } else if ((o == caption_ || o->objectName() == QStringLiteral("차량별현황")) &&
             e->type() == QEvent::MouseButtonDblClick) {
    // The caption opens the form for management, the frame for picking. Returning true ends the
    // event here; passed on to the parents it would reach mouseDoubleClickEvent and open the form
    // a second time.
    const bool manage = o == caption_;
    guardedAction(QStringLiteral("car_review.car"), [this, manage] { openTruckForm(manage); });
    return true;
  }
  return QWidget::eventFilter(o, e);
}

void CarReviewPanel::mouseDoubleClickEvent(QMouseEvent* e) {
  guardedAction(QStringLiteral("car_review.car"), [this] { openTruckForm(false); });
  QWidget::mouseDoubleClickEvent(e);
}
