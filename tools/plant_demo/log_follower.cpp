/*
 * Turns a growing log file into complete text lines by keeping a byte offset and the unfinished
 * tail between polls.
 */
#include "log_follower.h"

#include <QFile>

void LogFollower::setPath(const QString& path) {
  if (path == path_) return;
  path_ = path;
  offset_ = 0;
  partial_.clear();
}

QStringList LogFollower::poll() {
  QStringList out;
  QFile f(path_);
  if (path_.isEmpty() || !f.open(QIODevice::ReadOnly)) return out;
  if (f.size() < offset_) {
    offset_ = 0;
    partial_.clear();
  }
  if (f.size() == offset_ || !f.seek(offset_)) return out;
  const QByteArray bytes = f.read(kChunk);
  // The offset also passes the unfinished tail, which lives on in partial_: after "ab\ncd" it is
  // 5, "ab" is returned and "cd" waits.
  offset_ += bytes.size();
  partial_.append(bytes);
  qsizetype start = 0, nl;
  while ((nl = partial_.indexOf('\n', start)) >= 0) {
    QByteArray line = partial_.mid(start, nl - start);
    if (line.endsWith('\r')) line.chop(1);
    // Decoding whole lines only keeps a UTF-8 character that straddles two reads in one piece.
    out << QString::fromUtf8(line);
    start = nl + 1;
  }
  partial_.remove(0, start);
  return out;
}

QString LogFollower::visible(const QString& line) {
  QString out;
  out.reserve(line.size());
  for (QChar c : line) {
    const char16_t u = c.unicode();
    if (u >= 0x20 && u != 0x7f) {
      out.append(c);
      continue;
    }
    switch (u) {
      case 0x02: out += QStringLiteral("<STX>"); break;
      case 0x03: out += QStringLiteral("<ETX>"); break;
      case 0x04: out += QStringLiteral("<EOT>"); break;
      default: out += QStringLiteral("\\x%1").arg(unsigned(u), 2, 16, QChar(u'0')); break;
    }
  }
  return out;
}
