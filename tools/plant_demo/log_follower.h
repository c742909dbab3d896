#pragma once
// Follows the day's traffic log as it grows: each poll hands over the complete
// lines written since the last poll. The log is opened, appended and closed for
// every line, so reading from the last offset sees whole lines; a partial last
// line waits for its end.

#include <QByteArray>
#include <QString>
#include <QStringList>

class LogFollower {
 public:
  explicit LogFollower(QString path = {}) : path_(std::move(path)) {}

  // Another file (a new day): starts from its beginning.
  void setPath(const QString& path);
  const QString& path() const { return path_; }

  // The new complete lines, without their line ends. A file that became
  // shorter (replaced) is read again from its start.
  QStringList poll();

  // The line with its control characters named ("<STX>", "<ETX>", "<EOT>",
  // "\xNN"), since the reception lines carry the panel's bytes as they came.
  static QString visible(const QString& line);

  // Bytes read per poll at most, so a huge day file never stalls the screen.
  static constexpr qint64 kChunk = 256 * 1024;

 private:
  QString path_;
  qint64 offset_ = 0;
  QByteArray partial_;
};
