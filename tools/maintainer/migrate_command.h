#pragma once
// maintainer migrate --work DIR [--role NAME]... [--stand-ins] [--user NAME]
// Brings the tables of this system on the databases of a station's working
// folder to this build's version (see schemaadmin::migrate). With --user the
// password is read from the first line of standard input, so it never shows in
// a process list.

#include <QStringList>

int runMigrateCommand(const QStringList& args);
