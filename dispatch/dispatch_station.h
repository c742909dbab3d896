#pragma once
// What the dispatch start program `dspch` is made of, beside its console: the
// forms of every subsystem that menus, consoles and other forms open by name.
// The start program and the tests of a started station register the same.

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
#include "start_program.h"

inline void registerDispatchStationForms(StartProgram& program) {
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
