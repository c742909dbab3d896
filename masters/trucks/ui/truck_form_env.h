#pragma once
// What the truck forms need of their station, and the seam tests answer: the
// opener of the exported spreadsheet.

#include "app/core/console.h"
#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/core/traffic_log.h"
#include "app/core/work_folder.h"
#include "app/db/data_router.h"
#include "reports/export/excel_export.h"

struct TruckFormEnv {
  Globals& g;
  DialogService& dialogs;
  DataRouter& router;
  const WorkFolder& folder;
  Console* console = nullptr;  // the running console (`dspch`)
  TrafficLog* log = nullptr;
  DesktopFileOpener* opener = nullptr;  // the desktop's handler unless given
};
