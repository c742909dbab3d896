/*
 * Shows the working date's waiting trucks in a small child widget and lets the operator edit their
 * order and time or rotate the queue. listSetup() is the centre: it rereads the store into queue_,
 * whose element i is row i of the list, and the edits, the raw window and the size change all come
 * back to it. Where a host is present, rotation and change stamping leave the refresh to its
 * standby timer. The start truck is read separately by panelSetup(), with retries on a timer.
 */
#include "fleet/standby/ui/standby_panel.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

#include "app/ui/start/action_guard.h"
#include "fleet/standby/standby_views.h"
#include "fleet/standby/ui/standby_raw_window.h"

namespace {

const QString kBusyCaption = QStringLiteral("차량대기 정리중...");
const QString kIdleCaption = QStringLiteral("레미콘 출하 관리");

// The main window's caption says the list is being read, and returns to the
// program's own unless something else has set it meanwhile.
class BusyCaption {
 public:
  // A widget without a parent is its own window; it is left alone, as is a null one. window_ then
  // stays null and the destructor does nothing.
  explicit BusyCaption(QWidget* w) : window_(w ? w->window() : nullptr) {
    if (window_ && window_ != w)
      window_->setWindowTitle(kBusyCaption);
    else
      window_ = nullptr;
  }
  ~BusyCaption() {
    if (window_ && window_->windowTitle() == kBusyCaption) window_->setWindowTitle(kIdleCaption);
  }

 private:
  QWidget* window_;
};

// For the truck and month columns, which can't be edited. Order and time are built as plain items
// so that cellEdited() can receive their changes.
QTableWidgetItem* cell(const QString& text, bool right = false) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

}  // namespace

StandbyPanel::StandbyPanel(대기환경& env, QWidget* parent) : QWidget(parent), env_(env) {
  setObjectName(QStringLiteral("car_standby"));
  resize(270, 300);
  caption_ = new QLabel(QStringLiteral("대기 차량"), this);
  caption_->setGeometry(5, 2, 120, 20);
  count_ = new QLineEdit(this);
  count_->setReadOnly(true);
  count_->setObjectName(QStringLiteral("txt대기차량수"));
  count_->setAlignment(Qt::AlignRight);
  count_->setGeometry(170, 2, 95, 20);
  list_ = new QTableWidget(0, 4, this);
  list_->setHorizontalHeaderLabels(
      {QStringLiteral("차번"), QStringLiteral("월계"), QStringLiteral("순번"), QStringLiteral("시간")});
  list_->verticalHeader()->hide();
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  list_->setGeometry(5, 25, 260, 215);
  for (int c : {0, 1, 2}) list_->setColumnWidth(c, 52);
  list_->horizontalHeader()->setStretchLastSection(true);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  enlarge_ = new QPushButton(QStringLiteral("확대"), this);
  enlarge_->setToolTip(QStringLiteral("자료를 많이 보이게함"));
  enlarge_->setGeometry(5, 245, 60, 24);
  start_ = new QLineEdit(this);
  start_->setObjectName(QStringLiteral("txt시작차량"));
  start_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), start_));
  start_->setGeometry(70, 245, 60, 24);
  rotate_ = new QPushButton(QStringLiteral("시작차량정렬"), this);
  rotate_->setGeometry(135, 245, 130, 24);

  // Double clicks on the caption and count, and presses on the start box, reach the panel through
  // eventFilter().
  caption_->installEventFilter(this);
  count_->installEventFilter(this);
  start_->installEventFilter(this);
  connect(list_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) { rowChanged(row); });
  connect(list_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    guardedAction(QStringLiteral("car_standby.cell"), [&] { cellEdited(item->row()); });
  });
  connect(list_, &QWidget::customContextMenuRequested, this,
          [this] { guardedAction(QStringLiteral("car_standby.raw"), [&] { openRawWindow(); }); });
  connect(enlarge_, &QPushButton::clicked, this,
          [this] { guardedAction(QStringLiteral("car_standby.확대"), [&] { toggleSize(); }); });
  connect(rotate_, &QPushButton::clicked, this,
          [this] { guardedAction(QStringLiteral("car_standby.시작차량정렬"), [&] { rotate(); }); });
  retry_.setSingleShot(true);
  retry_.setInterval(시작차량읽기::kRetryEveryMs);
  connect(&retry_, &QTimer::timeout, this,
          [this] { guardedAction(QStringLiteral("car_standby.시작차량"), [&] { readStartTruckStep(); }); });
}

