// Start program of the office variant.
#include "office_station.h"
#include "program_main.h"

int main(int argc, char** argv) { return runStation(argc, argv, officeStationConfig(), registerOfficeForms); }
