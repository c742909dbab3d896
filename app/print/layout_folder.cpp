/*
 * Resolves layout names to JSON files in one folder, loads them, and fills the folder from another
 * one. Loading and installing both look files up through fileOf, so they agree on which names mean
 * the same layout. Nothing is cached: each lookup lists the directory again.
 */
#include "app/print/layout_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

LayoutFolder::LayoutFolder(const WorkFolder& folder) : path_(folder.path(QStringLiteral("PRINT"))) {}

LayoutFolder LayoutFolder::at(const QString& folderPath) { return LayoutFolder(folderPath); }

QString LayoutFolder::fileOf(const QString& name) const {
  const QString n = name.trimmed();
  if (n.isEmpty() || n.contains(u'/') || n.contains(u'\\') || n.contains(u'.')) return {};
  const QDir dir(path_);
  // Listing the folder instead of opening the name directly finds "song10.JSON" for "SONG10" on a
  // case-sensitive file system too.
  for (const QFileInfo& fi : dir.entryInfoList(QDir::Files)) {
    if (fi.suffix().compare(QLatin1String("json"), Qt::CaseInsensitive) == 0 &&
        fi.completeBaseName().compare(n, Qt::CaseInsensitive) == 0)
      return fi.absoluteFilePath();
  }
  return {};
}

std::optional<Layout> LayoutFolder::load(const QString& name, LayoutError* error) const {
  const QString file = fileOf(name);
  if (file.isEmpty()) {
    if (error) *error = {QDir(path_).filePath(name.trimmed() + QStringLiteral(".json")), QStringLiteral("출력양식 파일이 없습니다")};
    return std::nullopt;
  }
  return layoutfile::load(file, error);
}

int LayoutFolder::installMissing(const QString& sourceFolder, QString* error) const {
  if (!QDir().mkpath(path_)) {
    if (error) *error = QStringLiteral("%1: 폴더를 만들 수 없습니다").arg(path_);
    return -1;
  }
  int copied = 0;
  for (const QFileInfo& fi : QDir(sourceFolder).entryInfoList({QStringLiteral("*.json")}, QDir::Files)) {
    if (!fileOf(fi.completeBaseName()).isEmpty()) continue;
    const QString to = QDir(path_).filePath(fi.fileName());
    if (!QFile::copy(fi.absoluteFilePath(), to)) {
      if (error) *error = QStringLiteral("%1: 복사할 수 없습니다").arg(to);
      return -1;
    }
    // QFile::copy carries the source's permissions over, so the copy of a read-only source could
    // not be edited without this.
    QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
    ++copied;
  }
  return copied;
}
