/*
 * Shows per-truck statistics for the host's date in a grid with a line of totals beneath it, on a
 * panel that can be dragged with the mouse. `stats_` owns the rows: reading and sorting happen
 * there, and the model is then given the table again. A right click on a truck in the first column
 * makes its row current and emits truckTickets, leaving the host to list the tickets.
 */
#include "dispatch/pastday/ui/truck_stats_panel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/db/data_router.h"
#include "app/ui/start/action_guard.h"

namespace {

const QColor kCurrent(240, 208, 48), kBase(40, 148, 255);

// The columns, each at least as wide as its bold caption and as the widest
// figure its mask allows, so neither is cut on this screen's font.
std::vector<격자설정::열사양> columnsOf(const QFont& font) {
  std::vector<격자설정::열사양> out;
  // One minimum width per column, so the column list may hold at most 16 entries.
  const int widths[] = {40, 60, 58, 44, 52, 44, 60, 50, 52, 44, 62, 50, 44, 50, 44, 44};
  QFont bold = font;
  bold.setBold(true);
  const QFontMetrics heads(bold), cells(font);
  int i = 0;
  for (const auto& c : 차량통계::열들()) {
    격자설정::열사양 s;
    s.field = i + 1;
    s.fieldName = c.field;
    s.caption = c.caption;
    s.mask = c.mask;
    s.right = i != 1;
    // The widest of three wins: a minimum of 60 with a caption 70 pixels wide gives 78. The index
    // advances here, so the uses of `i` above still see the current column.
    s.width = std::max({widths[i++], heads.horizontalAdvance(s.caption) + 8, cells.horizontalAdvance(s.mask) + 8});
    s.headerColor = Qt::black;
    out.push_back(s);
  }
  return out;
}

}  // namespace

TruckStatsPanel::TruckStatsPanel(DataRouter& router, std::function<QDate()> hostDate, QWidget* parent)
    : QWidget(parent), router_(router), hostDate_(std::move(hostDate)) {
  setObjectName(QStringLiteral("_grid_car1"));
  setAutoFillBackground(true);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(2, 2, 2, 2);
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("Grid2"));
  grid_->setToolTip(QStringLiteral("헤더를 클릭하면 그 순으로 정렬됩니다."));
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  grid_->verticalHeader()->setDefaultSectionSize(25);
  grid_->verticalHeader()->setFixedWidth(10);
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  model_ = new PastDayGridModel(this);
  model_->setRowColours(kCurrent, kBase);
  model_->firstColumnTip = QStringLiteral("추가 하려면 오른쪽 마우스를 클릭하세요");
  model_->setColumns(columnsOf(font()));
  grid_->setModel(model_);
  int total = 10 + 17 + 2;
  for (int c = 0; c < int(model_->columns().size()); ++c) {
    grid_->setColumnWidth(c, model_->columns()[size_t(c)].width);
    total += model_->columns()[size_t(c)].width + 1;
  }
  grid_->setMinimumWidth(total);
  box->addWidget(grid_);

  auto* sums = new QHBoxLayout;
  sums->setSpacing(1);
  sums->addSpacing(10);
  auto* caption = new QLineEdit(차량통계::kTotalCaption, this);
  caption->setReadOnly(true);
  // The caption spans the first two columns, which have no total: widths of 40 and 60 give 101.
  caption->setFixedWidth(model_->columns()[0].width + model_->columns()[1].width + 1);
  sums->addWidget(caption);
  // Totals start at the third column, so `totals_[0]` belongs to column 2.
  for (int c = 2; c < int(model_->columns().size()); ++c) {
    auto* e = new QLineEdit(this);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(model_->columns()[size_t(c)].width + 1);
    e->setObjectName(QStringLiteral("sum_%1").arg(model_->columns()[size_t(c)].fieldName));
    totals_.push_back(e);
    sums->addWidget(e);
  }
  sums->addStretch();
  box->addLayout(sums);

  connect(grid_, &QTableView::doubleClicked, this,
          [this] { guardedAction(QStringLiteral("_grid_car1.Grid2"), [this] { reload(); }); });
  connect(grid_, &QTableView::customContextMenuRequested, this, [this](const QPoint& p) {
    const QModelIndex i = grid_->indexAt(p);
    if (i.isValid() && i.column() == 0) truckClicked(i.row());
  });
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int c) { guardedAction(QStringLiteral("_grid_car1.Grid2"), [&] { sortBy(c); }); });
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& now) {
            if (now.isValid()) {
              model_->setCurrent(now.row());
              raise();
            }
          });
  // An item view receives its mouse events on the viewport, so the drag filter has to sit there.
  grid_->viewport()->installEventFilter(this);
  // Nothing has been read yet, so this shows empty statistics until reload is called.
  show_();
}

