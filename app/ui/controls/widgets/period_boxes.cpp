#include "app/ui/controls/widgets/period_boxes.h"

#include <QHBoxLayout>
#include <QKeyEvent>

#include "app/core/dates.h"
#include "app/ui/controls/widgets/input_boxes.h"
#include "app/ui/start/action_guard.h"

namespace gi_form {

namespace {
const QDate kBlank(1900, 1, 1);
}

날짜상자::날짜상자(const Clock& clock, bool withCalendar, QWidget* parent) : QDateEdit(parent) {
  setObjectName(QStringLiteral("Dpk1"));
  setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
  setMinimumDate(kBlank);
  setSpecialValueText(QStringLiteral(" "));
  setCalendarPopup(withCalendar);
  setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhDate);
  setDate(clock.today());
  connect(this, &QDateEdit::dateChanged, this, [this] { validatedSinceChange_ = false; });
}

QDate 날짜상자::value() const { return date() == kBlank ? QDate() : date(); }
void 날짜상자::setValue(const QDate& d) { setDate(d.isValid() ? d : kBlank); }
void 날짜상자::clearToBlank() { setDate(kBlank); }

void 날짜상자::run(const std::function<void()>& handler) {
  if (handler) guardedAction(parentWidget() ? parentWidget()->objectName() : objectName(), handler);
}

void 날짜상자::keyPressEvent(QKeyEvent* e) {
  QDateEdit::keyPressEvent(e);
  if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return;
  validatedSinceChange_ = true;  // before the handler: its message box must not validate again
  run(onValidated);
}

void 날짜상자::focusInEvent(QFocusEvent* e) {
  QDateEdit::focusInEvent(e);
  // Shift+Tab would leave the cursor on the day: typed digits then fill the
  // day and the date comes out as a quite different one. A click keeps the
  // part it fell on.
  const Qt::FocusReason r = e->reason();
  if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::ShortcutFocusReason ||
      r == Qt::OtherFocusReason)
    setSelectedSection(QDateTimeEdit::YearSection);
}

bool 날짜상자::focusNextPrevChild(bool next) {
  // Tab moves to the next box, not to the next part of the date: leaving the
  // box is what validates it (the report forms rebuild then).
  return QWidget::focusNextPrevChild(next);
}

void 날짜상자::focusOutEvent(QFocusEvent* e) {
  QDateEdit::focusOutEvent(e);
  if (!leavesTheBox(e->reason())) return;
  const bool already = validatedSinceChange_;
  validatedSinceChange_ = false;
  if (!already) run(onValidated);
  run(onFocusLost);
}

날짜통::날짜통(const Clock& clock, bool withCalendar, QWidget* parent)
    : QWidget(parent), Dpk1(new 날짜상자(clock, withCalendar, this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Dpk1);
}

시작일자::시작일자(Globals& g, const Clock& clock, QWidget* parent) : 날짜통(clock, true, parent) {
  setObjectName(QStringLiteral("시작일자1"));
  Dpk1->onValidated = [this, &g] { g.start_date1 = Dpk1->value(); };
}

끝일자::끝일자(Globals& g, std::function<void()> Init, const Clock& clock, QWidget* parent) : 날짜통(clock, true, parent) {
  setObjectName(QStringLiteral("끝일자1"));
  Dpk1->onValidated = [this, &g, Init = std::move(Init)] {
    g.end_date1 = Dpk1->value();
    if (Init) Init();
  };
}

생산일자::생산일자(Globals& g, DialogService& dialogs, const Clock& clock, 시점 when, QWidget* parent)
    : 날짜통(clock, false, parent), g_(g), dialogs_(dialogs), clock_(clock) {
  take(false);
  if (when == 시점::확인때)
    Dpk1->onValidated = [this] { take(true); };
  else
    Dpk1->onFocusLost = [this] { take(true); };
}

void 생산일자::take(bool warn) {
  g_.ddate = Dpk1->value();
  g_.START_DATE = g_.ddate.isValid() ? dates::text(g_.ddate) : QString();
  if (warn && g_.ddate == clock_.today())
    dialogs_.show({kToday, kTitle, DialogService::Icon::Stop, DialogService::Buttons::Ok});
}

}  // namespace gi_form
