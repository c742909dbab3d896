#pragma once
// Installs an update package: its signed manifest is checked first (signature
// under the station's public key, the program's name, every file exactly as
// listed), then its signed version against the version installed; only a
// package that passes and is newer is placed. Every file of the archive
// replaces the file of the same name in the install folder, the manifest and
// its signature included (they tell later checks what is installed). All files
// are first written beside their targets; only when every one is written are
// they moved into place, and the replaced files are kept until the end, so a
// failure at any point puts the old files back. The notice "update.dat" goes
// to the working folder.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

struct ZipEntry;

class UpdateInstaller {
 public:
  struct Result {
    enum class Outcome { Installed, SignatureRefused, ManifestRefused, NotNewer, Failed };
    Outcome outcome = Outcome::Failed;
    bool ok = false;
    QString error;
    QStringList installed;  // relative names, archive order
    bool notice = false;    // the package carried "update.dat"
    int version = 0;        // the package's signed version (hundredths), once known
  };

  UpdateInstaller(QString installFolder, QString workFolder)
      : install_(std::move(installFolder)), work_(std::move(workFolder)) {}

  // program: the name the manifest must carry; installedVersion in hundredths.
  Result install(const QByteArray& package, const QString& program, const QByteArray& publicKey,
                 int installedVersion) const;

 private:
  Result place(const std::vector<ZipEntry>& entries) const;

  QString install_;
  QString work_;
};
