/*
 * Shows the console's running figures in three small widgets: a totals bar, a clock and a truck
 * box. The totals bar and the truck box compute no totals of their own; they re-read ConsoleModel
 * when its signals fire, so the model has to outlive them. Data flows back in one place, where a
 * typed truck number is handed to the model once the operator leaves the field or presses Enter.
 * The clock is independent of the model and runs on its own timer.
 */
#include "dispatch/ui/console_panels.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>

#include "app/core/text.h"
#include "app/ui/start/action_guard.h"

namespace {

// NoFocus on top of read-only keeps Tab and mouse clicks from moving the keyboard focus into a box
// that accepts no input.
QLineEdit* readOnlyBox(const QString& name, int width, QWidget* parent) {
  auto* b = new QLineEdit(parent);
  b->setObjectName(name);
  b->setReadOnly(true);
  b->setFocusPolicy(Qt::NoFocus);
  b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  b->setFixedWidth(width);
  QFont f = b->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 2);
  b->setFont(f);
  return b;
}

QLabel* caption(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

}  // namespace

TotalsBar::TotalsBar(ConsoleModel& model, QWidget* parent) : QWidget(parent), model_(model) {
  setObjectName(QStringLiteral("totals"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 2, 4, 2);
  // Takes the box pointer by value, so the boxes must be created before the calls below. The
  // caption and unit are handed back only where refresh() has to hide them together with their
  // box.
  auto add = [&](const QString& label, QLineEdit* box, const QString& unit, QLabel** l = nullptr,
                 QLabel** u = nullptr) {
    QLabel* cap = caption(label, this);
    QLabel* un = new QLabel(unit, this);
    row->addWidget(cap);
    row->addWidget(box);
    row->addWidget(un);
    row->addSpacing(10);
    if (l) *l = cap;
    if (u) *u = un;
  };
  ye_ = readOnlyBox(QStringLiteral("예정"), 90, this);
  p1_ = readOnlyBox(QStringLiteral("1호"), 90, this);
  p2_ = readOnlyBox(QStringLiteral("2호"), 90, this);
  jan_ = readOnlyBox(QStringLiteral("잔량"), 90, this);
  trucks_ = readOnlyBox(QStringLiteral("차"), 60, this);
  add(QStringLiteral("예정"), ye_, QStringLiteral("m3"));
  add(QStringLiteral("1호"), p1_, QStringLiteral("m3"), &p1Label_, &p1Unit_);
  add(QStringLiteral("2호"), p2_, QStringLiteral("m3"), &p2Label_, &p2Unit_);
  add(QStringLiteral("잔량"), jan_, QStringLiteral("m3"));
  add(QStringLiteral("차"), trucks_, QStringLiteral("회"));
  row->addStretch(1);
  connect(&model_, &ConsoleModel::totalsChanged, this, [this] { refresh(); });
  refresh();
}

// Uses the same captions as the object names; an unknown caption gives nullptr, so callers must
// check.
QLineEdit* TotalsBar::box(const QString& c) const {
  if (c == QStringLiteral("예정")) return ye_;
  if (c == QStringLiteral("1호")) return p1_;
  if (c == QStringLiteral("2호")) return p2_;
  if (c == QStringLiteral("잔량")) return jan_;
  if (c == QStringLiteral("차")) return trucks_;
  return nullptr;
}

void TotalsBar::refresh() {
  const auto& t = model_.합계();
  ye_->setText(QString::number(t.tot_ye, 'f', 2));
  // The array is indexed by plant number, so 1호 is element 1, not 0.
  p1_->setText(QString::number(t.호기량[1], 'f', 2));
  p2_->setText(QString::number(t.호기량[2], 'f', 2));
  jan_->setText(QString::number(model_.잔량표시(), 'f', 2));
  trucks_->setText(QString::number(t.대수));
  const long long plants = text::leadingNumber(model_.g().bpan.trimmed());
  // A bpan of 1 shows 1호 only, 2 or more shows both plants, and 0 hides both. Blank text hides 1호
  // whatever number the parser returns for it.
  const bool one = !model_.g().bpan.trimmed().isEmpty() && plants >= 1, two = plants >= 2;
  for (QWidget* w : {static_cast<QWidget*>(p1_), static_cast<QWidget*>(p1Label_), static_cast<QWidget*>(p1Unit_)})
    w->setVisible(one);
  for (QWidget* w : {static_cast<QWidget*>(p2_), static_cast<QWidget*>(p2Label_), static_cast<QWidget*>(p2Unit_)})
    w->setVisible(two);
}

ConsoleClock::ConsoleClock(const Clock& clock, QWidget* parent) : QLabel(parent), clock_(clock) {
  setObjectName(QStringLiteral("clock"));
  QFont f = font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 3);
  setFont(f);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
  timer_.start(1000);
  // The timer first fires after a full second; without this call the label would start out blank.
  // Each tick reads the time afresh, so a late tick adds no lasting error.
  tick();
}

