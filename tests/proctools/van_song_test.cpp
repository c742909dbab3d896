// The ticket-file editor: the day file built from VANPAN or kept, the band
// fill and its first-band rule, time and mix-code edits, the print run into
// the batch-record table and the kept report printed raw with the panel's
// totals, and the local copy of the month's totals.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "app/dbf/dbf_table.h"
#include "app/print/print_settings.h"
#include "app/update/profile_strings.h"
#include "process/control/process_tables.h"
#include "process/tools/van_song.h"
#include "tests/process/process_rig.h"

namespace {

using process::VanSong;

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct VanRig {
  explicit VanRig(const QStringList& bands = {"0000", "1200", "2400"}) {
    rig.plantSettings();
    rig.bands(bands);
    rig.ticket(1, " 730", "1240", 6.0);
    rig.ticket(2, "1330", "1210", 3.0);
    s = std::make_unique<process::ProcessSession>(*rig.station);
    s->layoutFolder = QStringLiteral(CHULHA_PRINT_FOLDER);
    QString refusal;
    EXPECT_TRUE(s->load(&refusal)) << refusal.toStdString();
    vs = std::make_unique<VanSong>(*s);
  }
  std::vector<QVariantMap> rows(const QString& path) {
    auto t = dbf::Table::open(path, dbf::Table::Mode::ReadOnly, nullptr);
    return t ? t->records() : std::vector<QVariantMap>{};
  }
  std::vector<QVariantMap> day() { return rows(vs->dayPath()); }
  int vanpan() { return s->table(process::tables::VANPAN).count(); }
  ProcessRig rig;
  std::unique_ptr<process::ProcessSession> s;
  std::unique_ptr<VanSong> vs;
};

TEST(VanSong, NoDayFileAndEmptyVanpanGivesOneBlankRowOfTheSeries) {
  VanRig r;
  r.rig.station->g.mmsx = "2";
  ASSERT_TRUE(r.vs->open()) << r.rig.dialogs.texts().join("|").toStdString();
  const auto day = r.day();
  ASSERT_EQ(day.size(), 1u);
  EXPECT_EQ(day[0].value("MSX").toString(), QStringLiteral("2"));
  EXPECT_TRUE(day[0].value("BCODE").toString().trimmed().isEmpty());
  EXPECT_TRUE(QFile::exists(r.vs->vanPath()));
  EXPECT_TRUE(r.rows(r.vs->vanPath()).empty());
  EXPECT_EQ(r.rig.station->g.HHON, 1);
}

TEST(VanSong, BuildTakesVanpanEmptiesItAndFillsBandsWithoutWaterRatios) {
  VanRig r;
  ASSERT_TRUE(r.s->readTickets());
  ASSERT_EQ(r.vanpan(), 2);
  ASSERT_TRUE(r.vs->open());
  EXPECT_EQ(r.vanpan(), 0);
  const auto day = r.day();
  ASSERT_EQ(day.size(), 2u);
  EXPECT_EQ(day[0].value("TIME").toString(), QStringLiteral("0730"));
  // 07:30 lies in the first band, 13:30 in the second (the rig's band values grow by row).
  EXPECT_DOUBLE_EQ(day[0].value("MOISS1").toDouble(), 4.0);
  EXPECT_DOUBLE_EQ(day[1].value("MOISS1").toDouble(), 5.0);
  EXPECT_DOUBLE_EQ(day[1].value("JANS2G2").toDouble(), 3.0);
  EXPECT_DOUBLE_EQ(day[1].value("HOY2").toDouble(), 2.0);
  EXPECT_DOUBLE_EQ(day[1].value("LQ1").toDouble(), 0.0);  // water ratios are not the editor's
  EXPECT_DOUBLE_EQ(r.vs->total(), 9.0);

  // Yes right after: VANPAN is empty, so the day file stays as it is.
  r.rig.dialogs.answers = {DialogService::Answer::Yes};
  EXPECT_FALSE(r.vs->open());
  EXPECT_EQ(r.day().size(), 2u);
  EXPECT_TRUE(r.rig.dialogs.texts().back().contains("그대로 둡니다"));
}

TEST(VanSong, ExistingFileAndNoKeepsEverything) {
  VanRig r;
  ASSERT_TRUE(r.s->readTickets());
  ASSERT_TRUE(r.vs->open());
  {
    auto t = dbf::Table::open(r.vs->dayPath(), dbf::Table::Mode::ReadWrite, nullptr);
    ASSERT_TRUE(t->update(1, {{"MOISS1", 9.5}}));  // typed by hand
  }
  ASSERT_TRUE(r.s->readTickets());  // fresh tickets waiting in VANPAN
  const QByteArray before = bytesOf(r.vs->dayPath());
  const QByteArray van = bytesOf(r.vs->vanPath());
  r.rig.dialogs.answers = {DialogService::Answer::No};
  ASSERT_TRUE(r.vs->open());
  EXPECT_EQ(r.rig.dialogs.shown.back().text, QStringLiteral(" 기존 화일 존재\n자료 변경 할까요?"));
  EXPECT_EQ(r.rig.dialogs.shown.back().title, QStringLiteral("자료 확인"));
  EXPECT_EQ(bytesOf(r.vs->dayPath()), before);
  EXPECT_EQ(bytesOf(r.vs->vanPath()), van);
  EXPECT_EQ(r.vanpan(), 2);
}

TEST(VanSong, FirstBandNotAtMidnightStopsTheFillButKeepsTheRows) {
  VanRig r({"0100", "1200", "2400"});
  ASSERT_TRUE(r.s->readTickets());
  ASSERT_TRUE(r.vs->open());
  EXPECT_TRUE(r.rig.dialogs.texts().contains(VanSong::kFirstBand));
  const auto day = r.day();
  ASSERT_EQ(day.size(), 2u);
  EXPECT_DOUBLE_EQ(day[0].value("MOISS1").toDouble(), 0.0);
  EXPECT_EQ(r.s->bandTable().times.front(), QStringLiteral("0100"));  // the band table is not changed
  // An edited time still takes its band; one before the first band takes the first band's values.
  EXPECT_TRUE(r.vs->timeEdited(2, "1330", "0030"));
  EXPECT_DOUBLE_EQ(r.day()[1].value("MOISS1").toDouble(), 4.0);
  EXPECT_TRUE(r.vs->timeEdited(2, "0030", "1300"));
  EXPECT_DOUBLE_EQ(r.day()[1].value("MOISS1").toDouble(), 5.0);
}

TEST(VanSong, TimeEditTakesTheNewBandAndPassingThroughKeepsTypedValues) {
  VanRig r;
  ASSERT_TRUE(r.s->readTickets());
  ASSERT_TRUE(r.vs->open());
  {
    auto t = dbf::Table::open(r.vs->dayPath(), dbf::Table::Mode::ReadWrite, nullptr);
    ASSERT_TRUE(t->update(1, {{"MOISS1", 9.5}}));
  }
  EXPECT_FALSE(r.vs->timeEdited(1, "0730", "0730"));
  EXPECT_DOUBLE_EQ(r.day()[0].value("MOISS1").toDouble(), 9.5);
  EXPECT_TRUE(r.vs->timeEdited(1, "0730", "1300"));
  EXPECT_EQ(r.day()[0].value("TIME").toString(), QStringLiteral("1300"));
  EXPECT_DOUBLE_EQ(r.day()[0].value("MOISS1").toDouble(), 5.0);
}

TEST(VanSong, MixCodeEntryUsesTheSeriesFileOrTheBrowse) {
  VanRig r;
  ASSERT_TRUE(r.vs->open());
  int browsed = 0;
  QString browsedSeries;
  r.s->browseMix = [&](const QString& series) -> std::optional<QVariantMap> {
    ++browsed;
    browsedSeries = series;
    // The view's row: slump ten times the file's.
    return QVariantMap{{"msx", "001"}, {"code", 210}, {"gmax", "25"}, {"hcgd", 210.0}, {"slmp", 120.0}};
  };
  r.rig.station->g.mmsx = "0";  // a series 0 enters as series 1
  ASSERT_TRUE(r.vs->mixCodeEntry(1, "240"));
  EXPECT_EQ(browsed, 0);
  auto day = r.day();
  EXPECT_EQ(day[0].value("BCODE").toString(), QStringLiteral("1- 240"));
  EXPECT_EQ(day[0].value("BHAP").toString(), QStringLiteral("25-240-15"));
  EXPECT_EQ(day[0].value("MSX").toString(), QStringLiteral("1"));
  ASSERT_TRUE(r.vs->mixCodeEntry(1, "999"));
  EXPECT_EQ(browsed, 1);
  EXPECT_EQ(browsedSeries, QStringLiteral("1"));
  day = r.day();
  EXPECT_EQ(day[0].value("BCODE").toString(), QStringLiteral("1- 210"));
  EXPECT_EQ(day[0].value("BHAP").toString(), QStringLiteral("25-210-12"));
}

TEST(VanSong, PrintFillsTheBatchRecordsAndAKeptReportIsPrintedRawWithTheOwnTotalLine) {
  VanRig r;
  const QString target = r.rig.wf.root() + "/printer.out";
  PrintSettings ps;
  ps.rawTarget = target;
  ASSERT_TRUE(ps.save(r.rig.wf.folder(), nullptr));
  ASSERT_TRUE(r.s->readTickets());
  ASSERT_TRUE(r.vs->open());
  ASSERT_TRUE(r.vs->print()) << r.rig.dialogs.texts().join("|").toStdString();
  EXPECT_FALSE(r.rows(r.vs->vanPath()).empty());                    // the batch records went into VAN
  EXPECT_FALSE(QFile::exists(r.s->plant().pdata("DS150305.DBF")));  // not into the batch-data file
  const QByteArray report = bytesOf(r.s->plant().data("RE150305.TXT"));
  ASSERT_TRUE(report.contains("D.TOTAL"));

  // Kept report, shown and printed: the panel (no drive mapped for it) cannot be
  // reached, so the report's own total line stays and the operator is warned.
  int shown = 0;
  r.s->editText = [&](const QString& path) {
    EXPECT_EQ(path, r.vs->readtxtPath());
    ++shown;
  };
  r.rig.dialogs.answers = {DialogService::Answer::No, DialogService::Answer::Yes, DialogService::Answer::Ok,
                           DialogService::Answer::Yes};
  ASSERT_TRUE(r.vs->print()) << r.rig.dialogs.texts().join("|").toStdString();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(bytesOf(target), report);
  EXPECT_EQ(bytesOf(r.vs->readtxtPath()), report);
  EXPECT_TRUE(r.rig.dialogs.texts().join("|").contains("D.TOTAL 줄을 그대로"));
}

TEST(VanSong, KeptReportTakesThePanelsTotalsAndAMissingReportSaysSo) {
  VanRig r;
  ProfileStrings(r.rig.wf.folder().path("connections.ini")).write("drives", "Z", r.rig.wf.root() + "/panel");
  QString error;
  const QString fdb = fbtest::createDatabase(r.rig.wf.root() + "/panel/data", "D201503.fdb", &error);
  ASSERT_FALSE(fdb.isEmpty()) << error.toStdString();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "vs-fixture");
    db.setDatabaseName(fdb);
    db.setUserName("SYSDBA");
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("CREATE TABLE tblday (xdate VARCHAR(10), xvol DOUBLE PRECISION, g1 DOUBLE PRECISION, "
                       "c1 DOUBLE PRECISION, c2 DOUBLE PRECISION, c3 DOUBLE PRECISION, a1 DOUBLE PRECISION)"));
    ASSERT_TRUE(q.exec("INSERT INTO tblday VALUES ('2015-03-05', 9.0, 4321.4, 100, 200, 300, 1.25)"))
        << q.lastError().text().toStdString();
    db.close();
  }
  QSqlDatabase::removeDatabase("vs-fixture");

  // No report yet: the copy cannot be made.
  EXPECT_FALSE(r.vs->buildReadtxt());
  EXPECT_EQ(r.rig.dialogs.texts().back(), QStringLiteral("화일 열기 에라 ...."));

  r.s->layoutFolder = QStringLiteral(CHULHA_PRINT_FOLDER);
  QFile re(r.s->plant().data("RE150305.TXT"));
  ASSERT_TRUE(re.open(QIODevice::WriteOnly));
  re.write("HEAD\r\n  D.TOTAL  1.00\r\nEND\r\n");
  re.close();
  ASSERT_TRUE(r.vs->buildReadtxt());
  const QByteArray copy = bytesOf(r.vs->readtxtPath());
  EXPECT_TRUE(copy.startsWith("HEAD\r\n D.TOTAL      9.00      4321"));
  EXPECT_TRUE(copy.contains("       100       300       200"));  // c1, c3, c2
  EXPECT_TRUE(copy.endsWith("\nEND\r\n"));
  EXPECT_EQ(copy.size(), 6 + 139 + 5);

  // The month's totals into the local copy; kept on No, read again on Yes.
  const QString path = r.vs->monthCopy();
  ASSERT_FALSE(path.isEmpty()) << r.rig.dialogs.texts().join("|").toStdString();
  EXPECT_TRUE(path.endsWith("D201503.dbf"));
  EXPECT_EQ(r.rows(path).size(), 1u);
  {
    auto t = dbf::Table::open(path, dbf::Table::Mode::ReadWrite, nullptr);
    ASSERT_TRUE(t->update(1, {{"xvol", 99.0}}));  // the operator's edit stays local
  }
  r.rig.dialogs.answers = {DialogService::Answer::No};
  EXPECT_EQ(r.vs->monthCopy(), path);
  EXPECT_DOUBLE_EQ(r.rows(path)[0].value("xvol").toDouble(), 99.0);
  r.rig.dialogs.answers = {DialogService::Answer::Yes};
  EXPECT_EQ(r.vs->monthCopy(), path);
  EXPECT_DOUBLE_EQ(r.rows(path)[0].value("xvol").toDouble(), 9.0);

  // Another month without a file: its path and the message.
  r.s->setWorkDate(QDate(2015, 4, 1));
  EXPECT_TRUE(r.vs->monthCopy().isEmpty());
  EXPECT_EQ(r.rig.dialogs.texts().back(), QStringLiteral("Z:\\data\\D201504.fdb파일이 없습니다!"));
}

}  // namespace
