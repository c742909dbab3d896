#include "register_settings_forms.h"

#include "settings_popup.h"
#include "start_program.h"

void registerSettingsPopup(StartProgram& program) {
  Station* s = &program.station();
  // Modeless beside the console, which stays enabled; its close reloads the day.
  if (s->g.variant == Variant::Dispatch)
    program.forms().add(QStringLiteral("설정메뉴"), FormRegistry::Kind::Master,
                        [s](QWidget* parent) { return createSettingsPopup(*s, parent); });
}
