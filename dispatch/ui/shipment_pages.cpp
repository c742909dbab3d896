#include "shipment_pages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "action_guard.h"
#include "core/text.h"
#include "page_frame.h"
#include "water_actions.h"

namespace {

using namespace listformat;

auto fmtNumber(int decimals) {
  return [decimals](const QVariant& v) { return number(v, decimals); };
}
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

QString statusWord(const QVariant& v) {
  const QString s = v.toString().trimmed();
  if (s == QLatin1String("2")) return QStringLiteral("완료");
  if (s == QLatin1String("1")) return QStringLiteral("대기");
  return QStringLiteral("진행");
}

}  // namespace

// ------------------------------------------------------------------ 출하현황

ShipmentPage::ShipmentPage(ConsoleModel& model, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("출하현황page"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  chart_ = new TripsChart(model, this);
  status_ = makeSlot(QStringLiteral("예정상태"), this);
  status_->hide();
  layout->addWidget(chart_, 1);
  layout->addWidget(status_);
}

// ------------------------------------------------------------------ 예정관리

ScheduleListPage::ScheduleListPage(ConsoleModel& model, Console& console, QWidget* parent)
    : QWidget(parent), model_(model), console_(console) {
  setObjectName(QStringLiteral("예정관리page"));
  grid_ = new CursorList(QStringLiteral("Grid3"),
                         {{"code", "예정", 40, fmtTwoDigits(), kCentre},
                          {"saho", "거래처명", 150},
                          {"hyun", "현장명", 200},
                          {"bhap", "규격", 90},
                          {"ye", "예정량", 70, fmtNumber(2), kRight},
                          {"ch", "출하량", 70, fmtNumber(2), kRight},
                          {"jan", "잔량", 70, fmtNumber(2), kRight},
                          {"nuge", "대수", 45, integer, kRight},
                          {"f_time", "최종", 50, hhmm, kCentre},
                          {"f_carno", "최종차량", 60},
                          {"STA_TIME", "상태", 45, statusWord, kCentre},
                          {"remk", "비고", 150}},
                         this);
  grid_->tableModel().setColours(QColor(0, 255, 255), Qt::white);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid_);
  layout->addStretch(1);
  setFocusProxy(grid_);
  setGridHeight(290);
  connect(&model_, &ConsoleModel::scheduleGridChanged, this, [this] { rebind(); });
  connect(&model_, &ConsoleModel::focusScheduleGridRequested, this, [this] { grid_->setFocus(); });
  connect(grid_, &CursorList::rowChosen, this, [this](int row) {
    const Cursor& rows = grid_->tableModel().rows();
    if (row < 0 || row >= rows.rowCount()) return;
    const int code = rows.value(row, QStringLiteral("code")).toInt();
    guardedAction(QStringLiteral("Grid3"), [this, code, row] {
      model_.g().ccode = code;
      model_.g().now_recno1 = row + 1;
      console_.거래처별출하현황1(code);
    });
  });
  rebind();
}

void ScheduleListPage::setGridHeight(int pixels) { grid_->setFixedHeight(pixels); }

void ScheduleListPage::rebind() {
  if (model_.예정바인드())
    grid_->bind(model_.예정격자(), model_.예정현재());
  else
    grid_->clearRows();
}

// ------------------------------------------------------------------ 송장관리

TicketListPage::TicketListPage(ConsoleModel& model, std::function<void(int)> del_input, QWidget* parent)
    : QWidget(parent), model_(model), del_input_(std::move(del_input)) {
  setObjectName(QStringLiteral("송장관리page"));
  grid_ = new CursorList(QStringLiteral("grid1"),
                         {{"code", "예정No", 45, fmtTwoDigits(), kCentre, true},
                          {"cono", "송장No", 55, integer, kRight, true},
                          {"nuge1", "대수", 40, integer, kRight, true},
                          {"scode", "거래처No", 65, {}, Qt::AlignLeft | Qt::AlignVCenter, true},
                          {"saho", "거래처명", 130, {}, Qt::AlignLeft | Qt::AlignVCenter, true},
                          {"hcode", "현장No", 50, {}, Qt::AlignLeft | Qt::AlignVCenter, true},
                          {"hyun", "현장명", 160, {}, Qt::AlignLeft | Qt::AlignVCenter, true},
                          {"bcode", "배합No", 60, {}, Qt::AlignLeft | Qt::AlignVCenter, true},
                          {"bhap", "배합명", 80, {}, Qt::AlignLeft | Qt::AlignVCenter, true},
                          {"lube", "출하량", 55, fmtNumber(2), kRight, true},
                          {"nuge2", "출하누계", 65, fmtNumber(2), kRight, true},
                          {"time", "시간", 45, hhmm, kCentre, true},
                          {"cno", "차번", 45, {}, kCentre, true},
                          {"name", "기사명", 60, {}, Qt::AlignLeft | Qt::AlignVCenter, true},
                          {"bno", "호기", 35, {}, kCentre, true},
                          {"gol", "골 재", 70, {}, Qt::AlignLeft | Qt::AlignVCenter, true},
                          {"simen", "시 멘 트", 70, {}, Qt::AlignLeft | Qt::AlignVCenter, true},
                          {"moltal", "몰탈", 35, {}, Qt::AlignLeft | Qt::AlignVCenter, true},
                          {"m_bcode", "몰탈No", 50, {}, Qt::AlignLeft | Qt::AlignVCenter, true},
                          {"m_bhap", "몰탈배합", 70, {}, Qt::AlignLeft | Qt::AlignVCenter, true},
                          {"mollube", "몰탈량", 50, fmtNumber(2), kRight, true},
                          {"chek_cont", "구 분", 45, {}, kCentre, true},
                          {"remk", "비 고", 120}},
                         this);
  grid_->setToolTip(QStringLiteral("헤더를 클릭하면 그 순으로 정렬됩니다."));
  grid_->tableModel().setColours(QColor(0, 255, 255), Qt::white);
  grid_->installEventFilter(this);
  auto* buttons = new QHBoxLayout;
  const std::pair<const char*, int> actions[] = {{"재발행", -2}, {"삭제 ", 7}, {"복구 ", 22}};
  for (const auto& [caption, key] : actions) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromUtf8(caption).trimmed());
    const int k = key;
    connect(b, &QPushButton::clicked, this, [this, k] { del_input_(k); });
    // The restore button passes a key pressed on it on to the status routine.
    if (k == 22) b->installEventFilter(this);
    buttons->addWidget(b);
    buttons_ << b;
  }
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  setFocusProxy(grid_);
  connect(&model_, &ConsoleModel::ticketListChanged, this,
          [this] { grid_->bind(model_.송장목록(), model_.송장목록현재()); });
  connect(grid_, &CursorList::rowChosen, this, [this](int row) { model_.g().so_pos = model_.g().no_recno3 = row + 1; });
  // A header sorts by its fixed columns; a header without a sort does nothing.
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    const QString caption = grid_->tableModel().columns()[size_t(section)].caption;
    for (const auto& s : 출하자료::송장정렬())
      if (s.header == caption) {
        const QString key = s.orderKey;
        guardedAction(QStringLiteral("grid1"), [this, key] { model_.송장정렬(key); });
      }
  });
}

