#pragma once
// The share mapping `drive_map`. Shares are mounted by the operating system
// (fstab or autofs, with a credentials file of mode 0600 outside the data
// folders); this tool only maps each drive letter of the share table
// "tdbf\DRIVE" to the path where its share is mounted, and sets the station's
// globals for the shares that really are mounted. The others are reported.
//
// Where a letter is mounted comes from the installation settings
// "connections.ini", section "drives" ("G=/mnt/plant-g"); without an entry it
// is "/mnt/<computer>/<share>". No share password is held: a password still
// found in the share table or at positions 76-85 of "config.zel" is moved into
// the installation settings (section "share.<letter>" or "share", mode 0600)
// and blanked where it was. A mounted share's row marked view-only ("조회" Y)
// makes the station view-only from then on: the mark goes into the
// installation settings ([station] view_only=Y), and nothing here writes "N".

#include <QString>
#include <QStringList>
#include <map>

#include "app/core/globals.h"
#include "app/core/work_folder.h"
#include "app/local/local_store.h"

namespace maintenance {

inline const QString kDriveTable = QStringLiteral("tdbf\\DRIVE");

// Whether a path is a mounted share; tests replace it.
class MountProbe {
 public:
  virtual ~MountProbe() = default;
  virtual bool isMounted(const QString& path) const;
};

struct DriveMapResult {
  std::map<QString, QString> mounts;  // drive letter ("G") -> mount path, mapped rows only
  QStringList missing;                // "G: //plant1/data (/mnt/plant1/data)" per row not mounted
  int passwordsMoved = 0;
  QString error;                      // the table could not be read
  bool ok() const { return error.isEmpty() && missing.isEmpty(); }
  // One text for the maintainer: mapped letters and the missing ones.
  QString report() const;
};

class DriveMap {
 public:
  DriveMap(LocalStore& store, const WorkFolder& folder, Globals& g, const MountProbe& probe)
      : store_(store), folder_(folder), g_(g), probe_(probe) {}

  DriveMapResult drive_map();

  // The mount path of a drive letter by the installation settings.
  QString mountPath(const QString& letter, const QString& computer, const QString& share) const;

  static LocalTableDef driveTableDef();

 private:
  LocalStore& store_;
  const WorkFolder& folder_;
  Globals& g_;
  const MountProbe& probe_;
};

// Moves a share password of "config.zel" (positions 76-85) into the
// installation settings and blanks those positions, leaving every other byte.
// Returns true when a password was moved; false with error empty when there was
// none.
bool moveSettingsFilePassword(const WorkFolder& folder, QString* error);

// Writes key=value into a section of the installation settings and keeps the
// file at mode 0600.
bool writeInstallationSetting(const WorkFolder& folder, const QString& section, const QString& key,
                              const QString& value, QString* error);

}  // namespace maintenance
