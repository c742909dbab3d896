// The import of one panel day (`pancon`) from a month table written here in
// the panel's format, and the report of the daily totals: the day's rows and
// nothing else, the 24-hour times, the totals taken once, the panel's files
// left byte for byte as they were, and each failure with its message and
// nothing written.
#include "process/panel/panel_day.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTime>
#include <functional>

#include "app/core/clock.h"
#include "app/core/text.h"
#include "app/dbf/dbf_table.h"
#include "process/panel/daily_totals.h"
#include "tests/panel/paradox_writer.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"

namespace {

using paradoxtest::Field;
using paradoxtest::Type;

// Checks two steps against files made in a temporary folder: the import of one day from the
// panel's month table, and the text report built from the day totals. PanelRig supplies a panel
// folder mapped as L, a clock moved by hand and recorded dialogs; a test writes a month, calls
// pancon and then reads back jun.dbf, TOTAL.dbf, the backups and the dialogs. The report tests
// pass rows to 일계::보고서 directly or run 일계::조회 over a totals table. Damage cases alter bytes and
// then look at what is left on disk.
QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct Batch {
  QDate day;
  QTime time;
  double m3;
  int daybatch;
  double base;  // the materials of the batch: base + column number
};

// The import is built from the folder, cursors, dialogs and clock, so those members must stay
// declared before it. The two paths come after it and are filled in the constructor's body.
struct PanelRig {
  PanelRig() {
    panel = wf.parent() + "/panel";
    data = panel + "/Data";  // the panel's own spelling; the import asks for DATA
    QDir().mkpath(data);
    import.drives().map("L", panel);
  }
  // The column order here is the order in which writeMonth fills a row: five fixed columns, then
  // one number for each material.
  static std::vector<Field> fields() {
    std::vector<Field> f{{"날짜", Type::Date},
                         {"시간", Type::Time},
                         {"차량", Type::Alpha, 10},
                         {"m3", Type::Number},
                         {"daybatch", Type::Short}};
    for (const QString& m : 판넬일계::자재열()) f.push_back({m, Type::Number});
    return f;
  }
  // Gives each cell its own value, so a swapped column or batch shows up: base 100 at column 21 is
  // 121.
  static double material(const Batch& b, int column) { return b.base + column; }
  // Writes the month anew from the batches. A failed ASSERT in here leaves only this function, so
  // the test itself would carry on.
  void writeMonth(const QString& file, const std::vector<Batch>& batches) {
    std::vector<std::vector<QVariant>> rows;
    for (const Batch& b : batches) {
      std::vector<QVariant> r{b.day, b.time, QStringLiteral("충남12가"), b.m3, b.daybatch};
      for (int c = 0; c < 판넬일계::자재열().size(); ++c) r.push_back(material(b, c));
      rows.push_back(r);
    }
    QString why;
    ASSERT_TRUE(paradoxtest::write(data + "/" + file, fields(), rows, &why)) << why.toStdString();
  }
  // Failing to open the table is recorded as a test failure and gives an empty list. An empty list
  // without a failure therefore means that the table exists and has no records.
  std::vector<QVariantMap> dbfRows(const QString& legacy) {
    QString why;
    auto t = dbf::Table::open(wf.folder().path(legacy), dbf::Table::Mode::ReadOnly, &why);
    EXPECT_TRUE(t.has_value()) << why.toStdString();
    return t ? t->records() : std::vector<QVariantMap>{};
  }
  QStringList backups() { return QDir(wf.folder().path("판넬백업")).entryList(QDir::Files, QDir::Name); }

