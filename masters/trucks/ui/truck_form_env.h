#pragma once
// What the truck forms need of their station, and the seam tests answer: the
// opener of the exported spreadsheet.

#include "core/console.h"
#include "core/dialogs.h"
#include "core/globals.h"
#include "core/traffic_log.h"
#include "core/work_folder.h"
#include "db/data_router.h"
#include "excel_export.h"

struct TruckFormEnv {
  Globals& g;
  DialogService& dialogs;
  DataRouter& router;
  const WorkFolder& folder;
  Console* console = nullptr;  // the running console (`dspch`)
  TrafficLog* log = nullptr;
  DesktopFileOpener* opener = nullptr;  // the desktop's handler unless given
};
