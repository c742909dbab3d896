#pragma once
// Installs a verified update package: every file of the archive replaces the
// file of the same name in the install folder. All files are first written
// beside their targets; only when every one is written are they moved into
// place, and the replaced files are kept until the end, so a failure at any
// point puts the old files back. The notice "update.dat" goes to the working
// folder. The caller verifies the package's signature before calling this.

#include <QByteArray>
#include <QString>
#include <QStringList>

class UpdateInstaller {
 public:
  struct Result {
    bool ok = false;
    QString error;
    QStringList installed;  // relative names, archive order
    bool notice = false;    // the package carried "update.dat"
  };

  UpdateInstaller(QString installFolder, QString workFolder)
      : install_(std::move(installFolder)), work_(std::move(workFolder)) {}

  Result install(const QByteArray& verifiedPackage) const;

 private:
  QString install_;
  QString work_;
};
