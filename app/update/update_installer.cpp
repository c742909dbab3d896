/*
 * Installs a package in two stages. Its archive, signed manifest and version are first checked in
 * memory; then place writes each file beside its target and swaps the files in by renaming. No
 * existing target is replaced until every file has been staged, and a failed swap is undone from
 * the backups. One list of target, staged and backup paths drives the swap, the cleanup and the
 * rollback.
 */
#include "app/update/update_installer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

#include "app/update/update_manifest.h"
#include "app/update/update_settings.h"
#include "app/update/zip_archive.h"

namespace {

// Both suffixes keep the copies in the target's own folder, so the swap needs only renames there.
const QString kNew = QStringLiteral(".update-new");
const QString kOld = QStringLiteral(".update-old");

struct Placed {
  QString target;
  QString staged;
  QString backup;  // empty when the target did not exist
  bool moved = false;
};

}  // namespace

UpdateInstaller::Result UpdateInstaller::install(const QByteArray& package, const QString& program,
                                                 const QByteArray& publicKey, int installedVersion) const {
  Result r;
  std::vector<ZipEntry> entries;
  if (!ziparchive::read(package, &entries, &r.error)) {
    r.outcome = Result::Outcome::SignatureRefused;  // nothing signed can be found in it
    return r;
  }
  // Preset to true, so a refusal counts as a signature fault unless verify says otherwise.
  bool signatureFault = true;
  const auto manifest = updatemanifest::verify(entries, program, publicKey, &r.error, &signatureFault);
  if (!manifest) {
    r.outcome = signatureFault ? Result::Outcome::SignatureRefused : Result::Outcome::ManifestRefused;
    return r;
  }
  r.version = manifest->version;
  // Equal versions are refused too: a signed 120 over an installed 120 ends as NotNewer.
  if (manifest->version <= installedVersion) {
    // An old package that was once signed never goes in again, whatever number
    // the version document shows for it.
    r.outcome = Result::Outcome::NotNewer;
    r.error = QStringLiteral("업데이트 화일의 버전 %1이(가) 설치된 버전 %2보다 새롭지 않습니다")
                  .arg(versionText(manifest->version), versionText(installedVersion));
    return r;
  }
  Result placed = place(entries);
  // place returns a Result of its own, so the version has to be set again.
  placed.version = manifest->version;
  placed.outcome = placed.ok ? Result::Outcome::Installed : Result::Outcome::Failed;
  return placed;
}

UpdateInstaller::Result UpdateInstaller::place(const std::vector<ZipEntry>& entries) const {
  Result r;
  bool anyFile = false;
  for (const auto& e : entries) anyFile = anyFile || !e.directory;
  if (!anyFile) {
    r.error = QStringLiteral("업데이트 화일에 설치할 화일이 없습니다");
    return r;
  }

  // 1. Write every file beside its target ("name.update-new").
  std::vector<Placed> placed;
  // Removes staged files only; folders created along the way remain.
  auto cleanup = [&]() {
    for (const auto& p : placed) QFile::remove(p.staged);
  };
  const QString notice = QString::fromLatin1(updatefiles::kNotice);
  for (const auto& e : entries) {
    // The notice goes to the working folder under its fixed name, whatever its case in the
    // package; everything else goes to the install folder.
    const bool isNotice = !e.directory && e.name.compare(notice, Qt::CaseInsensitive) == 0;
    const QString base = isNotice ? work_ : install_;
    const QString target = QDir(base).filePath(isNotice ? notice : e.name);
    if (e.directory) {
      if (!QDir().mkpath(target)) {
        r.error = QStringLiteral("폴더를 만들 수 없습니다: ") + target;
        cleanup();
        return r;
      }
      continue;
    }
    // The result is not tested: a folder that could not be made shows up when the staged file
    // fails to open.
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (QFileInfo(target).isDir()) {
      r.error = QStringLiteral("같은 이름의 폴더가 있습니다: ") + target;
      cleanup();
      return r;
    }
    Placed p{target, target + kNew, {}, false};
    // Clears what an interrupted earlier install may have left.
    QFile::remove(p.staged);
    QFile out(p.staged);
    // A short write or failed flush, as on a full disk, is caught while the old files are still in
    // place.
    if (!out.open(QIODevice::WriteOnly) || out.write(e.data) != e.data.size() || !out.flush()) {
      r.error = QStringLiteral("화일을 쓸 수 없습니다: ") + target;
      out.close();
      // This file is not in placed yet, so cleanup would miss it.
      QFile::remove(p.staged);
      cleanup();
      return r;
    }
    out.close();
    QFileDevice::Permissions perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                     QFileDevice::ReadOther;
    if (e.executable) perms |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    QFile::setPermissions(p.staged, perms);
    placed.push_back(p);
    if (isNotice) r.notice = true;
    r.installed << e.name;
  }

  // 2. Move the old files aside and the new ones in; any failure restores all.
  auto rollback = [&]() {
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
      // The new file must go first, because QFile::rename does not overwrite an existing one and
      // the backup could not return.
      if (it->moved) QFile::remove(it->target);
      if (!it->backup.isEmpty()) QFile::rename(it->backup, it->target);
      QFile::remove(it->staged);
    }
  };
  for (auto& p : placed) {
    if (QFileInfo::exists(p.target)) {
      p.backup = p.target + kOld;
      QFile::remove(p.backup);
      if (!QFile::rename(p.target, p.backup)) {
        // Nothing was moved, so the rollback must find no backup to restore for this file.
        p.backup.clear();
        r.error = QStringLiteral("화일을 바꿀 수 없습니다: ") + p.target;
        rollback();
        r.installed.clear();
        r.notice = false;
        return r;
      }
    }
    if (!QFile::rename(p.staged, p.target)) {
      r.error = QStringLiteral("화일을 바꿀 수 없습니다: ") + p.target;
      rollback();
      r.installed.clear();
      r.notice = false;
      return r;
    }
    p.moved = true;
  }
  // Backups go only after every swap has succeeded. One that cannot be deleted, such as a running
  // program on Windows, does not fail the install; the next replacement of that file removes it
  // first.
  for (const auto& p : placed)
    if (!p.backup.isEmpty()) QFile::remove(p.backup);
  r.ok = true;
  return r;
}
