/*
 * Turns a start program into the dispatch station in two parts. dispatchStationConfig gives the
 * variant, the console and the update check, and registerDispatchForms hands the program to each
 * subsystem, which adds its own forms. A form opened by name, such as those behind the settings
 * popup's buttons, is looked up among the registered ones.
 */
#include "dispatch/station/dispatch_station.h"

#include "app/ui/start/update_wiring.h"
#include "dispatch/pastday/ui/register_pastday_forms.h"
#include "dispatch/settings/ui/register_settings_forms.h"
#include "dispatch/ui/console_form.h"
#include "fleet/water/ui/register_water_forms.h"
#include "masters/customers/ui/register_customer_forms.h"
#include "masters/mixbrowse/ui/mix_browse_window.h"
#include "masters/mixes/ui/register_mix_forms.h"
#include "masters/trucks/ui/register_truck_forms.h"
#include "office/legacy/ui/register_legacy_forms.h"
#include "process/panel/ui/daily_totals_form.h"
#include "process/ui/register_process_forms.h"
#include "reports/ui/register_reports.h"
#include "reports/viewer/ui/register_viewer.h"
#include "tickets/ui/register_ticket_forms.h"

StartProgram::Config dispatchStationConfig() {
  StartProgram::Config config;
  config.variant = Variant::Dispatch;
  // The console is handed over for the start program to use; nothing is created here.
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
  // This one looks at the station's variant and adds nothing unless it is Dispatch.
  registerSettingsPopup(program);
  registerWaterForms(program);
  registerMixBrowseForms(program);
  registerDailyTotalsForm(program);
  registerPastDayForms(program);
  registerLegacyForms(program);
}
