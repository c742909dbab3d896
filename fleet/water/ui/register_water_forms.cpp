/*
 * Ties two form names to factories that build the form on demand for a given parent, both working
 * on the same station.
 */
#include "fleet/water/ui/register_water_forms.h"

#include "app/ui/start/start_program.h"
#include "fleet/water/ui/water_list_form.h"
#include "fleet/water/ui/water_register_form.h"

void registerWaterForms(FormRegistry& forms, Station& station) {
  // The factories hold on to this pointer and run later, so the station must outlive them.
  Station* s = &station;
  forms.add(QStringLiteral("wator"), FormRegistry::Kind::Process,
            [s](QWidget* parent) { return new WaterListForm(*s, parent); });
  forms.add(QStringLiteral("o_chul"), FormRegistry::Kind::Process,
            [s](QWidget* parent) { return new WaterRegisterForm(*s, parent); });
}

void registerWaterForms(StartProgram& program) { registerWaterForms(program.forms(), program.station()); }
