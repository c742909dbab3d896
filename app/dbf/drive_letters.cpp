/*
 * Turns a legacy drive path into a path on this PC. The entries of the settings are loaded into a
 * map of normalised prefixes; resolve looks for the longest one that fits, checks the remaining
 * parts one by one and joins them to the mount, or to the working folder when the path has no
 * drive. Storing and looking up a mount both go through key(), so case and slash direction do not
 * matter.
 */
#include "app/dbf/drive_letters.h"

#include <QDir>

#include "app/update/profile_strings.h"

DriveLetters DriveLetters::fromSettings(const WorkFolder& folder) {
  DriveLetters d(&folder);
  const ProfileStrings ini(folder.path(QStringLiteral("connections.ini")));
  for (const QString& k : ini.keys(QStringLiteral("drives"))) {
    const QString where = ini.read(QStringLiteral("drives"), k).trimmed();
    if (!where.isEmpty()) d.map(k, where);
  }
  return d;
}

// "z", "Z:" and "Z:/" all become "Z:\", and "c:/server" becomes "C:\SERVER\". The closing
// backslash keeps "C:\server2\a" from matching the prefix of "C:\server".
QString DriveLetters::key(const QString& drive) {
  QString k = drive.trimmed().toUpper();
  k.replace(u'/', u'\\');
  if (k.size() == 1) k += u':';
  if (!k.endsWith(u'\\')) k += u'\\';
  return k;
}

void DriveLetters::map(const QString& drive, const QString& mountPath) { mounts_[key(drive)] = mountPath; }

QString DriveLetters::mountOf(const QString& drive) const {
  auto it = mounts_.find(key(drive));
  return it == mounts_.end() ? QString() : it->second;
}

bool DriveLetters::plainName(const QString& part) {
  if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) return false;
  for (QChar c : part)
    if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20) return false;
  return true;
}

QString DriveLetters::resolve(const QString& legacyPath, QString* error) const {
  QString p = legacyPath.trimmed();
  p.replace(u'/', u'\\');
  const bool hasDrive = p.size() >= 2 && p.at(1) == u':' && p.at(0).isLetter();
  QString base;
  QString rest = p;
  if (hasDrive) {
    // The stored prefixes end in a backslash, so a bare "Z:" needs one added to match.
    const QString upper = p.toUpper() + (p.endsWith(u'\\') ? QString() : QStringLiteral("\\"));
    qsizetype best = -1;
    for (const auto& [prefix, mount] : mounts_) {
      if (upper.startsWith(prefix) && prefix.size() > best) {
        best = prefix.size();
        base = mount;
      }
    }
    if (best < 0) {
      if (error)
        *error = p.left(2).toUpper() + QStringLiteral(" 드라이브가 연결되어 있지 않습니다 (설치 설정 [drives])");
      return {};
    }
    // For a bare "Z:" the prefix "Z:\" is one longer than the text; the min keeps the cut inside
    // it and leaves no parts.
    rest = p.mid(std::min(best, p.size()));
  }
  QStringList parts = rest.split(u'\\', Qt::SkipEmptyParts);
  for (const QString& part : parts) {
    if (!plainName(part)) {
      if (error) *error = p + QStringLiteral(": 쓸 수 없는 경로입니다");
      return {};
    }
  }
  if (!hasDrive) {
    if (!folder_ || parts.isEmpty()) {
      if (error) *error = p + QStringLiteral(": 쓸 수 없는 경로입니다");
      return {};
    }
    return folder_->path(parts.join(u'\\'));
  }
  // Below a mount point the existing parts are matched without regard to case too.
  const WorkFolder mount(base);
  return parts.isEmpty() ? QDir::cleanPath(base) : mount.path(parts.join(u'\\'));
}
