#pragma once
// The settings process control starts from: the fixed-position file
// "config.va<n>" of the working folder (the drive and folder of the shipping
// room's share) and the first row of the plant folder's settings table ETC.

#include <QString>
#include <QVariantMap>

#include "app/core/globals.h"
#include "app/core/work_folder.h"

namespace process {

struct ConfigVa {
  bool opened = false;  // false: the file could not be opened
  QString PSHA_D = QStringLiteral("I:");
  QString PDef_dir;
};

// Reads "config.va<hogi>": position 37 the drive letter, 40-59 the folder.
// A file shorter than 37 characters gives the defaults.
ConfigVa readConfigVa(const WorkFolder& folder, const QString& hogi);

// The ETC row's values with their defaults for blank fields (row may be empty).
void applyEtc(const QVariantMap& row, Globals& g);

}  // namespace process
