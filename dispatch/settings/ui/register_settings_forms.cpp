#include "dispatch/settings/ui/register_settings_forms.h"

#include "app/ui/start/start_program.h"
#include "dispatch/settings/ui/settings_popup.h"

void registerSettingsPopup(StartProgram& program) {
  Station* s = &program.station();
  // Modeless beside the console, which stays enabled; its close reloads the day.
  if (s->g.variant == Variant::Dispatch)
    program.forms().add(QStringLiteral("설정메뉴"), FormRegistry::Kind::Master,
                        [s](QWidget* parent) { return createSettingsPopup(*s, parent); });
}