  TempWorkFolder wf;
  ScriptedDialogs dialogs;
  // The clock stands on the day after kDay, so a date taken from the clock instead of the argument
  // would be noticed.
  ManualClock clock{QDateTime(QDate(2015, 3, 9), QTime(9, 30, 0))};
  CursorStore cursors;
  판넬일계 import{wf.folder(), cursors, dialogs, clock};
  QString panel, data;
};

const QDate kDay(2015, 3, 8);
// Entries 1 to 3 belong to kDay and add up to 6.25 m³. The neighbours at both ends would raise
// that to 15.25 if the day filter let them in.
const std::vector<Batch> kMarch = {
    {QDate(2015, 3, 7), QTime(23, 59, 0), 3.0, 9, 900},  // the day before
    {kDay, QTime(0, 20, 0), 2.0, 1, 100},                // twenty past midnight
    {kDay, QTime(12, 0, 0), 2.5, 2, 200},                // noon
    {kDay, QTime(13, 5, 9), 1.75, 3, 300},               // 1:05:09 in the afternoon
    {QDate(2015, 3, 9), QTime(8, 0, 0), 6.0, 1, 700},    // the day after
};

TEST(PanelDay, ImportsTheDaysRowsAndTheirTotalAndLeavesThePanelsFilesAsTheyWere) {
  PanelRig r;
  r.writeMonth("2015-03-Baser.DB", kMarch);
  // The sister file holds plain bytes and not a real table; the test only needs to see that they
  // stay the same.
  QFile sister(r.data + "/2015-03-Base.DB");
  ASSERT_TRUE(sister.open(QIODevice::WriteOnly));
  sister.write("the sister table");
  sister.close();
  const QByteArray monthBefore = bytesOf(r.data + "/2015-03-Baser.DB");
  const QByteArray sisterBefore = bytesOf(r.data + "/2015-03-Base.DB");

  const 판넬일계::보고 report = r.import.pancon(kDay);
  EXPECT_EQ(report.kind, 판넬일계::결과::가져옴) << report.문구.toStdString();
  EXPECT_TRUE(r.dialogs.shown.empty()) << r.dialogs.texts().join("|").toStdString();
  EXPECT_EQ(report.행수, 3);

  // The day's rows, in the table's order, each behind its 24-hour time.
  ASSERT_EQ(r.cursors.get("전표")->rowCount(), 3);
  const auto jun = r.dbfRows("dbfDown\\jun.dbf");
  ASSERT_EQ(jun.size(), 3u);
  const char* times[] = {"00:20:00", "12:00:00", "13:05:09"};
  for (size_t i = 0; i < 3; ++i) {
    // Shifted by one, because entry 0 of kMarch is the day before.
    const Batch& b = kMarch[i + 1];
    SCOPED_TRACE(times[i]);
    EXPECT_EQ(jun[i].value("ttime").toString(), times[i]);
    EXPECT_EQ(jun[i].value("날짜").toDate(), kDay);
    EXPECT_EQ(jun[i].value("차량").toString(), "충남12가");
    EXPECT_DOUBLE_EQ(jun[i].value("m3").toDouble(), b.m3);
    EXPECT_EQ(jun[i].value("daybatch").toInt(), b.daybatch);
    // 약품6 is expected from column 21, so the first row must hold 100 + 21 = 121.
    EXPECT_DOUBLE_EQ(jun[i].value("약품6").toDouble(), PanelRig::material(b, 21));
  }
  {
    // Opened directly, since the records come back as maps and no longer show the order of the
    // fields.
    auto t = dbf::Table::open(r.wf.folder().path("dbfDown\\jun.dbf"), dbf::Table::Mode::ReadOnly, nullptr);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->fieldNames().first(), "ttime");
  }
  // The backup copy: jun as written, named by the day and the clock.
  EXPECT_EQ(r.backups(), QStringList({"150308_093000.dbf"}));
  EXPECT_EQ(bytesOf(r.wf.folder().path("판넬백업\\150308_093000.dbf")),
            bytesOf(r.wf.folder().path("dbfDown\\jun.dbf")));

