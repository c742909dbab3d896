#pragma once
// What the update check reads and writes. "SampleApp.ini" (section "Main") in
// the working folder holds the version address, the version last installed and
// the date of the last check, as the stations always kept them. The public key
// that packages must be signed with, and optionally the one origin updates may
// come from, are not there (any user can edit that file) but in the protected
// installation settings "connections.ini", section "update".

#include <QByteArray>
#include <QString>

#include "app/core/work_folder.h"

namespace updatefiles {
inline constexpr const char* kIni = "SampleApp.ini";
inline constexpr const char* kSection = "Main";
inline constexpr const char* kUrlKey = "VersionUpdateUrl";
inline constexpr const char* kVersionKey = "Version";
inline constexpr const char* kLastCheckKey = "LastVersionCheck";
inline constexpr const char* kNotice = "update.dat";
inline constexpr const char* kProgram = "rzelk";
// The package, beside the version document; it carries its signed manifest.
inline constexpr const char* kPackage = "tmzelk.zip";
inline constexpr const char* kInstallationSettings = "connections.ini";
inline constexpr const char* kInstallationSection = "update";
}  // namespace updatefiles

// A version number in hundredths: the leading number of the text, as the
// stations read numbers ("1.5" and "1.50" are both 150; blank or no digits 0).
int versionHundredths(const QString& text);
// Two decimals, no leading blanks: 160 -> "1.60".
QString versionText(int hundredths);

struct UpdateTrust {
  QByteArray publicKey;  // 32 bytes, empty when not configured
  QString origin;        // "https://host[:port]" or empty
  QString problem;       // why the settings cannot be trusted (empty when fine)

  // Reads the installation settings of the working folder. A file that others
  // than its owner may write is not trusted.
  static UpdateTrust load(const WorkFolder& folder);
};
