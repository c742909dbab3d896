#pragma once
// Opens a registered form by name the way every opener does it: the form is
// deleted when it closes, and a form that is not a master switches the console
// off while it is open and on again when it goes. Menus, consoles and forms
// that open other forms all come through here.

#include <QString>
#include <functional>

#include "app/ui/start/form_registry.h"

class Console;
class QWidget;

struct FormOpenRequest {
  QString name;
  QWidget* parent = nullptr;
  Console* console = nullptr;        // switched off unless the form is a master
  std::function<void()> onClosed;    // after the console is switched on again
};

// True when a form of that name is registered (openers show a disabled entry
// otherwise).
bool formAvailable(const FormRegistry* forms, const QString& name);

// The shown form, or nullptr when none is registered or its factory made none.
QWidget* openRegisteredForm(const FormRegistry& forms, const FormOpenRequest& request);
