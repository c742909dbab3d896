// The maintainer's tool. With a working folder (default: the current folder) it
// opens the maintenance window. Two commands serve whoever publishes updates:
//   maintainer keygen <folder>                        update.pub (base64) and update.key (0600)
//   maintainer sign <update.key> <version> <package>  signs the package as that version
// and one for the administrator of the servers (see migrate_command.h):
//   maintainer migrate --work DIR [--role NAME]... [--stand-ins] [--user NAME]
// and one for the operators of the process-control login (see operator_command.h):
//   maintainer operator --work DIR <99-999-99> [--name NAME] [--level LEVEL]
// `sign` writes the package's manifest (program, version, every file's size and
// digest) and its signature into the package itself; a station installs only
// what that manifest lists, and only when its signed version is newer than the
// installed one. Publish the package as "tmzelk.zip" beside a version document
// whose first line is the same version. The public key goes into the station's
// "connections.ini", section [update], key public_key; the signing key never
// goes onto a station.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <cstdio>

#include "app/update/signature.h"
#include "app/update/update_manifest.h"
#include "app/update/update_settings.h"
#include "app/update/zip_archive.h"
#include "tools/maintainer/maintainer_window.h"
#include "tools/maintainer/migrate_command.h"
#include "tools/maintainer/operator_command.h"

namespace {

int fail(const QString& text) {
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  return 1;
}

bool writeFile(const QString& path, const QByteArray& bytes, bool ownerOnly) {
  QFile f(path);
  if (ownerOnly) {
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  } else if (!f.open(QIODevice::WriteOnly)) {
    return false;
  }
  return f.write(bytes) == bytes.size();
}

int keygen(const QString& folder) {
  QByteArray pk, sk;
  updatesig::keypair(&pk, &sk);
  if (!writeFile(QDir(folder).filePath("update.key"), sk.toBase64(), true) ||
      !writeFile(QDir(folder).filePath("update.pub"), pk.toBase64() + '\n', false))
    return fail(QStringLiteral("cannot write the keys into ") + folder);
  std::printf("public_key=%s\n", pk.toBase64().constData());
  return 0;
}

int sign(const QString& keyFile, const QString& versionArg, const QString& package) {
  QFile k(keyFile), p(package);
  if (!k.open(QIODevice::ReadOnly) || !p.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot read the files"));
  const QByteArray sk = QByteArray::fromBase64(k.readAll().trimmed());
  static const QRegularExpression number(QStringLiteral("^\\d{1,6}(\\.\\d{1,2})?$"));
  const int version = number.match(versionArg).hasMatch() ? versionHundredths(versionArg) : 0;
  if (version <= 0) return fail(QStringLiteral("not a version number (like 1.60): ") + versionArg);
  std::vector<ZipEntry> entries;
  QString why;
  if (!ziparchive::read(p.readAll(), &entries, &why)) return fail(package + QStringLiteral(": ") + why);
  p.close();
  if (!updatemanifest::sign(&entries, QString::fromLatin1(updatefiles::kProgram), version, sk, &why))
    return fail(why);
  if (!ziparchive::write(package, entries, &why)) return fail(package + QStringLiteral(": ") + why);
  std::printf("%s signed as %s %s\n", qPrintable(package), updatefiles::kProgram, qPrintable(versionText(version)));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const QStringList args = [&]() {
    QStringList a;
    for (int i = 1; i < argc; ++i) a << QString::fromLocal8Bit(argv[i]);
    return a;
  }();
  if (args.size() == 2 && args[0] == QLatin1String("keygen")) {
    QCoreApplication app(argc, argv);
    return keygen(args[1]);
  }
  if (!args.isEmpty() && args[0] == QLatin1String("migrate")) {
    QCoreApplication app(argc, argv);
    return runMigrateCommand(args.mid(1));
  }
  if (!args.isEmpty() && args[0] == QLatin1String("operator")) {
    QCoreApplication app(argc, argv);
    return runOperatorCommand(args.mid(1));
  }
  if (args.size() == 4 && args[0] == QLatin1String("sign")) {
    QCoreApplication app(argc, argv);
    return sign(args[1], args[2], args[3]);
  }
  if (!args.isEmpty() && (args[0] == QLatin1String("sign") || args[0] == QLatin1String("keygen")))
    return fail(QStringLiteral("usage: maintainer keygen <folder> | maintainer sign <update.key> <version> <package.zip>"));
  QApplication app(argc, argv);
  bool smoke = false;
  QString folder = QDir::currentPath();
  for (const QString& a : args) {
    if (a == QLatin1String("--smoke"))
      smoke = true;
    else
      folder = a;
  }
  MaintainerWindow window(folder);
  window.show();
  if (smoke) QTimer::singleShot(0, &app, &QCoreApplication::quit);  // start and end, for the scripts
  return app.exec();
}
