/*
 * Lays out three pages of the console and ties their lists to ConsoleModel. A change signal of the
 * model binds fresh rows and the current row to a list; a row the operator chooses goes back into
 * the model's globals, where later actions find it. Header clicks sort in two ways: the water page
 * reorders its own copy, shown_, while the per-truck page asks the model to sort the hourly list.
 */
#include "dispatch/ui/shipment_pages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "app/core/text.h"
#include "app/ui/operator_focus.h"
#include "app/ui/start/action_guard.h"
#include "dispatch/console/water_actions.h"
#include "dispatch/ui/page_frame.h"
#include "tickets/status/ticket_status.h"

namespace {

using namespace listformat;

// decimals is captured by value because the formatter is used long after this call has returned.
auto fmtNumber(int decimals) {
  return [decimals](const QVariant& v) { return number(v, decimals); };
}
// 7 becomes "07" and 12 stays "12"; a value that is no number becomes "00".
auto fmtTwoDigits() {
  return [](const QVariant& v) { return QStringLiteral("%1").arg(v.toInt(), 2, 10, QChar(u'0')); };
}
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment kCentre = Qt::AlignCenter;

QLabel* title(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

}  // namespace

// ------------------------------------------------------------------ 출하현황

ShipmentPage::ShipmentPage(ConsoleModel& model, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("출하현황page"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  chart_ = new TripsChart(model, this);
  status_ = makeSlot(QStringLiteral("예정상태"), this);
  // A hidden widget takes no room in the layout, so the chart has the whole page for as long as
  // the slot stays hidden.
  status_->hide();
  layout->addWidget(chart_, 1);
  layout->addWidget(status_);
}


// ------------------------------------------------------------------ 물차현황

WaterPage::WaterPage(ConsoleModel& model, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("물차현황page"));
  // An empty {} only holds the formatter's place, so that an alignment can follow it.
  list_ = new CursorList(QStringLiteral("물차"),
                         {{"cono", "코드", 45, integer, kRight},
                          {"wTime", "시간", 55, {}, kCentre},
                          {"cno", "차번", 50, {}, kCentre},
                          {"name", "기사명", 80},
                          {"saho", "거래처명", 160},
                          {"hyun", "현장명", 200}},
                         this);
  actions_ = makeSlot(QStringLiteral("물차동작"), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_, 1);
  layout->addWidget(actions_);
  connect(&model, &ConsoleModel::waterListChanged, this, [this, &model] {
    // A reload replaces shown_ as a whole, so an order chosen by a header gives way to the one
    // 물차() delivers.
    shown_ = model.물차();
    list_->bind(shown_.rows, shown_.current);
    // Each day load rebuilds the list; it takes the focus only from no one.
    if (shown_.current >= 0 && reloadMayFocus(list_)) list_->setFocus();
  });
  // The number is read from the rows the list is showing, so it matches the screen after a header
  // sort too.
  connect(list_, &CursorList::rowChosen, this, [&model, this](int row) {
    model.g().w_cono = list_->tableModel().rows().value(row, QStringLiteral("cono")).toInt();
  });
  // A header orders the list by its column; the trip that was current stays
  // current, so a delete afterwards removes the trip that was highlighted.
  list_->setToolTip(QStringLiteral("헤더를 클릭하면 그 순으로 정렬됩니다."));
  connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, &model](int section) {
    // Headers past the end of 정렬열 do not sort.
    if (section < 0 || section >= 물차화면::정렬열().size()) return;
    const QString column = 물차화면::정렬열().at(section);
    guardedAction(QStringLiteral("물차"), [this, &model, column] {
      // The current trip is passed by its number, since its row changes with the order: a trip in
      // row 0 may come out in row 3, and shown_.current then has to point there.
      shown_ = 물차화면::정렬(shown_, column, model.g().w_cono);
      list_->bind(shown_.rows, shown_.current);
      // Here the operator has just clicked this list, so it takes the focus without the check made
      // on a reload.
      list_->setFocus();
    });
  });
}

// -------------------------------------------------------- 차량별출하현황 (1)

PerTruckPage::PerTruckPage(ConsoleModel& model, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("차량별출하현황page"));
  panel_ = makeSlot(QStringLiteral("차량운행판"), this);
  // Both lists use the same columns, which is why one sortColumn can serve the headers of either.
  const std::vector<ListColumn> hourlyColumns{{"cno", "차번", 50, {}, kCentre},
                                              {"name", "기사", 65},
                                              {"time", "시간", 50, hhmm, kCentre},
                                              {"lube", "루베", 50, fmtNumber(2), kRight},
                                              {"code", "예정", 40, fmtTwoDigits(), kCentre},
                                              {"saho", "거래", 120},
                                              {"hyun", "현장", 150},
                                              {"BNO", "호기", 35, {}, kCentre},
                                              {"cono", "송장", 45, integer, kRight}};
  hourly_ = new CursorList(QStringLiteral("시간별출하"), hourlyColumns, this);
  arrivals_ = new CursorList(QStringLiteral("차량귀착"), hourlyColumns, this);
  auto* right = new QVBoxLayout;
  right->addWidget(title(QStringLiteral("시간별 출하현황"), this));
  right->addWidget(hourly_, 2);
  right->addWidget(title(QStringLiteral("차량 귀착 정보"), this));
  right->addWidget(arrivals_, 1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panel_);
  layout->addLayout(right, 1);
  // The starting key is cono, which sortColumn returns for no header; header clicks lead only to
  // the other columns.
  model.g().order_key1 = QStringLiteral("cono");
  connect(&model, &ConsoleModel::hourlyChanged, this,
          [this, &model] { hourly_->bind(model.시간별().rows, model.시간별().current); });
  // now_recno4 counts from 1, so list row 0 is stored as 1.
  connect(hourly_, &CursorList::rowChosen, this, [&model](int row) { model.g().now_recno4 = row + 1; });
  for (CursorList* list : {hourly_, arrivals_})
    connect(list->horizontalHeader(), &QHeaderView::sectionClicked, this, [&model](int section) {
      const QString column = sortColumn(section);
      if (!column.isEmpty())
        guardedAction(QStringLiteral("시간별출하"), [&model, column] { model.시간별정렬(column); });
    });
}

// The entries follow hourlyColumns by position: section 0 gives "cno" and section 7 "bno". Section
// 8, the last column, lies past the eight entries and gives an empty name, which the click handler
// takes as no sort. Reordering the columns means reordering this list as well.
QString PerTruckPage::sortColumn(int section) {
  // The driver's header orders by time, as the time header does.
  static const QStringList columns{"cno", "time", "time", "lube", "code", "saho", "hyun", "bno"};
  return section >= 0 && section < columns.size() ? columns.at(section) : QString();
}
