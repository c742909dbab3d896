/*
 * Adds one creator per member of the family in a single loop. Each call builds a new dialog, and
 * the creators refer to the station, which must outlive them.
 */
#include "masters/materials/ui/register_material_forms.h"

#include "app/station.h"
#include "app/ui/start/start_program.h"
#include "masters/materials/ui/material_code_form.h"

void registerMaterialForms(StartProgram& program) {
  Station& s = program.station();
  for (const 자재정의* kind : 자재::전부())
    program.forms().add(kind->폼, FormRegistry::Kind::Master, [&s, kind](QWidget* parent) -> QWidget* {
      return new MaterialCodeForm(*kind, {s.g, s.dialogs, s.router}, parent);
    });
}
