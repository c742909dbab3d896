/*
 * Appends timestamped lines to a log file in the work folder; the caller sets the file name, and a
 * failed write returns false each time but warns only the first time.
 */
#include "app/core/traffic_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/core/dates.h"

TrafficLog::TrafficLog(const WorkFolder& folder, const Clock& clock) : folder_(folder), clock_(clock) {}

QString TrafficLog::dayFileName(const QDate& day) {
  return QStringLiteral("SEDBF\\SE") + dates::stamp(day) + QStringLiteral(".TXT");
}

bool TrafficLog::editlog(const QString& line) {
  if (fileName_.isEmpty()) return false;
  const QString path = folder_.path(fileName_);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  bool ok = f.open(QIODevice::WriteOnly | QIODevice::Append);
  if (ok) {
    const QString full = clock_.now().time().toString(QStringLiteral("hh:mm:ss")) +
                         QStringLiteral("  ") + line + QStringLiteral("\r\n");
    const QByteArray bytes = full.toUtf8();
    ok = f.write(bytes) == bytes.size();
    f.close();
  }
  // Setting another file name does not reset warned_, so a disk that stays full gives one warning
  // per object.
  if (!ok && !warned_) {
    warned_ = true;
    if (warn_) warn_(QStringLiteral("로그 파일을 쓸 수 없습니다: ") + fileName_);
  }
  return ok;
}
