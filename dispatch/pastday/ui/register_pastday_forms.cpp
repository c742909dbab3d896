#include "register_pastday_forms.h"

#include "past_day_viewer.h"
#include "start_program.h"

void registerPastDayForms(StartProgram& program) {
  Station* s = &program.station();
  // A master for the opener: the viewer switches the console off and on itself.
  program.forms().add(QStringLiteral("O_CHUL1"), FormRegistry::Kind::Master,
                      [s](QWidget* parent) { return createPastDayViewer(*s, parent); });
}
