/*
 * Runs `intnet` with a callback that passes its URL to QDesktopServices::openUrl.
 */
#include "app/ui/controls/widgets/desktop_open.h"

#include <QDesktopServices>

#include "app/ui/controls/logic/intnet.h"

bool intnetDesktop(const QString& configuredBase) {
  return intnet(configuredBase, [](const QUrl& url) { return QDesktopServices::openUrl(url); });
}
