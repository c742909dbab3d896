/*
 * Walks the share table row by row, moves a password it finds into the installation settings, then
 * checks whether the row's share is mounted and sets the globals from it. A row that fails goes
 * into the result's missing list and the walk goes on; a missing table ends it. The password moves
 * and the view-only mark share one writer of the settings file, which sets the owner-only mode
 * around each write.
 */
#include "app/maintenance/drive_map.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include "app/core/text.h"
#include "app/startup/station_rights.h"
#include "app/update/profile_strings.h"

namespace maintenance {

namespace {
const QString kInstallationSettings = QStringLiteral("connections.ini");
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}  // namespace

bool MountProbe::isMounted(const QString& path) const {
  const QFileInfo info(path);
  if (!info.isDir()) return false;
  // A directory that exists with nothing mounted on it belongs to its parent's volume. If
  // /mnt/plant1/data is such a directory on the root volume, the volume root is /, which differs
  // from the path, so the answer is false. Symbolic links are resolved first so that both sides
  // name the real place.
  const QStorageInfo storage(info.canonicalFilePath());
  return storage.isValid() && storage.isReady() &&
         QDir::cleanPath(storage.rootPath()) == QDir::cleanPath(info.canonicalFilePath());
}

QString DriveMapResult::report() const {
  QStringList lines;
  for (const auto& [letter, path] : mounts) lines << letter + QStringLiteral(": ") + path;
  if (!missing.isEmpty()) lines << QStringLiteral("연결되지 않은 드라이브:") << missing;
  if (passwordsMoved > 0) lines << QStringLiteral("비밀번호 %1개를 설치 설정으로 옮겼습니다").arg(passwordsMoved);
  if (!error.isEmpty()) lines << error;
  return lines.join(u'\n');
}

LocalTableDef DriveMap::driveTableDef() {
  return {kDriveTable,
          {{QStringLiteral("종류"), LocalType::Char, 10, 0},
           {QStringLiteral("이름"), LocalType::Char, 20, 0},
           {QStringLiteral("drive"), LocalType::Char, 1, 0},
           {QStringLiteral("drive1"), LocalType::Char, 20, 0},
           {QStringLiteral("조회"), LocalType::Char, 1, 0},
           {QStringLiteral("id"), LocalType::Char, 15, 0},
           {QStringLiteral("pw"), LocalType::Char, 15, 0}}};
}

QString DriveMap::mountPath(const QString& letter, const QString& computer, const QString& share) const {
  const ProfileStrings ini(folder_.path(kInstallationSettings));
  const QString configured = ini.read(QStringLiteral("drives"), letter.toUpper()).trimmed();
  // A configured path wins; otherwise computer plant1 and share data give /mnt/plant1/data.
  if (!configured.isEmpty()) return configured;
  return QStringLiteral("/mnt/") + computer + u'/' + share;
}

DriveMapResult DriveMap::drive_map() {
  DriveMapResult out;
  LocalTable t = store_.table(kDriveTable);
  if (!t.valid()) {
    out.error = kDriveTable + QStringLiteral(" 테이블이 없습니다");
    return out;
  }
  for (int recno : t.recnos()) {
    const QVariantMap row = t.record(recno);
    if (!text::withoutBlanks(row.value(QStringLiteral("종류")).toString()).startsWith(QStringLiteral("시험"))) continue;
    const QString letter = text::withoutBlanks(row.value(QStringLiteral("drive")).toString()).toUpper();
    const QString computer = text::withoutBlanks(row.value(QStringLiteral("이름")).toString());
    const QString share = text::withoutBlanks(row.value(QStringLiteral("drive1")).toString());
    const QString user = text::withoutBlanks(row.value(QStringLiteral("id")).toString());
    const QString password = text::withoutBlanks(row.value(QStringLiteral("pw")).toString());

    if (!password.isEmpty()) {
      // The password leaves the shared data folder for the protected settings.
      QString why;
      const QString section = QStringLiteral("share.") + letter;
      // The order of these three matters: the table's field is blanked only after both settings
      // are written, so a failed step does not lose the password. This runs before the mount
      // check, so an unmounted share's password is moved too.
      if (writeInstallationSetting(folder_, section, QStringLiteral("user"), user, &why) &&
          writeInstallationSetting(folder_, section, QStringLiteral("password"), password, &why) &&
          t.update(recno, {{QStringLiteral("pw"), QString()}}, &why)) {
        ++out.passwordsMoved;
      } else {
        out.missing << letter + QStringLiteral(": 비밀번호를 옮기지 못했습니다 (") + why + u')';
      }
    }

    const QString path = mountPath(letter, computer, share);
    if (letter.isEmpty() || !probe_.isMounted(path)) {
      out.missing << QStringLiteral("%1: //%2/%3 (%4)").arg(letter, computer, share, path);
      continue;
    }
    out.mounts[letter] = path;
    // A row can make this station view-only, for this run and every later
    // start (the stations read it from the installation settings); nothing
    // here can lift that.
    if (row.value(QStringLiteral("조회")).toString().trimmed() == QLatin1String("Y")) {
      // Set before the settings are written, so this run is view-only even when the write fails.
      // That failure is listed in missing and makes ok() false although the share is mounted.
      g_.조회용 = QStringLiteral("Y");
      QString why;
      if (!writeInstallationSetting(folder_, QString::fromLatin1(stationrights::kSection),
                                    QString::fromLatin1(stationrights::kViewOnlyKey), QStringLiteral("Y"), &why))
        out.missing << letter + QStringLiteral(": 조회 전용 설정을 쓰지 못했습니다 (") + why + u')';
    }
    // Each mounted row overwrites these two, so after the loop they hold the user and the letter
    // (as G:) of the last mounted row.
    g_.id_chk = user;
    g_.sha_d = letter + u':';
  }
  return out;
}

bool writeInstallationSetting(const WorkFolder& folder, const QString& section, const QString& key,
                              const QString& value, QString* error) {
  const QString path = folder.path(kInstallationSettings);
  if (!QFileInfo::exists(path)) {
    // Created empty at owner-only mode first, so the secret is never readable by others.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
      if (error) *error = f.errorString();
      return false;
    }
    f.close();
  }
  // Tightens a file that already existed before the value goes in; the call after the write sets
  // the mode again in case writing changed it.
  QFile::setPermissions(path, kOwnerOnly);
  if (!ProfileStrings(path).write(section, key, value, error)) return false;
  return QFile::setPermissions(path, kOwnerOnly);
}

bool moveSettingsFilePassword(const WorkFolder& folder, QString* error) {
  if (error) error->clear();
  const QString path = folder.path(QStringLiteral("config.zel"));
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QByteArray content = in.readAll();
  in.close();
  // Position 76 is index 75, so at least 76 bytes are needed. A file of 80 bytes gives a field of
  // 5 bytes, and just those 5 are replaced by blanks below, which keeps the file's length.
  if (content.size() < 76) return false;
  const QByteArray field = content.mid(75, 10);
  const QString password = text::withoutBlanks(text::fromCp949(field));
  if (password.isEmpty()) return false;
  if (!writeInstallationSetting(folder, QStringLiteral("share"), QStringLiteral("password"), password, error))
    return false;
  content.replace(75, field.size(), QByteArray(field.size(), ' '));
  // QSaveFile swaps the new content in at commit, so a failed write leaves the old file whole,
  // with the password then in both places.
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size() || !out.commit()) {
    if (error) *error = out.errorString();
    return false;
  }
  return true;
}

}  // namespace maintenance
