// Start program of the office variant.
#include "program_main.h"

int main(int argc, char** argv) {
  StartProgram::Config config;
  config.variant = Variant::Office;
  return runStation(argc, argv, std::move(config));
}
