/*
 * Assembles the office variant of the start program: one function fills its configuration, the
 * other registers the forms of the subsystems under their names.
 */
#include "office_station.h"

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
#include "update_wiring.h"

StartProgram::Config officeStationConfig() {
  StartProgram::Config config;
  config.variant = Variant::Office;
  // Only a factory is stored; the console and its legacy tools are created when the program calls
  // it with a station.
  config.console = [](Station& station, QWidget* parent) { return officeConsole(station, parent, legacyOfficeTools()); };
  // Receives the config by reference, so it must come before the return.
  useUpdateCheck(config);
  return config;
}

void registerOfficeForms(StartProgram& program) {
  // Each subsystem registers here the forms that menus, consoles and other
  // forms open by name.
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
