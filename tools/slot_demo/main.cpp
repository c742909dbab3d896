// chulha_slot_demo: a dispatch station whose console is the host of the
// production-slot panel: both queue lists and the panel. Same options as dspch
// (--work DIR, --screenshot FILE); --demo-orders puts demo orders into empty
// queues and shows the panel on plant 1's third line.
#include <QTimer>

#include "app/ui/start/program_main.h"
#include "tools/slot_demo/slot_host.h"

int main(int argc, char** argv) {
  StartProgram::Config config;
  config.variant = Variant::Dispatch;
  bool demoOrders = false;
  for (int i = 1; i < argc; ++i) demoOrders = demoOrders || QByteArray(argv[i]) == "--demo-orders";
  config.console = [demoOrders](Station& station, QWidget* parent) -> StartProgram::ConsoleParts {
    auto* host = new SlotDemoHost(station, parent);
    if (demoOrders)
      QTimer::singleShot(0, host, [host] {
        if (!host->fillDemoOrders()) return;
        host->lists()->list(1)->selectRow(2);
        host->pick(1);
        host->panel()->targetList()->setCurrentIndex(6);
      });
    return {host, host};
  };
  return runStation(argc, argv, std::move(config));
}
