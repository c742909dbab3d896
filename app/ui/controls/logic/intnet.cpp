/*
 * Builds the https page address from a configured base and hands it to the caller's opener,
 * refusing before the opener runs.
 */
#include "app/ui/controls/logic/intnet.h"

QUrl intnetAddress(const QString& configuredBase) {
  QString base = configuredBase.trimmed();
  if (base.isEmpty()) return {};
  // Without the slash, resolving the page would replace the base's last path segment.
  if (!base.endsWith(u'/')) base += u'/';
  const QUrl url(base, QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() || !url.userInfo().isEmpty() ||
      url.hasQuery() || url.hasFragment())
    return {};
  return url.resolved(QUrl(kIntnetPage));
}

bool intnet(const QString& configuredBase, const std::function<bool(const QUrl&)>& open) {
  const QUrl url = intnetAddress(configuredBase);
  if (!url.isValid() || !open) return false;
  return open(url);
}
