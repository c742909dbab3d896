/*
 * Runs a modal dialog over two cached tables, the registered trucks in cars_ and the work rows in
 * rows_. Row i of the list shows cars_[i], and the figures are worked out from rows_ without
 * asking the store again. The write handlers check view-only first, go through the store and show
 * its outcome; where both tables are refreshed, readRows() comes first because buildList() and
 * rowChanged() draw on it. The host console is held from the constructor until release(), which
 * takes effect once, from done() or the destructor.
 */
#include "fleet/standby/ui/standby_management_form.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ui/start/action_guard.h"
#include "fleet/standby/standby_views.h"
#include "fleet/standby/ui/day_record_editor.h"
#include "fleet/standby/ui/standby_panel.h"
#include "fleet/standby/ui/standby_raw_window.h"

namespace {

QLineEdit* figureBox(QWidget* parent, int width = 48) {
  auto* e = new QLineEdit(parent);
  e->setEnabled(false);
  e->setAlignment(Qt::AlignRight);
  e->setFixedWidth(width);
  return e;
}

// Clears just the edit flag, so the cell can still be selected. Base position, priority and card
// get plain items instead, because cellEdited() stores those three.
QTableWidgetItem* readOnly(const QString& text) {
  auto* i = new QTableWidgetItem(text);
  i->setFlags(i->flags() & ~Qt::ItemIsEditable);
  return i;
}

// The not-clocked-in text has to stay first: the combo handler subtracts one from the index, which
// makes this entry -1 and the first real status 0.
QStringList statusItems() { return QStringList{대기상태::kNotClockedIn} + 대기상태::선택글(); }

// Pads to two digits, 3 to "03", so that the texts of the month and day lists can be joined into a
// date as they are.
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

StandbyManagementForm::StandbyManagementForm(대기환경& env, const QString& carno, QWidget* parent)
    : QDialog(parent), env_(env) {
  setObjectName(QStringLiteral("CAR대기_DISP"));
  setWindowTitle(QStringLiteral(" 대기 차량 관리"));
  setModal(true);
  // With no close button the form is left through the quit button or Escape. Both end in done(),
  // which gives the console back.
  setWindowFlags((windowFlags() | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                 ~(Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint));

  // Loading: the console's standby timer waits and the console stays put
  // until the form is closed.
  if (env_.host) {
    env_.host->setStandbyTimer(false);
    env_.host->setHostEnabled(false);
    // Stays up while the form is being filled; showEvent() takes it down, or release() if the form
    // is never shown.
    env_.host->showLoading(true);
  }

  auto* heading = new QLabel(QStringLiteral("대기 차량 현황"), this);
  QFont f = heading->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 3);
  heading->setFont(f);

  list_ = new QTableWidget(0, 6, this);
  list_->setHorizontalHeaderLabels({QStringLiteral("차번"), QStringLiteral("이름"), QStringLiteral("기준"),
                                    QStringLiteral("순번"), QStringLiteral("상태"), QStringLiteral("카드번호")});
  list_->verticalHeader()->hide();
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  const int widths[] = {56, 80, 48, 48, 100, 96};
  for (int c = 0; c < 6; ++c) list_->setColumnWidth(c, widths[c]);
  list_->setMinimumWidth(470);

  count_ = new QLineEdit(this);
  count_->setReadOnly(true);
  count_->setAlignment(Qt::AlignRight);
  count_->setFixedWidth(70);
  // A double click on the count is caught in eventFilter() and stamps a change.
  count_->installEventFilter(this);
  start_ = new QLineEdit(this);
  start_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), start_));
  start_->setFixedWidth(60);
  auto* rotate = new QPushButton(QStringLiteral("시작차량정렬"), this);

  year_ = new QComboBox(this);
  const int thisYear = env_.station.clock.today().year();
  // Newest year first, so index 0, which a combo box selects by itself when its first item
  // arrives, is the current year.
  for (int y = thisYear; y >= 2000; --y) year_->addItem(QString::number(y));
  month_ = new QComboBox(this);
  day_ = new QComboBox(this);
  for (int m = 1; m <= 12; ++m) month_->addItem(two(m));
  for (int d = 1; d <= 31; ++d) day_->addItem(two(d));
  // Indexes count from 0, so March is index 2. This runs before month_ is connected, otherwise
  // dayListsChanged() would be called while the form is half built.
  month_->setCurrentIndex(env_.station.clock.today().month() - 1);
  day_->setCurrentIndex(env_.station.clock.today().day() - 1);

  text100_ = new QLineEdit(this);
  text100_->setObjectName(QStringLiteral("text100"));
  text100_->setEnabled(false);
  text100_->setFixedWidth(60);

  for (auto& b : status_) b = figureBox(this, 70);
  for (auto& b : months_) b = figureBox(this);
  yearTotal_ = figureBox(this, 64);
  for (auto& b : days_) b = figureBox(this, 36);

  edit_ = new QPushButton(QStringLiteral("수정"), this);
  clockIn_ = new QPushButton(QStringLiteral("출근확인"), this);
  auto* totals = new QPushButton(QStringLiteral("집계 정리"), this);
  auto* add = new QPushButton(QStringLiteral("추가"), this);
  auto* del = new QPushButton(QStringLiteral("삭제"), this);
  cardsButton_ = new QPushButton(QStringLiteral("미등록카드 보기"), this);
  auto* quit = new QPushButton(QStringLiteral("끝"), this);
  quit->setToolTip(QStringLiteral("출하관리 프로그램을 끝냄니다."));

  cards_ = new QTableWidget(0, 3, this);
  cards_->setHorizontalHeaderLabels({QStringLiteral("차번"), QStringLiteral("이름"), QStringLiteral("카드번호")});
  cards_->verticalHeader()->hide();
  cards_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cards_->setSelectionBehavior(QAbstractItemView::SelectRows);
  cards_->hide();

  // The editor gets a function rather than a text, so it reads the truck number from text100_ at
  // the moment it asks, whichever row was chosen since.
  editor_ = new DayRecordEditor(
      env_, [this] { return text100_->text(); }, DayRecordEditor::Kind::DayRecord, this);
  editor_->hide();
  // The rows are reread first because rowChanged() draws from rows_ and would otherwise show the
  // figures from before the save.
  editor_->onSaved = [this] {
    readRows();
    rowChanged(list_->currentRow());
  };

  // Layout: list and cards on the left, the figures on the right.
  auto* top = new QHBoxLayout;
  top->addWidget(heading);
  top->addStretch();
  top->addWidget(count_);
  top->addSpacing(12);
  top->addWidget(new QLabel(QStringLiteral("시작 차량번호"), this));
  top->addWidget(start_);
  top->addWidget(rotate);

  auto* dates = new QHBoxLayout;
  dates->addWidget(year_);
  dates->addWidget(new QLabel(QStringLiteral("년"), this));
  dates->addWidget(month_);
  dates->addWidget(new QLabel(QStringLiteral("월 일자별표시"), this));
  dates->addWidget(day_);
  dates->addWidget(new QLabel(QStringLiteral("일자 표시"), this));
  dates->addStretch();
  dates->addWidget(text100_);

  auto* statusRow = new QGridLayout;
  statusRow->addWidget(new QLabel(QStringLiteral("상   태   일계    월계    년계"), this), 0, 0, 1, 4);
  for (int i = 0; i < 4; ++i) statusRow->addWidget(status_[size_t(i)], 1, i);

  auto* monthGrid = new QGridLayout;
  monthGrid->addWidget(new QLabel(QStringLiteral("월별 합계"), this), 0, 0, 1, 4);
  for (int m = 0; m < 12; ++m) {
    // Each block of four months takes two grid rows, captions above boxes. June is m = 5: caption
    // in row 3, box in row 4, column 1. December's box lands in row 6, which leaves row 7 for the
    // year total.
    monthGrid->addWidget(new QLabel(two(m + 1) + QStringLiteral("월"), this), 1 + m / 4 * 2, m % 4);
    monthGrid->addWidget(months_[size_t(m)], 2 + m / 4 * 2, m % 4);
  }
  monthGrid->addWidget(yearTotal_, 7, 3);

  auto* dayGrid = new QGridLayout;
  for (int d = 0; d < 31; ++d) {
    // Days 1 to 15 fill the left pair of columns and 16 to 31 the right pair: the 16th is d = 15,
    // so column 2, row 0, and the 31st ends in row 15.
    const int col = d < 15 ? 0 : 2;
    const int row = d < 15 ? d : d - 15;
    dayGrid->addWidget(new QLabel(two(d + 1) + QStringLiteral("일"), this), row, col);
    dayGrid->addWidget(days_[size_t(d)], row, col + 1);
  }

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {edit_, clockIn_, totals, add, del, cardsButton_}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(quit);

  auto* right = new QVBoxLayout;
  right->addLayout(statusRow);
  right->addLayout(monthGrid);
  right->addLayout(dayGrid);
  right->addWidget(editor_);
  right->addStretch();
  auto* left = new QVBoxLayout;
  left->addWidget(list_, 3);
  left->addWidget(cards_, 1);
  auto* middle = new QHBoxLayout;
  middle->addLayout(left, 3);
  middle->addLayout(right, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(dates);
  layout->addLayout(middle);
  layout->addLayout(buttons);

  retry_ = new QTimer(this);
  // Single shot: a further attempt is made only when readStartTruck() starts the timer again.
  retry_->setSingleShot(true);
  retry_->setInterval(시작차량읽기::kRetryEveryMs);
  connect(retry_, &QTimer::timeout, this,
          [this] { guardedAction(objectName() + ".시작차량", [&] { readStartTruck(); }); });

  // Wraps a handler so that it runs inside guardedAction() under the form's name plus its own. The
  // returned lambda outlives the constructor, so fn is copied into it; `what` is kept as a bare
  // pointer and must therefore be a string literal.
  auto guard = [this](const char* what, auto fn) {
    return
        [this, what, fn] { guardedAction(objectName() + QLatin1Char('.') + QString::fromUtf8(what), [&] { fn(); }); };
  };
  // itemChanged also fires when code sets an item, not just for the operator's edits. That is why
  // fillList() blocks the list's signals; without the block, filling would store every cell.
  connect(list_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    guardedAction(objectName() + QStringLiteral(".cell"), [&] { cellEdited(item->row(), item->column()); });
  });
  // The signal also comes when the current cell moves sideways within a row; the figures depend on
  // the row alone, so those moves are skipped.
  connect(list_, &QTableWidget::currentCellChanged, this, [this](int row, int, int prev, int) {
    if (row != prev) rowChanged(row);
  });
  connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { headerClick(c); });
  connect(list_, &QWidget::customContextMenuRequested, this, guard("raw", [this] { openRawWindow(); }));
  connect(rotate, &QPushButton::clicked, this, guard("시작차량정렬", [this] { this->rotate(); }));
  connect(edit_, &QPushButton::clicked, this, guard("수정", [this] { showEditor(); }));
  connect(clockIn_, &QPushButton::clicked, this, guard("출근확인", [this] { clockIn(); }));
  connect(totals, &QPushButton::clicked, this, guard("집계정리", [this] { recompute(); }));
  connect(add, &QPushButton::clicked, this, guard("추가", [this] { addTruck(); }));
  connect(del, &QPushButton::clicked, this, guard("삭제", [this] { deleteTruck(); }));
  connect(cardsButton_, &QPushButton::clicked, this, [this] { toggleCards(); });
  connect(quit, &QPushButton::clicked, this, &QDialog::accept);
  // Of the three date lists just this one is connected. A new year or day takes effect at the next
  // row change or refill.
  connect(month_, &QComboBox::currentIndexChanged, this, [this] { dayListsChanged(); });

  // The form's own set-up.
  QFile marker(env_.station.folder.path(kMarker));
  // A marker that can't be opened is passed over and the form still comes up.
  if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate)) marker.write(kMarkerText);
  // fillList(), reached through buildList(), looks up each truck's status in rows_, so the work
  // rows have to be read before the list is built.
  readRows();
  buildList();
  text100_->setText(carno.trimmed());
  const int at = rowOf(carno);
  if (!cars_.empty()) {
    // An unknown truck number selects the first row. The signal is blocked because rowChanged() is
    // called by hand just below, which also covers a current row that didn't change.
    const QSignalBlocker block(list_);
    list_->setCurrentCell(at >= 0 ? at : 0, 0);
  }
  rowChanged(list_->currentRow());
  QString why;
  if (const auto unregistered = env_.store.미등록카드목록(&why)) {
    cards_->setRowCount(int(unregistered->size()));
    for (int i = 0; i < int(unregistered->size()); ++i) {
      const 미등록카드& c = (*unregistered)[size_t(i)];
      cards_->setItem(i, 0, readOnly(c.carno));
      cards_->setItem(i, 1, readOnly(c.drivername));
      cards_->setItem(i, 2, readOnly(c.idcardno));
    }
  } else {
    env_.station.log.editlog(QStringLiteral("CAR대기_DISP 미등록카드: ") + why);
  }
  reader_ = std::make_unique<시작차량읽기>(env_.station.clock, [this]() -> std::optional<QString> {
    QString e;
    return env_.store.시작차량(&e);
  });
  readStartTruck();
}

