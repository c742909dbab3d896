#include "office/ui/office_form_opener.h"

#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include "app/ui/start/form_opener.h"
#include "tickets/schedule_view/ui/car_disp_dialog.h"

bool RegistryFormOpener::있음(const QString& name) const { return formAvailable(s_.forms, name); }

bool RegistryFormOpener::열기(const QString& name, bool wait) {
  if (!있음(name)) return false;
  QPointer<QWidget> form = openRegisteredForm(*s_.forms, {name, parent_, s_.dspch, {}});
  if (!form) return false;
  if (wait) {
    // The console's handler goes on when the form has closed; the poll and
    // the other timers run meanwhile.
    QEventLoop loop;
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (form) loop.exec();
  }
  return true;
}

void RegistryFormOpener::차량관리(int code) { openCarDisp(s_, ticketActions_, code, parent_); }
