#pragma once
// Display masks of the ticket grid's text columns: "9" shows a digit, "X" any
// character, any other character of the mask is shown as it stands (and a
// value that already holds it there keeps one copy): "1240" and "1-240" both
// show "1-240" under "9-999". A position the value does not fill stays blank.

#include <QString>

namespace 송장격자 {
QString 마스크(const QString& value, const QString& mask);
}
