#pragma once
// Demo data of process control: the drives of the installation settings
// (each mapped to a folder of the demo's working folder), "config.va1", the
// plant folder VANTO1 with its settings, print conditions, batch volumes and
// two time bands, the standard mixes of series 1, and today's tickets of plant 1.

#include <QDate>
#include <QString>

namespace demo {

// Rows already present are left alone. False with the reason.
bool seedProcess(const QString& root, const QDate& today, QString* error);

}  // namespace demo