// Covers a form destroyed without passing through done(). Since release() still uses env_, the
// environment has to outlive the form.
StandbyManagementForm::~StandbyManagementForm() { release(); }

void StandbyManagementForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (env_.host) env_.host->showLoading(false);
}

void StandbyManagementForm::done(int r) {
  release();
  QDialog::done(r);
}

// Gives back what the constructor took. The flag makes a second call harmless, as done() is
// normally followed by the destructor. The panel is refreshed before the standby timer is switched
// on again, and the marker goes even when there is no host.
void StandbyManagementForm::release() {
  if (released_) return;
  released_ = true;
  QFile::remove(env_.station.folder.path(kMarker));
  if (env_.host) {
    refreshStandbyPanel();
    env_.host->setStandbyTimer(true);
    env_.host->setHostEnabled(true);
    env_.host->showLoading(false);
  }
}

void StandbyManagementForm::refreshStandbyPanel() {
  if (env_.host)
    if (StandbyPanel* panel = env_.host->car_standby1()) panel->listSetup();
}

// One attempt per call. On Retry reader_ is kept, so the timer's call carries on with the same
// reader; on Read or Failed it is dropped, and a later call returns at once.
void StandbyManagementForm::readStartTruck() {
  if (!reader_) return;
  switch (reader_->시도()) {
    case 시작차량읽기::단계::Read:
      start_->setText(reader_->value());
      reader_.reset();
      break;
    case 시작차량읽기::단계::Retry:
      retry_->start();
      break;
    case 시작차량읽기::단계::Failed:
      reader_.reset();
      env_.station.dialogs.show({시작차량읽기::kError, 시작차량읽기::kTitle, DialogService::Icon::Question});
      break;
  }
}

