// Start program of the dispatch variant.
#include "console_form.h"
#include "dispatch_station.h"
#include "program_main.h"
#include "update_wiring.h"

int main(int argc, char** argv) {
  StartProgram::Config config;
  config.variant = Variant::Dispatch;
  config.console = dispatchConsole;
  useUpdateCheck(config);
  return runStation(argc, argv, std::move(config), registerDispatchStationForms);
}
