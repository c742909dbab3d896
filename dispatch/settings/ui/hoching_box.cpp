/*
 * Binds a line edit to one field of the settings record. reload reads the record and keeps the
 * shown text in shown_; commit, run on Enter and on leaving the box, compares against it and
 * writes only a change. A successful write is announced through the one HochingSignals object, and
 * the boxes of that field reload, the writing one included.
 */
#include "dispatch/settings/ui/hoching_box.h"

#include <QFocusEvent>

#include "app/ui/controls/widgets/input_boxes.h"
#include "app/ui/start/action_guard.h"

HochingSignals& HochingSignals::instance() {
  static HochingSignals one;
  return one;
}

HochingBox::HochingBox(Station& station, const QString& field, QWidget* parent)
    : QLineEdit(parent), s_(station), field_(field) {
  setObjectName(field);
  if (const 송장설정기록::항목* item = 송장설정기록::find(field)) {
    if (!item->mask.isEmpty()) setInputMask(item->mask);
    if (item->number) 코드칸(this);
  }
  reload();
  connect(this, &QLineEdit::returnPressed, this,
          [this] { guardedAction(QStringLiteral("hoching.") + field_, [this] { commit(); }); });
  connect(&HochingSignals::instance(), &HochingSignals::fieldChanged, this, [this](const QString& f) {
    if (f == field_) reload();
  });
}

void HochingBox::reload() {
  QString why;
  const QVariantMap record = 송장설정기록(s_.local).읽기(&why);
  const 송장설정기록::항목* item = 송장설정기록::find(field_);
  shown_ = item ? 송장설정기록::표시(*item, record.value(field_)) : record.value(field_).toString();
  setText(shown_);
}

void HochingBox::commit() {
  // Enter followed by leaving the box writes once: the first commit's reload has already set
  // shown_ to the new text.
  if (text() == shown_) return;
  if (s_.g.viewOnly()) {
    s_.dialogs.inform(QStringLiteral("여기서는 조회만 됩니다"));
    reload();
    return;
  }
  QString why;
  if (!송장설정기록(s_.local).쓰기(field_, text(), &why)) {
    s_.log.editlog(QStringLiteral("hoching.") + field_ + QStringLiteral(": ") + why);
    s_.dialogs.stop(QStringLiteral("설정을 저장하지 못했습니다.\n") + why);
    reload();
    return;
  }
  // This box reloads too, which puts its text into the stored form: "6.50" typed as a batch volume
  // comes back as "6.5".
  emit HochingSignals::instance().fieldChanged(field_);
}

void HochingBox::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  if (leavesTheBox(e->reason())) guardedAction(QStringLiteral("hoching.") + field_, [this] { commit(); });
}