// Reads for the date the host gives at this moment, so the host must change its day first. A
// failure is logged, and the grid is then filled with whatever `stats_` holds.
bool TruckStatsPanel::reload() {
  QString why;
  const bool ok = stats_.읽기(router_, hostDate_(), &why);
  if (!ok && log) log(QStringLiteral("차량별 통계 읽기 실패: ") + why);
  show_();
  return ok;
}

void TruckStatsPanel::show_() {
  model_->setRows(stats_.표());
  model_->setCurrent(stats_.rows().empty() ? -1 : 0);
  const 차량통계행 t = 차량통계::합계(stats_.rows());
  // Totals are kept in hundredths: 1250 becomes 12.5 and is shown as "12.50".
  const auto v = [](long long h, const QString& mask) {
    return PastDayGridModel::formatted(double(h) / 100.0, mask);
  };
  const QString vm = QStringLiteral("99999.99");
  // The order must match the columns from the third on, and there must be a value for each total
  // box: 16 columns less two make these 14.
  const QStringList values{v(t.출하량, vm),     QString::number(t.회전수), v(t.회차량, vm),
                           QString::number(t.회차수), v(t.총출하량, vm), QString::number(t.총회전수),
                           v(t.삭제량, vm),     QString::number(t.삭제수), v(t.월출하량, vm),
                           QString::number(t.월회전수), QString::number(t.일Km이상), QString::number(t.월Km이상),
                           QString::number(t.일물차), QString::number(t.월물차)};
  for (size_t i = 0; i < totals_.size(); ++i) totals_[i]->setText(values[int(i)]);
}

QStringList TruckStatsPanel::totalsShown() const {
  QStringList out;
  for (auto* e : totals_) out << e->text();
  return out;
}

void TruckStatsPanel::setCurrentRow(int row) {
  model_->setCurrent(row);
  // Selecting the row also moves the view's current index, so the handler connected in the
  // constructor can run and raise the panel. Row -1 only clears the model's mark.
  if (row >= 0) grid_->selectRow(row);
}

void TruckStatsPanel::sortBy(int column) {
  if (column != 0 && column != 1) return;
  // Sorting takes the current row and returns the one to make current afterwards, so the sorted
  // rows must be in the model before it is used.
  const int now = stats_.정렬하기(column == 0 ? 차량통계::정렬::코드 : 차량통계::정렬::기사명, model_->current());
  model_->setRows(stats_.표());
  model_->setMarkedColumn(column);
  setCurrentRow(now);
}

void TruckStatsPanel::truckClicked(int row) {
  // The row indexes `stats_.rows()` directly, which relies on the grid showing the rows in that
  // same order.
  if (row < 0 || row >= int(stats_.rows().size())) return;
  setCurrentRow(row);
  emit truckTickets(stats_.rows()[size_t(row)].cno);
}

bool TruckStatsPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_->viewport()) {
    // Null for events that are not mouse events, which then pass through untouched.
    auto* m = dynamic_cast<QMouseEvent*>(event);
    if (m && event->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
      dragFrom_ = m->globalPosition().toPoint();
      dragging_ = true;
    } else if (m && event->type() == QEvent::MouseMove) {
      const QPoint now = m->globalPosition().toPoint();
      // Global positions are used because the viewport moves with the panel. A press at (500, 600)
      // and a move to (510, 596) shift the panel by 10 and -4, and the next step is measured from
      // there.
      if (dragging_ && (m->buttons() & Qt::LeftButton)) move(pos() + (now - dragFrom_));
      dragFrom_ = now;
    } else if (m && event->type() == QEvent::MouseButtonRelease) {
      dragging_ = false;
    }
  }
  // The mouse events are passed on, so a press that starts a drag still selects a row.
  return QWidget::eventFilter(watched, event);
}
