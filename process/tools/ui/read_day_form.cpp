/*
 * Lets the operator fetch the tickets of a past day into the session's VANPAN table and work on
 * them in a grid. readDay replaces the table's rows with that day's, addRow appends a copy of the
 * current one, and toggleOrder switches between two sort orders. The model reads VANPAN, so after
 * a change of the table the calls run in a fixed order: reload, then applyOrder, which sorts what
 * the model holds at that moment. The covered window is disabled in the constructor and enabled
 * again on closing or destruction.
 */
#include "process/tools/ui/read_day_form.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/core/dates.h"
#include "app/ui/start/action_guard.h"
#include "process/control/process_tables.h"
#include "process/tools/past_day_reader.h"
#include "process/tools/van_song.h"
#include "process/ui/record_model.h"

namespace {
const QString kCheckTitle = QStringLiteral("자료 확인");
}

ReadDayForm::ReadDayForm(process::ProcessSession& session, QWidget* over, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), s_(session), over_(over) {
  setObjectName(QStringLiteral("READ_DAY"));
  setAttribute(Qt::WA_DeleteOnClose);
  const QString n = s_.plant().hogi();
  auto* top = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  auto* plantLabel = new QLabel(n + QStringLiteral(" 호기 자료"), this);
  plantLabel->setObjectName(QStringLiteral("Label3"));
  head->addWidget(plantLabel);
  head->addWidget(new QLabel(QStringLiteral("읽어올 날자"), this));
  date_ = new QLineEdit(this);
  date_->setObjectName(QStringLiteral("Text1"));
  date_->setInputMask(QStringLiteral("9999.99.99"));
  date_->setText(s_.g().START_DATE);
  date_->installEventFilter(this);
  head->addWidget(date_);
  read_ = new QRadioButton(QStringLiteral("자료 읽어오기"), this);
  read_->setObjectName(QStringLiteral("Option1"));
  head->addWidget(read_);
  head->addStretch();
  close_ = new QPushButton(QStringLiteral("닫기"), this);
  close_->setObjectName(QStringLiteral("Command1"));
  close_->setToolTip(QStringLiteral("출하관리 프로그램을 끝냄니다."));
  head->addWidget(close_);
  top->addLayout(head);

  auto* frame = new QGroupBox(QStringLiteral("송  장   자  료"), this);
  frame->setEnabled(false);  // a caption only
  frame->setFlat(true);
  top->addWidget(frame);

  std::vector<GridColumn> cols = {
      {QStringLiteral("NO"), QStringLiteral("no"), 0, true, 5},
      {QStringLiteral("시간"), QStringLiteral("time"), -1, true, 5},
      {QStringLiteral("코드"), QStringLiteral("bcode"), -1, true, 6},
      {QStringLiteral("규격"), QStringLiteral("bhap"), -1, true, 12},
      {QStringLiteral("출하량"), QStringLiteral("lube"), 2, true, 7},
      {QStringLiteral("차번"), QStringLiteral("cno"), -1, true, 5},
      {QStringLiteral("공사명"), QStringLiteral("hyun"), -1, true, 30},
  };
  model_ = new RecordModel(localRows(s_.station().local, s_.plant().table(process::tables::VANPAN)), cols, this);
  model_->refused = [this](const QString& m) { s_.dialogs().stop(m, kCheckTitle); };
  grid_ = new RecordGrid(this);
  grid_->setObjectName(QStringLiteral("Grid1"));
  grid_->canAppend = false;  // rows come from a reading or "자료추가"
  grid_->canDelete = false;
  grid_->setModel(model_);
  top->addWidget(grid_, 1);

  auto* foot = new QHBoxLayout;
  totalLabel_ = new QLabel(QStringLiteral("읽 은 총 량"), this);
  totalLabel_->setObjectName(QStringLiteral("Label2"));
  foot->addWidget(totalLabel_);
  total_ = new QLineEdit(this);
  total_->setObjectName(QStringLiteral("Text2"));
  total_->setReadOnly(true);
  total_->setText(QStringLiteral("0.00"));
  foot->addWidget(total_);
  for (const QString& caption : {QStringLiteral(" 총  :"), QStringLiteral("현재 :")}) {
    foot->addWidget(new QLabel(caption, this));
    auto* counter = new QLineEdit(QStringLiteral("0"), this);
    counter->setReadOnly(true);
    counter->setMaximumWidth(60);
    foot->addWidget(counter);
  }
  add_ = new QPushButton(QStringLiteral("자료추가"), this);
  add_->setObjectName(QStringLiteral("Command2"));
  order_ = new QPushButton(QStringLiteral(" 규격별로 정리 "), this);
  order_->setObjectName(QStringLiteral("Command3"));
  foot->addWidget(add_);
  foot->addWidget(order_);
  real_ = new QRadioButton(QStringLiteral("생산(실제인쇄자료)"), this);
  made_ = new QRadioButton(QStringLiteral("생산(임의인쇄자료)"), this);
  real_->setChecked(true);
  // Print data not weighed by the panel is not made here: the choice stays
  // off, with the same words as the panel transfer of van_song.
  made_->setEnabled(false);
  made_->setToolTip(process::VanSong::kNotBuilt);
  // The run kind is a choice of its own; reading the date must not clear it,
  // and the reading option stays on once chosen.
  auto* reading = new QButtonGroup(this);
  reading->addButton(read_);
  auto* runKind = new QButtonGroup(this);
  runKind->addButton(real_);
  runKind->addButton(made_);
  foot->addWidget(real_);
  foot->addWidget(made_);
  top->addLayout(foot);

  // clicked also fires when the option is already on, so pressing it again reads the date box
  // afresh; toggled would fire once and then stay silent.
  connect(read_, &QRadioButton::clicked, this, &ReadDayForm::readDay);
  connect(add_, &QPushButton::clicked, this, &ReadDayForm::addRow);
  connect(order_, &QPushButton::clicked, this, &ReadDayForm::toggleOrder);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  // toggled fires in both directions, so this one connection covers the pair. The setChecked(true)
  // above ran before it was made, and sil_ starts at 1 to match.
  connect(real_, &QRadioButton::toggled, this, [this](bool on) { sil_ = on ? 1 : 0; });

  resize(900, 560);
  // The size has to be set before this, because rect() is used to centre the form. Over a 1200 x
  // 800 window at 0,0 the centres are 599,399 and 449,279, so the form goes to 150,120.
  if (over_) {
    over_->setEnabled(false);
    move(over_->geometry().center() - rect().center());
  }
  model_->reload();
  applyOrder();
}

