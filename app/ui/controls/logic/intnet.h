#pragma once
// `intnet`: opens the maker's map page with the desktop's handler. Only an
// https address that the installation configured is ever opened; anything
// else (another scheme, user names in the address, a missing host) is refused.

#include <QString>
#include <QUrl>
#include <functional>

// The page address under the configured base, or an invalid QUrl when the
// setting is not a plain https address.
QUrl intnetAddress(const QString& configuredBase);

inline const QString kIntnetPage = QStringLiteral("qa/naver_map.htm");

// Opens the page through `open` (the desktop's handler in the program); false
// when the address was refused or the handler failed.
bool intnet(const QString& configuredBase, const std::function<bool(const QUrl&)>& open);
