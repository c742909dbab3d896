/*
 * Serves the components' requests by looking up the form's child widgets by object name on every
 * call, so widgets created or removed later are taken into account. A missing member, or one of an
 * unsupported type, reads as empty and ignores writes. Validation, refresh and grid set-up run
 * callbacks the form registers, and an unset callback is skipped.
 */
#include "app/ui/classlib/widget_host.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

QWidget* WidgetHost::find(const QString& member) const {
  // "배합.배합코드": the box 배합코드 inside the child 배합.
  QWidget* w = form_;
  // Each part is searched for below the widget the previous part found, at any depth, and the
  // first match is taken. One part without a match fails the whole name.
  for (const QString& part : member.split(u'.')) {
    QWidget* next = nullptr;
    for (QWidget* c : w->findChildren<QWidget*>(part)) {
      next = c;
      break;
    }
    if (!next) return nullptr;
    w = next;
  }
  return w;
}

bool WidgetHost::has(const QString& member) const { return find(member) != nullptr; }

QString WidgetHost::value(const QString& member) const {
  QWidget* w = find(member);
  // qobject_cast gives null for a null widget, so a missing member falls through to the empty
  // result.
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  return {};
}

void WidgetHost::setValue(const QString& member, const QString& v) {
  QWidget* w = find(member);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(v);
  else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(v);
  else if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentText(v);
}

void WidgetHost::validate(const QString& member) {
  // The lookup uses the member name exactly as passed, so a validation for a contained box must be
  // registered under its dotted name.
  auto it = validations.find(member);
  if (it != validations.end() && it->second) it->second();
}

void WidgetHost::press(const QString& member) {
  // click() does nothing on a disabled button, so the form's enabled state still holds here.
  if (auto* b = qobject_cast<QAbstractButton*>(find(member))) b->click();
}

QStringList WidgetHost::membersContaining(const QString& part) const {
  QStringList out;
  for (QWidget* c : form_->findChildren<QWidget*>())
    if (!c->objectName().isEmpty() && c->objectName().contains(part) && (qobject_cast<QLineEdit*>(c) || qobject_cast<QLabel*>(c)))
      out << c->objectName();
  // Names come without their container, so boxes of the same name in two containers would
  // otherwise appear twice.
  out.removeDuplicates();
  return out;
}

void WidgetHost::refresh() {
  // The callback goes first; update() then queues a repaint that shows what it changed.
  if (onRefresh) onRefresh();
  form_->update();
}

void WidgetHost::initGrid(const QString& grid) {
  if (onInitGrid) onInitGrid(grid);
}

void WidgetHost::focus(const QString& member) {
  if (QWidget* w = find(member)) w->setFocus();
}

void WidgetHost::closeForm() { form_->close(); }