// A failed read is only logged and leaves the previous rows in place, so the form goes on showing
// the last figures it had.
void StandbyManagementForm::readRows() {
  QString why;
  if (auto rows = env_.store.작업행(&why))
    rows_ = std::move(*rows);
  else
    env_.station.log.editlog(QStringLiteral("CAR대기_DISP: ") + why);
}

// Rereads the trucks but not the work rows, and puts the order back to truck number whatever
// header was clicked before. After a failed read the old trucks stay and are filled in again.
void StandbyManagementForm::buildList() {
  QString why;
  if (auto cars = env_.store.차량(&why))
    cars_ = std::move(*cars);
  else
    env_.station.log.editlog(QStringLiteral("CAR대기_DISP: ") + why);
  count_->setText(대기글::대수(int(cars_.size())));
  sortColumn_ = ColCar;
  fillList();
}

void StandbyManagementForm::fillList() {
  // Taken before the sort, because selectedCar() finds the truck by its row in cars_ and the sort
  // moves the rows.
  const QString keep = selectedCar();
  auto key = [this](const 대기차량& c) -> QVariant {
    switch (sortColumn_) {
      case ColName:
        return c.drivername;
      case ColIndex:
        // A truck without a base position sorts as -1, ahead of position 0.
        return c.carindex.value_or(-1);
      case ColPrior:
        return c.priororder;
      case ColStatus:
        // carnumber holds the status text that the last fill or rowChanged() put there, so the
        // sort uses the statuses as last shown.
        return c.carnumber;
      case ColCard:
        return c.idcardno;
      default:
        return c.carno;
    }
  };
  // Stable, so equal keys keep their former order: clicking priority and then name leaves trucks
  // of the same name in priority order.
  std::stable_sort(cars_.begin(), cars_.end(), [&](const 대기차량& a, const 대기차량& b) {
    const QVariant x = key(a), y = key(b);
    // Integer keys compare as numbers, 9 before 10; as text "10" would come before "9". Truck and
    // card numbers do sort as text.
    if (x.typeId() == QMetaType::Int) return x.toInt() < y.toInt();
    return x.toString() < y.toString();
  });
  // Holds back itemChanged, which would send each filled cell to cellEdited(), and
  // currentCellChanged. The reselection at the end therefore doesn't redraw the figures; callers
  // that need that call rowChanged().
  const QSignalBlocker block(list_);
  list_->setRowCount(int(cars_.size()));
  const QString date = chosenDate();
  for (int i = 0; i < int(cars_.size()); ++i) {
    대기차량& c = cars_[size_t(i)];
    // Every truck's status of the shown date, so the list reads at a glance.
    const 대기작업행* day = 대기보기::하루(rows_, c.carno, date);
    c.carnumber = 대기상태::글(day ? day->carstatus : QString(), day != nullptr);
    list_->setItem(i, ColCar, readOnly(c.carno));
    list_->setItem(i, ColName, readOnly(c.drivername));
    // No base position shows as an empty cell, not as 0, and cellEdited() reads an empty cell back
    // as no position.
    list_->setItem(i, ColIndex, new QTableWidgetItem(c.carindex ? QString::number(*c.carindex) : QString()));
    list_->setItem(i, ColPrior, new QTableWidgetItem(QString::number(c.priororder)));
    list_->setItem(i, ColCard, new QTableWidgetItem(c.idcardno));
    auto* combo = new QComboBox(list_);
    combo->addItems(statusItems());
    combo->setCurrentText(c.carnumber.isEmpty() ? 대기상태::kNotClockedIn : c.carnumber);
    // activated comes only from the operator's choice, not from setCurrentText(), so filling the
    // list writes no status. The row is looked up from the combo at the time of the click.
    connect(combo, &QComboBox::activated, this, [this, combo](int index) {
      for (int r = 0; r < list_->rowCount(); ++r)
        if (list_->cellWidget(r, ColStatus) == combo) {
          guardedAction(objectName() + QStringLiteral(".comboclick"), [&] { comboClick(r, index - 1); });
          return;
        }
    });
    // The table takes ownership of the combo and disposes of the one it replaces, so pointers from
    // statusCell() must not be kept across a refill.
    list_->setCellWidget(i, ColStatus, combo);
  }
  for (int c = 0; c < list_->columnCount(); ++c)
    if (QTableWidgetItem* h = list_->horizontalHeaderItem(c)) h->setForeground(c == sortColumn_ ? Qt::red : Qt::black);
  const int at = rowOf(keep);
  if (at >= 0) list_->setCurrentCell(at, 0);
}