// Covers a form destroyed without a close event, for example along with its parent. over_ is a
// plain pointer, so the covered window has to be alive here.
ReadDayForm::~ReadDayForm() {
  if (over_) over_->setEnabled(true);
}

// The covered window is enabled before this one goes, as a disabled window cannot take the focus
// back.
void ReadDayForm::closeEvent(QCloseEvent* e) {
  if (over_) over_->setEnabled(true);
  QWidget::closeEvent(e);
}

// The filter is installed on the date box alone, so Esc elsewhere in the form is not handled here.
// Returning true keeps the key from the box.
bool ReadDayForm::eventFilter(QObject* watched, QEvent* e) {
  if (watched == date_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    close();
    return true;
  }
  return QWidget::eventFilter(watched, e);
}

// VANPAN is left alone until the date is valid, writing is allowed and the reading has succeeded;
// a failure at one of these returns with the old rows still listed.
void ReadDayForm::readDay() {
  guardedAction(QStringLiteral("READ_DAY.Option1"), [&] {
    const QDate d = dates::parse(date_->text());
    if (!d.isValid()) {
      s_.dialogs().stop(QStringLiteral("읽어올 날자를 0000.00.00 형식으로 입력하세요."), kCheckTitle);
      return;
    }
    if (!s_.mayWrite()) return;
    const QString n = s_.plant().hogi();
    const process::PastDay day = process::readPastDay(s_.station(), d, n, s_.series());
    if (!day.error.isEmpty()) {
      s_.dialogs().stop(day.error, kCheckTitle);
      return;
    }
    LocalTable vanpan = s_.table(process::tables::VANPAN);
    QString why;
    // The table takes day.rows before day.none is looked at, so the list goes with the date asked
    // for even when that day had no tickets.
    if (!vanpan.replaceAll(day.rows, &why)) {
      s_.dialogs().stop(why, kCheckTitle);
      return;
    }
    model_->reload();
    applyOrder();
    if (day.none) {
      total_->setText(QStringLiteral("0.00"));
      s_.dialogs().inform(QStringLiteral("출하 해당일자(") + dates::text(d) + QStringLiteral(") 데이타가 없습니다!!\n\n"),
                          kCheckTitle, DialogService::Icon::None);
      return;
    }
    // This is the sum as read; corrections in the grid and rows added later do not change it.
    total_->setText(QString::number(day.total, 'f', 2));
    totalLabel_->setText(n + QStringLiteral("호기 읽은총량"));
  });
}

