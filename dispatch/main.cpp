// Start program of the dispatch variant.
#include "dispatch_station.h"
#include "program_main.h"

int main(int argc, char** argv) {
  return runStation(argc, argv, dispatchStationConfig(), registerDispatchForms);
}
