/*
 * Decides at start-up whether a newer signed package is installed and tells the caller if the
 * program must start again. Control passes a row of gates, from the test marker through address,
 * key, published number and download to the installer, and the first one that fails ends the check
 * with its own result. The working folder's settings file supplies the address and receives the
 * check date and the new version. Except on a test installation, the notice file is shown and
 * removed afterwards, whatever the check returned.
 */
#include "app/update/update_check.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <algorithm>

#include "app/core/dates.h"
#include "app/core/text.h"
#include "app/core/traffic_log.h"
#include "app/station.h"
#include "app/update/http_fetcher.h"
#include "app/update/profile_strings.h"
#include "app/update/signature.h"
#include "app/update/update_installer.h"
#include "app/update/update_manifest.h"
#include "app/update/update_settings.h"
#include "app/update/url_policy.h"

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
  // Runs after refusals and failures too, so a notice already lying in the working folder is shown
  // without an install.
  showAndRemoveNotice();
  return r;
}

UpdateCheck::Result UpdateCheck::checkfornewversion() {
  using namespace updatefiles;
  const ProfileStrings ini(s_.folder.path(QString::fromLatin1(kIni)));
  const QString section = QString::fromLatin1(kSection);
  QString why;
  // Written before any gate, so the date marks an attempt, not a successful check. A failed write
  // is only noted and the check goes on.
  if (!ini.write(section, QString::fromLatin1(kLastCheckKey), dates::text(s_.clock.today()), &why))
    note(QStringLiteral("LastVersionCheck not written: ") + why);

  const QString address = ini.read(section, QString::fromLatin1(kUrlKey)).trimmed();
  if (address.isEmpty()) {
    note(QStringLiteral("no address"));
    return Result::NoAddress;
  }
  // Without a key nothing could be installed: nothing is asked or announced.
  const UpdateTrust trust = UpdateTrust::load(s_.folder);
  // This ending goes to the trace and log only; the operator sees no message.
  if (!trust.problem.isEmpty() || trust.publicKey.isEmpty()) {
    note(QStringLiteral("no trusted key, no check: ") +
         (trust.problem.isEmpty() ? QStringLiteral("설치 설정에 공개키가 없습니다") : trust.problem));
    return Result::NoTrustedKey;
  }
  const QUrl versionUrl(address);
  // An empty text means that the address is accepted; otherwise it holds the reason shown to the
  // operator.
  const QString refused = urlpolicy::problem(versionUrl, trust.origin);
  if (!refused.isEmpty()) {
    note(QStringLiteral("address refused: ") + refused);
    s_.dialogs.show({QStringLiteral("업데이트 주소를 사용할 수 없습니다.\n") + refused, kUpdateError,
                     DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return Result::AddressRefused;
  }

  // The version document only says whether to download; what is installed and
  // written is the version signed inside the package.
  const FetchResult version = s_.fetcher.get(versionUrl, 4096);
  // Only the first line is parsed. A failed fetch and a document that yields 0 both end as
  // NoAnswer without a dialog, so a start with no connection is not held up by a message box.
  const int published = version.ok ? versionHundredths(QString::fromUtf8(version.body).section(u'\n', 0, 0)) : 0;
  if (published == 0) {
    note(QStringLiteral("no version number: ") + (version.ok ? QStringLiteral("0") : version.error));
    return Result::NoAnswer;
  }
  const int stored = installedVersion(trust.publicKey);
  // An equal number counts as up to date, so the same version is not downloaded again.
  if (published <= stored) {
    note(QStringLiteral("up to date: published %1, installed %2").arg(versionText(published), versionText(stored)));
    return Result::UpToDate;
  }

  s_.dialogs.show({QStringLiteral("프로그램 업데이트 버젼이 있읍니다!!"), {}, DialogService::Icon::None,
                   DialogService::Buttons::Ok});

  // The package name replaces the last path segment of the address already checked: a document at
  // /a/ver.txt leads to /a/tmzelk.zip on the same host.
  const FetchResult package = s_.fetcher.get(versionUrl.resolved(QUrl(QString::fromLatin1(kPackage))), kMaxPackageBytes);
  // An empty body is a failure even when the server answered with status 200.
  if (!package.ok || package.body.isEmpty()) {
    const QString error = package.ok ? QStringLiteral("빈 화일을 받았습니다") : package.error;
    note(QStringLiteral("download failed: ") + error);
    s_.dialogs.show({error, QStringLiteral("Download Error"), DialogService::Icon::Exclamation,
                     DialogService::Buttons::Ok});
    return Result::DownloadFailed;
  }

  const UpdateInstaller installer(s_.installFolder, s_.folder.root());
  // The installer gets the stored version, not the published one, and compares it with the version
  // signed in the package.
  const UpdateInstaller::Result installed =
      installer.install(package.body, QString::fromLatin1(kProgram), trust.publicKey, stored);
  using Outcome = UpdateInstaller::Result::Outcome;
  if (installed.outcome != Outcome::Installed) {
    struct Refusal {
      Result result;
      const char* log;
      QString text;
    };
    // Pairs each refusal with its result, log prefix and operator text. The last branch takes
    // every outcome not named before it, such as a failed file swap.
    const Refusal r = installed.outcome == Outcome::SignatureRefused
                          ? Refusal{Result::SignatureRefused, "signature refused: ",
                                    QStringLiteral("업데이트 화일의 서명을 확인할 수 없어 설치하지 않았습니다.")}
                      : installed.outcome == Outcome::ManifestRefused
                          ? Refusal{Result::ManifestRefused, "manifest refused: ",
                                    QStringLiteral("업데이트 화일이 서명된 목록과 맞지 않아 설치하지 않았습니다.")}
                      : installed.outcome == Outcome::NotNewer
                          ? Refusal{Result::NotNewer, "not newer: ",
                                    QStringLiteral("업데이트 화일이 설치된 프로그램보다 새롭지 않아 설치하지 않았습니다.")}
                          : Refusal{Result::InstallFailed, "install failed: ",
                                    QStringLiteral("업데이트를 설치하지 못했습니다. 지금 프로그램으로 계속합니다.")};
    note(QString::fromLatin1(r.log) + installed.error);
    s_.dialogs.show({r.text + u'\n' + installed.error, kUpdateError, DialogService::Icon::Stop, DialogService::Buttons::Ok});
    // "Version" has not been touched on this path, so the next start compares against the same
    // installed version and tries again.
    return r.result;
  }
  // The signed version, never the document's number.
  if (!ini.write(section, QString::fromLatin1(kVersionKey), versionText(installed.version), &why))
    note(QStringLiteral("Version not written: ") + why);
  // Reached even when "Version" could not be written: the files are in place, so the result stays
  // Installed and the restart still follows.
  note(QStringLiteral("installed %1: %2").arg(versionText(installed.version), installed.installed.join(QStringLiteral(", "))));

  // The file is only read here and stays in place; showAndRemoveNotice, called next by
  // sampleappmain, shows it under its title and deletes it.
  const QString notice = noticeText();
  if (!notice.isEmpty()) s_.dialogs.show({notice, {}, DialogService::Icon::None, DialogService::Buttons::Ok});
  return Result::Installed;
}

int UpdateCheck::installedVersion(const QByteArray& publicKey) const {
  // The higher of "Version" and the signed manifest the installed program
  // keeps: lowering "Version" by hand lets no older package back in.
  const ProfileStrings ini(s_.folder.path(QString::fromLatin1(updatefiles::kIni)));
  const int written = versionHundredths(ini.read(QString::fromLatin1(updatefiles::kSection),
                                                 QString::fromLatin1(updatefiles::kVersionKey)));
  const int kept =
      updatemanifest::installedVersion(s_.installFolder, QString::fromLatin1(updatefiles::kProgram), publicKey);
  // With 100 written and 120 kept, the result is 120, so a published 110 counts as up to date.
  return std::max(written, kept);
}

QString UpdateCheck::noticeText() const {
  QFile f(s_.folder.path(QString::fromLatin1(updatefiles::kNotice)));
  // A missing or unreadable file gives the same empty text as an empty one, and callers then show
  // no dialog.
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
  // Removal is tried even when there was no text to show, so an empty notice does not stay behind.
  s_.folder.remove(name);
}

UpdateOutcome runUpdateCheck(Station& station, const QString& installFolder, HttpFetcher* fetcher) {
  // Declared before check, which keeps only a reference to its fetcher: the fetcher must live
  // longer than the check.
  QtHttpFetcher qtFetcher;
  UpdateCheck check({station.folder, station.dialogs, station.clock, fetcher ? *fetcher : qtFetcher,
                     installFolder.isEmpty() ? QCoreApplication::applicationDirPath() : installFolder, &station.log});
  UpdateOutcome out;
  out.result = check.sampleappmain();
  // Installed is the only result that asks for a restart; after any other the running program
  // carries on.
  out.restart = out.result == UpdateCheck::Result::Installed;
  return out;
}

bool restartProgram(const QString& program, const QStringList& arguments, QString* error) {
  // A detached process survives the end of this one. True says that it was started, not that it
  // came up properly.
  if (QProcess::startDetached(program, arguments)) return true;
  if (error) *error = QStringLiteral("프로그램을 다시 시작할 수 없습니다: ") + program;
  return false;
}
