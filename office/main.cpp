// Start program of the office variant.
#include "office_station.h"
#include "program_main.h"
#include "update_wiring.h"

int main(int argc, char** argv) {
  StartProgram::Config config;
  config.variant = Variant::Office;
  config.console = officeStationConsole;
  useUpdateCheck(config);
  return runStation(argc, argv, std::move(config), registerOfficeStationForms);
}
