#include "period_boxes.h"

#include <QHBoxLayout>
#include <QKeyEvent>

#include "core/dates.h"
#include "input_boxes.h"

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
}

QDate 날짜상자::value() const { return date() == kBlank ? QDate() : date(); }
void 날짜상자::setValue(const QDate& d) { setDate(d.isValid() ? d : kBlank); }
void 날짜상자::clearToBlank() { setDate(kBlank); }

void 날짜상자::keyPressEvent(QKeyEvent* e) {
  QDateEdit::keyPressEvent(e);
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && onValidated) onValidated();
}

void 날짜상자::focusOutEvent(QFocusEvent* e) {
  QDateEdit::focusOutEvent(e);
  // The calendar popup, a message box or another window taking the focus is
  // no leaving of the box: the operator is still on it.
  if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) return;
  if (onValidated) onValidated();
  if (onFocusLost) onFocusLost();
}

날짜통::날짜통(const Clock& clock, bool withCalendar, QWidget* parent)
    : QWidget(parent), Dpk1(new 날짜상자(clock, withCalendar, this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Dpk1);
}

시작일자::시작일자(QDate& start_date1, const Clock& clock, QWidget* parent) : 날짜통(clock, true, parent) {
  setObjectName(QStringLiteral("시작일자1"));
  Dpk1->onValidated = [this, &start_date1] { start_date1 = Dpk1->value(); };
}

끝일자::끝일자(QDate& end_date1, std::function<void()> Init, const Clock& clock, QWidget* parent)
    : 날짜통(clock, true, parent) {
  setObjectName(QStringLiteral("끝일자1"));
  Dpk1->onValidated = [this, &end_date1, Init = std::move(Init)] {
    end_date1 = Dpk1->value();
    if (Init) Init();
  };
}

생산일자::생산일자(QDate& ddate, QString& START_DATE, DialogService& dialogs, const Clock& clock, 시점 when,
               QWidget* parent)
    : 날짜통(clock, false, parent), ddate_(ddate), START_DATE_(START_DATE), dialogs_(dialogs), clock_(clock) {
  take(false);
  if (when == 시점::확인때)
    Dpk1->onValidated = [this] { take(true); };
  else
    Dpk1->onFocusLost = [this] { take(true); };
}

void 생산일자::take(bool warn) {
  ddate_ = Dpk1->value();
  START_DATE_ = ddate_.isValid() ? dates::text(ddate_) : QString();
  if (warn && ddate_ == clock_.today())
    dialogs_.show({kToday, kTitle, DialogService::Icon::Stop, DialogService::Buttons::Ok});
}

}  // namespace gi_form
