#pragma once
// The signed manifest of an update package: the program and version the
// package is, and the name, size, mode and SHA-256 digest of every file in it.
// The manifest and its detached signature travel inside the package
// ("update.manifest", "update.manifest.sig"), so the version a station
// installs is the signed one, never a number from the unsigned version
// document; and the installed program keeps them, so the version installed is
// known from a signed source as well.
//
// Text form, one line each, UTF-8:
//   program=rzelk
//   version=1.60
//   dir lib/
//   file <sha256 hex> <size> <x or -> <name>

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "app/update/zip_archive.h"

struct UpdateManifest {
  struct File {
    QString name;
    bool directory = false;
    bool executable = false;
    qint64 size = 0;
    QByteArray sha256;  // raw 32 bytes; empty for a folder
  };

  QString program;
  int version = 0;  // hundredths
  std::vector<File> files;

  QByteArray text() const;
  static std::optional<UpdateManifest> parse(const QByteArray& text, QString* why);
};

namespace updatemanifest {

inline constexpr const char* kName = "update.manifest";
inline constexpr const char* kSignatureName = "update.manifest.sig";

// Makes the manifest of the package's files (any manifest in it replaced),
// signs it with the publisher's key and adds both to the entries.
bool sign(std::vector<ZipEntry>* entries, const QString& program, int version, const QByteArray& secretKey,
          QString* why);

// The manifest of a package's entries when its signature is valid under
// publicKey, it names the program, and its files are exactly the package's
// other files with their sizes, modes and digests. Nothing otherwise; why says
// what is wrong and signatureFault whether the signature itself (rather than
// the files) failed.
std::optional<UpdateManifest> verify(const std::vector<ZipEntry>& entries, const QString& program,
                                     const QByteArray& publicKey, QString* why, bool* signatureFault = nullptr);

// The signed version of the program installed in a folder (the manifest kept
// there, its signature checked); 0 when there is none or it does not verify.
int installedVersion(const QString& installFolder, const QString& program, const QByteArray& publicKey);

}  // namespace updatemanifest
