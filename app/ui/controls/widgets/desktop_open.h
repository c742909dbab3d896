#pragma once
// `intnet` of the program: the configured https page opened by the desktop's handler.
#include <QString>

bool intnetDesktop(const QString& configuredBase);
