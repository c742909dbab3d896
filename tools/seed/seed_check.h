#pragma once
// Before the seeder writes anything: the servers a folder's settings name hold
// every table the demonstration data goes into. A server migrated for a plant
// has only this system's own tables; the other systems' tables (customers,
// mixes and sales staff of the sales database, ...) come from those systems or,
// on a test server, from "maintainer migrate --stand-ins".

#include <QString>

#include "app/core/work_folder.h"

namespace seedcheck {
// True when the folder runs on its embedded files (migrated by the seeder) or
// its servers hold every table; false with the first missing table, its
// database and what provides it.
bool serversReady(const WorkFolder& folder, QString* error);
}  // namespace seedcheck
