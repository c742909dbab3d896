#pragma once
// Where the drives of the older Windows paths are on this PC. The plant's
// files on other PCs and on the quality PC were reached as "Z:\data\",
// "L:\Data\", "J:\data1\DATA\", "C:\server\" or below the quality folder
// ("C:\" by default); here the administrator mounts those shares and names
// the mount point of each drive in the installation settings
// (connections.ini, section "drives"):
//
//   [drives]
//   C=/srv/plant/c
//   C:\server=/srv/plant/server
//   Z=/mnt/panel
//
// A path on a drive without an entry is refused by name, so a missing share
// never turns into a write somewhere else. A legacy path without a drive is
// below the working folder. The parts after the drive are checked: no "..",
// no "." and no empty parts, so a name built from data never leaves its folder.

#include <QString>
#include <map>

#include "app/core/work_folder.h"

class DriveLetters {
 public:
  // The mapping of the working folder's installation settings.
  static DriveLetters fromSettings(const WorkFolder& folder);

  // Maps a drive ("Z", "Z:", "C:\server\") to a folder on this PC.
  void map(const QString& drive, const QString& mountPath);
  // The mount point of a drive exactly as mapped; empty when unmapped.
  QString mountOf(const QString& drive) const;

  // The local path of a legacy path ("Z:\data\D201504.fdb" or
  // "VANTO1\DATA\DA150305.DBF"). The longest mapped drive prefix wins ("C:\server\" over
  // "C:\"). Empty with the reason when the drive is not mapped or a part is
  // not a plain name.
  QString resolve(const QString& legacyPath, QString* error) const;

  // True when the text is usable as one part of a file name (no separators,
  // not "." or "..", no control characters).
  static bool plainName(const QString& part);

 private:
  explicit DriveLetters(const WorkFolder* folder) : folder_(folder) {}
  static QString key(const QString& drive);

  const WorkFolder* folder_ = nullptr;
  std::map<QString, QString> mounts_;  // normalised prefix ("Z:\", "C:\SERVER\") -> mount path
};
