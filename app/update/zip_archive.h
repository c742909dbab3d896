#pragma once
// Zip archives through libzip: reading a package from memory with every entry
// name checked before anything is written, and the two helpers `zipfiles` and
// `unzipfiles`. Nothing here carries a key: an archive is encrypted only when
// the caller passes a password of its own.

#include <QByteArray>
#include <QString>
#include <vector>

struct ZipEntry {
  QString name;        // relative path inside the archive, "/" separated
  bool directory = false;
  bool executable = false;  // the archive's Unix mode has an execute bit
  QByteArray data;
};

namespace ziparchive {

// Every entry of an archive held in memory. False with the reason when the
// archive is damaged, encrypted, or holds a name that would leave the target
// folder (absolute, "..", a drive letter, a backslash) or a link.
bool read(const QByteArray& archive, std::vector<ZipEntry>* entries, QString* error);

// Writes a new archive with the given entries (for publishing packages and
// for tests). Names are taken as given.
bool write(const QString& zipFile, const std::vector<ZipEntry>& entries, QString* error);

// True when name is a plain relative path that stays inside a folder.
bool safeName(const QString& name);

}  // namespace ziparchive

// `zipfiles`: a new archive of every file directly in the folder. password
// empty: no encryption. 0 on success, -1 when the archive cannot be made.
int zipfiles(const QString& zipFile, const QString& folder, const QString& password = {}, QString* error = nullptr);

// `unzipfiles`: extracts an archive into the target folder with its inner
// folders. 0 on success, -1 on failure (nothing is written when a name is unsafe).
int unzipfiles(const QString& zipFile, const QString& targetFolder, QString* error = nullptr);
