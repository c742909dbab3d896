#pragma once
// The shared body of the two start programs' main(): options, start, event
// loop, exit steps.

#include "app/ui/start/start_program.h"

// Options: --work DIR (the working folder; the current folder by default) and
// --exit-when-shown (end through the exit steps as soon as the main window
// with the console has been painted once, saying "painted" on the standard
// output then: a check that a station starts on a folder, and the start-up
// timing).
int runStation(int argc, char** argv, StartProgram::Config config,
               const std::function<void(StartProgram&)>& registerForms = {});