void ConsoleClock::tick() { setText(clock_.now().toString(QStringLiteral("yyyy.MM.dd  HH:mm:ss"))); }

TruckBox::TruckBox(ConsoleModel& model, QWidget* parent) : QWidget(parent), model_(model) {
  setObjectName(QStringLiteral("truckBox"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  truck_ = new QLineEdit(this);
  truck_->setObjectName(QStringLiteral("차번호"));
  truck_->setFixedWidth(70);
  truck_->setInputMethodHints(Qt::ImhPreferLatin);
  driver_ = new QLineEdit(this);
  driver_->setObjectName(QStringLiteral("기사이름"));
  driver_->setReadOnly(true);
  driver_->setFixedWidth(80);
  trips_ = new QLineEdit(this);
  trips_->setObjectName(QStringLiteral("기사탕수"));
  trips_->setReadOnly(true);
  trips_->setFixedWidth(80);
  volume_ = new QLineEdit(this);
  volume_->setObjectName(QStringLiteral("기사총량"));
  volume_->setReadOnly(true);
  volume_->setAlignment(Qt::AlignRight);
  volume_->setFixedWidth(70);
  row->addWidget(caption(QStringLiteral("차량번호"), this));
  row->addWidget(truck_);
  row->addWidget(driver_);
  row->addWidget(trips_);
  row->addWidget(new QLabel(QStringLiteral("회"), this));
  row->addWidget(volume_);
  row->addWidget(new QLabel(QStringLiteral("m3"), this));
  row->addStretch(1);
  // The filter lets this widget see focus loss and Enter on the line edit without a subclass of
  // QLineEdit.
  truck_->installEventFilter(this);
  // textEdited fires for the operator's edits but not for setText(), so refresh() cannot mark the
  // number as typed.
  connect(truck_, &QLineEdit::textEdited, this, [this] { typed_ = true; });
  connect(&model_, &ConsoleModel::truckChanged, this, [this] { refresh(); });
  connect(&model_, &ConsoleModel::truckTicketsChanged, this, [this] { refresh(); });
  refresh();
}

void TruckBox::refresh() {
  // A number being typed stays until it is left; the lists that fill the box
  // meanwhile do not take it away.
  const bool typing = typed_ && truck_->hasFocus();
  // Setting equal text again would still move the cursor, hence the comparison.
  if (!typing && truck_->text() != model_.차번호()) truck_->setText(model_.차번호());
  driver_->setText(model_.기사이름());
  trips_->setText(model_.기사탕수());
  // No trips shown, no volume either (a new console, a day that failed to load).
  volume_->setText(model_.기사탕수().isEmpty() ? QString() : QString::number(model_.기사총량(), 'f', 2));
}

bool TruckBox::eventFilter(QObject* o, QEvent* e) {
  const bool leaving = e->type() == QEvent::FocusOut ||
                       (e->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return ||
                                                          static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter));
  // Without an edit, leaving the field submits nothing, so tabbing through does not enter the same
  // truck again.
  if (o == truck_ && leaving && typed_) {
    // Cleared before the model is called: after Enter the field still has focus, and a refresh()
    // triggered by the entry would otherwise keep the typed text instead of the model's number. It
    // also stops the later focus loss from submitting a second time.
    typed_ = false;
    const QString text = truck_->text();
    // Blank input is not submitted; the field stays blank until the next refresh() restores the
    // model's number.
    if (!text.trimmed().isEmpty()) guardedAction(QStringLiteral("차번호"), [this, text] { model_.차번호입력(text); });
  }
  // The event is passed on, not consumed, so the line edit still does its own focus and key
  // handling.
  return QWidget::eventFilter(o, e);
}
