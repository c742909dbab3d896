#pragma once
// Creates an empty Firebird database file for the embedded engine (Qt's driver
// cannot create one): used for the legacy database's fixtures and demo data.

#include <QString>

namespace firebird {

// Creates the file with its default character set (UTF8 unless named, NONE
// as the older databases have it); false with the engine's message when it
// cannot (for example when the file exists).
bool createDatabase(const QString& path, const QString& user, const QString& password, QString* error,
                    const QString& charset = QStringLiteral("UTF8"));

// Points the embedded engine's lock files at a folder of the program's own.
void useLockFolder(const QString& folder);

}  // namespace firebird
