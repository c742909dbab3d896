#include "update/update_check.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>

#include "core/dates.h"
#include "core/text.h"
#include "core/traffic_log.h"
#include "station.h"
#include "update/http_fetcher.h"
#include "update/profile_strings.h"
#include "update/signature.h"
#include "update/update_installer.h"
#include "update/update_settings.h"
#include "update/url_policy.h"

namespace {
const QString kUpdateError = QStringLiteral("Update Error");
}

void UpdateCheck::note(const QString& line) {
  trace_ << line;
  if (s_.log) s_.log->editlog(QStringLiteral("update: ") + line);
}

UpdateCheck::Result UpdateCheck::sampleappmain() {
  // A test installation runs no update step at all, as the start sequence does.
  if (s_.folder.exists(QString::fromLatin1(markers::kTest))) {
    note(QStringLiteral("test.txt: no check"));
    return Result::Skipped;
  }
  const Result r = checkfornewversion();
  showAndRemoveNotice();
  return r;
}

UpdateCheck::Result UpdateCheck::checkfornewversion() {
  using namespace updatefiles;
  const ProfileStrings ini(s_.folder.path(QString::fromLatin1(kIni)));
  const QString section = QString::fromLatin1(kSection);
  QString why;
  if (!ini.write(section, QString::fromLatin1(kLastCheckKey), dates::text(s_.clock.today()), &why))
    note(QStringLiteral("LastVersionCheck not written: ") + why);

  const QString address = ini.read(section, QString::fromLatin1(kUrlKey)).trimmed();
  if (address.isEmpty()) {
    note(QStringLiteral("no address"));
    return Result::NoAddress;
  }
  const UpdateTrust trust = UpdateTrust::load(s_.folder);
  const QUrl versionUrl(address);
  const QString refused = urlpolicy::problem(versionUrl, trust.origin);
  if (!refused.isEmpty()) {
    note(QStringLiteral("address refused: ") + refused);
    s_.dialogs.show({QStringLiteral("업데이트 주소를 사용할 수 없습니다.\n") + refused, kUpdateError,
                     DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return Result::AddressRefused;
  }

  const FetchResult version = s_.fetcher.get(versionUrl, 4096);
  const int published = version.ok ? versionHundredths(QString::fromUtf8(version.body).section(u'\n', 0, 0)) : 0;
  if (published == 0) {
    note(QStringLiteral("no version number: ") + (version.ok ? QStringLiteral("0") : version.error));
    return Result::NoAnswer;
  }
  const int stored = versionHundredths(ini.read(section, QString::fromLatin1(kVersionKey)));
  if (published <= stored) {
    // An older number is never installed over a newer one (no downgrades).
    note(QStringLiteral("up to date: published %1, installed %2").arg(versionText(published), versionText(stored)));
    return Result::UpToDate;
  }

  s_.dialogs.show({QStringLiteral("프로그램 업데이트 버젼이 있읍니다!!"), {}, DialogService::Icon::None,
                   DialogService::Buttons::Ok});

  if (!trust.problem.isEmpty() || trust.publicKey.isEmpty()) {
    const QString reason = trust.problem.isEmpty() ? QStringLiteral("설치 설정에 공개키가 없습니다") : trust.problem;
    note(QStringLiteral("no trusted key: ") + reason);
    s_.dialogs.show({QStringLiteral("업데이트 화일의 서명을 확인할 수 없어 설치하지 않았습니다.\n") + reason,
                     kUpdateError, DialogService::Icon::Stop, DialogService::Buttons::Ok});
    return Result::NoTrustedKey;
  }

  const FetchResult package = s_.fetcher.get(versionUrl.resolved(QUrl(QString::fromLatin1(kPackage))), kMaxPackageBytes);
  if (!package.ok || package.body.isEmpty()) {
    const QString error = package.ok ? QStringLiteral("빈 화일을 받았습니다") : package.error;
    note(QStringLiteral("download failed: ") + error);
    s_.dialogs.show({error, QStringLiteral("Download Error"), DialogService::Icon::Exclamation,
                     DialogService::Buttons::Ok});
    return Result::DownloadFailed;
  }
  const FetchResult signature = s_.fetcher.get(versionUrl.resolved(QUrl(QString::fromLatin1(kSignature))), 4096);
  QString bad;
  const QByteArray sig = signature.ok ? updatesig::decode(signature.body, updatesig::kSignatureBytes) : QByteArray();
  if (!signature.ok) bad = QStringLiteral("서명 화일을 받지 못했습니다: ") + signature.error;
  if (bad.isEmpty()) updatesig::verify(package.body, sig, trust.publicKey, &bad);
  if (!bad.isEmpty()) {
    note(QStringLiteral("signature refused: ") + bad);
    s_.dialogs.show({QStringLiteral("업데이트 화일의 서명을 확인할 수 없어 설치하지 않았습니다.\n") + bad, kUpdateError,
                     DialogService::Icon::Stop, DialogService::Buttons::Ok});
    return Result::SignatureRefused;
  }

  const UpdateInstaller installer(s_.installFolder, s_.folder.root());
  const UpdateInstaller::Result installed = installer.install(package.body);
  if (!installed.ok) {
    note(QStringLiteral("install failed: ") + installed.error);
    s_.dialogs.show({QStringLiteral("업데이트를 설치하지 못했습니다. 지금 프로그램으로 계속합니다.\n") + installed.error,
                     kUpdateError, DialogService::Icon::Stop, DialogService::Buttons::Ok});
    return Result::InstallFailed;
  }
  if (!ini.write(section, QString::fromLatin1(kVersionKey), versionText(published), &why))
    note(QStringLiteral("Version not written: ") + why);
  note(QStringLiteral("installed %1: %2").arg(versionText(published), installed.installed.join(QStringLiteral(", "))));

  const QString notice = noticeText();
  if (!notice.isEmpty()) s_.dialogs.show({notice, {}, DialogService::Icon::None, DialogService::Buttons::Ok});
  return Result::Installed;
}

QString UpdateCheck::noticeText() const {
  QFile f(s_.folder.path(QString::fromLatin1(updatefiles::kNotice)));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = f.readAll();
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString t = utf8.decode(bytes);
  if (utf8.hasError()) t = text::fromCp949(bytes);
  return t;
}

void UpdateCheck::showAndRemoveNotice() {
  const QString name = QString::fromLatin1(updatefiles::kNotice);
  if (!s_.folder.exists(name)) return;
  const QString t = noticeText();
  if (!t.isEmpty())
    s_.dialogs.show({t + u'\r', QStringLiteral("Halvorn"), DialogService::Icon::Information, DialogService::Buttons::Ok});
  s_.folder.remove(name);
}

UpdateOutcome runUpdateCheck(Station& station, const QString& installFolder, HttpFetcher* fetcher) {
  QtHttpFetcher qtFetcher;
  UpdateCheck check({station.folder, station.dialogs, station.clock, fetcher ? *fetcher : qtFetcher,
                     installFolder.isEmpty() ? QCoreApplication::applicationDirPath() : installFolder, &station.log});
  UpdateOutcome out;
  out.result = check.sampleappmain();
  out.restart = out.result == UpdateCheck::Result::Installed;
  return out;
}

bool restartProgram(const QString& program, const QStringList& arguments, QString* error) {
  if (QProcess::startDetached(program, arguments)) return true;
  if (error) *error = QStringLiteral("프로그램을 다시 시작할 수 없습니다: ") + program;
  return false;
}
