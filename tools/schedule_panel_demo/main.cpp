// chulha_schedule_panel: the dispatch station with a host form of the schedule
// entry panel `yej_input` as its console. Same options as dspch (--work DIR,
// --screenshot FILE); the panel is shown at start.
#include "app/ui/controls/widgets/pick_list_dialog.h"
#include "app/ui/start/program_main.h"
#include "tools/schedule_panel_demo/panel_host.h"

int main(int argc, char** argv) {
  StartProgram::Config config;
  config.variant = Variant::Dispatch;
  config.console = [](Station& station, QWidget* parent) -> StartProgram::ConsoleParts {
    static WidgetPickList picks(parent);
    auto* host = new SchedulePanelHost(station, picks, parent);
    host->check4()->click();
    return {host, host};
  };
  return runStation(argc, argv, std::move(config));
}
