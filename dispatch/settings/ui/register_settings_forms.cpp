#include "register_settings_forms.h"

#include "daily_totals_form.h"
#include "mix_browse_window.h"
#include "register_water_forms.h"
#include "settings_popup.h"
#include "start_program.h"

void registerSettingsForms(StartProgram& program) {
  Station* s = &program.station();
  FormRegistry& forms = program.forms();
  // Modeless beside the console, which stays enabled; its close reloads the day.
  if (s->g.variant == Variant::Dispatch)
    forms.add(QStringLiteral("설정메뉴"), FormRegistry::Kind::Master,
              [s](QWidget* parent) { return createSettingsPopup(*s, parent); });
  registerWaterForms(forms, *s);
  registerMixBrowseForms(forms, *s);
  forms.add(QStringLiteral("일계조회"), FormRegistry::Kind::Process,
            [s](QWidget* parent) { return createDailyTotalsForm(*s, parent); });
}
