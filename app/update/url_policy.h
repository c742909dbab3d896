#pragma once
// Which addresses the update check may fetch from. The address comes from an
// ini file any user of the PC can edit, so it is held to a policy: HTTPS only
// (plain HTTP only to this machine's loopback address, for a local mirror and
// the tests), no user or password in the address, and, when the protected
// installation settings name an origin, only that origin.

#include <QString>
#include <QUrl>

namespace urlpolicy {

bool isLoopback(const QString& host);

// Empty when url may be fetched, else the reason. allowedOrigin is
// "scheme://host[:port]" or empty for any origin that passes the other rules.
QString problem(const QUrl& url, const QString& allowedOrigin);

}  // namespace urlpolicy
