#pragma once
// Received line bytes as they go into the day's log. The log is one line per
// entry, so a reception must never carry its own line breaks or bytes that a
// reader could take for another entry: control bytes are written by name
// ("<STX>", "<CR>"), other bytes that are not printable ASCII as "\xNN". The
// two characters that start an escape ("<" and "\") are escaped themselves, so
// the line reads back to exactly the bytes received.

#include <QByteArray>
#include <QString>

namespace plantlog {

QString escaped(const QByteArray& received);

}  // namespace plantlog