QPushButton* TicketListPage::button(const QString& caption) const {
  for (QPushButton* b : buttons_)
    if (b->text() == caption) return b;
  return nullptr;
}

bool TicketListPage::eventFilter(QObject* o, QEvent* e) {
  if (o != grid_ && e->type() == QEvent::KeyPress) {
    const QString typed = static_cast<QKeyEvent*>(e)->text();
    if (typed.size() == 1 && typed.at(0).unicode() == 77) {
      del_input_(77);
      return true;
    }
    return QWidget::eventFilter(o, e);
  }
  if (o == grid_ && e->type() == QEvent::KeyPress && grid_->currentIndex().column() == kConoColumn) {
    int key = 0;
    switch (static_cast<QKeyEvent*>(e)->key()) {
      case Qt::Key_Delete: key = 7; break;
      case Qt::Key_Insert: key = 22; break;
      case Qt::Key_F3: key = -2; break;
      case Qt::Key_F4: key = -3; break;
      case Qt::Key_F5: key = -4; break;
      case Qt::Key_F6: key = -5; break;
      default: break;
    }
    if (key != 0) {
      del_input_(key);
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

// ------------------------------------------------------------------ 물차현황

WaterPage::WaterPage(ConsoleModel& model, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("물차현황page"));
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
    shown_ = model.물차();
    list_->bind(shown_.rows, shown_.current);
    if (shown_.current >= 0) list_->setFocus();
  });
  connect(list_, &CursorList::rowChosen, this, [&model, this](int row) {
    model.g().w_cono = list_->tableModel().rows().value(row, QStringLiteral("cono")).toInt();
  });
  // A header orders the list by its column; the trip that was current stays
  // current, so a delete afterwards removes the trip that was highlighted.
  list_->setToolTip(QStringLiteral("헤더를 클릭하면 그 순으로 정렬됩니다."));
  connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, &model](int section) {
    if (section < 0 || section >= 물차화면::정렬열().size()) return;
    const QString column = 물차화면::정렬열().at(section);
    guardedAction(QStringLiteral("물차"), [this, &model, column] {
      shown_ = 물차화면::정렬(shown_, column, model.g().w_cono);
      list_->bind(shown_.rows, shown_.current);
      list_->setFocus();
    });
  });
}

// -------------------------------------------------------- 차량별출하현황 (1)

PerTruckPage::PerTruckPage(ConsoleModel& model, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("차량별출하현황page"));
  panel_ = makeSlot(QStringLiteral("차량운행판"), this);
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
  model.g().order_key1 = QStringLiteral("cono");
  connect(&model, &ConsoleModel::hourlyChanged, this,
          [this, &model] { hourly_->bind(model.시간별().rows, model.시간별().current); });
  connect(hourly_, &CursorList::rowChosen, this, [&model](int row) { model.g().now_recno4 = row + 1; });
  for (CursorList* list : {hourly_, arrivals_})
    connect(list->horizontalHeader(), &QHeaderView::sectionClicked, this, [&model](int section) {
      const QString column = sortColumn(section);
      if (!column.isEmpty())
        guardedAction(QStringLiteral("시간별출하"), [&model, column] { model.시간별정렬(column); });
    });
}

QString PerTruckPage::sortColumn(int section) {
  // The driver's header orders by time, as the time header does.
  static const QStringList columns{"cno", "time", "time", "lube", "code", "saho", "hyun", "bno"};
  return section >= 0 && section < columns.size() ? columns.at(section) : QString();
}