QComboBox* StandbyManagementForm::statusCell(int row) const {
  return qobject_cast<QComboBox*>(list_->cellWidget(row, ColStatus));
}

// Matches the exact caption, so the cards button is found under whichever of its two texts it
// shows at the time. Returns null when no button matches.
QPushButton* StandbyManagementForm::button(const QString& text) const {
  for (QPushButton* b : findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

// The argument is trimmed, the stored number is not. The index is valid for both cars_ and the
// list, until the next sort or reread; -1 means the truck is not there.
int StandbyManagementForm::rowOf(const QString& carno) const {
  for (int i = 0; i < int(cars_.size()); ++i)
    if (cars_[size_t(i)].carno == carno.trimmed()) return i;
  return -1;
}

// The row is checked against cars_ too. buildList() replaces cars_ before the list is refilled, so
// for that moment the current row may point past the end or at another truck; callers wanting to
// keep the selection save the number beforehand.
QString StandbyManagementForm::selectedCar() const {
  const int r = list_ ? list_->currentRow() : -1;
  return r >= 0 && r < int(cars_.size()) ? cars_[size_t(r)].carno : QString();
}

// Gives year-month-day, for example 2024-03-07. It steers what is shown; the status and clock-in
// writes use the working date from env_.planDate() instead.
QString StandbyManagementForm::chosenDate() const {
  return year_->currentText() + u'-' + month_->currentText() + u'-' + day_->currentText();
}

// Redraws from the cached rows without reading the store, so a caller that has just written must
// run readRows() first. A row outside the list leaves everything as it is.
void StandbyManagementForm::rowChanged(int row) {
  if (row < 0 || row >= int(cars_.size())) return;
  대기차량& car = cars_[size_t(row)];
  // Counted from 1, so the first row gives 1.
  env_.station.g.NO1_RECNO = row + 1;
  text100_->setText(car.carno);
  const 대기작업행* r = 대기보기::하루(rows_, car.carno, chosenDate());
  const QString statusText = 대기상태::글(r ? r->carstatus : QString(), r != nullptr);
  status_[0]->setText(statusText);
  status_[1]->setText(QString::number(r ? r->daytotal : 0));
  status_[2]->setText(QString::number(r ? r->monthtotal : 0));
  status_[3]->setText(QString::number(r ? r->yeartotal : 0));
  // A truck with a row on the chosen date can be edited, one without can be clocked in; exactly
  // one of the two buttons is enabled.
  edit_->setEnabled(r != nullptr);
  clockIn_->setEnabled(r == nullptr);
  const int year = year_->currentText().toInt();
  const auto months = 대기보기::월별합계(rows_, car.carno, year);
  int sum = 0;
  for (int m = 0; m < 12; ++m) {
    months_[size_t(m)]->setText(QString::number(months[size_t(m)]));
    // The year box is the sum of the twelve month boxes, while status_[3] shows the yeartotal
    // stored in the day's row.
    sum += months[size_t(m)];
  }
  yearTotal_->setText(QString::number(sum));
  dayListsChanged();
  car.carnumber = statusText;
  if (QComboBox* combo = statusCell(row)) {
    const QSignalBlocker block(combo);
    combo->setCurrentText(statusText.isEmpty() ? 대기상태::kNotClockedIn : statusText);
  }
}

void StandbyManagementForm::dayListsChanged() {
  const QString carno = selectedCar();
  const auto days = 대기보기::일별합계(rows_, carno, year_->currentText().toInt(), month_->currentText().toInt());
  for (int d = 0; d < 31; ++d) days_[size_t(d)]->setText(QString::number(days[size_t(d)]));
}

// Whichever of the three cells changed, all three are checked and stored together, because the
// store takes them as one edit. Up to three digits pass, so "12" is stored and "1234" is turned
// down. Empty cells pass as well: base position becomes none and priority becomes 0.
void StandbyManagementForm::cellEdited(int row, int column) {
  if (row < 0 || row >= int(cars_.size())) return;
  if (column != ColIndex && column != ColPrior && column != ColCard) return;
  const 대기차량& car = cars_[size_t(row)];
  auto text = [this, row](int c) { return list_->item(row, c) ? list_->item(row, c)->text().trimmed() : QString(); };
  static const QRegularExpression three(QStringLiteral("^\\d{0,3}$")), card(QStringLiteral("^\\d{0,10}$"));
  const bool valid = three.match(text(ColIndex)).hasMatch() && three.match(text(ColPrior)).hasMatch() &&
                     card.match(text(ColCard)).hasMatch();
  if (!valid)
    env_.station.dialogs.stop(QStringLiteral("기준과 순번은 세 자리, 카드번호는 열 자리까지 숫자로 입력하세요."),
                              QStringLiteral("확인"));
  // The list is rebuilt once the edit's own signal has returned: its item goes with the rebuild.
  auto refill = [this] {
    QMetaObject::invokeMethod(
        this, [this] { fillList(); }, Qt::QueuedConnection);
  };
  // An invalid entry has had its dialog already, so the view-only check, which would bring up a
  // second one, is not reached.
  if (!valid || env_.refuseViewOnly()) {
    refill();  // the cell shows the stored value again
    return;
  }
  const 차량대기자료::차량편집 e{car.carno,
                                 text(ColIndex).isEmpty() ? std::nullopt : std::optional<int>(text(ColIndex).toInt()),
                                 text(ColPrior).toInt(), text(ColCard)};
  // The cache changes only after the store accepted the edit. The refill then shows the new
  // values, moved to their sorted place, or the old ones after a failure.
  if (env_.report(env_.store.차량수정({e}), objectName())) {
    cars_[size_t(row)].carindex = e.carindex;
    cars_[size_t(row)].priororder = e.priororder;
    cars_[size_t(row)].idcardno = e.idcardno;
  }
  refill();
}

// Sorts what is already cached, with no read from the store; a column outside the list falls back
// to truck number.
void StandbyManagementForm::headerClick(int column) {
  sortColumn_ = column >= ColCar && column <= ColCard ? column : ColCar;
  fillList();
}

// For p from 0 to 3 the status code is that digit followed by "0", so p = 2 stores "20". The early
// exits call rowChanged() to set the combo back, since it already shows the entry the operator
// picked.
void StandbyManagementForm::comboClick(int row, int p) {
  if (row < 0 || row >= int(cars_.size())) return;
  DialogService& dialogs = env_.station.dialogs;
  if (p == -1) {
    // A row's removal is not offered here: the day's trips and tickets hang on it.
    dialogs.show({QStringLiteral("자료지움."), QStringLiteral("확인"), DialogService::Icon::Question});
    rowChanged(row);
    return;
  }
  if (p < 0 || p > 3) {
    rowChanged(row);
    return;
  }
  if (env_.refuseViewOnly()) {
    rowChanged(row);
    return;
  }
  const 차량대기자료::결과 r =
      env_.store.상태선택(cars_[size_t(row)].carno, env_.planDate(), QString::number(p) + u'0');
  using 종류 = 차량대기자료::결과::종류;
  // This refusal gets a longer text telling the operator to clock in first. The last branch leaves
  // the dialogs for the other failures to report().
  if (r.kind == 종류::Refused && r.message == 차량대기자료::kNotToday) {
    dialogs.show({QStringLiteral("금일 운행 차량이 아님니다.\n출근 확인을 먼저 해주세요."), QStringLiteral("확인"),
                  DialogService::Icon::Question});
  } else if (r.kind == 종류::Refused) {
    dialogs.stop(r.message, QStringLiteral("확인"));
  } else if (env_.report(r, objectName())) {
    dialogs.show({QStringLiteral("수정 저장되었습니다."), QStringLiteral("확인"), DialogService::Icon::None});
  }
  // Reread whatever the outcome was, so after a refusal the combo returns to the stored status.
  readRows();
  rowChanged(row);
}

// Takes the driver's name from a fresh read of the trucks rather than from cars_. A truck not
// found there is passed on with an empty name and the store's answer decides. The refresh at the
// end runs after failures too.
void StandbyManagementForm::clockIn() {
  if (env_.refuseViewOnly()) return;
  QString why;
  const auto cars = env_.store.차량(&why);
  const QString carno = selectedCar();
  const 대기차량* car = nullptr;
  if (cars)
    for (const 대기차량& c : *cars)
      if (c.carno == carno) car = &c;
  const 차량대기자료::결과 r =
      env_.store.출근등록(carno, car ? car->drivername : QString(), QString(), env_.planDate());
  DialogService& dialogs = env_.station.dialogs;
  if (r.ok()) {
    dialogs.show({r.message, QStringLiteral("출근확인"), DialogService::Icon::Question});
  } else if (r.message == 차량대기자료::kNoNumber) {
    dialogs.show({r.message, QStringLiteral("차번호 확인"), DialogService::Icon::Question});
  } else if (r.message == 차량대기자료::kNotRegistered) {
    dialogs.show({r.message, QStringLiteral("차량확인"), DialogService::Icon::Question});
  } else {
    env_.report(r, objectName());
  }
  readRows();
  refreshStandbyPanel();
  buildList();
  const int at = rowOf(carno);
  // Selecting a different row triggers rowChanged() through the signal, but selecting the row that
  // is already current does not, hence the direct call that follows.
  if (at >= 0) list_->setCurrentCell(at, 0);
  rowChanged(list_->currentRow());
}

void StandbyManagementForm::recompute() {
  if (env_.refuseViewOnly()) return;
  // The four status boxes are borrowed to show the row being worked on. rowChanged() below puts
  // the selected truck's figures back, after readRows() has fetched the new totals.
  const 차량대기자료::결과 r = env_.store.집계정리(year_->currentText().toInt(), [this](const 대기작업행& row) {
    status_[0]->setText(row.carno + u' ' + row.plandate);
    status_[1]->setText(QString::number(row.daytotal));
    status_[2]->setText(QString::number(row.monthtotal));
    status_[3]->setText(QString::number(row.yeartotal));
  });
  env_.report(r, objectName());
  readRows();
  rowChanged(list_->currentRow());
}

// A blank start number does nothing, without a dialog. A refusal is shown and the list is still
// rebuilt; any other outcome short of success is reported and ends here.
void StandbyManagementForm::rotate() {
  if (start_->text().trimmed().isEmpty()) return;
  if (env_.refuseViewOnly()) return;
  const 차량대기자료::결과 r = env_.store.시작차량정렬(start_->text(), env_.planDate());
  if (r.kind == 차량대기자료::결과::종류::Refused)
    env_.station.dialogs.show({r.message, QStringLiteral("확인"), DialogService::Icon::Question});
  else if (!env_.report(r, objectName()))
    return;
  // Saved before buildList() replaces cars_, after which the current row may stand for another
  // truck.
  const QString keep = selectedCar();
  readRows();
  buildList();
  const int at = rowOf(keep);
  if (at >= 0) list_->setCurrentCell(at, 0);
  rowChanged(list_->currentRow());
}

void StandbyManagementForm::addTruck() {
  if (env_.refuseViewOnly()) return;
  if (!env_.report(env_.store.차량추가(), objectName())) return;
  buildList();
  env_.station.dialogs.show(
      {QStringLiteral("추가 되었습니다."), QStringLiteral("확인"), DialogService::Icon::Question});
}

void StandbyManagementForm::deleteTruck() {
  const int row = list_->currentRow();
  if (row < 0 || row >= int(cars_.size())) return;
  if (env_.refuseViewOnly()) return;
  // A copy, because the list may be refilled while the question is open; the truck that is deleted
  // is then still the one named in the question.
  const 대기차량 car = cars_[size_t(row)];
  const QString ask =
      QStringLiteral("차번호:") + car.carno + u'(' + car.drivername + QStringLiteral(")번을 삭제 합니까?");
  if (env_.station.dialogs.show({ask, QStringLiteral("삭제"), DialogService::Icon::Stop, DialogService::Buttons::YesNo,
                                 DialogService::Answer::No}) != DialogService::Answer::Yes)
    return;
  if (!env_.report(env_.store.차량삭제(car.carno), objectName())) return;
  buildList();
  // Keeps the same row, or the new last one: deleting row 9 of ten trucks leaves nine, so min(9,
  // 8) selects row 8.
  if (!cars_.empty()) list_->setCurrentCell(std::min(row, int(cars_.size()) - 1), 0);
  env_.station.dialogs.show(
      {QStringLiteral("삭제 되었습니다."), QStringLiteral("확인"), DialogService::Icon::Question});
}

// Tests isHidden() rather than isVisible(), as the latter is also false while the form itself
// isn't on screen.
void StandbyManagementForm::toggleCards() {
  cards_->setVisible(cards_->isHidden());
  cardsButton_->setText(cards_->isHidden() ? QStringLiteral("미등록카드 보기") : QStringLiteral("미등록카드 감추기"));
}

void StandbyManagementForm::openRawWindow() {
  if (env_.refuseViewOnly()) return;
  StandbyRawWindow raw(env_, this, StandbyRawWindow::Kind::Cars);
  if (!raw.load()) return;
  raw.exec();
  // The raw window can change the trucks, so they are reread whichever way it was closed.
  buildList();
}

void StandbyManagementForm::stampChange() {
  if (env_.refuseViewOnly()) return;
  env_.report(env_.store.변경표시(), objectName());
}

void StandbyManagementForm::showEditor() {
  editor_->show();
  editor_->setup();
}

bool StandbyManagementForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == count_ && event->type() == QEvent::MouseButtonDblClick) {
    guardedAction(objectName() + QStringLiteral(".변경표시"), [&] { stampChange(); });
    // True ends the event here, so the box doesn't also handle the double click as a text
    // selection.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
