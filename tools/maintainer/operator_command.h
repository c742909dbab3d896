#pragma once
// maintainer operator --work DIR <user number> [--name NAME] [--level LEVEL]
// Adds an operator of the process-control login, or gives a known one a new
// password (and name or level when given), in the working folder's operator
// table staff.dbf. The password is read twice from the terminal without echo,
// or from the first two lines of standard input when that is not a terminal;
// it is never an argument, so it never shows in a process list or a shell's
// history, and only its Argon2id string is stored.

#include <QStringList>

int runOperatorCommand(const QStringList& args);
