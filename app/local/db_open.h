#pragma once
// `db_open`: opens the station's local tables into their fixed work areas at
// start, in the fifteen steps of the start-up, sets the batch volumes from
// `hoching`, empties `sprint` and renews the ticket work table from its
// template. A missing table or folder stops the start with one message that
// names every missing file, and a data folder whose file is damaged or cannot
// be read stops it with a message naming the folder and what is wrong. Only a
// folder with neither a settings file nor any working table is a new
// installation; it is set up first and the day's log says so.

#include <QString>
#include <QStringList>

#include "app/local/local_store.h"
#include "app/local/work_areas.h"

struct Globals;
class TrafficLog;

class LocalTablesOpener {
 public:
  LocalTablesOpener(LocalStore& store, WorkAreas& areas, Globals& globals, TrafficLog* log = nullptr)
      : store_(store), areas_(areas), g_(globals), log_(log) {}

  // False with a message for the operator when the start must stop.
  bool db_open(QString* message);

  // The tables of the start-up that are missing ("madbf\ch_ip1", ...); a table
  // whose file cannot be read is not among them.
  QStringList missingTables();
  // The data folders of the start-up whose file is damaged or cannot be read,
  // one line each (folder, path, what is wrong); empty when all can be read.
  QStringList unreadableFolders();

  // True for a new installation: no settings file ("config.chu", "config.zel")
  // and none of the station's own working tables. The quality product's
  // container beside the folder does not count; it may be there before us.
  static constexpr int kRequiredTables = 12;
  bool isNewWorkingFolder();

 private:
  LocalStore& store_;
  WorkAreas& areas_;
  Globals& g_;
  TrafficLog* log_;
};
