/*
 * Shows the tickets of one past day in a grid of its own, backed by its own `day_`, so it does not
 * disturb the day of an open viewer. The constructor lays out the empty grid once, and showDay
 * later replaces only the rows and the current row.
 */
#include "dispatch/pastday/ui/ticket_grid_panel.h"

#include <QHeaderView>

TicketGridPanel::TicketGridPanel(Station& s, QWidget* parent) : QWidget(parent), s_(s), day_(s) {
  setObjectName(QStringLiteral("_grid_ini1"));
  frame_ = new QWidget(this);
  frame_->setObjectName(QStringLiteral("_grid_ini11"));  // the instance name followed by the container number
  frame_->setGeometry(0, 0, 1014, 300);
  grid_ = new QTableView(frame_);
  grid_->setObjectName(QStringLiteral("Grid1"));
  grid_->setToolTip(QStringLiteral("헤더를 클릭하면 그 순으로 정렬됩니다."));
  grid_->horizontalHeader()->setFixedHeight(38);
  grid_->verticalHeader()->setDefaultSectionSize(20);
  grid_->verticalHeader()->setFixedWidth(10);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  model_ = new PastDayGridModel(this);
  model_->setRowColours(QColor(240, 208, 48), QColor(40, 148, 255));
  grid_->setModel(model_);
  // Connected after setModel, which replaces the view's selection model.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& now) {
    if (now.isValid()) model_->setCurrent(now.row());
  });
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
    if (c != 0) return;
    // Returns the row to make current in the sorted table, hence setRows before setCurrent.
    const int now = day_.번호순(model_->current());
    model_->setRows(day_.송장표());
    model_->setMarkedColumn(0);
    model_->setCurrent(now);
  });
  setMinimumSize(1014, 300);
  applyPastDayLayout(격자설정::grid_ini(격자설정::판넬송장목록(), 지난출하표::송장필드()), grid_, frame_, model_,
                     [this](const QString& t) { s_.log.editlog(t); });
}

void TicketGridPanel::showDay(const QDate& day) {
  // Any result other than 읽음 leaves the grid with the rows it had.
  if (day_.날짜선택(day) != 지난출하::선택결과::읽음) return;
  day_.하루송장();
  model_->setRows(day_.송장표());
  // Starts on the last ticket; an empty day gives -1, no current row.
  model_->setCurrent(day_.송장표().rowCount() - 1);
}
