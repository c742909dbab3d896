#pragma once
// What the office start program `rzelk` is made of: its console with the tool
// buttons of the legacy exchange, and the forms of every subsystem that menus,
// the console and other forms open by name. The start program and the tests
// of a started station use the same.

#include "legacy_tools.h"
#include "office_console_form.h"
#include "register_customer_forms.h"
#include "register_legacy_forms.h"
#include "register_mix_forms.h"
#include "register_process_forms.h"
#include "register_reports.h"
#include "register_settings_forms.h"
#include "register_ticket_forms.h"
#include "register_truck_forms.h"
#include "register_viewer.h"
#include "start_program.h"

inline StartProgram::ConsoleParts officeStationConsole(Station& station, QWidget* parent) {
  return officeConsole(station, parent, legacyOfficeTools());
}

inline void registerOfficeStationForms(StartProgram& program) {
  registerProcessForms(program);
  registerCustomerForms(program);
  registerReportForms(program);
  registerViewerForms(program);
  registerMixForms(program);
  registerTruckForms(program);
  registerTicketForms(program);
  registerSettingsForms(program);
  registerLegacyForms(program);
}
