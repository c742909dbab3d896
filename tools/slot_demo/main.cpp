// chulha_slot_demo: a dispatch station whose console is the host of the
// production-slot panel: both queue lists and the panel. Same options as dspch
// (--work DIR, --screenshot FILE).
#include "program_main.h"
#include "slot_host.h"

int main(int argc, char** argv) {
  StartProgram::Config config;
  config.variant = Variant::Dispatch;
  config.console = [](Station& station, QWidget* parent) -> StartProgram::ConsoleParts {
    auto* host = new SlotDemoHost(station, parent);
    return {host, host};
  };
  return runStation(argc, argv, std::move(config));
}
