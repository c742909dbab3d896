// entry_classes_demo: the dispatch station with the order picker and the older
// production-entry panel of the class library as its console, since no console
// places them. Same options as dspch (--work DIR, --screenshot FILE).
#include "app/ui/start/program_main.h"
#include "tools/entry_classes_demo/entry_classes_host.h"

int main(int argc, char** argv) {
  StartProgram::Config config;
  config.variant = Variant::Dispatch;
  config.console = [](Station& station, QWidget* parent) -> StartProgram::ConsoleParts {
    auto* host = new EntryClassesHost(station, parent);
    return {host, host};
  };
  return runStation(argc, argv, std::move(config));
}
