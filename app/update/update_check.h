#pragma once
// The update step `sampleappmain` with its check `checkfornewversion`. It reads
// "SampleApp.ini" and the public key of the protected installation settings
// (without a key it asks nothing at all), asks the configured address for the
// published version number and, when that is newer than the version installed,
// downloads the package "tmzelk.zip" from beside the version document. The
// package carries its own signed manifest (program, version, every file's
// digest): nothing is installed unless that signature verifies, the files are
// exactly the signed ones and the signed version is newer than the installed
// one. "Version" is written only after the install, from the signed version;
// the document's number only decides whether to download. A refused or failed
// update changes nothing and is tried again at the next start.

#include <QString>
#include <QStringList>

#include "app/core/clock.h"
#include "app/core/dialogs.h"
#include "app/core/work_folder.h"

class HttpFetcher;
class TrafficLog;
struct Station;

class UpdateCheck {
 public:
  enum class Result {
    Skipped,          // "test.txt" is there
    NoAddress,        // no "VersionUpdateUrl"
    AddressRefused,   // the address breaks the address policy
    NoAnswer,         // no version number could be had (or it was 0)
    UpToDate,         // published number not newer than "Version"
    NoTrustedKey,     // no usable public key in the installation settings
    DownloadFailed,
    SignatureRefused,  // no valid signature on the package's manifest
    ManifestRefused,   // the files are not exactly the signed ones, or another program's
    NotNewer,          // the signed version is not newer than the installed one
    InstallFailed,
    Installed,        // the program files were replaced: restart
  };

  struct Services {
    const WorkFolder& folder;
    DialogService& dialogs;
    const Clock& clock;
    HttpFetcher& fetcher;
    QString installFolder;      // where the program files live
    TrafficLog* log = nullptr;  // optional
  };

  explicit UpdateCheck(Services s) : s_(std::move(s)) {}

  // The whole step: the check (unless "test.txt" exists), then the notice file.
  Result sampleappmain();
  Result checkfornewversion();
  // Shows a non-empty "update.dat" titled "Halvorn" and deletes it.
  void showAndRemoveNotice();

  // What happened, one line per step, for the log and the tests.
  const QStringList& trace() const { return trace_; }

  static constexpr qint64 kMaxPackageBytes = 512ll * 1024 * 1024;

 private:
  void note(const QString& line);
  QString noticeText() const;
  int installedVersion(const QByteArray& publicKey) const;

  Services s_;
  QStringList trace_;
};

// What the start sequence's update step gets back.
struct UpdateOutcome {
  UpdateCheck::Result result = UpdateCheck::Result::Skipped;
  bool restart = false;  // new program files are in place: start again
};

// The update step of a running station: the working folder, message boxes,
// clock and log of the station. installFolder empty: the folder of the running
// program. fetcher null: Qt Network.
UpdateOutcome runUpdateCheck(Station& station, const QString& installFolder = {}, HttpFetcher* fetcher = nullptr);

// Starts the program anew (detached) with the same arguments; the caller then
// ends the running one. False with the reason when it cannot be started.
bool restartProgram(const QString& program, const QStringList& arguments, QString* error);