  // The day's total, computed here from the batches of the day.
  const auto total = r.dbfRows("panBack\\TOTAL.dbf");
  ASSERT_EQ(total.size(), 1u);
  EXPECT_EQ(total[0].value("date").toString(), "2015.03.08");
  EXPECT_EQ(total[0].value("bno").toInt(), 3);
  EXPECT_DOUBLE_EQ(total[0].value("m3").toDouble(), 2.0 + 2.5 + 1.75);
  // For column 0 the three batches give 100 + 200 + 300 = 600, and each further column adds 3.
  for (int c = 0; c < 판넬일계::자재열().size(); ++c) {
    double sum = 0;
    for (size_t i = 1; i <= 3; ++i) sum += PanelRig::material(kMarch[i], c);
    EXPECT_DOUBLE_EQ(total[0].value(판넬일계::자재열().at(c)).toDouble(), sum)
        << 판넬일계::자재열().at(c).toStdString();
  }

  // The panel's month and its sister table are exactly as before.
  EXPECT_EQ(bytesOf(r.data + "/2015-03-Baser.DB"), monthBefore);
  EXPECT_EQ(bytesOf(r.data + "/2015-03-Base.DB"), sisterBefore);
}

TEST(PanelDay, TheFirstImportOfADayKeepsItsTotals) {
  PanelRig r;
  r.writeMonth("2015-03-Baser.DB", kMarch);
  ASSERT_EQ(r.import.pancon(kDay).kind, 판넬일계::결과::가져옴);
  // The panel's day changes; a later import writes its rows again but not the total.
  std::vector<Batch> changed = kMarch;
  // The day would now add up to 5.0 + 2.5 + 1.75 = 9.25, so the 6.25 expected below can only be
  // the total of the first import.
  changed[1].m3 = 5.0;
  r.writeMonth("2015-03-Baser.DB", changed);
  // Moves the clock from 09:30:00 to 09:31:01, which gives the second backup a name of its own.
  r.clock.advanceMs(61 * 1000);
  const 판넬일계::보고 again = r.import.pancon(kDay);
  EXPECT_EQ(again.kind, 판넬일계::결과::이미있음);
  // A day whose total is already there counts as success, not as an error.
  EXPECT_TRUE(again.ok());
  const auto total = r.dbfRows("panBack\\TOTAL.dbf");
  ASSERT_EQ(total.size(), 1u);
  EXPECT_DOUBLE_EQ(total[0].value("m3").toDouble(), 6.25);
  // jun.dbf, unlike the total, is replaced and shows the changed batch.
  EXPECT_DOUBLE_EQ(r.dbfRows("dbfDown\\jun.dbf")[0].value("m3").toDouble(), 5.0);
  EXPECT_EQ(r.backups(), QStringList({"150308_093000.dbf", "150308_093101.dbf"}));
}

TEST(PanelDay, ADayWithoutPanelRowsAddsNoTotal) {
  PanelRig r;
  r.writeMonth("2015-03-Baser.DB", kMarch);
  const 판넬일계::보고 report = r.import.pancon(QDate(2015, 3, 20));
  EXPECT_EQ(report.kind, 판넬일계::결과::자료없음);
  EXPECT_EQ(r.dialogs.texts(), QStringList({"2015.03.20 일자 판넬 자료가 없어 일계를 기록하지 않았습니다."}));
  // Both tables have been created, just without records; a missing file would fail inside dbfRows.
  EXPECT_TRUE(r.dbfRows("dbfDown\\jun.dbf").empty());
  EXPECT_TRUE(r.dbfRows("panBack\\TOTAL.dbf").empty());
  // The day can still be imported once the panel has it.
  std::vector<Batch> later = kMarch;
  later.push_back({QDate(2015, 3, 20), QTime(7, 0, 0), 1.0, 1, 10});
  r.writeMonth("2015-03-Baser.DB", later);
  // The result is 가져옴 and not 이미있음, which shows that the empty attempt left no mark for the day.
  EXPECT_EQ(r.import.pancon(QDate(2015, 3, 20)).kind, 판넬일계::결과::가져옴);
  EXPECT_EQ(r.dbfRows("panBack\\TOTAL.dbf").size(), 1u);
}

