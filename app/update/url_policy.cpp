/*
 * Judges an address by a chain of checks that stops at the first failure and returns its reason,
 * or an empty string when all pass.
 */
#include "app/update/url_policy.h"

#include <QHostAddress>

namespace urlpolicy {

// QHostAddress parses literal addresses and looks up no names, so "localhost" needs its own
// comparison.
bool isLoopback(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  QHostAddress a;
  return a.setAddress(host) && a.isLoopback();
}

QString problem(const QUrl& url, const QString& allowedOrigin) {
  if (!url.isValid() || url.host().isEmpty()) return QStringLiteral("주소가 올바르지 않습니다");
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && isLoopback(url.host())))
    return QStringLiteral("https 주소만 허용됩니다");
  if (!url.userInfo().isEmpty()) return QStringLiteral("주소에 사용자 정보가 있습니다");
  if (!allowedOrigin.trimmed().isEmpty()) {
    const QUrl origin(allowedOrigin.trimmed());
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    const bool same = origin.scheme().compare(scheme, Qt::CaseInsensitive) == 0 &&
                      origin.host().compare(url.host(), Qt::CaseInsensitive) == 0 &&
                      origin.port(defaultPort) == url.port(defaultPort);
    if (!same) return QStringLiteral("설치 설정의 주소(%1)와 다릅니다").arg(allowedOrigin.trimmed());
  }
  return {};
}

}  // namespace urlpolicy
