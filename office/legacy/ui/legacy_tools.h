#pragma once
// The office console's tool services of the legacy exchange, as the running
// station uses them: pass legacyOfficeTools() to officeConsole().

#include "office/console/office_actions.h"

class 레거시송신;

// The pushes over the station: the program's browse window, the PC's clock, a
// real tenth-of-a-second pause, and the backup copy of [legacy.backup] in
// connections.ini, opened for the repair copy only.
사무도구 legacyOfficeTools();
