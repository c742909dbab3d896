/*
 * Makes the customer and site forms available in two ways: as factories registered by name, which
 * build a form and return it without showing it, and as direct openers, which show a picker at
 * once. The forms work on references into the station and a pick list, so both must outlive them.
 */
#include "masters/customers/ui/register_customer_forms.h"

#include <QPointer>
#include <memory>

#include "app/station.h"
#include "app/ui/controls/widgets/pick_list_dialog.h"
#include "app/ui/start/main_window.h"
#include "app/ui/start/start_program.h"
#include "masters/customers/ui/customer_site_form.h"
#include "masters/customers/ui/picker_forms.h"

namespace {

// The console pointer is copied as it stands when the picker is built; a later change in the
// station does not reach an open form.
선택폼환경 pickerEnv(Station& s, PickList& picks, 선택받는곳 caller) {
  return {s.g, s.dialogs, picks, s.router, s.local, s.folder, s.dspch, std::move(caller)};
}

}  // namespace

QWidget* openCustomerPicker(Station& station, PickList& picks, QWidget* parent, 선택받는곳 caller) {
  auto* f = new CustomerPickerForm(pickerEnv(station, picks, std::move(caller)), parent);
  // The form deletes itself on closing, so the returned pointer is good only until then.
  f->setAttribute(Qt::WA_DeleteOnClose);
  f->show();
  return f;
}

QWidget* openSitePicker(Station& station, PickList& picks, QWidget* parent) {
  auto* f = new SitePickerForm(pickerEnv(station, picks, {}), parent);
  f->setAttribute(Qt::WA_DeleteOnClose);
  f->show();
  return f;
}

void registerCustomerForms(StartProgram& program) {
  Station& s = program.station();
  // Shared by the three factories, which keep the pick list alive for the forms they build.
  auto picks = std::make_shared<WidgetPickList>(&program.window());
  // Turns null by itself when the form is deleted, so the next call builds a new one.
  auto open = std::make_shared<QPointer<CustomerSiteForm>>();
  program.forms().add(QStringLiteral("현장기초"), FormRegistry::Kind::Master,
                      [&s, picks, open](QWidget* parent) -> QWidget* {
                        // One registration form at a time: the menu brings the open one forward.
                        if (*open) {
                          (*open)->raise();
                          (*open)->activateWindow();
                          return nullptr;
                        }
                        auto* form = new CustomerSiteForm({s.g, s.dialogs, *picks, s.router, s.local}, parent);
                        *open = form;
                        return form;
                      });
  program.forms().add(QStringLiteral("ger"), FormRegistry::Kind::Master, [&s, picks](QWidget* parent) -> QWidget* {
    return new CustomerPickerForm(pickerEnv(s, *picks, {}), parent);
  });
  program.forms().add(QStringLiteral("hyun"), FormRegistry::Kind::Master, [&s, picks](QWidget* parent) -> QWidget* {
    return new SitePickerForm(pickerEnv(s, *picks, {}), parent);
  });
}
