#include "app/ui/start/form_opener.h"

#include <QPointer>
#include <QWidget>

#include "app/core/console.h"

bool formAvailable(const FormRegistry* forms, const QString& name) { return forms && forms->find(name); }

QWidget* openRegisteredForm(const FormRegistry& forms, const FormOpenRequest& request) {
  const FormRegistry::Entry* e = forms.find(request.name);
  if (!e) return nullptr;
  // The form belongs to its opener's window, never to a widget inside it: a
  // console switched off while the form is open would switch the form off
  // with it, and the form could not even be closed.
  QWidget* owner = request.parent ? request.parent->window() : nullptr;
  QWidget* w = e->create(owner);
  if (!w) return nullptr;
  w->setAttribute(Qt::WA_DeleteOnClose);
  Console* console = e->kind != FormRegistry::Kind::Master ? request.console : nullptr;
  if (console) console->setConsoleEnabled(false);
  if (console || request.onClosed) {
    // A console that is itself an object may go first (the main window
    // closing with a form still open): then there is nothing to switch on.
    QObject* consoleObject = dynamic_cast<QObject*>(console);
    QPointer<QObject> alive(consoleObject);
    auto restore = [console, consoleObject, alive, onClosed = request.onClosed] {
      if (console && (!consoleObject || alive)) console->setConsoleEnabled(true);
      if (onClosed) onClosed();
    };
    // The parent as context: if the opener's window goes first, nothing is called.
    if (owner) QObject::connect(w, &QObject::destroyed, owner, restore);
    else QObject::connect(w, &QObject::destroyed, restore);
  }
  w->show();
  return w;
}