void StandbyPanel::listSetup() {
  BusyCaption busy(this);
  QString why;
  const auto rows = env_.store.작업행(env_.planDate(), &why);
  if (!rows) {
    env_.station.log.editlog(QStringLiteral("car_standby: ") + why);
    return;  // the list shown stays as it was read last
  }
  queue_ = 대기보기::대기열(*rows, env_.planDate());
  // Without this, setting the items would run cellEdited() and store the rows just read. It also
  // keeps setCurrentCell() from calling rowChanged(), so a refresh leaves the start box untouched.
  const QSignalBlocker block(list_);
  list_->setRowCount(int(queue_.size()));
  for (int i = 0; i < int(queue_.size()); ++i) {
    const 대기작업행& r = queue_[size_t(i)];
    list_->setItem(i, 0, cell(r.carno));
    // The month column adds the day's total to the month's: 40 and 3 show as 43.
    list_->setItem(i, 1, cell(QString::number(r.monthtotal + r.daytotal), true));
    list_->setItem(i, 2, new QTableWidgetItem(QString::number(r.standbyorder)));
    list_->item(i, 2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    list_->setItem(i, 3, new QTableWidgetItem(r.tagtime));
  }
  showCount();
  if (!queue_.empty()) {
    list_->setCurrentCell(0, 0);
    // Counted from 1; 0 stands for an empty queue.
    recno_ = 1;
  } else {
    recno_ = 0;
  }
}

// Order and time are checked and stored together, whichever was edited, and the row's status is
// passed along unchanged. Order needs one to three digits and may not be empty. Time needs all six
// digits: "08:30:00" passes, "8:30:00" and "24:00:00" do not. The reread at the end runs in each
// case, so a refused entry gives way to the stored one.
void StandbyPanel::cellEdited(int row) {
  if (row < 0 || row >= int(queue_.size())) return;
  const 대기작업행& r = queue_[size_t(row)];
  const QString order = list_->item(row, 2)->text().trimmed(), time = list_->item(row, 3)->text().trimmed();
  static const QRegularExpression three(QStringLiteral("^\\d{1,3}$")),
      clock(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d:[0-5]\\d$"));
  const bool valid = three.match(order).hasMatch() && clock.match(time).hasMatch();
  if (!valid)
    env_.station.dialogs.stop(QStringLiteral("순번은 세 자리까지 숫자로, 시간은 시:분:초(08:30:00)로 입력하세요."),
                              QStringLiteral("확인"));
  if (valid && !env_.refuseViewOnly())
    env_.report(env_.store.작업행수정({{r.carno, r.plandate, order.toInt(), time, r.carstatus}}),
                QStringLiteral("car_standby.cell"));
  // The list is rebuilt once the edit's own signal has returned: its item goes with the rebuild.
  QMetaObject::invokeMethod(
      this, [this] { listSetup(); }, Qt::QueuedConnection);
}

void StandbyPanel::showCount() { count_->setText(대기글::대수(int(queue_.size()))); }

// Starts a new round of attempts with a fresh reader, replacing one that may still be waiting for
// its retry.
void StandbyPanel::panelSetup() {
  reader_ = std::make_unique<시작차량읽기>(env_.station.clock, [this]() -> std::optional<QString> {
    QString why;
    return env_.store.시작차량(&why);
  });
  readStartTruckStep();
}

// Answers true when nothing more is to come, whether the number was read, the attempts failed or
// no reader is left, and false while a retry is pending.
bool StandbyPanel::readStartTruckStep() {
  if (!reader_) return true;
  switch (reader_->시도()) {
    case 시작차량읽기::단계::Read:
      start_->setText(reader_->value());
      reader_.reset();
      return true;
    case 시작차량읽기::단계::Retry:
      retry_.start();
      return false;
    case 시작차량읽기::단계::Failed:
      reader_.reset();
      env_.station.dialogs.show({시작차량읽기::kError, 시작차량읽기::kTitle, DialogService::Icon::Question});
      return true;
  }
  return true;
}

// Puts the chosen truck in the start box, so rotate() begins with it unless another number is
// typed.
void StandbyPanel::rowChanged(int row) {
  if (row < 0 || row >= int(queue_.size())) return;
  recno_ = row + 1;
  env_.station.g.NO1_RECNO = recno_;
  start_->setText(queue_[size_t(row)].carno);
}

// listSetup() selects the first row with signals blocked, so the row change has to be made by
// hand.
void StandbyPanel::firstRowCurrent() {
  listSetup();
  if (!queue_.empty()) rowChanged(0);
}

// A blank start number is ignored without a dialog. The list is refreshed only after the store
// reported success.
void StandbyPanel::rotate() {
  if (start_->text().trimmed().isEmpty()) return;
  if (env_.refuseViewOnly()) return;
  if (!env_.report(env_.store.시작차량정렬(start_->text(), env_.planDate()), QStringLiteral("시작차량정렬"))) return;
  if (env_.host)
    env_.host->runStandbyTimer();
  else
    listSetup();
}

void StandbyPanel::stampChange() {
  if (env_.refuseViewOnly()) return;
  if (!env_.report(env_.store.변경표시(), QStringLiteral("car_standby.변경"))) return;
  if (env_.host) {
    env_.host->runStandbyTimer();
    env_.host->setStandbyTimer(true);
  } else {
    listSetup();
  }
}

void StandbyPanel::toggleSize() {
  listSetup();
  raise();
  // The button's own position is the record of the current size. It starts at y = 245, so kGrowBy
  // must be at least 245 for the first click to enlarge; after the move y is above kGrowBy and the
  // next click shrinks.
  const bool small = enlarge_->y() <= kGrowBy;
  const int d = small ? kGrowBy : -kGrowBy;
  resize(width(), height() + d);
  list_->resize(list_->width(), list_->height() + d);
  // These three sit below the list and have fixed positions with no layout, so they are moved by
  // the same amount as the list grows.
  for (QWidget* w : {static_cast<QWidget*>(enlarge_), static_cast<QWidget*>(start_), static_cast<QWidget*>(rotate_)})
    w->move(w->x(), w->y() + d);
  enlarge_->setText(small ? QStringLiteral("축소") : QStringLiteral("확대"));
  showCount();
}

void StandbyPanel::openRawWindow() {
  if (env_.refuseViewOnly()) return;
  StandbyRawWindow raw(env_, this);
  if (!raw.load()) return;
  raw.exec();
  // Rows may have been changed in the raw window, so the queue is reread after it closes.
  listSetup();
}

bool StandbyPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick && (watched == caption_ || watched == count_)) {
    guardedAction(QStringLiteral("car_standby.변경표시"), [&] { stampChange(); });
    return true;
  }
  if (event->type() == QEvent::MouseButtonPress && watched == start_ && openManagement) {
    // The number is taken before the management form opens, because a refresh or row change
    // meanwhile may alter the box.
    const QString carno = start_->text().trimmed();
    guardedAction(QStringLiteral("car_standby.관리"), [&] { openManagement(carno); });
    // False lets the press go on to the start box, which can still take the cursor for typing.
    return false;
  }
  return QWidget::eventFilter(watched, event);
}
