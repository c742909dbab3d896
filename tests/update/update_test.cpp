#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "test_doubles.h"
#include "core/clock.h"
#include "core/dialogs.h"
#include "fixtures.h"
#include "loopback_http.h"
#include "update/http_fetcher.h"
#include "update/profile_strings.h"
#include "update/signature.h"
#include "update/update_check.h"
#include "update/update_settings.h"
#include "update/url_policy.h"
#include "update/zip_archive.h"

namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Every file beneath a folder with its content, to show that nothing changed.
QMap<QString, QByteArray> snapshot(const QString& root) {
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
// publishing version 1.60 with a signed package.
struct UpdateRig {
  TempWorkFolder wf;
  LoopbackHttp http;
  ManualClock clock{QDateTime(QDate(2026, 12, 21), QTime(7, 30))};
  ScriptedDialogs dialogs;
  QtHttpFetcher fetcher{5000};
  QByteArray publicKey, secretKey;
  QString install;
  QByteArray package, signature;

  UpdateRig() {
    updatesig::keypair(&publicKey, &secretKey);
    install = wf.root() + "/program";
    writeFile(install + "/rzelk", "old program");
    writeFile(install + "/lib/forms.dat", "old forms");
    writeFile(install + "/keep.txt", "untouched");
    wf.write("SampleApp.ini", ("[Main]\r\nVersionUpdateUrl=" + http.url("/rel/version.txt") + "\r\nVersion=1.50\r\n").toUtf8());
    writeInstallationSettings("[update]\npublic_key=" + publicKey.toBase64() + "\n");
    package = makePackage({{"rzelk", false, true, "new program"},
                           {"lib/", true, false, {}},
                           {"lib/forms.dat", false, false, "new forms"},
                           {"update.dat", false, false, "1.60: 출하 화면 개선"}});
    publish("1.60", package, updatesig::sign(package, secretKey));
  }

  void writeInstallationSettings(const QByteArray& content) {
    const QString path = wf.root() + "/connections.ini";
    writeFile(path, content);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }

  QByteArray makePackage(const std::vector<ZipEntry>& entries) {
    const QString path = wf.root() + "/pkg-build.zip";
    QString err;
    EXPECT_TRUE(ziparchive::write(path, entries, &err)) << err.toStdString();
    const QByteArray bytes = readAll(path);
    QFile::remove(path);
    return bytes;
  }

  void publish(const QByteArray& version, const QByteArray& pkg, const QByteArray& sig) {
    http.serve("/rel/version.txt", version);
    http.serve("/rel/tmzelk.zip", pkg);
    if (sig.isNull())
      http.remove("/rel/tmzelk.zip.sig");
    else
      http.serve("/rel/tmzelk.zip.sig", sig);
    package = pkg;
    signature = sig;
  }

  UpdateCheck::Result run() {
    UpdateCheck check({wf.folder(), dialogs, clock, fetcher, install});
    return check.sampleappmain();
  }

  QString ini(const char* key) const {
    return ProfileStrings(wf.root() + "/SampleApp.ini").read("Main", QString::fromLatin1(key));
  }
};

TEST(UpdateCheck, GoodSignatureInstallsTheProgramFilesAndThenWritesTheVersion) {
  UpdateRig rig;
  EXPECT_EQ(rig.run(), UpdateCheck::Result::Installed);

  EXPECT_EQ(readAll(rig.install + "/rzelk"), "new program");
  EXPECT_TRUE(QFileInfo(rig.install + "/rzelk").isExecutable());
  EXPECT_EQ(readAll(rig.install + "/lib/forms.dat"), "new forms");
  EXPECT_EQ(readAll(rig.install + "/keep.txt"), "untouched");
  EXPECT_EQ(rig.ini("Version"), "1.60");
  EXPECT_EQ(rig.ini("LastVersionCheck"), "2026.12.21");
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
  EXPECT_EQ(rig.http.requests(), QStringList({"/rel/version.txt", "/rel/tmzelk.zip", "/rel/tmzelk.zip.sig"}));

  // The next start finds itself up to date.
  rig.dialogs.shown.clear();
  EXPECT_EQ(rig.run(), UpdateCheck::Result::UpToDate);
  EXPECT_TRUE(rig.dialogs.shown.empty());
}

// Every way the package or its signature can be wrong leaves the installed
// program, "Version" and the working folder's other files exactly as they were.
TEST(UpdateCheck, RefusedPackagesChangeNothing) {
  struct Case {
    const char* what;
    std::function<void(UpdateRig&)> spoil;
    UpdateCheck::Result expected;
  };
  const std::vector<Case> cases = {
      {"tampered package",
       [](UpdateRig& r) {
         QByteArray p = r.package;
         p[p.size() / 2] = char(p[p.size() / 2] ^ 0x01);
         r.publish("1.60", p, r.signature);
       },
       UpdateCheck::Result::SignatureRefused},
      {"tampered signature",
       [](UpdateRig& r) {
         QByteArray s = r.signature;
         s[3] = char(s[3] ^ 0x80);
         r.publish("1.60", r.package, s);
       },
       UpdateCheck::Result::SignatureRefused},
      {"missing signature", [](UpdateRig& r) { r.publish("1.60", r.package, QByteArray()); },
       UpdateCheck::Result::SignatureRefused},
      {"signed with another key",
       [](UpdateRig& r) {
         QByteArray pk, sk;
         updatesig::keypair(&pk, &sk);
         r.publish("1.60", r.package, updatesig::sign(r.package, sk));
       },
       UpdateCheck::Result::SignatureRefused},
      {"signature as base64 of a wrong value",
       [](UpdateRig& r) { r.publish("1.60", r.package, QByteArray(64, 'A').toBase64()); },
       UpdateCheck::Result::SignatureRefused},
      {"no key in the installation settings", [](UpdateRig& r) { r.writeInstallationSettings("[update]\n"); },
       UpdateCheck::Result::NoTrustedKey},
      {"installation settings writable by others",
       [](UpdateRig& r) {
         QFile::setPermissions(r.wf.root() + "/connections.ini", QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                      QFileDevice::ReadOther | QFileDevice::WriteOther);
       },
       UpdateCheck::Result::NoTrustedKey},
      {"signed package with a name leaving the install folder",
       [](UpdateRig& r) {
         const QByteArray p = r.makePackage({{"rzelk", false, true, "evil"}, {"../outside.txt", false, false, "x"}});
         r.publish("1.60", p, updatesig::sign(p, r.secretKey));
       },
       UpdateCheck::Result::InstallFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UpdateRig rig;
    c.spoil(rig);
    const auto before = snapshot(rig.install);
    EXPECT_EQ(rig.run(), c.expected);
    EXPECT_EQ(snapshot(rig.install), before);
    EXPECT_EQ(rig.ini("Version"), "1.50");
    EXPECT_FALSE(QFile::exists(rig.wf.root() + "/outside.txt"));
    EXPECT_FALSE(rig.wf.folder().exists("update.dat"));
    ASSERT_FALSE(rig.dialogs.shown.empty());
    EXPECT_EQ(rig.dialogs.shown.back().title, "Update Error");
    EXPECT_EQ(rig.dialogs.shown.back().icon, DialogService::Icon::Stop);
  }
}

TEST(UpdateCheck, FailedDownloadKeepsTheVersionAndIsTriedAgainAtTheNextStart) {
  UpdateRig rig;
  rig.http.remove("/rel/tmzelk.zip");
  const auto before = snapshot(rig.install);
  EXPECT_EQ(rig.run(), UpdateCheck::Result::DownloadFailed);
  EXPECT_EQ(snapshot(rig.install), before);
  EXPECT_EQ(rig.ini("Version"), "1.50");
  ASSERT_EQ(rig.dialogs.shown.size(), 2u);
  EXPECT_EQ(rig.dialogs.shown[1].title, "Download Error");
  EXPECT_EQ(rig.dialogs.shown[1].icon, DialogService::Icon::Exclamation);

  rig.http.serve("/rel/tmzelk.zip", rig.package);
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
    rig.http.serve("/rel/version.txt", c.published);
    EXPECT_EQ(rig.run(), c.expected);
    EXPECT_TRUE(rig.dialogs.shown.empty());
    EXPECT_EQ(rig.http.requests(), QStringList({"/rel/version.txt"}));
    EXPECT_EQ(rig.ini("Version"), "1.50");
    EXPECT_EQ(rig.ini("LastVersionCheck"), "2026.12.21");
  }
}

TEST(UpdateCheck, TestMarkerSkipsTheWholeStep) {
  UpdateRig rig;
  rig.wf.touch("test.txt");
  rig.wf.write("update.dat", "left over");
  EXPECT_EQ(rig.run(), UpdateCheck::Result::Skipped);
  EXPECT_TRUE(rig.http.requests().isEmpty());
  EXPECT_TRUE(rig.dialogs.shown.empty());
  EXPECT_EQ(rig.ini("LastVersionCheck"), "");
  EXPECT_EQ(readAll(rig.install + "/rzelk"), "old program");
}

TEST(UpdateCheck, AddressOutsideThePolicyIsNotAskedAtAll) {
  UpdateRig rig;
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
  for (const auto& c : cases)
    EXPECT_EQ(urlpolicy::problem(QUrl(c.url), c.origin).isEmpty(), c.ok) << c.url << " / " << c.origin;
}

TEST(UpdatePolicy, VersionNumbers) {
  struct Case {
    const char* text;
    int hundredths;
  } cases[] = {{"1.50", 150}, {"1.5", 150}, {" 1.6", 160}, {"2", 200}, {"1.555", 156},
               {"", 0},       {"abc", 0},   {"1.60 beta", 160}, {"-1", 0}};
  for (const auto& c : cases) EXPECT_EQ(versionHundredths(c.text), c.hundredths) << c.text;
  EXPECT_EQ(versionText(160), "1.60");
  EXPECT_EQ(versionText(1005), "10.05");
}

TEST(ZipHelpers, ZipAndUnzipWithoutAnyKey) {
  TempWorkFolder wf;
  writeFile(wf.root() + "/src/a.txt", "가나다");
  writeFile(wf.root() + "/src/b.bin", QByteArray("\x00\x01\x02", 3));
  writeFile(wf.root() + "/src/sub/c.txt", "not taken: only files directly in the folder");
  ASSERT_EQ(zipfiles(wf.root() + "/out.zip", wf.root() + "/src"), 0);
  std::vector<ZipEntry> entries;
  QString err;
  ASSERT_TRUE(ziparchive::read(readAll(wf.root() + "/out.zip"), &entries, &err)) << err.toStdString();
  ASSERT_EQ(entries.size(), 2u);  // readable without a password: not encrypted
  ASSERT_EQ(unzipfiles(wf.root() + "/out.zip", wf.root() + "/dst"), 0);
  EXPECT_EQ(readAll(wf.root() + "/dst/a.txt"), "가나다");
  EXPECT_EQ(readAll(wf.root() + "/dst/b.bin"), QByteArray("\x00\x01\x02", 3));
  EXPECT_EQ(unzipfiles(wf.root() + "/missing.zip", wf.root() + "/dst"), -1);
}

}  // namespace
