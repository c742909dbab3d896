#pragma once
// `Com_Ini`: reads the station's fixed-position settings file ("config.chu", 60
// positions, on the dispatch PC; "config.zel", 85 positions, on an office PC) and
// the one-record station table `etc` into the shared state. The system never
// writes the settings file.

#include <QByteArray>
#include <QString>

#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/core/work_folder.h"

class LocalStore;

namespace settings {

inline constexpr const char* kDispatchFile = "config.chu";
inline constexpr const char* kOfficeFile = "config.zel";

// Cuts the file's characters into the variables. A file shorter than the
// positions leaves them empty; positions read "as a number" give 0 for blanks.
void parseSettingsFile(const QByteArray& content, Variant variant, Globals& g);

// What a missing file leaves: empty settings, `sha_d` "G:".
void applyMissingFile(Globals& g);

// The first record of the station table, by the reading rules of each field.
void applyStationRecord(const QVariantMap& record, Globals& g);

// The whole step; the message " 환경 화일 열기 실패 " when the file is missing.
// False (with the reason) only when the station table cannot be read, which
// stops the start.
bool Com_Ini(const WorkFolder& folder, LocalStore& store, DialogService& dialogs, Globals& g, QString* error);

// Serial settings of one plant, handed to the port as "speed,parity,data,stop".
struct SerialSettings {
  int port = 0;
  QString speed, parity, data, stop;

  QString text() const;
  // Empty when the settings are usable, else the reason (in Korean, per plant).
  QString problem(int plant) const;
  int baud() const;
};

SerialSettings serialSettings(const Globals& g, int plant);

}  // namespace settings