void ReadDayForm::addRow() {
  guardedAction(QStringLiteral("READ_DAY.Command2"), [&] {
    // Without a current row there is nothing to copy, and the button does nothing, not even ask.
    const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : -1;
    if (row < 0 || row >= model_->rowCount()) return;
    if (!s_.dialogs().yes(QStringLiteral(" 자료를 추가하시겠습니까? "), QStringLiteral("자료 추가"))) return;
    if (!s_.mayWrite()) return;
    QVariantMap copy = process::addedCopy(model_->record(row));
    // _order belongs to the source record; the copy must not bring it along as its own.
    copy.remove(QStringLiteral("_order"));
    QString why;
    if (s_.table(process::tables::VANPAN).append(copy, &why) == 0) {
      s_.dialogs().stop(why, kCheckTitle);
      return;
    }
    model_->reload();
    applyOrder();
    grid_->setCurrentIndex(model_->index(model_->rowCount() - 1, 0));
    grid_->setFocus();
  });
}

void ReadDayForm::toggleOrder() {
  guardedAction(QStringLiteral("READ_DAY.Command3"), [&] {
    byMix_ = !byMix_;
    // The caption names the order the next press gives, not the one in use: while the list is by
    // mix it offers the order by time.
    order_->setText(byMix_ ? QStringLiteral(" 시간대별 정리 ") : QStringLiteral(" 규격별로 정리 "));
    applyOrder();
  });
}

// Sorts a snapshot of the model's rows and hands back just their record numbers, so nothing is
// written to VANPAN here. Comparison is on text: at the same time, number "10" comes before "2". A
// field missing from a record counts as an empty string and comes first. Rows with equal keys keep
// the order they had.
void ReadDayForm::applyOrder() {
  // By time: time, number (as text), grade, code; by mix: grade, code, time.
  std::vector<std::pair<int, QVariantMap>> rows;
  for (int r = 0; r < model_->rowCount(); ++r) rows.push_back({model_->recnoAt(r), model_->record(r)});
  auto key = [this](const QVariantMap& m) {
    auto t = [&](const char* f) { return m.value(QString::fromLatin1(f)).toString(); };
    return byMix_ ? QStringList{t("bhap"), t("bcode"), t("time")}
                  : QStringList{t("time"), t("no").trimmed(), t("bhap"), t("bcode")};
  };
  std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
    const QStringList ka = key(a.second), kb = key(b.second);
    for (int i = 0; i < ka.size(); ++i) {
      const int c = QString::compare(ka[i], kb[i]);
      if (c != 0) return c < 0;
    }
    return false;
  });
  std::vector<int> order;
  for (const auto& r : rows) order.push_back(r.first);
  model_->setOrder(order);
}