TEST(PanelDay, AMissingOrLockedPanelGivesItsMessageAndWritesNothing) {
  // The flags set up the obstacle. The case of the missing month needs none: its day is in April,
  // and the rig writes only March.
  struct Case {
    const char* what;
    QDate day;
    bool unmapped, noFolder, locked;
    const char* title;
    const char* words;
  };
  const Case cases[] = {
      {"drive not mapped", kDay, true, false, false, " gnhandle  ", "L:\\DATA\\"},
      {"no data folder", kDay, false, true, false, " gnhandle  ", "연결할 수 없습니다"},
      {"no table of the month", QDate(2015, 4, 2), false, false, false, " cchk ", "[2015-04-Baser]"},
      {"table held by the panel", kDay, false, false, true, " cchk ", "사용하고 있습니다"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PanelRig r;
    r.writeMonth("2015-03-Baser.DB", kMarch);
    const QString month = r.data + "/2015-03-Baser.DB";
    const QByteArray before = bytesOf(month);
    // Replaces the whole drive map, including the L that the rig's constructor set.
    if (c.unmapped) r.import.drives() = DriveLetters::fromSettings(r.wf.folder());
    // L points to a folder that is not created here, so the drive is known but its data folder
    // cannot be found.
    if (c.noFolder) r.import.drives().map("L", r.wf.parent() + "/elsewhere");
    int fd = -1;
    if (c.locked) {
      // The panel program holds its month table.
      fd = ::open(QFile::encodeName(month).constData(), O_RDONLY);
      ASSERT_GE(fd, 0);
      // An flock lock belongs to the open file description, so the import's own open of the table
      // meets it as a foreign lock even within this process. The descriptor has to stay open until
      // pancon returns.
      ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    }
    const 판넬일계::보고 report = r.import.pancon(c.day);
    // Closing releases the lock, and doing it before the assertions keeps a failed one from
    // leaving the descriptor open.
    if (fd >= 0) ::close(fd);
    EXPECT_FALSE(report.ok());
    ASSERT_EQ(r.dialogs.shown.size(), 1u);
    // The title is compared whole, with its spaces; the text need only contain the words.
    EXPECT_EQ(r.dialogs.shown[0].title, c.title);
    EXPECT_TRUE(r.dialogs.shown[0].text.contains(QString::fromUtf8(c.words))) << r.dialogs.shown[0].text.toStdString();
    EXPECT_FALSE(r.wf.folder().exists("dbfDown\\jun.dbf"));
    EXPECT_FALSE(r.wf.folder().exists("panBack\\TOTAL.dbf"));
    EXPECT_TRUE(r.backups().isEmpty());
    EXPECT_FALSE(r.cursors.has("전표"));
    EXPECT_EQ(bytesOf(month), before);
  }
}

// The bytes of a file cut at a length.
void cut(const QString& path, qint64 length) {
  QFile f(path);
  // ReadWrite keeps the contents, whereas WriteOnly would empty the file before the resize.
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.resize(length));
}

// Reads two bytes, low byte first: 0x20 0x08 gives 0x0820. The quint8 casts keep a byte of 0x80 or
// more from being sign-extended into the high half.
quint16 le16(const QByteArray& b, int at) {
  return quint16(quint8(b.at(at)) | quint16(quint8(b.at(at + 1))) << 8);
}

