/*
 * Turns legacy relative paths into real ones under a single root, one component at a time. The
 * existence check, folder creation and removal all resolve their argument this way first, so they
 * agree on the entry meant.
 */
#include "app/core/work_folder.h"

#include <QDir>
#include <QFileInfo>

namespace {

QStringList components(const QString& legacy) {
  QString p = legacy;
  p.replace(u'\\', u'/');
  return p.split(u'/', Qt::SkipEmptyParts);
}

// The entry of dir whose name equals name without regard to case, or name itself.
QString matchEntry(const QString& dir, const QString& name) {
  if (name == QLatin1String(".") || name == QLatin1String("..")) return name;
  QDir d(dir);
  if (!d.exists()) return name;
  // The exact spelling wins, so the folder is listed only when that is missing.
  if (QFileInfo::exists(d.filePath(name))) return name;
  const auto entries = d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  for (const QString& e : entries)
    if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
  return name;
}

}  // namespace

WorkFolder::WorkFolder(QString root) : root_(QDir(root).absolutePath()) {}

QString WorkFolder::path(const QString& legacyRelative) const {
  // With MADBF on disk, "madbf\new" becomes root/MADBF/new: each matched folder is the one
  // searched for the next component.
  QString current = root_;
  for (const QString& c : components(legacyRelative))
    current = QDir::cleanPath(current + u'/' + matchEntry(current, c));
  return current;
}

bool WorkFolder::exists(const QString& legacyRelative) const {
  return QFileInfo::exists(path(legacyRelative));
}

QString WorkFolder::ensureFolder(const QString& legacyRelative) const {
  const QString p = path(legacyRelative);
  QDir().mkpath(p);
  return p;
}

bool WorkFolder::remove(const QString& legacyRelative) const {
  const QString p = path(legacyRelative);
  return QFileInfo::exists(p) && QFile::remove(p);
}
