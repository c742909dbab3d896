#include "dispatch_station.h"

#include "console_form.h"
#include "register_customer_forms.h"
#include "register_legacy_forms.h"
#include "register_mix_forms.h"
#include "register_pastday_forms.h"
#include "register_process_forms.h"
#include "register_reports.h"
#include "register_settings_forms.h"
#include "register_ticket_forms.h"
#include "register_truck_forms.h"
#include "register_viewer.h"
#include "update_wiring.h"

StartProgram::Config dispatchStationConfig() {
  StartProgram::Config config;
  config.variant = Variant::Dispatch;
  config.console = dispatchConsole;
  useUpdateCheck(config);
  return config;
}

void registerDispatchForms(StartProgram& program) {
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
  registerPastDayForms(program);
  registerLegacyForms(program);
}