TEST(PanelDay, AMonthTableCutShortIsRefusedAndWritesNothing) {
  PanelRig r;
  // Fifteen batches of the day, 20 m³ in all: more than one data block.
  std::vector<Batch> day;
  // Ten batches of 1.0 and five of 2.0 make the 20 m³, one batch a minute from 06:00 to 06:14.
  for (int i = 0; i < 15; ++i) day.push_back({kDay, QTime(6, i, 0), i < 10 ? 1.0 : 2.0, i + 1, 100.0 * i});
  r.writeMonth("2015-03-Baser.DB", day);
  const QString month = r.data + "/2015-03-Baser.DB";
  const QByteArray intact = bytesOf(month);
  // Cut inside the first data block, two records after its header.
  const int recordSize = le16(intact, 0), headerSize = le16(intact, 2);
  // Two whole records remain, and ten bytes of a third that must not be counted; hence the 2 of 15
  // in the message.
  cut(month, headerSize + 6 + 2 * recordSize + 10);
  const 판넬일계::보고 report = r.import.pancon(kDay);
  EXPECT_FALSE(report.ok());
  ASSERT_EQ(r.dialogs.shown.size(), 1u);
  EXPECT_EQ(r.dialogs.shown[0].title, " cchk ");
  EXPECT_EQ(r.dialogs.shown[0].text, "판넬 자료가 손상되었습니다 (2/15 건)");
  // The two readable records belong to the day as well, but importing them would store a total of
  // 2.0 for a day of 20.
  EXPECT_FALSE(r.wf.folder().exists("dbfDown\\jun.dbf"));
  EXPECT_FALSE(r.wf.folder().exists("panBack\\TOTAL.dbf"));
  EXPECT_TRUE(r.backups().isEmpty());

  // The intact month, once back, gives the day's whole total.
  QFile whole(month);
  ASSERT_TRUE(whole.open(QIODevice::WriteOnly));
  whole.write(intact);
  // Closing writes the buffered bytes out before the import reads the table again.
  whole.close();
  r.dialogs.shown.clear();
  // 가져옴 also shows that the refused attempt recorded no total, since a day already there would
  // answer 이미있음.
  ASSERT_EQ(r.import.pancon(kDay).kind, 판넬일계::결과::가져옴) << r.dialogs.texts().join("|").toStdString();
  const auto total = r.dbfRows("panBack\\TOTAL.dbf");
  ASSERT_EQ(total.size(), 1u);
  EXPECT_DOUBLE_EQ(total[0].value("m3").toDouble(), 20.0);
}

TEST(PanelDay, ADamagedTotalsTableStopsTheImportBeforeAnythingIsWritten) {
  PanelRig r;
  r.writeMonth("2015-03-Baser.DB", kMarch);
  // Importing the 7th, a day with one batch, leaves a totals table with a single record to damage.
  ASSERT_EQ(r.import.pancon(QDate(2015, 3, 7)).kind, 판넬일계::결과::가져옴);
  const QString total = r.wf.folder().path("panBack\\TOTAL.dbf");
  // The only record loses its end, so none of the one claimed can be read: 0/1.
  cut(total, bytesOf(total).size() - 20);  // the last record cut short
  const QByteArray damaged = bytesOf(total);
  const QStringList backups = r.backups();
  // Removed so that its return would betray a write made before the totals were checked.
  QFile::remove(r.wf.folder().path("dbfDown\\jun.dbf"));
  r.dialogs.shown.clear();
  EXPECT_FALSE(r.import.pancon(kDay).ok());
  ASSERT_EQ(r.dialogs.shown.size(), 1u);
  EXPECT_EQ(r.dialogs.shown[0].text, "TOTAL.dbf가 손상되었습니다 (0/1 건)");
  // The damaged table is neither repaired nor added to.
  EXPECT_EQ(bytesOf(total), damaged);
  EXPECT_FALSE(r.wf.folder().exists("dbfDown\\jun.dbf"));
  EXPECT_EQ(r.backups(), backups);
}

TEST(PanelDay, TheMonthOfTheDateNamesTheTable) {
  // The month always takes two digits, and the day of the month has no influence on the name.
  EXPECT_EQ(판넬일계::월표(QDate(2015, 4, 30)), "2015-04-Baser.DB");
  EXPECT_EQ(판넬일계::월표(QDate(2015, 12, 1)), "2015-12-Baser.DB");
}

// ------------------------------------------------------------ day totals

QVariantMap totalRow(const char* date, double m3, double base) {
  QVariantMap r{{"date", date}, {"bno", 12}, {"m3", m3}};
  // Column c holds base + c, so a figure in the report tells which material it came from: 1010
  // with base 1000 is column 10.
  for (int c = 0; c < 판넬일계::자재열().size(); ++c) r.insert(판넬일계::자재열().at(c), base + c);
  return r;
}

