#pragma once
// One run of the process-control form over a plant folder: the state its six
// pages share and the steps they start. It holds the plant folder's lock (one
// copy of the tool per plant folder), its work tables in the local store, the
// drive letters of the quality folder, the work date, the day file of this run
// and the print run. Messages go through the station's dialog service; the
// widgets that a step needs (the text-editor window, the mix browse) are
// hooks the form sets, so tests answer them.

#include <QDate>
#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/dbf/dbf_table.h"
#include "app/dbf/drive_letters.h"
#include "app/print/raw_printer.h"
#include "app/station.h"
#include "process/control/bands.h"
#include "process/control/batch_computation.h"
#include "process/control/day_file.h"
#include "process/control/day_tickets.h"
#include "process/control/plant_folder.h"
#include "process/control/plant_room.h"
#include "process/control/print_run.h"
#include "process/control/standard_mix.h"

namespace process {

class ProcessSession {
 public:
  explicit ProcessSession(Station& station);
  ~ProcessSession();
  ProcessSession(const ProcessSession&) = delete;
  ProcessSession& operator=(const ProcessSession&) = delete;

  // The form's load: plant "1", the lock, config.va<n>, the work tables
  // (ETC read into the globals, HAB2 and VANPAN emptied), the templates, the
  // work date today. False with the refusal (naming the table and why) when the
  // form must not open; the lock is then not held.
  bool load(QString* refusal);

  Station& station() { return st_; }
  Globals& g() { return st_.g; }
  DialogService& dialogs() { return st_.dialogs; }
  const PlantFolder& plant() const { return plant_; }
  const DriveLetters& drives() const { return drives_; }
  LocalTable table(const QString& name) { return st_.local.table(plant_.table(name)); }
  // False (with the message shown) on a view-only station.
  bool mayWrite();

  // --- work date ---------------------------------------------------------------
  QDate workDate() const { return st_.g.ddate; }
  void setWorkDate(const QDate& d);

  // --- series and standard mixes (page 1) ------------------------------------------
  // The series in use: sx of the first PP row; a blank one becomes "1" and is written back.
  QString series();
  QString standardMixPath(const QString& series, QString* error) const;
  // Builds the series' standard-mix file from the view; false with the reason.
  bool buildStandardMix(const QString& series, QString* error);
  // The series picked: sx of every PP row, the series globals, the build.
  bool pickSeries(const QString& series, QString* error);
  // The copy of one series' quantities into another series' file (asks first).
  bool copySeries(const QString& from, const QString& to);
  // Set by grid edits of the standard-mix file; cleared by a build.
  bool standardMixEdited = false;
  // The open standard-mix file (the last built or entered series).
  QString openStandardSeries;
  // The mixes of the standard-mix view (`mdesign1`), read again.
  std::shared_ptr<Cursor> standardMixView(QString* error);

  // --- bands (page 2) ------------------------------------------------------------
  BandTable bandTable();
  // A time typed into the visible band row `index`: empty when it may be stored.
  QString checkBandTime(int index, const QString& time);

  // --- tickets (page 3) -----------------------------------------------------------
  // The read of the work date's tickets into VANPAN; false when nothing was read.
  bool readTickets(double* total = nullptr);

  // --- day file (page 5) ---------------------------------------------------------
  QString dayFilePath() const;
  bool dayFileBuiltThisRun() const { return builtThisRun_; }
  // The build on "송장데이타입력"; false when it was refused or stopped.
  bool buildDayFile(double* total = nullptr);
  // The band of a row whose time cell was left: applied only when the time changed.
  bool timeEdited(int recno, const QString& oldTime, const QString& newTime);
  // Enter in a mix-code cell: the row's MSX, BCODE and BHAP; false when no mix was taken.
  bool mixCodeEntry(int recno, const QString& cell);
  // The order of the page-5 grid (1..8), used by the print run.
  int dayOrder = 1;

  // --- print run (page 5) -------------------------------------------------------------
  // "인쇄": compute when there is no report, else ask; show and print.
  bool printRun();
  // "인쇄하시겠습니까?" after the report was shown; the bytes go unchanged to the raw printer.
  bool offerRawPrint(const QString& reportPath);
  PrintOutputs lastPrint;
  // Where the print program writes the day's batch records (the batch-data file
  // DS<yymmdd>.DBF when empty); the ticket-file editor names its own table.
  QString batchRecordTarget;
  // Shows an existing report when the operator keeps it (the editor adds the
  // panel's totals first); the report in the text-editor window and the raw
  // print offer when not set.
  std::function<bool(const QString& reportPath)> showExisting;
  QString layoutFolder;  // where the day report's layout is (the station's PRINT folder by default)

  // --- plant room (page 6) -------------------------------------------------------------
  QString plantRoomPath() const { return st_.folder.path(plant_.base() + QStringLiteral("\\") + kPlantRoomTable); }
  QString plantRoomSettingsPath() const {
    return st_.folder.path(plant_.base() + QStringLiteral("\\") + kPlantRoomSettings);
  }
  bool transferPlantRoom();

  // --- hooks of the form ---------------------------------------------------------------
  // The text-editor window over a file; returns when it is closed.
  std::function<void(const QString& path)> editText;
  // The mix browse of a series (`MIXBROW1`): the chosen view row, or nothing.
  std::function<std::optional<QVariantMap>(const QString& series)> browseMix;
  // Outside programs (the raw print queue).
  CommandRunner* runner = nullptr;

 private:
  bool ensureTemplates(QString* error);
  bool writeDayRows(const std::vector<QVariantMap>& rows, QString* error);
  std::vector<QVariantMap> dayRows(QString* error) const;
  StandardMixCatalog catalog();
  void stop(const QString& text, const QString& title = {});

  Station& st_;
  PlantFolder plant_;
  DriveLetters drives_;
  std::unique_ptr<QLockFile> lock_;
  bool builtThisRun_ = false;
  ProcessRunner ownRunner_;
};

}  // namespace process
