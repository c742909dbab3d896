/*
 * Drives the update check from the published number to the installed files, using a loopback
 * server, a temporary folder, a fixed clock and scripted dialogs. A fresh rig has 1.50 installed
 * and a signed 1.60 on offer. The update tests alter some part of that, run the check and compare
 * its result with the install folder, the ini file, the dialogs and the requests. The last tests
 * call the address policy, the version parsing and the zip helpers directly.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/core/clock.h"
#include "app/core/dialogs.h"
#include "app/core/traffic_log.h"
#include "app/update/http_fetcher.h"
#include "app/update/profile_strings.h"
#include "app/update/signature.h"
#include "app/update/update_check.h"
#include "app/update/update_manifest.h"
#include "app/update/update_settings.h"
#include "app/update/url_policy.h"
#include "app/update/zip_archive.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"
#include "tests/update/loopback_http.h"

namespace {

// A missing or unreadable file gives an empty array, the same as an empty file; use exists() where
// that difference matters.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folders first, because QFile does not. A failed ASSERT leaves only this
// helper, so the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Every file beneath a folder with its content, to show that nothing changed.
QMap<QString, QByteArray> snapshot(const QString& root) {
  // Keys are paths relative to the root in a sorted map, so two snapshots compare equal whatever
  // order the folder is walked in. Hidden files count too; empty folders do not show.
  QMap<QString, QByteArray> out;
  QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString p = it.next();
    out[QDir(root).relativeFilePath(p)] = readAll(p);
  }
  return out;
}

// A station's working folder with "SampleApp.ini", the protected installation
// settings holding the public key, an installed program, and a loopback server
// publishing version 1.60 with a package signed as 1.60.
struct UpdateRig {
  TempWorkFolder wf;
  LoopbackHttp http;
  // The fixed date is what the tests expect back in "LastVersionCheck" as 2026.12.21.
  ManualClock clock{QDateTime(QDate(2026, 12, 21), QTime(7, 30))};
  ScriptedDialogs dialogs;
  QtHttpFetcher fetcher{5000};
  // Built from wf and clock, so both must stay declared above it.
  TrafficLog log{wf.folder(), clock};
  QByteArray publicKey, secretKey;
  QString install;
  QByteArray package;

  UpdateRig() {
    // The keys come first: the settings below hold the public one, and signedPackage() signs with
    // the secret one.
    updatesig::keypair(&publicKey, &secretKey);
    log.setFileName(TrafficLog::dayFileName(clock.today()));
    install = wf.root() + "/program";
    writeFile(install + "/rzelk", "old program");
    writeFile(install + "/lib/forms.dat", "old forms");
    writeFile(install + "/keep.txt", "untouched");
    // The server already listens at this point, so its port can go into the address. Version 1.50
    // is the starting point the tests compare against.
    wf.write("SampleApp.ini", ("[Main]\r\nVersionUpdateUrl=" + http.url("/rel/version.txt") + "\r\nVersion=1.50\r\n").toUtf8());
    writeInstallationSettings("[update]\npublic_key=" + publicKey.toBase64() + "\n");
    // Versions are signed as whole hundredths: 160 is the published "1.60".
    publish("1.60", signedPackage(files(), 160));
  }

  // The usual package content: a program marked executable, a folder entry, a data file and the
  // notice text. The program's bytes are a parameter so a test can tell which package was
  // installed.
  static std::vector<ZipEntry> files(const QByteArray& program = "new program") {
    return {{"rzelk", false, true, program},
            {"lib/", true, false, {}},
            {"lib/forms.dat", false, false, "new forms"},
            {"update.dat", false, false, "1.60: 출하 화면 개선"}};
  }

  // The permissions are set explicitly so that the umask cannot leave the file writable by others,
  // which the check answers with NoTrustedKey.
  void writeInstallationSettings(const QByteArray& content) {
    const QString path = wf.root() + "/connections.ini";
    writeFile(path, content);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }

  // The archive writer needs a path, so the bytes go through a temporary file. It lies outside the
  // install folder and is removed again, so snapshots do not see it.
  QByteArray zip(const std::vector<ZipEntry>& entries) {
    const QString path = wf.root() + "/pkg-build.zip";
    QString err;
    EXPECT_TRUE(ziparchive::write(path, entries, &err)) << err.toStdString();
    const QByteArray bytes = readAll(path);
    QFile::remove(path);
    return bytes;
  }

  // The files with their manifest signed as the version, as "maintainer sign" does.
  std::vector<ZipEntry> signedEntries(std::vector<ZipEntry> entries, int version, const QByteArray& key = {},
                                      const QString& program = "rzelk") {
    // Signing adds update.manifest and update.manifest.sig to this by-value copy, so a caller can
    // still alter the returned entries before zipping them. An empty key stands for the rig's own
    // secret key.
    QString err;
    EXPECT_TRUE(updatemanifest::sign(&entries, program, version, key.isEmpty() ? secretKey : key, &err))
        << err.toStdString();
    return entries;
  }
  QByteArray signedPackage(std::vector<ZipEntry> entries, int version) { return zip(signedEntries(entries, version)); }

  // The number and the package are served independently, so a test can announce 2.00 over a
  // package signed as 1.40. The copy in the rig lets a test serve the package again after removing
  // it.
  void publish(const QByteArray& version, const QByteArray& pkg) {
    http.serve("/rel/version.txt", version);
    http.serve("/rel/tmzelk.zip", pkg);
    package = pkg;
  }

  // Each call builds a new UpdateCheck, so a second run knows only what the first left on disk,
  // like a second program start. The dialogs and requests pile up across runs unless a test clears
  // them.
  UpdateCheck::Result run() {
    UpdateCheck check({wf.folder(), dialogs, clock, fetcher, install, &log});
    return check.sampleappmain();
  }

  // Reads the file anew on each call, so it sees what the last run wrote. A key that was not
  // written compares equal to "".
  QString ini(const char* key) const {
    return ProfileStrings(wf.root() + "/SampleApp.ini").read("Main", QString::fromLatin1(key));
  }
  // No log file gives an empty list, so the size is the number of lines logged.
  QStringList logLines() {
    QFile f(wf.folder().path(log.fileName()));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
  }
};

TEST(UpdateCheck, GoodSignatureInstallsTheProgramFilesAndThenWritesTheVersion) {
  UpdateRig rig;
  EXPECT_EQ(rig.run(), UpdateCheck::Result::Installed);

  EXPECT_EQ(readAll(rig.install + "/rzelk"), "new program");
  // The old file was written without this bit; it comes from the executable flag of the package
  // entry.
  EXPECT_TRUE(QFileInfo(rig.install + "/rzelk").isExecutable());
  EXPECT_EQ(readAll(rig.install + "/lib/forms.dat"), "new forms");
  EXPECT_EQ(readAll(rig.install + "/keep.txt"), "untouched");
  EXPECT_EQ(rig.ini("Version"), "1.60");
  EXPECT_EQ(rig.ini("LastVersionCheck"), "2026.12.21");
  // The installed program keeps its signed manifest.
  EXPECT_EQ(updatemanifest::installedVersion(rig.install, "rzelk", rig.publicKey), 160);
  // No staging or backup file stays behind.
  for (const QString& name : snapshot(rig.install).keys()) EXPECT_FALSE(name.contains(".update-")) << name.toStdString();

  // The update message, the notice once after the download and once more titled
  // "Halvorn" before the notice file is deleted.
  ASSERT_EQ(rig.dialogs.shown.size(), 3u);
  EXPECT_EQ(rig.dialogs.shown[0].text, "프로그램 업데이트 버젼이 있읍니다!!");
  EXPECT_EQ(rig.dialogs.shown[1].text, "1.60: 출하 화면 개선");
  EXPECT_EQ(rig.dialogs.shown[2].text, "1.60: 출하 화면 개선\r");
  EXPECT_EQ(rig.dialogs.shown[2].title, "Halvorn");
  EXPECT_FALSE(rig.wf.folder().exists("update.dat"));
  // The number is fetched first, and the package only because 1.60 is above 1.50.
  EXPECT_EQ(rig.http.requests(), QStringList({"/rel/version.txt", "/rel/tmzelk.zip"}));

  // The next start finds itself up to date.
  rig.dialogs.shown.clear();
  // "Version" is now 1.60 and so is the published number, so the check ends before any message.
  EXPECT_EQ(rig.run(), UpdateCheck::Result::UpToDate);
  EXPECT_TRUE(rig.dialogs.shown.empty());
}

// Every way the package or its manifest can be wrong leaves the installed
// program, "Version" and the working folder's other files exactly as they were.
TEST(UpdateCheck, RefusedPackagesChangeNothing) {
  using R = UpdateCheck::Result;
  struct Case {
    const char* what;
    // A function rather than ready bytes, because the package must be signed with the key pair
    // that the case's own rig creates.
    std::function<QByteArray(UpdateRig&)> package;
    R expected;
  };
  // Signs first, then spoils, then zips, so the manifest still describes the unspoilt files.
  auto changed = [](UpdateRig& r, const std::function<void(std::vector<ZipEntry>&)>& spoil) {
    std::vector<ZipEntry> e = r.signedEntries(UpdateRig::files(), 160);
    spoil(e);
    return r.zip(e);
  };
  auto entry = [](std::vector<ZipEntry>& e, const char* name) -> ZipEntry& {
    for (auto& x : e)
      if (x.name == QLatin1String(name)) return x;
    // ADD_FAILURE does not leave the lambda, so a reference must still be returned; the test is
    // already marked failed.
    ADD_FAILURE() << name;
    return e.front();
  };
  // Files that do not match an intact manifest, or a manifest for another program, give
  // ManifestRefused. A manifest or signature that is missing, altered or made with another key
  // gives SignatureRefused, as do the unreadable archive and the name outside the folder.
  const std::vector<Case> cases = {
      {"a file changed after signing",
       [&](UpdateRig& r) { return changed(r, [&](auto& e) { entry(e, "rzelk").data = "evil program"; }); },
       R::ManifestRefused},
      {"a file added after signing",
       [&](UpdateRig& r) { return changed(r, [](auto& e) { e.push_back({"lib/extra.so", false, true, "evil"}); }); },
       R::ManifestRefused},
      {"a listed file left out",
       [&](UpdateRig& r) {
         return changed(r, [](auto& e) {
           e.erase(std::remove_if(e.begin(), e.end(), [](const ZipEntry& x) { return x.name == "lib/forms.dat"; }),
                   e.end());
         });
       },
       R::ManifestRefused},
      {"a file made executable after signing",
       [&](UpdateRig& r) { return changed(r, [&](auto& e) { entry(e, "lib/forms.dat").executable = true; }); },
       R::ManifestRefused},
      {"another program's package", [](UpdateRig& r) { return r.zip(r.signedEntries(UpdateRig::files(), 160, {}, "tmqa")); },
       R::ManifestRefused},
      {"the manifest's version raised after signing",
       [&](UpdateRig& r) {
         // The signature was made over the old manifest text, so it no longer fits, and the raised
         // number is not used.
         return changed(r, [&](auto& e) { entry(e, "update.manifest").data.replace("version=1.60", "version=9.60"); });
       },
       R::SignatureRefused},
      {"the signature spoilt",
       [&](UpdateRig& r) { return changed(r, [&](auto& e) { entry(e, "update.manifest.sig").data = QByteArray(64, 'A').toBase64(); }); },
       R::SignatureRefused},
      {"no manifest at all", [](UpdateRig& r) { return r.zip(UpdateRig::files()); }, R::SignatureRefused},
      {"signed with another key",
       [](UpdateRig& r) {
         // The signature is well formed, but its public half is not the one in the installation
         // settings.
         QByteArray pk, sk;
         updatesig::keypair(&pk, &sk);
         return r.zip(r.signedEntries(UpdateRig::files(), 160, sk));
       },
       R::SignatureRefused},
      {"a name leaving the install folder",
       [](UpdateRig& r) {
         // Signed with the rig's own key with the name already in place, so this case is about the
         // name and not a broken signature.
         return r.zip(r.signedEntries({{"rzelk", false, true, "evil"}, {"../outside.txt", false, false, "x"}}, 160));
       },
       R::SignatureRefused},
      {"not an archive", [](UpdateRig&) { return QByteArray("PK\x03\x04 broken"); }, R::SignatureRefused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UpdateRig rig;
    rig.publish("1.60", c.package(rig));
    const auto before = snapshot(rig.install);
    EXPECT_EQ(rig.run(), c.expected);
    EXPECT_EQ(snapshot(rig.install), before);
    EXPECT_EQ(rig.ini("Version"), "1.50");
    // The install folder is "program" directly under the root, so "../outside.txt" would land
    // here.
    EXPECT_FALSE(QFile::exists(rig.wf.root() + "/outside.txt"));
    EXPECT_FALSE(rig.wf.folder().exists("update.dat"));
    // ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(rig.dialogs.shown.empty());
    EXPECT_EQ(rig.dialogs.shown.back().title, "Update Error");
    EXPECT_EQ(rig.dialogs.shown.back().icon, DialogService::Icon::Stop);
  }
}

// An old package that was once signed, served again under a higher number,
// never goes back in: not over "Version", and not when "Version" was lowered
// by hand, because the installed program's signed manifest counts too.
TEST(UpdateCheck, AnOldSignedPackageUnderAHigherNumberIsRefused) {
  UpdateRig rig;
  // Signed as 140, below the installed 150, so the published 2.00 gets it downloaded but not
  // installed.
  const QByteArray old = rig.signedPackage(UpdateRig::files("older program"), 140);
  rig.publish("2.00", old);
  auto before = snapshot(rig.install);
  EXPECT_EQ(rig.run(), UpdateCheck::Result::NotNewer);
  EXPECT_EQ(snapshot(rig.install), before);
  EXPECT_EQ(rig.ini("Version"), "1.50");
  // The message names the version that was signed, not the published one.
  EXPECT_TRUE(rig.dialogs.shown.back().text.contains("1.40"));

  rig.publish("1.60", rig.signedPackage(UpdateRig::files(), 160));
  ASSERT_EQ(rig.run(), UpdateCheck::Result::Installed);
  rig.wf.write("SampleApp.ini", ("[Main]\r\nVersionUpdateUrl=" + rig.http.url("/rel/version.txt") + "\r\nVersion=1.00\r\n").toUtf8());
  // 155 is above the lowered "Version" of 100 but below the 160 in the installed manifest, so only
  // the manifest can hold it back.
  rig.publish("9.00", rig.signedPackage(UpdateRig::files("older program"), 155));
  // Taken again because the install of 1.60 changed the folder.
  before = snapshot(rig.install);
  EXPECT_EQ(rig.run(), UpdateCheck::Result::NotNewer);
  EXPECT_EQ(snapshot(rig.install), before);
  EXPECT_EQ(readAll(rig.install + "/rzelk"), "new program");
}

// A published 99.00 does not freeze the station: "Version" takes the signed
// version of what was installed, so the next genuine version still goes in.
TEST(UpdateCheck, APublishedNumberThatIsTooHighDoesNotFreezeTheVersion) {
  UpdateRig rig;
  rig.publish("99.00", rig.signedPackage(UpdateRig::files(), 160));
  EXPECT_EQ(rig.run(), UpdateCheck::Result::Installed);
  EXPECT_EQ(rig.ini("Version"), "1.60");
  EXPECT_EQ(rig.run(), UpdateCheck::Result::NotNewer);  // the same package again: nothing changes
  EXPECT_EQ(rig.ini("Version"), "1.60");
  // The published number stays 99.00; only the signed 170 against the installed 160 decides.
  rig.publish("99.00", rig.signedPackage(UpdateRig::files("program 1.70"), 170));
  EXPECT_EQ(rig.run(), UpdateCheck::Result::Installed);
  EXPECT_EQ(rig.ini("Version"), "1.70");
  EXPECT_EQ(readAll(rig.install + "/rzelk"), "program 1.70");
}

// With an address but no usable key nothing could be installed: the check
// writes one line to the log and asks nothing, not even the version document.
TEST(UpdateCheck, AnAddressWithoutAKeyIsOneLogLineAndNoQuestion) {
  struct Case {
    const char* what;
    std::function<void(UpdateRig&)> spoil;
  };
  const std::vector<Case> cases = {
      {"no key", [](UpdateRig& r) { r.writeInstallationSettings("[update]\n"); }},
      {"no installation settings", [](UpdateRig& r) { QFile::remove(r.wf.root() + "/connections.ini"); }},
      {"settings writable by others",
       [](UpdateRig& r) {
         // setPermissions replaces the whole set, so the owner's bits are repeated. The key in the
         // file is still the right one; the permissions alone decide this case.
         QFile::setPermissions(r.wf.root() + "/connections.ini", QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                      QFileDevice::ReadOther | QFileDevice::WriteOther);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UpdateRig rig;
    // Must follow the rig's constructor, which writes valid settings.
    c.spoil(rig);
    const auto before = snapshot(rig.install);
    EXPECT_EQ(rig.run(), UpdateCheck::Result::NoTrustedKey);
    EXPECT_TRUE(rig.dialogs.shown.empty());
    EXPECT_TRUE(rig.http.requests().isEmpty());
    EXPECT_EQ(rig.logLines().size(), 1) << rig.logLines().join("|").toStdString();
    EXPECT_EQ(snapshot(rig.install), before);
    EXPECT_EQ(rig.ini("Version"), "1.50");
  }
}

TEST(UpdateCheck, FailedDownloadKeepsTheVersionAndIsTriedAgainAtTheNextStart) {
  UpdateRig rig;
  // The server now answers 404 for the package while still announcing 1.60.
  rig.http.remove("/rel/tmzelk.zip");
  const auto before = snapshot(rig.install);
  EXPECT_EQ(rig.run(), UpdateCheck::Result::DownloadFailed);
  EXPECT_EQ(snapshot(rig.install), before);
  EXPECT_EQ(rig.ini("Version"), "1.50");
  // The first message announces the update, the second reports the failed download.
  ASSERT_EQ(rig.dialogs.shown.size(), 2u);
  EXPECT_EQ(rig.dialogs.shown[1].title, "Download Error");
  EXPECT_EQ(rig.dialogs.shown[1].icon, DialogService::Icon::Exclamation);

  rig.http.serve("/rel/tmzelk.zip", rig.package);
  // "Version" stayed at 1.50, so the published 1.60 still counts as newer and the download is
  // tried again.
  EXPECT_EQ(rig.run(), UpdateCheck::Result::Installed);
  EXPECT_EQ(rig.ini("Version"), "1.60");
  EXPECT_EQ(readAll(rig.install + "/rzelk"), "new program");
}

TEST(UpdateCheck, PublishedNumberNotNewerAsksNothingFurther) {
  struct Case {
    const char* published;
    UpdateCheck::Result expected;
  } cases[] = {
      {"1.5", UpdateCheck::Result::UpToDate},   // 1.5 is 1.50
      {"1.49", UpdateCheck::Result::UpToDate},  // never back to an older version
      {"0", UpdateCheck::Result::NoAnswer},
      {"", UpdateCheck::Result::NoAnswer},
      {"not a number", UpdateCheck::Result::NoAnswer},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.published);
    UpdateRig rig;
    // Only the number is replaced. The 1.60 package is still served, so the single request below
    // shows that it was not fetched.
    rig.http.serve("/rel/version.txt", c.published);
    EXPECT_EQ(rig.run(), c.expected);
    EXPECT_TRUE(rig.dialogs.shown.empty());
    EXPECT_EQ(rig.http.requests(), QStringList({"/rel/version.txt"}));
    EXPECT_EQ(rig.ini("Version"), "1.50");
    // The date is recorded even when the answer could not be used.
    EXPECT_EQ(rig.ini("LastVersionCheck"), "2026.12.21");
  }
}

TEST(UpdateCheck, TestMarkerSkipsTheWholeStep) {
  UpdateRig rig;
  rig.wf.touch("test.txt");
  // With the marker present even a waiting notice is not shown, hence the empty dialog list below.
  rig.wf.write("update.dat", "left over");
  EXPECT_EQ(rig.run(), UpdateCheck::Result::Skipped);
  EXPECT_TRUE(rig.http.requests().isEmpty());
  EXPECT_TRUE(rig.dialogs.shown.empty());
  EXPECT_EQ(rig.ini("LastVersionCheck"), "");
  EXPECT_EQ(readAll(rig.install + "/rzelk"), "old program");
}

TEST(UpdateCheck, AddressOutsideThePolicyIsNotAskedAtAll) {
  UpdateRig rig;
  // Plain http is accepted only for the local machine, which is why the rig's own address passes
  // and this one does not.
  rig.wf.write("SampleApp.ini", "[Main]\r\nVersionUpdateUrl=http://updates.example.com/version.txt\r\nVersion=1.50\r\n");
  EXPECT_EQ(rig.run(), UpdateCheck::Result::AddressRefused);
  EXPECT_TRUE(rig.http.requests().isEmpty());
  EXPECT_EQ(rig.ini("Version"), "1.50");

  // Without an address nothing happens, as before.
  rig.dialogs.shown.clear();
  rig.wf.write("SampleApp.ini", "[Main]\r\nVersion=1.50\r\n");
  EXPECT_EQ(rig.run(), UpdateCheck::Result::NoAddress);
  EXPECT_TRUE(rig.dialogs.shown.empty());
}

TEST(UpdateCheck, LeftOverNoticeIsShownOnceAndDeletedAnEmptyOneSilently) {
  UpdateRig rig;
  // Equal to the installed version, so no update message can mix with the notice.
  rig.http.serve("/rel/version.txt", "1.50");
  rig.wf.write("update.dat", "지난 업데이트 안내");
  rig.run();
  ASSERT_EQ(rig.dialogs.shown.size(), 1u);
  EXPECT_EQ(rig.dialogs.shown[0].title, "Halvorn");
  EXPECT_FALSE(rig.wf.folder().exists("update.dat"));

  rig.dialogs.shown.clear();
  rig.wf.write("update.dat", "");
  rig.run();
  EXPECT_TRUE(rig.dialogs.shown.empty());
  EXPECT_FALSE(rig.wf.folder().exists("update.dat"));
}

TEST(UpdatePolicy, Addresses) {
  // An empty origin leaves the host open; otherwise the address must match it, port included: 8443
  // differs from the default https port 443. A user name or password in the address is refused.
  struct Case {
    const char* url;
    const char* origin;
    bool ok;
  } cases[] = {
      {"https://updates.example.com/v.txt", "", true},
      {"http://updates.example.com/v.txt", "", false},
      {"http://127.0.0.1:8080/v.txt", "", true},
      {"http://localhost/v.txt", "", true},
      {"ftp://updates.example.com/v.txt", "", false},
      {"https://user:pw@updates.example.com/v.txt", "", false},
      {"https://updates.example.com/v.txt", "https://updates.example.com", true},
      {"https://evil.example.net/v.txt", "https://updates.example.com", false},
      {"https://updates.example.com:8443/v.txt", "https://updates.example.com", false},
      {"", "", false},
  };
  // problem() returns a description, so an empty string means the address is accepted.
  for (const auto& c : cases)
    EXPECT_EQ(urlpolicy::problem(QUrl(c.url), c.origin).isEmpty(), c.ok) << c.url << " / " << c.origin;
}

TEST(UpdatePolicy, VersionNumbers) {
  // Whole hundredths make "1.5" and "1.50" equal as integers. The third decimal is rounded: 1.555
  // gives 156. Trailing text is ignored, while a negative number or no number gives 0.
  struct Case {
    const char* text;
    int hundredths;
  } cases[] = {{"1.50", 150}, {"1.5", 150}, {" 1.6", 160}, {"2", 200}, {"1.555", 156},
               {"", 0},       {"abc", 0},   {"1.60 beta", 160}, {"-1", 0}};
  for (const auto& c : cases) EXPECT_EQ(versionHundredths(c.text), c.hundredths) << c.text;
  EXPECT_EQ(versionText(160), "1.60");
  // The fraction is padded to two digits: 1005 is 10 and 05, not "10.5".
  EXPECT_EQ(versionText(1005), "10.05");
}

TEST(ZipHelpers, ZipAndUnzipWithoutAnyKey) {
  TempWorkFolder wf;
  writeFile(wf.root() + "/src/a.txt", "가나다");
  // The length is given because the data starts with a zero byte, which would end a C string at
  // once.
  writeFile(wf.root() + "/src/b.bin", QByteArray("\x00\x01\x02", 3));
  writeFile(wf.root() + "/src/sub/c.txt", "not taken: only files directly in the folder");
  ASSERT_EQ(zipfiles(wf.root() + "/out.zip", wf.root() + "/src"), 0);
  std::vector<ZipEntry> entries;
  QString err;
  ASSERT_TRUE(ziparchive::read(readAll(wf.root() + "/out.zip"), &entries, &err)) << err.toStdString();
  // Two entries, a.txt and b.bin; the file in "sub" was left out.
  ASSERT_EQ(entries.size(), 2u);  // readable without a password: not encrypted
  ASSERT_EQ(unzipfiles(wf.root() + "/out.zip", wf.root() + "/dst"), 0);
  EXPECT_EQ(readAll(wf.root() + "/dst/a.txt"), "가나다");
  EXPECT_EQ(readAll(wf.root() + "/dst/b.bin"), QByteArray("\x00\x01\x02", 3));
  // Both helpers return 0 on success; an archive that does not exist gives -1.
  EXPECT_EQ(unzipfiles(wf.root() + "/missing.zip", wf.root() + "/dst"), -1);
}

}  // namespace
