#pragma once
// The services of one running station, built by the start program: the shared
// state, the working folder, the clock, the traffic log, the message boxes, the
// server connections with their keeper and the router, and the local tables
// with their work areas. Parts take the members they need by reference.

#include <memory>

#include "app/core/clock.h"
#include "app/core/console.h"
#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/core/traffic_log.h"
#include "app/core/work_folder.h"
#include "app/db/connection_keeper.h"
#include "app/db/connections.h"
#include "app/db/cursor.h"
#include "app/db/data_router.h"
#include "app/local/local_store.h"
#include "app/local/work_areas.h"

class FormRegistry;

struct Station {
  Station(const QString& root, Globals globals, const Clock& clock, DialogService& dialogs)
      : g(std::move(globals)), folder(root), clock(clock), dialogs(dialogs), log(folder, clock), local(folder) {}
  Station(const Station&) = delete;
  Station& operator=(const Station&) = delete;

  Globals g;
  WorkFolder folder;
  const Clock& clock;
  DialogService& dialogs;
  TrafficLog log;
  Connections connections;
  // Reopens a connection whose server went away, once it is back (watching
  // from the start sequence's opened connections on).
  ConnectionKeeper keeper{connections, clock, &log};
  CursorStore cursors;
  DataRouter router{connections, cursors, &log};
  LocalStore local;
  WorkAreas areas;
  Console* dspch = nullptr;  // the running console
  // The forms that menus, consoles and other forms open by name (app/ui/start).
  FormRegistry* forms = nullptr;
};
