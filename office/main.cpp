// Start program of the office variant.
#include "app/ui/start/program_main.h"
#include "office/station/office_station.h"

int main(int argc, char** argv) { return runStation(argc, argv, officeStationConfig(), registerOfficeForms); }
