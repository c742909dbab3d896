#include "masters/mixes/ui/register_mix_forms.h"

#include <QPointer>
#include <memory>

#include "app/station.h"
#include "app/ui/start/start_program.h"
#include "masters/materials/ui/register_material_forms.h"
#include "masters/mixes/ui/mix_grade_form.h"
#include "masters/mixes/ui/mix_picker_form.h"

void registerMixForms(StartProgram& program) {
  Station& s = program.station();
  auto open = std::make_shared<QPointer<MixGradeForm>>();
  program.forms().add(QStringLiteral("규격"), FormRegistry::Kind::Master, [&s, open](QWidget* parent) -> QWidget* {
    // One master window at a time: the menu brings the open one forward.
    if (*open) {
      (*open)->raise();
      (*open)->activateWindow();
      return nullptr;
    }
    auto* form = new MixGradeForm({s.g, s.dialogs, s.router, s.folder}, parent);
    *open = form;
    return form;
  });
  // The picker switches the console off and on itself: not while a ticket
  // issue or correction is in progress.
  program.forms().add(QStringLiteral("bhap"), FormRegistry::Kind::Master, [&s](QWidget* parent) -> QWidget* {
    return new MixPickerForm({s.g, s.dialogs, s.router, s.folder, s.dspch}, parent);
  });
  registerMaterialForms(program);
}