TEST(DailyTotals, TheReportWritesTheDaysOfTheRangeInTheirBytePositions) {
  // The row of the 7th lies outside the range; its 99 m³ would turn the total of 42.75 into
  // 141.75.
  const std::vector<QVariantMap> rows{totalRow("2015.03.02", 12.5, 1000), totalRow("2015.03.04", 30.25, 2000),
                                      totalRow("2015.03.07", 99, 5000)};
  const QList<QByteArray> lines = 일계::보고서(rows, QDate(2015, 3, 1), QDate(2015, 3, 5)).split('\n');
  // Title, empty, day, empty, day, empty, empty, rule, total, empty.
  ASSERT_EQ(lines.size(), 11);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(lines[i].endsWith('\r')) << i;
  const QByteArray title = lines[0].chopped(1);
  // Positions are counted in bytes: ㎥ takes two in CP949 and fills places 28 and 29.
  EXPECT_EQ(title.left(30), QByteArray(28, ' ') + text::toCp949("㎥"));
  // Each number is the byte just past a column. Labels are right-aligned to it, so G1 with end 42
  // starts at 40; the columns are 12 wide up to 150 and 13 after that.
  const int ends[] = {42, 54, 66, 78, 90, 102, 114, 126, 138, 150, 163, 176, 189};
  const char* labels[] = {"G1", "G2", "S1", "S2", "S3", "C1", "C2", "C3", "W1", "W2", "AD1", "AD2", "AD3"};
  for (int i = 0; i < 13; ++i) {
    const int len = int(std::strlen(labels[i]));
    EXPECT_EQ(title.mid(ends[i] - len, len), labels[i]) << labels[i];
  }
  EXPECT_EQ(title.size(), 189);
  // The day of the 2nd: aggregate 1 is 1000 (column 0), cement 3 is 1010 with one decimal.
  const QByteArray day = lines[2].chopped(1);
  EXPECT_EQ(day.left(30), QByteArray("  2015.03.02") + QByteArray(11, ' ') + QByteArray("  12.50"));
  EXPECT_EQ(day.mid(30, 12), QByteArray("        1000"));    // 골재1
  EXPECT_EQ(day.mid(42, 12), QByteArray("        1001"));    // 골재2
  // 모래1 is material column 4, so columns 2 and 3 are passed over between 골재2 and this place.
  EXPECT_EQ(day.mid(54, 12), QByteArray("        1004"));    // 모래1
  EXPECT_EQ(day.mid(114, 12), QByteArray("      1010.0"));   // 시멘3
  EXPECT_EQ(day.mid(126, 12), QByteArray("        1012"));   // 물1
  EXPECT_EQ(day.mid(150, 13), QByteArray("      1016.00"));  // 약품1
  EXPECT_EQ(day.size(), 189);
  EXPECT_TRUE(lines[4].startsWith("  2015.03.04"));
  EXPECT_EQ(lines[6], "\r");
  // The rule is 190 bytes long, one more than the day and total lines.
  EXPECT_EQ(lines[7].chopped(1), QByteArray(190, '-'));
  // The total line sums the two days of the range only.
  const QByteArray total = lines[8].chopped(1);
  // 12.50 + 30.25 = 42.75, right-aligned in nine places after a label of 21.
  EXPECT_EQ(total.left(30), QByteArray("   TOTAL             ") + QByteArray("    42.75"));
  EXPECT_EQ(total.mid(30, 12), QByteArray("        3000"));
  EXPECT_EQ(total.size(), 189);
}

