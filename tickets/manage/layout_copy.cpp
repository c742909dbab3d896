/*
 * Copies a JSON ticket layout to another layout name. The source is read and parsed and the target
 * name checked before anything is written; then an existing target is backed up, and only after
 * that is it replaced.
 */
#include "layout_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "layout_folder.h"

namespace 송장양식 {

bool 복사(const LayoutFolder& folder, const QString& from, const QString& to, const QDateTime& stamp, QString* backup,
          QString* error) {
  // Cleared first, so a path from an earlier call cannot be taken for this copy's backup.
  if (backup) backup->clear();
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  const QString source = folder.fileOf(from);
  if (source.isEmpty()) return fail(QStringLiteral("%1: 출력양식 파일이 없습니다").arg(from));
  // The target's name is a plain layout name, as fileOf accepts them.
  if (to.trimmed().isEmpty() || to.contains(u'/') || to.contains(u'\\') || to.contains(u'.'))
    return fail(QStringLiteral("%1: 양식 이름이 올바르지 않습니다").arg(to));
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return fail(QStringLiteral("%1: %2").arg(source, in.errorString()));
  QByteArray bytes = in.readAll();
  QJsonParseError parse;
  QJsonDocument doc = QJsonDocument::fromJson(bytes, &parse);
  // Catches broken JSON, which gives a null document, as well as JSON whose root is not an object.
  if (!doc.isObject()) return fail(QStringLiteral("%1: %2").arg(source, parse.errorString()));
  QJsonObject layout = doc.object();
  // The name inside must follow the new file: " song10 " becomes "SONG10".
  layout.insert(QStringLiteral("name"), to.trimmed().toUpper());
  bytes = QJsonDocument(layout).toJson(QJsonDocument::Indented);

  // Empty when the target does not exist yet; the file is then made under its upper-case name,
  // with no backup.
  QString target = folder.fileOf(to);
  if (!target.isEmpty()) {
    const QDir backups(QDir(folder.path()).filePath(QStringLiteral("backup")));
    if (!QDir().mkpath(backups.path())) return fail(QStringLiteral("%1: 폴더를 만들 수 없습니다").arg(backups.path()));
    const QString kept = backups.filePath(QFileInfo(target).completeBaseName() + u'-' +
                                          stamp.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".json"));
    // QFile::copy does not overwrite, so a file of the same name, left by a copy in the same
    // second, has to go first.
    QFile::remove(kept);
    if (!QFile::copy(target, kept)) return fail(QStringLiteral("%1: 백업할 수 없습니다").arg(kept));
    if (backup) *backup = kept;
  } else {
    target = QDir(folder.path()).filePath(to.trimmed().toUpper() + QStringLiteral(".json"));
  }
  QSaveFile out(target);
  // QSaveFile writes to a temporary file and puts it in the target's place on commit; a failure
  // before that leaves the old layout intact.
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
    return fail(QStringLiteral("%1: %2").arg(target, out.errorString()));
  return true;
}

}  // namespace 송장양식
