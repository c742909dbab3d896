// Start program of the dispatch variant.
#include "program_main.h"

int main(int argc, char** argv) {
  StartProgram::Config config;
  config.variant = Variant::Dispatch;
  return runStation(argc, argv, std::move(config));
}
