/*
 * Runs the work of a plant's day, from opening its folder to the printed report. load() comes
 * first: it takes the folder lock, reads the settings, prepares the local tables and builds the
 * mix file of the current series. Tickets are then read into VANPAN, buildDayFile() turns them
 * into the day file with band values and grade names, and printRun() computes batches, report and
 * totals from that file. The work date and series are shared through the station's globals, so
 * changing the date also changes which files the later steps use.
 */
#include "process/control/process_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <map>

#include "app/core/dates.h"
#include "app/local/local_views.h"
#include "app/print/layout_folder.h"
#include "app/print/print_settings.h"
#include "process/control/plant_room.h"
#include "process/control/process_settings.h"
#include "process/control/process_tables.h"

namespace process {

namespace {

const QString kCheckTitle = QStringLiteral("자료 확인");
const QString kExisting = QStringLiteral(" 기존 화일 존재\n자료 변경 할까요?");

// mkpath() creates missing parent folders too and succeeds when the folder already exists.
bool ensureFolderOf(const QString& path) { return QDir().mkpath(QFileInfo(path).absolutePath()); }

}  // namespace

ProcessSession::ProcessSession(Station& station)
    : st_(station), plant_(station.folder, QStringLiteral("1")), drives_(DriveLetters::fromSettings(station.folder)) {
  // offerRawPrint() dereferences this pointer, so a runner set from outside must be non-null and
  // outlive its use here.
  runner = &ownRunner_;
}

ProcessSession::~ProcessSession() {
  // There is no lock when load() never ran or was refused.
  if (lock_) lock_->unlock();
}

void ProcessSession::stop(const QString& text, const QString& title) { st_.dialogs.stop(text, title); }

// Shows the message itself, so callers just return false without another dialog.
bool ProcessSession::mayWrite() {
  if (!st_.g.viewOnly()) return true;
  st_.dialogs.inform(QStringLiteral("조회용 PC에서는 자료를 바꿀 수 없습니다."), QStringLiteral("조회용"),
                     DialogService::Icon::Exclamation);
  return false;
}

bool ProcessSession::load(QString* refusal) {
  Globals& g = st_.g;
  // Set before readConfigVa(), which reads the settings of this plant number.
  g.HOGI = QStringLiteral("1");
  // Every refusal below goes through here, so a failed load gives the lock up and does not keep
  // the plant folder from another copy.
  auto refuse = [&](const QString& why) {
    if (refusal) *refusal = why;
    if (lock_) lock_->unlock();
    lock_.reset();
    return false;
  };

  // One copy of the tool per plant folder: the exclusive tables (VANPAN, HAB2
  // and the standard-mix file) belong to whoever holds the lock.
  lock_ = std::make_unique<QLockFile>(plant_.lockFile());
  lock_->setStaleLockTime(0);  // only a lock whose process is gone is stale
  // A timeout of 0 means no waiting: a folder in use is reported at once.
  if (!lock_->tryLock(0))
    return refuse(plant_.table(tables::VANPAN) + QStringLiteral(" 테이블을 열 수 없습니다: 다른 동하중관리 작업이 ") +
                  plant_.base() + QStringLiteral(" 폴더를 쓰고 있습니다"));

  const ConfigVa config = readConfigVa(st_.folder, g.HOGI);
  // A settings file that cannot be opened is reported but does not stop the load; the values held
  // in config are used as they are.
  if (!config.opened)
    st_.dialogs.show(
        {QStringLiteral(" 환경 화일 열기 실패 "), {}, DialogService::Icon::None, DialogService::Buttons::Ok});
  g.PSHA_D = config.PSHA_D;
  g.PDef_dir = config.PDef_dir;

  if (!st_.local.isOpen()) {
    QString why;
    if (!st_.local.open(&why))
      return refuse(plant_.table(tables::ETC) + QStringLiteral(" 테이블을 열 수 없습니다: ") + why);
  }
  // A table must be both created and usable. When creation reports no reason but the table is
  // still invalid, the message falls back to a fixed text.
  for (const QString& name : workTableNames()) {
    QString why;
    const LocalTableDef def = workTable(plant_.base(), name);
    if (!st_.local.create(def, &why) || !st_.local.table(def.path).valid())
      return refuse(def.path + QStringLiteral(" 테이블을 열 수 없습니다: ") +
                    (why.isEmpty() ? QStringLiteral("없습니다") : why));
  }
  // The stored settings can be read only now that the loop above has made sure ETC exists.
  applyEtc(table(tables::ETC).first(), g);
  // Both scratch tables start empty, so rows found in VANPAN later were read in this run;
  // buildDayFile() relies on that.
  for (const QString& scratch : {tables::HAB2, tables::VANPAN}) {
    QString why;
    if (!table(scratch).zap(&why))
      return refuse(plant_.table(scratch) + QStringLiteral(" 테이블을 비울 수 없습니다: ") + why);
  }
  // A view-only station creates no template files.
  if (!g.viewOnly()) {
    QString why;
    if (!ensureTemplates(&why)) return refuse(why);
  }

  using K = WorkAreas::Kind;
  const std::pair<int, QString> areas[] = {{41, tables::ETC},  {43, tables::DAYHAB2}, {44, tables::MONHAB2},
                                           {51, tables::RAND}, {52, tables::PP},      {35, tables::HAB2},
                                           {33, tables::REV},  {38, tables::BATCH},   {60, tables::VANPAN}};
  // Some areas open under an alias that differs from the table name, while the path still uses the
  // table name. The last flag is true just for HAB2 and VANPAN.
  for (const auto& [number, name] : areas) {
    QString alias = name;
    if (name == tables::DAYHAB2) alias = QStringLiteral("DAYHAB");
    if (name == tables::MONHAB2) alias = QStringLiteral("MONHAB");
    if (name == tables::HAB2) alias = QStringLiteral("HAB");
    if (name == tables::RAND) alias = QStringLiteral("RAND1");
    st_.areas.open({number, alias, K::Table, plant_.table(name), name == tables::HAB2 || name == tables::VANPAN});
  }

  // The date and the work tables must be in place before series() and the mix build below use
  // them.
  setWorkDate(st_.clock.today());
  const QString s = series();
  g.mmsx = s;
  g.MMSX_org = s;
  g.combo1 = s;
  // The series' standard-mix file is built as the form starts.
  QString why;
  // A failure here is shown but load() still succeeds, so the form opens and another series can be
  // picked.
  if (!buildStandardMix(s, &why)) st_.dialogs.stop(why, QStringLiteral("작업조건"));
  return true;
}

bool ProcessSession::ensureTemplates(QString* error) {
  struct Template {
    QString path;
    std::vector<dbf::Field> layout;
  };
  const Template list[] = {
      {plant_.data(PlantFolder::kDayTemplate), dayFileLayout()},
      {plant_.data(PlantFolder::kBatchRecordTemplate), batchRecordLayout()},
      {plant_.pdata(PlantFolder::kBatchDataTemplate), batchRecordLayout()},
      {plantRoomPath(), standardMixLayout()},
  };
  for (const Template& t : list) {
    // A file already there is kept as it is, whatever its contents; templates are created only
    // where missing.
    if (QFileInfo(t.path).isFile()) continue;
    if (!dbf::Table::create(t.path, t.layout, error)) return false;
  }
  // Handled apart from the list because this table also needs its one row of gravel positions.
  if (!QFileInfo(plantRoomSettingsPath()).isFile()) {
    auto pp2 = dbf::Table::create(plantRoomSettingsPath(), plantRoomSettingsLayout(), error);
    if (!pp2 || !pp2->append({{"G1", 9}, {"G2", 10}, {"G3", 8}, {"G4", 11}, {"G5", 0}}, error)) return false;
  }
  return true;
}

void ProcessSession::setWorkDate(const QDate& d) {
  // Both forms change together: ddate builds the file names and the ticket query, START_DATE
  // appears in the messages.
  st_.g.ddate = d;
  st_.g.START_DATE = dates::text(d);
}

// ------------------------------------------------------------------ page 1

QString ProcessSession::series() {
  LocalTable pp = table(tables::PP);
  const std::vector<int> rows = pp.recnos();
  if (rows.empty()) return QStringLiteral("1");
  // The first PP row speaks for the whole table, as pickSeries() writes the same series to each
  // row.
  const QString sx = pp.record(rows.front()).value(QStringLiteral("sx")).toString().trimmed();
  if (!sx.isEmpty()) return sx;
  // A blank series is series 1, shown and used alike.
  if (!st_.g.viewOnly())
    for (int r : rows) pp.update(r, {{QStringLiteral("sx"), QStringLiteral("1")}});
  return QStringLiteral("1");
}

QString ProcessSession::standardMixPath(const QString& series, QString* error) const {
  // Checked before the path is built because the series becomes part of it. An empty result means
  // failure, which callers test with isEmpty().
  if (!validSeries(series)) {
    if (error) *error = QStringLiteral("배합 계열 '%1'은(는) 쓸 수 없습니다").arg(series);
    return {};
  }
  return drives_.resolve(standardMixLegacyPath(st_.g.Qqc_dir, series), error);
}

// Refreshes the view on each call, so the cursor returned holds the mixes as they are now and not
// those of an earlier read.
std::shared_ptr<Cursor> ProcessSession::standardMixView(QString* error) {
  LocalViews views(st_.router, st_.g);
  const 처리결과 r = views.refresh(QStringLiteral("mdesign1"));
  if (!r) {
    if (error) *error = QStringLiteral("시방배합(mdesign1)을 읽을 수 없습니다: ") + r.오류;
    return nullptr;
  }
  return st_.cursors.get(QStringLiteral("mdesign1"));
}

bool ProcessSession::buildStandardMix(const QString& series, QString* error) {
  const QString path = standardMixPath(series, error);
  if (path.isEmpty()) return false;
  // Set before the view-only return, so such a station also has the picked series open.
  openStandardSeries = series;
  if (st_.g.viewOnly()) return true;  // the file stays as the quality side left it
  auto view = standardMixView(error);
  if (!view) return false;
  if (!ensureFolderOf(path)) {
    if (error) *error = path + QStringLiteral(": 폴더를 만들 수 없습니다");
    return false;
  }
  // A missing file is created empty first. The rewrite then replaces its contents with the view's
  // rows of this series, so changes made in the file itself are lost and the edited mark is
  // cleared.
  if (!QFileInfo(path).isFile() && !dbf::Table::create(path, standardMixLayout(), error)) return false;
  if (!dbf::rewrite(path, seriesRows(*view, series), error)) return false;
  standardMixEdited = false;
  return true;
}

bool ProcessSession::pickSeries(const QString& series, QString* error) {
  if (!validSeries(series)) {
    if (error) *error = QStringLiteral("배합 계열 '%1'은(는) 쓸 수 없습니다").arg(series);
    return false;
  }
  if (!st_.g.viewOnly()) {
    LocalTable pp = table(tables::PP);
    // The commit is reached only after each PP row has taken the new series, so the table is not
    // left with a mixture.
    LocalTransaction tx(st_.local);
    for (int r : pp.recnos())
      if (!pp.update(r, {{QStringLiteral("sx"), series}}, error)) return false;
    if (!tx.commit(error)) return false;
  }
  // The globals follow only after the commit. On a view-only station they change while PP keeps
  // its stored series.
  st_.g.MMSX_org = st_.g.mmsx = st_.g.combo1 = series;
  return buildStandardMix(series, error);
}

bool ProcessSession::copySeries(const QString& from, const QString& to) {
  if (from == to) {
    st_.dialogs.inform(QStringLiteral(" 동일배합은 복사가 안됩니다!"), {}, DialogService::Icon::None);
    return false;
  }
  // The copy overwrites the target's mixes, so it is confirmed before anything is read or written.
  if (!st_.dialogs.yesDeleting(QStringLiteral("배합 재료량을 복사 합니까?"), QStringLiteral("종료 확인"))) return false;
  if (!mayWrite()) return false;
  QString why;
  auto view = standardMixView(&why);
  // The copy goes to the configured quality folder, where the builds read it.
  const QString path = view ? standardMixPath(to, &why) : QString();
  // Each step runs only if the one before it succeeded. Copying 1 to 3 writes the view's rows of
  // series 1 into the file of series 3, whose former rows are gone.
  bool ok = !path.isEmpty() && ensureFolderOf(path) &&
            (QFileInfo(path).isFile() || dbf::Table::create(path, standardMixLayout(), &why).has_value()) &&
            dbf::rewrite(path, seriesRows(*view, from), &why);
  if (!ok) {
    stop(why, QStringLiteral("배합 복사"));
    return false;
  }
  // The target becomes the open series, so what is shown next is the result of the copy.
  openStandardSeries = to;
  standardMixEdited = false;
  return true;
}

// ------------------------------------------------------------------ page 2

BandTable ProcessSession::bandTable() {
  BandTable b;
  LocalTable pp = table(tables::PP);
  // Times and rows are filled from the same record in step; valuesFor() finds an index in one and
  // uses it in the other.
  for (int r : pp.recnos()) {
    QVariantMap row = pp.record(r);
    b.times.push_back(row.value(QStringLiteral("time")).toString());
    b.rows.push_back(std::move(row));
  }
  return b;
}

QString ProcessSession::checkBandTime(int index, const QString& time) {
  // The entry is checked against the times stored at this moment, with index counting the rows
  // from bandTable().
  return bands::checkEntry(bandTable().times, index, time);
}

// ------------------------------------------------------------------ page 3

bool ProcessSession::readTickets(double* total) {
  if (!mayWrite()) return false;
  LocalTable vanpan = table(tables::VANPAN);
  QString why;
  // Emptied before the read, so after a failure or an empty date VANPAN does not still hold the
  // tickets of another date.
  if (!vanpan.zap(&why)) {
    stop(why, kCheckTitle);
    return false;
  }
  const DayTickets d = readDayTickets(st_.router, st_.g.ddate, plant_.hogi());
  if (!d.error.isEmpty()) {
    stop(QStringLiteral("송장 자료를 읽을 수 없습니다: ") + d.error, kCheckTitle);
    return false;
  }
  // This is true only when the date has no tickets at all. When all of them belong to other plants
  // or are cancelled, the function goes on and returns true with VANPAN empty, which is why
  // buildDayFile() checks the rows again.
  if (d.none) {
    st_.dialogs.inform(
        QStringLiteral("출하 해당일자(") + st_.g.START_DATE + QStringLiteral(") 데이타가 없습니다!!\n\n"), kCheckTitle,
        DialogService::Icon::None);
    return false;
  }
  if (!vanpan.replaceAll(d.rows, &why)) {
    stop(why, kCheckTitle);
    return false;
  }
  if (total) *total = d.total;
  return true;
}

// ------------------------------------------------------------------ page 5

QString ProcessSession::dayFilePath() const { return plant_.data(PlantFolder::dayFileName(st_.g.ddate)); }

StandardMixCatalog ProcessSession::catalog() {
  // The function given to the catalog captures this session, so a catalog must not outlive it.
  return StandardMixCatalog([this](const QString& series, QString* error) { return standardMixPath(series, error); });
}

std::vector<QVariantMap> ProcessSession::dayRows(QString* error) const {
  auto t = dbf::Table::open(dayFilePath(), dbf::Table::Mode::ReadOnly, error);
  // A failed open and a file without rows both give an empty list; the caller tells them apart by
  // the error text.
  return t ? t->records() : std::vector<QVariantMap>{};
}

bool ProcessSession::writeDayRows(const std::vector<QVariantMap>& rows, QString* error) {
  return dbf::rewrite(dayFilePath(), rows, error);
}

// The rows come from one of three places: fresh tickets when the day file is new, VANPAN when the
// operator agrees to replace an existing file, or the file itself when not. In each case band
// values and grade names are assigned again from the current tables.
bool ProcessSession::buildDayFile(double* total) {
  if (!mayWrite()) return false;
  Globals& g = st_.g;
  g.i_msx = series();

  // The bands must be sound before any ticket takes its values from them.
  LocalTable pp = table(tables::PP);
  const std::vector<int> ppRows = pp.recnos();
  if (ppRows.empty()) {
    stop(QStringLiteral("표면수 시간대가 없습니다. 표면수/입도율입력에서 시간대를 먼저 입력하세요.\n") + bands::kRule,
         kCheckTitle);
    return false;
  }
  // The first band has to start at midnight, or earlier tickets would belong to none. A first time
  // of "0700" is stored as "0000" before the table is read and checked.
  if (bands::timeValue(pp.record(ppRows.front()).value(QStringLiteral("time")).toString()) > 0)
    pp.update(ppRows.front(), {{QStringLiteral("time"), QStringLiteral("0000")}});
  const BandTable bands = bandTable();
  const QString bad = bands::checkTable(bands.times);
  if (!bad.isEmpty()) {
    stop(bad + QStringLiteral("\n") + bands::kRule, kCheckTitle);
    return false;
  }

  QString why;
  const QString path = dayFilePath();
  std::vector<QVariantMap> rows;
  if (!QFileInfo(path).isFile()) {
    if (!dbf::copyTemplate(plant_.data(PlantFolder::kDayTemplate), path, &why)) {
      stop(why, kCheckTitle);
      return false;
    }
    if (!readTickets()) return false;
    rows = table(tables::VANPAN).records();
    if (rows.empty()) return false;
  } else {
    if (st_.dialogs.yesDeleting(kExisting, kCheckTitle)) {
      rows = table(tables::VANPAN).records();
      if (rows.empty()) {
        // Nothing was read in this run: read the date's tickets first, and keep
        // the day file as it is when there are none.
        if (!readTickets()) return false;
        rows = table(tables::VANPAN).records();
        if (rows.empty()) {
          stop(QStringLiteral("출하 해당일자(") + g.START_DATE +
                   QStringLiteral(")의 송장이 없어 기존 화일을 그대로 둡니다."),
               kCheckTitle);
          return false;
        }
      }
    } else {
      rows = dayRows(&why);
      // Without this test an unreadable file would look like an empty one and be overwritten
      // below.
      if (!why.isEmpty()) {
        stop(why, kCheckTitle);
        return false;
      }
    }
  }
  // Only an existing day file that was kept can be empty here, since the other branches return. It
  // gets one row with just the series.
  if (rows.empty()) {
    rows.push_back({{QStringLiteral("MSX"), g.i_msx}});
  } else {
    StandardMixCatalog grades = catalog();
    assignBandsAndNames(rows, bands, grades, g.i_msx);
  }
  // All values are assigned in memory first, so the file is written once with finished rows.
  if (!writeDayRows(rows, &why)) {
    stop(why, kCheckTitle);
    return false;
  }
  builtThisRun_ = true;
  // Back to record-number order, whatever order was chosen for the rows before.
  dayOrder = 1;
  // This sums the rows' LUBE, which has the mortar taken off, unlike the total from readTickets():
  // a ticket of 6.0 with 0.5 mortar counts 5.5 here.
  if (total) *total = totalLube(rows);
  return true;
}

bool ProcessSession::timeEdited(int recno, const QString& oldTime, const QString& newTime) {
  if (oldTime.trimmed() == newTime.trimmed()) return false;  // passing through keeps typed values
  if (!mayWrite()) return false;
  QString why;
  auto t = dbf::Table::open(dayFilePath(), dbf::Table::Mode::ReadWrite, &why);
  // An empty row stands for both a failed open and a record that does not exist; the error text
  // decides which message is shown.
  QVariantMap row = t ? t->record(recno) : QVariantMap();
  if (row.isEmpty()) {
    stop(why.isEmpty() ? QStringLiteral("일일 화일의 %1번째 줄이 없습니다").arg(recno) : why, kCheckTitle);
    return false;
  }
  // The new time must be in the row first, because assignBand() reads TIME from it to find the
  // band. Band values typed by hand are replaced.
  setRowValue(row, QStringLiteral("TIME"), newTime);
  assignBand(row, bandTable());
  if (!t->update(recno, row, &why)) {
    stop(why, kCheckTitle);
    return false;
  }
  return true;
}

bool ProcessSession::mixCodeEntry(int recno, const QString& cell) {
  if (!mayWrite()) return false;
  const MixCode code = parseMixCode(cell);
  if (!code.ok) {
    stop(QStringLiteral("배합코드는 계열, \"-\", 네 자리 코드로 입력하세요 (예: 1-0240)."), kCheckTitle);
    return false;
  }
  StandardMixCatalog grades = catalog();
  std::optional<QVariantMap> mix = grades.find(code.series, code.code);
  if (!mix) {
    // Not in the series' file: the operator picks the mix in the browse. Its
    // row is a row of the view, whose slump the file holds divided by ten.
    std::optional<QVariantMap> picked = browseMix ? browseMix(code.series) : std::nullopt;
    if (!picked) return false;
    mix = fileRowOfView(*picked);
  }
  // The code is taken from the mix found, not from the typed cell, since the operator may have
  // picked another one. Rounding guards against a fraction in the stored number.
  const int mixCode = int(std::llround(rowValue(*mix, QStringLiteral("CODE")).toDouble()));
  QString why;
  auto t = dbf::Table::open(dayFilePath(), dbf::Table::Mode::ReadWrite, &why);
  // Series, code, name and date go in one update, so the row does not pair a new code with an old
  // name.
  if (!t || !t->update(recno,
                       {{QStringLiteral("MSX"), code.series},
                        {QStringLiteral("BCODE"), paddedBcode(code.series, mixCode)},
                        {QStringLiteral("BHAP"), gradeName(*mix)},
                        {QStringLiteral("date"), st_.g.ddate}},
                       &why)) {
    stop(why, kCheckTitle);
    return false;
  }
  // Changed only once the row is written; a failed entry leaves the open series alone.
  openStandardSeries = code.series;
  return true;
}

// ------------------------------------------------------------------ print run

bool ProcessSession::printRun() {
  Globals& g = st_.g;
  const QString dayPath = dayFilePath();
  if (!QFileInfo(dayPath).isFile()) {
    stop(QStringLiteral("%1 일의 송장 화일(%2)이 없습니다.\n인쇄작업의 \"송장데이타입력\"을 먼저 하세요.")
             .arg(g.START_DATE, PlantFolder::dayFileName(g.ddate)),
         QStringLiteral("인쇄 확인"));
    return false;
  }
  HandOver hand = handOverFor(g.ddate, plant_, g.HHON);
  // A target set on the session replaces the day's own batch file, both for the run and in the
  // globals below.
  if (!batchRecordTarget.isEmpty()) hand.lcDSfname = batchRecordTarget;
  g.REDAY = hand.REDAY;
  g.path_van = hand.path_van;
  g.lcdsfname = hand.lcDSfname;
  const QString reportPath = plant_.data(hand.REDAY);
  QString why;

  // Shared by the two ways to a new report: none exists yet, or the operator agreed to replace it.
  // It writes files and totals but sends nothing to the printer.
  auto compute = [&]() -> bool {
    if (!mayWrite()) return false;
    // The print program rewrites an existing file, so a missing one is copied from the template
    // first.
    if (!QFileInfo(hand.lcDSfname).isFile() &&
        !dbf::copyTemplate(plant_.pdata(PlantFolder::kBatchDataTemplate), hand.lcDSfname, &why)) {
      stop(why, QStringLiteral("인쇄 확인"));
      return false;
    }
    PrintInputs in;
    in.hand = hand;
    in.reportPath = reportPath;
    std::vector<QVariantMap> rows = dayRows(&why);
    // dayFileOrder() counts from 1, hence the subtraction. With times "1405" and "0930" in order 6
    // it returns 2, 1, and the second row is batched first.
    for (int r : dayFileOrder(rows, dayOrder)) in.dayRows.push_back(rows[size_t(r - 1)]);
    LocalTable batch = table(tables::BATCH);
    in.settings.batchRows = batch.records();
    in.settings.rand = table(tables::RAND).first();
    in.settings.pp = table(tables::PP).first();
    in.settings.HHON = g.HHON;
    in.linesPerPage = in.settings.rand.value(QStringLiteral("KAN")).toInt();
    // Shared ownership keeps the catalog alive inside the lookup function, and copies of that
    // function use the same catalog.
    auto grades = std::make_shared<StandardMixCatalog>(catalog());
    const QString fallback = series();
    in.mixOf = [grades, fallback](const QVariantMap& row) {
      QString s = rowValue(row, QStringLiteral("MSX")).toString().trimmed();
      // A blank series falls back to the current one, the same rule assignBandsAndNames() follows
      // for the names.
      if (s.isEmpty()) s = fallback;
      return grades->find(s, gradeCodeOf(rowValue(row, QStringLiteral("BCODE")).toString()));
    };
    const LayoutFolder layouts = layoutFolder.isEmpty() ? LayoutFolder(st_.folder) : LayoutFolder::at(layoutFolder);
    LayoutError le;
    std::optional<Layout> layout = layouts.load(QStringLiteral("VANTO_RE"), &le);
    if (!layout) {
      stop(le.message(), QStringLiteral("인쇄 확인"));
      return false;
    }
    in.report = *layout;
    std::unique_ptr<PrintProgram> program = printProgramFor(plant_.hogi());
    PrintOutputs out;
    // The program is tested before it is run, and the message depends on which of the two failed.
    // Nothing below is recorded unless the run succeeded.
    if (!program || !program->run(in, &out, &why)) {
      stop(program ? why : QStringLiteral("%1 호기의 인쇄 프로그램이 없습니다").arg(plant_.hogi()),
           QStringLiteral("인쇄 확인"));
      return false;
    }
    lastPrint = out;
    // The run's totals: per grade (HAB2), the day (DAYHAB2), its month (MONHAB2), the run (REV).
    std::map<QString, std::pair<int, double>> perGrade;
    for (const QVariantMap& r : in.dayRows) {
      const double lube = rowValue(r, QStringLiteral("LUBE")).toDouble();
      // Rows without volume are not loads; this also leaves out the single row buildDayFile()
      // writes for an empty day.
      if (lube <= 0) continue;
      // Grouping is by name, so rows whose mix was not found share one group. Loads of 6.0 and 5.5
      // of one grade give 2 loads and 11.5.
      auto& t = perGrade[rowValue(r, QStringLiteral("BHAP")).toString()];
      ++t.first;
      t.second += lube;
    }
    std::vector<QVariantMap> hab;
    for (const auto& [grade, t] : perGrade)
      hab.push_back({{"bhap", grade}, {"loads", t.first}, {"lube", std::round(t.second * 100) / 100}});
    table(tables::HAB2).replaceAll(hab);
    const QString day = dates::text(g.ddate);
    LocalTable dayhab = table(tables::DAYHAB2);
    std::vector<QVariantMap> days;
    // The day's earlier row is left out and a new one added, so printing a date twice does not
    // count it twice.
    for (const QVariantMap& r : dayhab.records())
      if (r.value(QStringLiteral("date")).toString() != day) days.push_back(r);
    days.push_back({{"date", day}, {"loads", out.loads}, {"batches", out.batches}, {"lube", out.volume}});
    dayhab.replaceAll(days);
    // The month is summed again from all its day rows, including the one just added, instead of
    // adding to the stored figure. Days of 11.5 and 20.0 give 31.5 however often either is run.
    QVariantMap month{{"date", day.left(7)}, {"loads", 0}, {"batches", 0}, {"lube", 0.0}};
    for (const QVariantMap& r : days)
      if (r.value(QStringLiteral("date")).toString().startsWith(day.left(7)))
        for (const char* f : {"loads", "batches", "lube"})
          month[QString::fromLatin1(f)] =
              month.value(QString::fromLatin1(f)).toDouble() + r.value(QString::fromLatin1(f)).toDouble();
    LocalTable monhab = table(tables::MONHAB2);
    std::vector<QVariantMap> months;
    for (const QVariantMap& r : monhab.records())
      if (r.value(QStringLiteral("date")).toString() != day.left(7)) months.push_back(r);
    months.push_back(month);
    monhab.replaceAll(months);
    // Unlike the tables above, REV is appended to, so repeated runs of a date each leave their own
    // row.
    table(tables::REV)
        .append({{"date", day},
                 {"reday", hand.REDAY},
                 {"hhon", g.HHON},
                 {"loads", out.loads},
                 {"batches", out.batches},
                 {"made", st_.clock.now().toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"))}});
    return true;
  };

  // When the operator keeps an existing report, nothing is recomputed. A showExisting handler
  // takes over completely and its result is returned; otherwise the text may be edited first and
  // is then offered for printing.
  if (QFileInfo(reportPath).isFile()) {
    if (st_.dialogs.yesDeleting(kExisting, kCheckTitle)) return compute();
    if (showExisting) return showExisting(reportPath);
    if (editText) editText(reportPath);
    return offerRawPrint(reportPath);
  }
  return compute();
}

bool ProcessSession::offerRawPrint(const QString& reportPath) {
  if (!st_.dialogs.yes(QStringLiteral("인쇄하시겠습니까?"), QStringLiteral("인쇄 확인"))) return false;
  QFile f(reportPath);
  if (!f.open(QIODevice::ReadOnly)) {
    stop(reportPath + QStringLiteral(": ") + f.errorString(), QStringLiteral("인쇄 확인"));
    return false;
  }
  // The file is read after any editing, and its bytes go to the printer without conversion because
  // the report is already stored in the printer's code page.
  const QByteArray bytes = f.readAll();
  const PrintSettings ps = PrintSettings::load(st_.folder);
  RawPrinter printer(ps.rawTarget, ps.reportFile, *runner);
  QString why;
  if (!printer.send(bytes, &why)) {
    stop(why, QStringLiteral("인쇄 확인"));
    return false;
  }
  return true;
}

// ------------------------------------------------------------------ page 6

bool ProcessSession::transferPlantRoom() {
  if (!st_.dialogs.yesDeleting(
          QStringLiteral("배합이동( 시실험 --> 판넬출하 )을 정말로 실행합니까?\n출하시스템 종료하고 하세요."),
          QStringLiteral("배합이동")))
    return false;
  if (!mayWrite()) return false;
  QString why;
  auto view = standardMixView(&why);
  if (!view) {
    stop(why, QStringLiteral("배합이동"));
    return false;
  }
  // transferToPlantRoom() begins by opening the table, so it has to exist, even if empty.
  if (!QFileInfo(plantRoomPath()).isFile() && !dbf::Table::create(plantRoomPath(), standardMixLayout(), &why)) {
    stop(why, QStringLiteral("배합이동"));
    return false;
  }
  // The callback runs after each series is written, so the operator gets a message for each of 1
  // to 9 as it completes.
  const bool ok = transferToPlantRoom(
      plantRoomPath(), *view,
      [this](int n) {
        st_.dialogs.inform(QString::number(n) + QStringLiteral(" 번 배합 전송 완료"), {}, DialogService::Icon::None);
      },
      &why);
  // Series already reported as done stay transferred: a stop at series 4 leaves 1 to 3 with the
  // new mixes and 4 to 9 with the old ones.
  if (!ok) {
    stop(why + QStringLiteral("\n나머지 배합은 전송하지 않았습니다."), QStringLiteral("배합이동"));
    return false;
  }
  st_.dialogs.inform(QStringLiteral("배합전송(시실험 -->출하)완료"), QStringLiteral("배합전송"),
                     DialogService::Icon::None);
  return true;
}

}  // namespace process
