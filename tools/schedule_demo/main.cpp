// chulha_schedules: the dispatch station with page "예정관리" as its console,
// until the dispatch console places the page. Same options as dspch
// (--work DIR, --screenshot FILE).
#include "program_main.h"
#include "schedule_host.h"

int main(int argc, char** argv) {
  StartProgram::Config config;
  config.variant = Variant::Dispatch;
  config.console = [](Station& station, QWidget* parent) -> StartProgram::ConsoleParts {
    auto* host = new ScheduleHostConsole(station, parent);
    return {host, host};
  };
  return runStation(argc, argv, std::move(config));
}
