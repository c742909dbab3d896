#include "app/ui/operator_focus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

QWidget* typingFocus() {
  QWidget* w = QApplication::focusWidget();
  if (!w) return nullptr;
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    // An editable combo box's own line edit counts as its box.
    return e->isReadOnly() ? nullptr : w;
  }
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->isEditable() ? w : nullptr;
  if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) return s->isReadOnly() ? nullptr : w;
  if (auto* t = qobject_cast<QTextEdit*>(w)) return t->isReadOnly() ? nullptr : w;
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->isReadOnly() ? nullptr : w;
  return nullptr;
}

bool reloadMayFocus(const QWidget* target) {
  if (!target) return false;
  if (typingFocus()) return false;
  QWidget* focus = QApplication::focusWidget();
  // Another window (a form over the console, a message) keeps its focus.
  if (focus && focus->window() != target->window()) return false;
  const QWidget* active = QApplication::activeWindow();
  return !active || active == target->window();
}