TEST(DailyTotals, ARangeWithoutRowsWritesTheFrameAndZeros) {
  const QList<QByteArray> lines =
      일계::보고서({totalRow("2015.02.27", 1, 1)}, QDate(2015, 3, 1), QDate(2015, 3, 5)).split('\n');
  // Each day takes two lines, so without the two days of the test above eleven pieces become
  // seven.
  ASSERT_EQ(lines.size(), 7);
  EXPECT_EQ(lines[3].chopped(1), QByteArray(190, '-'));
  EXPECT_EQ(lines[4].left(30), QByteArray("   TOTAL                  0.00"));
}

TEST(DailyTotals, TheFormsRunAsksReadsTheStationsTotalsAndWritesTheReport) {
  TempWorkFolder wf;
  ScriptedDialogs dialogs;
  // A test installation reads its own totals; there are none yet.
  일계::조회 run(wf.folder(), dialogs, true);
  // Without a totals table the run stops before its question: the only dialog is the message.
  EXPECT_TRUE(run.실행(QDate(2015, 3, 1), QDate(2015, 3, 5)).isEmpty());
  EXPECT_EQ(dialogs.texts(), QStringList({"L드라이브(출하)에 연결되지 않았습니다."}));
  // Nothing was read, so no report was written.
  EXPECT_FALSE(wf.folder().exists("dbfDown\\total.txt"));

  std::vector<dbf::Field> fields{
      {"date", dbf::Type::Char, 10, 0}, {"bno", dbf::Type::Numeric, 6, 0}, {"m3", dbf::Type::Numeric, 12, 2}};
  for (const QString& m : 판넬일계::자재열()) fields.push_back({m, dbf::Type::Numeric, 14, 2});
  wf.folder().ensureFolder("panBack");
  {
    QString why;
    auto t = dbf::Table::create(wf.folder().path("panBack\\TOTAL.dbf"), fields, &why);
    ASSERT_TRUE(t) << why.toStdString();
    // Appended latest day first, so the date order expected below has to come from the run itself.
    ASSERT_TRUE(t->appendAll({totalRow("2015.03.04", 30.25, 2000), totalRow("2015.03.02", 12.5, 1000)}));
  }
  dialogs.shown.clear();
  dialogs.answers = {DialogService::Answer::No};
  EXPECT_TRUE(run.실행(QDate(2015, 3, 1), QDate(2015, 3, 5)).isEmpty());
  // After a No there is just the question and an empty path.
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "2015.03.01~2015.03.05 조회합니다.");
  EXPECT_EQ(dialogs.shown[0].title, "조회 확인");

  const QString path = run.실행(QDate(2015, 3, 1), QDate(2015, 3, 5));
  ASSERT_FALSE(path.isEmpty());
  // The expected text comes from the same report function, so this compares the rows read and
  // their order; the layout is checked in the tests above.
  EXPECT_EQ(bytesOf(path), 일계::보고서({totalRow("2015.03.02", 12.5, 1000), totalRow("2015.03.04", 30.25, 2000)},
                                        QDate(2015, 3, 1), QDate(2015, 3, 5)));
  // The copy the report read, in date order.
  auto copy = dbf::Table::open(wf.folder().path("dbfDown\\TOTAL.dbf"), dbf::Table::Mode::ReadOnly, nullptr);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->records().front().value("date").toString(), "2015.03.02");
}

}  // namespace

namespace {

// The station's totals table with two days, for the report's damage cases.
QString totalsOf(TempWorkFolder& wf) {
  std::vector<dbf::Field> fields{
      {"date", dbf::Type::Char, 10, 0}, {"bno", dbf::Type::Numeric, 6, 0}, {"m3", dbf::Type::Numeric, 12, 2}};
  for (const QString& m : 판넬일계::자재열()) fields.push_back({m, dbf::Type::Numeric, 14, 2});
  wf.folder().ensureFolder("panBack");
  const QString path = wf.folder().path("panBack\\TOTAL.dbf");
  QString why;
  auto t = dbf::Table::create(path, fields, &why);
  EXPECT_TRUE(t) << why.toStdString();
  // The table object goes out of scope on return, before a caller reads or alters the file's
  // bytes.
  if (t) EXPECT_TRUE(t->appendAll({totalRow("2015.03.02", 12.5, 1000), totalRow("2015.03.04", 30.25, 2000)}));
  return path;
}

// Overwrites in place, low byte first, and b must already reach that far: 100000 in four bytes
// becomes A0 86 01 00.
void setLe(QByteArray& b, int at, quint32 v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = char((v >> (8 * i)) & 0xff);
}

}  // namespace

