/*
 * A masked date line, a button and a month calendar that feed one rule. Enter in the box and a
 * picked day both end in enter(), which passes the box text and the last accepted text to the rule
 * and shows what comes back. open_ follows the calendar's visibility, and on the 사무 console the
 * control's height changes with it.
 */
#include "app/ui/controls/widgets/working_date_box.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "app/ui/controls/widgets/input_boxes.h"
#include "app/ui/start/action_guard.h"

namespace gi_form2 {

작업일자상자::작업일자상자(작업일자::콘솔 kind, Globals& g, Console& console, DialogService& dialogs, const Clock& clock,
                       QWidget* parent)
    : QWidget(parent),
      rule_(kind, g, console, dialogs),
      kind_(kind),
      clock_(clock),
      box_(new QLineEdit(this)),
      button_(new QToolButton(this)),
      calendar_(new QCalendarWidget(this)) {
  box_->setObjectName(QStringLiteral("끝일자"));
  box_->setInputMask(작업일자::kMask);
  코드칸(box_);
  // Set before any input, because the first enter() already hands it to the rule as the previous
  // text.
  accepted_ = 작업일자::boxText(clock_.today());
  box_->setText(accepted_);
  box_->installEventFilter(this);
  button_->setObjectName(QStringLiteral("Command2"));
  button_->setToolTip(QStringLiteral("여기를 클릭하면 달력이 나옵니다"));
  button_->setArrowType(Qt::DownArrow);
  calendar_->setObjectName(QStringLiteral("d1"));
  calendar_->hide();
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(box_, 0, 0);
  layout->addWidget(button_, 0, 1);
  layout->addWidget(calendar_, 1, 0, 1, 2, Qt::AlignTop | Qt::AlignLeft);
  layout->setRowStretch(2, 1);
  connect(button_, &QToolButton::clicked, this,
          [this] { guardedAction(QStringLiteral("Command2"), [this] { toggleCalendar(); }); });
  connect(calendar_, &QCalendarWidget::clicked, this,
          [this](const QDate& d) { guardedAction(QStringLiteral("d1"), [&] { pickDay(d); }); });
  if (kind_ == 작업일자::콘솔::사무) setOpenHeight(false);
}

void 작업일자상자::setOpenHeight(bool open) {
  // The other console's control gets no fixed height, so callers may call this for either kind.
  if (kind_ != 작업일자::콘솔::사무) return;
  setFixedHeight(open ? 500 : 30);
  calendar_->setFixedHeight(open ? 200 : 30);
}

void 작업일자상자::toggleCalendar() {
  if (!open_) {
    setOpenHeight(true);
    // Each opening starts at the clock's current day, whatever date the box shows.
    calendar_->setSelectedDate(clock_.today());
    calendar_->show();
    open_ = true;
  } else {
    calendar_->hide();
    open_ = false;
    setOpenHeight(false);
    box_->setFocus();
  }
}

void 작업일자상자::pickDay(const QDate& day) {
  calendar_->hide();
  open_ = false;
  setOpenHeight(false);
  // The text must be in the box before enter() runs, since enter() reads the box and not the day;
  // a picked day thus passes the same rule as a typed one.
  box_->setText(작업일자::boxText(QDate(day.year(), day.month(), day.day())));
  box_->setFocus();
  enter();
}

void 작업일자상자::enter() {
  // The returned text becomes both the shown text and the previous text of the next call, so the
  // two agree after each Enter.
  accepted_ = rule_.enter(box_->text(), accepted_);
  box_->setText(accepted_);
}

bool 작업일자상자::eventFilter(QObject* o, QEvent* e) {
  if (o == box_ && e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      guardedAction(box_->objectName(), [this] { enter(); });
      // Ends the key here, so neither the line edit nor a surrounding window acts on the same
      // Enter.
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

}  // namespace gi_form2
