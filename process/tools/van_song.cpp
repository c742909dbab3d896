/*
 * Prepares and edits the day file of the session's work date, runs the print and fetches month
 * totals from the panel. open builds the file from VANPAN through buildFrom, which adds the band
 * values and then empties VANPAN, so one reading serves one build. Later edits go record by record
 * into the same file. print lends the session its own target and viewer for one run, and monthCopy
 * keeps the month's totals in a local file.
 */
#include "process/tools/van_song.h"

#include <QFile>
#include <QFileInfo>

#include "process/control/bands.h"
#include "process/control/day_file.h"
#include "process/control/process_tables.h"
#include "process/tools/panel_report.h"

namespace process {

namespace {
const QString kCheckTitle = QStringLiteral("자료 확인");
const QString kExisting = QStringLiteral(" 기존 화일 존재\n자료 변경 할까요?");
}  // namespace

VanSong::VanSong(ProcessSession& session) : s_(session) {}

QString VanSong::vanPath() const { return s_.plant().data(PlantFolder::batchRecordName(s_.workDate())); }
QString VanSong::readtxtPath() const { return s_.plant().data(QStringLiteral("readtxt.txt")); }
QString VanSong::monthCopyPath() const {
  return s_.station().folder.path(s_.plant().base() + QStringLiteral("\\sdbf\\D") +
                                  s_.workDate().toString(QStringLiteral("yyyyMM")) + QStringLiteral(".dbf"));
}

// LQ1 and LQ2 are taken out, so applying a band leaves those two fields of the record as they are.
QVariantMap VanSong::bandValues(const BandTable& bands, const QString& time) {
  QVariantMap v = bands.valuesFor(bands::timeValue(time));
  v.remove(QStringLiteral("LQ1"));
  v.remove(QStringLiteral("LQ2"));
  return v;
}

bool VanSong::fillBands(std::vector<QVariantMap>& rows) {
  const BandTable bands = s_.bandTable();
  // The first band has to start at 0000, or early times would lie before the table and have no
  // band.
  if (bands.empty() || bands.times.front().trimmed() != QLatin1String("0000")) {
    s_.dialogs().inform(kFirstBand, kCheckTitle, DialogService::Icon::Exclamation);
    return false;
  }
  for (QVariantMap& row : rows) {
    const QVariantMap v = bandValues(bands, rowValue(row, QStringLiteral("TIME")).toString());
    for (auto it = v.begin(); it != v.end(); ++it) setRowValue(row, it.key(), it.value());
  }
  return true;
}

bool VanSong::buildFrom(std::vector<QVariantMap> rows, QString* why) {
  if (rows.empty()) {
    // With no tickets the file still gets one line holding the series, so that there is a row to
    // type into.
    rows.push_back({{QStringLiteral("MSX"), s_.g().mmsx}});
  } else {
    // VANPAN's fields are the day file's, in lower case; the bands follow.
    std::vector<QVariantMap> day;
    for (const QVariantMap& r : rows) {
      QVariantMap d;
      for (auto it = r.begin(); it != r.end(); ++it) d.insert(it.key().toUpper(), it.value());
      day.push_back(d);
    }
    rows = std::move(day);
    fillBands(rows);  // a bad first band leaves the rows without band values (the message is shown)
  }
  if (!dbf::rewrite(dayPath(), rows, why)) return false;
  // VANPAN is emptied last: if the rewrite fails, the tickets are still there for another try.
  return s_.table(tables::VANPAN).zap(why);
}

bool VanSong::open() {
  Globals& g = s_.g();
  g.HHON = 1;
  QString why;
  auto fail = [&](const QString& text) {
    s_.dialogs().stop(text, kCheckTitle);
    return false;
  };
  const QString vanTemplate = s_.plant().data(PlantFolder::kBatchRecordTemplate);
  // With no day file for this date yet, an empty VANPAN is accepted, unlike below, as there is
  // nothing to lose.
  if (!QFileInfo(dayPath()).isFile()) {
    if (!s_.mayWrite()) return false;
    if (!dbf::copyTemplate(vanTemplate, vanPath(), &why)) return fail(why);
    if (!dbf::copyTemplate(s_.plant().data(PlantFolder::kDayTemplate), dayPath(), &why)) return fail(why);
    if (!buildFrom(s_.table(tables::VANPAN).records(), &why)) return fail(why);
    return true;
  }
  if (!QFileInfo(vanPath()).isFile() && !s_.g().viewOnly() && !dbf::copyTemplate(vanTemplate, vanPath(), &why))
    return fail(why);
  if (!s_.dialogs().yesDeleting(kExisting, kCheckTitle)) return true;  // both files stay as they are
  if (!s_.mayWrite()) return false;
  std::vector<QVariantMap> rows = s_.table(tables::VANPAN).records();
  if (rows.empty()) {
    // Nothing was read into VANPAN since the last build: keep the operator's day file.
    return fail(QStringLiteral("읽어온 송장(VANPAN)이 없어 기존 화일(") + PlantFolder::dayFileName(s_.workDate()) +
                QStringLiteral(")을 그대로 둡니다.\n송장을 먼저 읽어 오세요."));
  }
  if (!dbf::copyTemplate(vanTemplate, vanPath(), &why)) return fail(why);  // VAN emptied
  if (!buildFrom(std::move(rows), &why)) return fail(why);
  return true;
}

// Reads the file on each call, so it counts what is stored, not what the grid shows. A file that
// cannot be opened gives 0.0 without a message.
double VanSong::total() const {
  QString why;
  auto t = dbf::Table::open(dayPath(), dbf::Table::Mode::ReadOnly, &why);
  return t ? totalLube(t->records()) : 0.0;
}

bool VanSong::timeEdited(int recno, const QString& oldTime, const QString& newTime) {
  if (oldTime.trimmed() == newTime.trimmed()) return false;  // passing through keeps typed values
  if (!s_.mayWrite()) return false;
  QString why;
  auto t = dbf::Table::open(dayPath(), dbf::Table::Mode::ReadWrite, &why);
  if (!t || t->record(recno).isEmpty()) {
    s_.dialogs().stop(why.isEmpty() ? QStringLiteral("일일 화일의 %1번째 줄이 없습니다").arg(recno) : why,
                      kCheckTitle);
    return false;
  }
  // Time and band values go in one update, so that the new time is not stored apart from its band.
  // Values typed by hand into the band's fields are overwritten.
  QVariantMap values = bandValues(s_.bandTable(), newTime);
  values.insert(QStringLiteral("TIME"), newTime);
  if (!t->update(recno, values, &why)) {
    s_.dialogs().stop(why, kCheckTitle);
    return false;
  }
  return true;
}

// A code without a dash gets the series in front: "12" becomes "2-12" in series 2, and "1-12" when
// the series is empty or "0". "3-12" passes as typed, and an emptied cell in series 2 goes on as
// "2-".
bool VanSong::mixCodeEntry(int recno, const QString& cell) {
  QString text = cell.trimmed();
  if (!text.contains(u'-')) {
    QString series = s_.g().mmsx.trimmed();
    if (series.isEmpty() || series == QLatin1String("0")) series = QStringLiteral("1");
    text = series + u'-' + text;
  }
  return s_.mixCodeEntry(recno, text);
}

bool VanSong::buildReadtxt() {
  QFile report(s_.plant().data(PlantFolder::reportName(s_.workDate())));
  QFile out(readtxtPath());
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || !report.open(QIODevice::ReadOnly)) {
    s_.dialogs().stop(panel::kReportOpenError, QStringLiteral("조회 확인"));
    return false;
  }
  const panel::PanelDatabase db = panel::PanelDatabase::fromSettings(s_.station().folder, s_.g().testMode);
  const QDate day = s_.workDate();
  const panel::RewrittenReport copy = panel::rewriteReport(report.readAll(), [&] {
    panel::DayTotalsLookup l;
    // Three outcomes: unreachable with the message, found with the first row, or the state left at
    // its default when the panel answers without rows.
    const panel::PanelRows r = db.dayTotals(day);
    if (!r.ok) {
      l.state = panel::DayTotalsLookup::State::Unreachable;
      l.message = r.message;
    } else if (!r.rows.empty()) {
      l.state = panel::DayTotalsLookup::State::Found;
      l.row = r.rows.front();
    }
    return l;
  });
  // A short write or failed flush, as on a full disk, counts as failure, so that a cut report is
  // not shown or printed.
  if (out.write(copy.bytes) != copy.bytes.size() || !out.flush()) {
    s_.dialogs().stop(out.fileName() + QStringLiteral(": ") + out.errorString(), QStringLiteral("조회 확인"));
    return false;
  }
  out.close();
  if (!copy.warning.isEmpty())
    s_.dialogs().inform(copy.warning + QStringLiteral("\n판넬의 일계를 읽지 못해 보고서의 D.TOTAL 줄을 그대로 둡니다."),
                        QStringLiteral("조회 확인"), DialogService::Icon::Exclamation);
  return true;
}

