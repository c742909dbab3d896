#pragma once
// What makes a start program the office station: its variant, its console
// with the legacy tools and update check, and every form its menus, console
// and forms open by name. rzelk runs it; the screenshot program starts the
// same station.

#include "app/ui/start/start_program.h"

StartProgram::Config officeStationConfig();
void registerOfficeForms(StartProgram& program);
