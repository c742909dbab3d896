#pragma once
// What makes a start program the dispatch station: its variant, its console
// and update check, and every form its menus, console and forms open by name.
// dspch runs it; the screenshot program starts the same station.

#include "app/ui/start/start_program.h"

StartProgram::Config dispatchStationConfig();
void registerDispatchForms(StartProgram& program);
