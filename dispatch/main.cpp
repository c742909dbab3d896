// Start program of the dispatch variant.
#include "app/ui/start/program_main.h"
#include "dispatch/station/dispatch_station.h"

int main(int argc, char** argv) {
  return runStation(argc, argv, dispatchStationConfig(), registerDispatchForms);
}
