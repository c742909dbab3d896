#include "dispatch/pastday/ui/register_pastday_forms.h"

#include "app/ui/start/start_program.h"
#include "dispatch/pastday/ui/past_day_viewer.h"

void registerPastDayForms(StartProgram& program) {
  Station* s = &program.station();
  // A master for the opener: the viewer switches the console off and on itself.
  program.forms().add(QStringLiteral("O_CHUL1"), FormRegistry::Kind::Master,
                      [s](QWidget* parent) { return createPastDayViewer(*s, parent); });
}
