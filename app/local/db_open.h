#pragma once
// `db_open`: opens the station's local tables into their fixed work areas at
// start, in the fifteen steps of the start-up, sets the batch volumes from
// `hoching`, empties `sprint` and renews the ticket work table from its
// template. A missing table or folder stops the start with one message that
// names every missing file; a new working folder is set up first.

#include <QString>
#include <QStringList>

#include "local_store.h"
#include "work_areas.h"

struct Globals;
class LocalViews;

class LocalTablesOpener {
 public:
  LocalTablesOpener(LocalStore& store, WorkAreas& areas, Globals& globals, LocalViews* views)
      : store_(store), areas_(areas), g_(globals), views_(views) {}

  // False with a message for the operator when the start must stop.
  bool db_open(QString* message);

  // The tables of the start-up that are missing ("madbf\ch_ip1", ...).
  QStringList missingTables();

  // True when none of the station's data folders exist yet (a new installation).
  static constexpr int kRequiredTables = 12;
  bool isNewWorkingFolder();

 private:
  LocalStore& store_;
  WorkAreas& areas_;
  Globals& g_;
  LocalViews* views_;
};
