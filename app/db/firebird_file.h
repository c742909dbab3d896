#pragma once
// Creates an empty Firebird database file for the embedded engine (Qt's driver
// cannot create one): used for the legacy database's fixtures and demo data.

#include <QString>

namespace firebird {

// Creates the file with UTF8 as its character set; false with the engine's
// message when it cannot (for example when the file exists).
bool createDatabase(const QString& path, const QString& user, const QString& password, QString* error);

// Points the embedded engine's lock files at a folder of the program's own.
void useLockFolder(const QString& folder);

}  // namespace firebird