bool VanSong::print() {
  // Target and viewer are set for this run and taken off after it: the session is shared with the
  // process-control form, and the lambda holds this object, which may be gone by a later run.
  s_.batchRecordTarget = vanPath();
  s_.showExisting = [this](const QString&) {
    if (!s_.dialogs().yes(QStringLiteral("조회하시겠습니까?"), QStringLiteral("조회 확인"))) return false;
    if (!buildReadtxt()) return false;
    if (s_.editText) s_.editText(readtxtPath());
    return s_.offerRawPrint(readtxtPath());
  };
  const bool ok = s_.printRun();
  s_.batchRecordTarget.clear();
  s_.showExisting = nullptr;
  return ok;
}

QString VanSong::monthCopy() {
  const panel::PanelDatabase db = panel::PanelDatabase::fromSettings(s_.station().folder, s_.g().testMode);
  QString message;
  if (db.databaseOf(s_.workDate(), &message).isEmpty()) {
    s_.dialogs().inform(message, kCheckTitle, DialogService::Icon::Exclamation);
    return {};
  }
  const QString path = monthCopyPath();
  // Answering no gives back the existing copy with the edits made in it; yes fetches again and
  // replaces it.
  if (QFileInfo(path).isFile() && !s_.dialogs().yesDeleting(kExisting, kCheckTitle)) return path;
  // The old copy is not touched until the panel has answered, so a failed query leaves it whole.
  const panel::PanelRows month = db.monthTotals(s_.workDate());
  if (!month.ok) {
    s_.dialogs().inform(month.message, kCheckTitle, DialogService::Icon::Exclamation);
    return {};
  }
  QString why;
  if (!panel::writeMonthCopy(month, path, &why)) {
    s_.dialogs().stop(why, kCheckTitle);
    return {};
  }
  return path;
}

// mmsx and openStandardSeries are set together, so that both name the same series again when the
// editor is left.
void VanSong::restoreSeries() {
  Globals& g = s_.g();
  g.mmsx = g.MMSX_org;
  s_.openStandardSeries = g.MMSX_org;
}

}  // namespace process
