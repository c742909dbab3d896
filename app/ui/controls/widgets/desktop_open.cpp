#include "desktop_open.h"

#include <QDesktopServices>

#include "intnet.h"

bool intnetDesktop(const QString& configuredBase) {
  return intnet(configuredBase, [](const QUrl& url) { return QDesktopServices::openUrl(url); });
}