TEST(DailyTotals, ADamagedTotalsTableGivesItsMessageAndNoReport) {
  struct Case {
    const char* what;
    std::function<void(QByteArray&)> damage;
    const char* counts;
  };
  const Case cases[] = {
      {"cut short", [](QByteArray& b) { b.chop(40); }, "(1/2 건)"},
      {"header length too long", [](QByteArray& b) { setLe(b, 8, le16(b, 8) + 32, 2); }, ""},
      {"header length too short", [](QByteArray& b) { setLe(b, 8, le16(b, 8) - 32, 2); }, ""},
      {"100,000 records claimed", [](QByteArray& b) { setLe(b, 4, 100000, 4); }, "(2/100000 건)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempWorkFolder wf;
    ScriptedDialogs dialogs;
    const QString path = totalsOf(wf);
    QByteArray bytes = bytesOf(path);
    c.damage(bytes);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    // The report of an earlier run stays as it was.
    wf.folder().ensureFolder("dbfDown");
    QFile earlier(wf.folder().path("dbfDown\\total.txt"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("the earlier report");
    earlier.close();
    일계::조회 run(wf.folder(), dialogs, true);
    EXPECT_TRUE(run.실행(QDate(2015, 3, 1), QDate(2015, 3, 5)).isEmpty());
    ASSERT_EQ(dialogs.shown.size(), 2u);  // the question, then the damage
    EXPECT_TRUE(dialogs.shown[1].text.startsWith("TOTAL.dbf가 손상되었습니다")) << dialogs.shown[1].text.toStdString();
    EXPECT_TRUE(dialogs.shown[1].text.contains(QString::fromUtf8(c.counts))) << dialogs.shown[1].text.toStdString();
    EXPECT_EQ(dialogs.shown[1].icon, DialogService::Icon::Stop);
    // The damage is found before the old report is opened for writing, and no copy of the totals
    // is left in dbfDown either.
    EXPECT_EQ(bytesOf(wf.folder().path("dbfDown\\total.txt")), QByteArray("the earlier report"));
    EXPECT_FALSE(wf.folder().exists("dbfDown\\TOTAL.dbf"));
  }
}

TEST(DailyTotals, TheShippingPCsToolReadsWhatItsOwnImportWrote) {
  // Not a test installation: the office would read the share L:, the
  // shipping PC's own tool reads panBack\TOTAL.dbf.
  TempWorkFolder wf;
  ScriptedDialogs dialogs;
  totalsOf(wf);
  // With false and no fourth argument the run looks to L, which has no mapping here, although
  // panBack\TOTAL.dbf exists.
  일계::조회 share(wf.folder(), dialogs, false);
  EXPECT_TRUE(share.실행(QDate(2015, 3, 1), QDate(2015, 3, 5)).isEmpty());
  EXPECT_EQ(dialogs.texts(), QStringList({"L드라이브(출하)에 연결되지 않았습니다."}));
  dialogs.shown.clear();
  // The fourth argument makes the run read the folder's own panBack\TOTAL.dbf, even though the
  // third still says false.
  일계::조회 own(wf.folder(), dialogs, false, true);
  const QString path = own.실행(QDate(2015, 3, 1), QDate(2015, 3, 5));
  ASSERT_FALSE(path.isEmpty()) << dialogs.texts().join("|").toStdString();
  EXPECT_EQ(bytesOf(path), 일계::보고서({totalRow("2015.03.02", 12.5, 1000), totalRow("2015.03.04", 30.25, 2000)},
                                        QDate(2015, 3, 1), QDate(2015, 3, 5)));
}
