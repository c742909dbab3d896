#include "register_water_forms.h"

#include "start_program.h"
#include "water_list_form.h"
#include "water_register_form.h"

void registerWaterForms(FormRegistry& forms, Station& station) {
  Station* s = &station;
  forms.add(QStringLiteral("wator"), FormRegistry::Kind::Process,
            [s](QWidget* parent) { return new WaterListForm(*s, parent); });
  forms.add(QStringLiteral("o_chul"), FormRegistry::Kind::Process,
            [s](QWidget* parent) { return new WaterRegisterForm(*s, parent); });
}

void registerWaterForms(StartProgram& program) { registerWaterForms(program.forms(), program.station()); }
