// chulha_fleet_demo: a dispatch station whose console is the host of the truck
// standby side (the standby panel with its timer, dispatch marking, water
// trips, the status panel, the credited-trips form and the per-truck trip
// view). Same options as dspch (--work DIR, --screenshot FILE), and
// --open management|adjust|view to open that form once the host is up.
#include <QLineEdit>
#include <QTimer>
#include <cstring>
#include <vector>

#include "app/ui/start/program_main.h"
#include "fleet/standby/ui/standby_panel.h"
#include "tools/fleet_demo/fleet_host.h"

int main(int argc, char** argv) {
  QString open;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--open") == 0 && i + 1 < argc) {
      open = QString::fromLocal8Bit(argv[++i]);
      continue;
    }
    args.push_back(argv[i]);
  }
  int count = int(args.size());
  args.push_back(nullptr);
  StartProgram::Config config;
  config.variant = Variant::Dispatch;
  config.console = [open](Station& station, QWidget* parent) -> StartProgram::ConsoleParts {
    auto* host = new FleetStandbyHost(station, parent);
    if (!open.isEmpty())
      QTimer::singleShot(200, host, [host, open] {
        if (open == QLatin1String("management"))
          host->openManagement(host->car_standby1()->startBox()->text());
        else if (open == QLatin1String("adjust"))
          host->openCreditedTrips();
        else if (open == QLatin1String("view"))
          host->openTripView();
      });
    return {host, host};
  };
  return runStation(count, args.data(), std::move(config));
}
