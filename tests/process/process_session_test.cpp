// Process control over a working folder: the form's load (settings file, ETC,
// the one-copy lock, an unopenable table), the ticket read, the day file with
// Yes, No and an empty VANPAN, the print run with its raw target, and a golden
// plant day.
#include "process/control/process_session.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include "app/print/print_settings.h"
#include "process/control/day_tickets.h"
#include "process/control/process_tables.h"
#include "tests/process/process_rig.h"

using namespace process;

namespace {

// A file that cannot be opened gives an empty array, just as an empty file does. A comparison of
// two such results could therefore pass on two missing files, which is why the print test asserts
// that the report holds bytes before it compares them with the raw target.
QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
// function that returns one. A refused load therefore marks the test as failed but still hands the
// session back. The session is built on the rig's station, so the rig has to outlive it.
std::unique_ptr<ProcessSession> loaded(ProcessRig& rig) {
  auto s = std::make_unique<ProcessSession>(*rig.station);
  s->layoutFolder = QStringLiteral(CHULHA_PRINT_FOLDER);
  QString refusal;
  EXPECT_TRUE(s->load(&refusal)) << refusal.toStdString();
  return s;
}

}  // namespace

// A missing file and one too short to read give the same defaults, I: and no folder, but only the
// missing one brings up the message. A folder name gets a closing backslash, DATA becoming DATA\,
// while a blank one stays empty instead of turning into a lone backslash.
TEST(ProcessLoad, SettingsFileCases) {
  const struct {
    const char* content;  // nullptr: no file
    bool message;
    const char* drive;
    const char* folder;
  } cases[] = {{nullptr, true, "I:", ""},
               {"short", false, "I:", ""},
               {"                                    G   DATA                 ", false, "G:", "DATA\\"},
               {"                                    G  ", false, "G:", ""}};
  for (const auto& c : cases) {
    ProcessRig rig;
    if (c.content) rig.wf.write("config.va1", c.content);
    // Both globals start with values that load must overwrite: 2 has to become 1, and the 4th has
    // to become the 5th, the day of the rig's clock. Without them the checks below could pass on
    // values that load never touched.
    rig.station->g.HOGI = "2";
    rig.station->g.START_DATE = "2015.03.04";
    auto s = loaded(rig);
    EXPECT_EQ(rig.dialogs.texts().contains(" 환경 화일 열기 실패 "), c.message) << (c.content ? c.content : "none");
    EXPECT_EQ(rig.station->g.PSHA_D, c.drive);
    EXPECT_EQ(rig.station->g.PDef_dir, c.folder);
    EXPECT_EQ(rig.station->g.HOGI, "1");
    EXPECT_EQ(rig.station->g.START_DATE, "2015.03.05") << "today, whatever the opener set";
  }
}

// The first rig has no ETC row and shows the defaults. The second gives only some of the fields,
// so the two cases mix: COM_NAME replaces its default, while PSHA_NAME, for which the row has no
// value, stays C. The drive " F " loses its leading blank and keeps the one behind, giving "F ".
TEST(ProcessLoad, EtcDefaultsAndValues) {
  {
    ProcessRig rig;
    auto s = loaded(rig);
    const Globals& g = rig.station->g;
    EXPECT_EQ(g.PCOM_NAME, "출하");
    EXPECT_EQ(g.PSHA_NAME, "C");
    EXPECT_EQ(g.Qqc_dir, "C:\\");
    EXPECT_EQ(g.Def_drv, " ");
    EXPECT_EQ(g.Sec_drv, " ");
    EXPECT_EQ(g.mmdes_chk, 0);
  }
  ProcessRig rig;
  rig.station->local.create(workTable("VANTO1", tables::ETC), nullptr);
  rig.station->local.table("VANTO1\\SDBF\\ETC").append({{"fdrv_name", " F "}, {"COM_NAME", "PLANT"}, {"mdes_chk", 1}});
  auto s = loaded(rig);
  EXPECT_EQ(rig.station->g.Def_drv, "F ");
  EXPECT_EQ(rig.station->g.PCOM_NAME, "PLANT");
  EXPECT_EQ(rig.station->g.PSHA_NAME, "C");
  EXPECT_EQ(rig.station->g.mmdes_chk, 1);
}

// The second session fails while the first is still alive on the same plant folder, and its
// refusal names both the table and the reason. The later case is a different failure with the same
// outcome: load returns false and the text carries the path.
TEST(ProcessLoad, OneCopyPerPlantFolderAndUnopenableTablesRefuse) {
  ProcessRig rig;
  auto first = loaded(rig);
  ProcessSession second(*rig.station);
  QString refusal;
  EXPECT_FALSE(second.load(&refusal));
  EXPECT_TRUE(refusal.contains("VANTO1\\SDBF\\VANPAN")) << refusal.toStdString();
  EXPECT_TRUE(refusal.contains("다른 동하중관리")) << refusal.toStdString();
  // Destroying the session is what releases the lock. No other call is made between the refusal of
  // the second session and the success of the third.
  first.reset();
  ProcessSession third(*rig.station);
  EXPECT_TRUE(third.load(&refusal)) << "the lock goes with the form";

  ProcessRig broken;
  QDir(broken.wf.root()).mkpath("VANTO1");
  // A plain file takes the name of the folder that should hold the tables, so no table can be made
  // or opened below it.
  broken.wf.write("VANTO1/SDBF", "not a folder");
  ProcessSession s(*broken.station);
  EXPECT_FALSE(s.load(&refusal));
  EXPECT_TRUE(refusal.contains("VANTO1\\SDBF\\")) << refusal.toStdString();
}

TEST(ProcessLoad, ScratchTablesStartEmptyAndABlankSeriesBecomesOne) {
  ProcessRig rig;
  rig.plantSettings();
  // The row goes in before the load, so the count of 0 afterwards shows that load empties the
  // table and not merely that nothing was ever written to it.
  rig.station->local.table("VANTO1\\SDBF\\VANPAN").append({{"no", 1}});
  rig.bands({"0000", "2400"});
  rig.station->local.table("VANTO1\\SDBF\\PP").update(1, {{"sx", ""}});
  auto s = loaded(rig);
  EXPECT_EQ(s->table(tables::VANPAN).count(), 0);
  EXPECT_EQ(s->table(tables::PP).record(2).value("sx").toString(), "1");
  EXPECT_EQ(rig.station->areas.byNumber(52)->source, "VANTO1\\SDBF\\PP");
}

// Of three tickets only the first is read: the second has chek 5 and the third belongs to plant 2.
// The total counts its volume as ticketed, 6.0, while the row keeps 6.0 less 1.0 of mortar, which
// is 5.0. The blank in " 930" is filled to give "0930".
TEST(ProcessTickets, ReadsOfTheWorkDate) {
  ProcessRig rig;
  auto s = loaded(rig);
  EXPECT_FALSE(s->readTickets());
  EXPECT_TRUE(rig.dialogs.texts().contains("출하 해당일자(2015.03.05) 데이타가 없습니다!!\n\n"));
  rig.ticket(1, " 930", "1240", 6.0, 1.0);
  rig.ticket(2, "1405", "1210", 6.0, 0, 5);
  rig.ticket(3, "1410", "1210", 3.0, 0, 0, "2");
  double total = 0;
  EXPECT_TRUE(s->readTickets(&total));
  EXPECT_DOUBLE_EQ(total, 6.0);
  const auto rows = s->table(tables::VANPAN).records();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].value("time").toString(), "0930");
  EXPECT_DOUBLE_EQ(rows[0].value("lube").toDouble(), 5.0);
  // The row of the earlier read is still in VANPAN here, so a count of 1 shows that the refused
  // read neither cleared the table nor added to it.
  rig.station->g.조회용 = "Y";
  EXPECT_FALSE(s->readTickets());
  EXPECT_EQ(s->table(tables::VANPAN).count(), 1) << "a view-only station changes nothing";
}

TEST(ProcessTickets, ADayBeyondWhatTheDayFileHoldsIsNotRead) {
  ProcessRig rig;
  rig.plantSettings();
  rig.bands({"0000", "1200", "2400"});
  auto s = loaded(rig);
  rig.manyTickets(kDayFileMax + 1);
  // The day file numbers its rows with four digits: 10000 tickets do not fit.
  EXPECT_FALSE(s->buildDayFile());
  // Calling contains on the list itself matches a whole message only. Joining the messages first
  // makes it a search for a part of the text, which is needed wherever a test knows just a
  // fragment.
  EXPECT_TRUE(rig.dialogs.texts().join('|').contains(tooManyTickets(rig.clock.today(), kDayFileMax + 1)))
      << rig.dialogs.texts().join('|').toStdString();
  // The refusal leaves no first part of the day behind: either all tickets are taken over or none.
  EXPECT_EQ(s->table(tables::VANPAN).count(), 0);
}

struct DayRig {
  // Settings, bands and tickets are all in place before the session loads. The times 0000, 1200
  // and 2400 bound two bands: the tickets of 07:30 and 11:30 fall in the first and the one of
  // 14:00 in the second.
  DayRig() {
    rig.plantSettings();
    rig.bands({"0000", "1200", "2400"});
    rig.ticket(1, " 730", "1240", 6.0);
    rig.ticket(2, "1130", "1210", 3.0);
    rig.ticket(3, "1400", "1270", 4.0, 0.5);
    s = loaded(rig);
  }
  // The file is opened anew on each call, so the tests see what is on disk and not what the
  // session holds. A file that cannot be opened gives no rows.
  std::vector<QVariantMap> day() {
    auto t = dbf::Table::open(s->dayFilePath(), dbf::Table::Mode::ReadOnly, nullptr);
    return t ? t->records() : std::vector<QVariantMap>{};
  }
  // Members are destroyed in reverse order, so the session goes before the station it was built
  // on. Swapping these two lines would break that.
  ProcessRig rig;
  std::unique_ptr<ProcessSession> s;
};

// This total is net of mortar, unlike the one of the ticket read: 6.0 + 3.0 + (4.0 - 0.5) = 12.5.
// MOISS1 shows the band chosen for a row: 4.0 for 07:30 in the first band, 5.0 for 14:00 in the
// second.
TEST(ProcessDayFile, FirstBuildReadsTheTicketsAndAssignsBandsAndNames) {
  DayRig d;
  double total = 0;
  ASSERT_TRUE(d.s->buildDayFile(&total)) << d.rig.dialogs.texts().join("|").toStdString();
  const auto rows = d.day();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_DOUBLE_EQ(total, 12.5);
  EXPECT_EQ(rows[0].value("BHAP").toString(), "25-240-15");
  EXPECT_DOUBLE_EQ(rows[0].value("MOISS1").toDouble(), 4.0);
  EXPECT_DOUBLE_EQ(rows[2].value("MOISS1").toDouble(), 5.0);
  EXPECT_DOUBLE_EQ(rows[2].value("HOY2").toDouble(), 2.0);
  EXPECT_EQ(rows[0].value("SAHO").toString(), "한빛건설(주)");
  // With two bytes to a Hangul character, as in the Korean code page, the expected text is exactly
  // 30 bytes long: 22 for the eleven Hangul and 8 for the digits and blanks.
  EXPECT_EQ(rows[0].value("HYUN").toString(), "세종 한빛아파트 101동 신축공사") << "cut at 30 bytes";
}

TEST(ProcessDayFile, ExistingFileWithYesNoAndAnEmptyVanpan) {
  DayRig d;
  ASSERT_TRUE(d.s->buildDayFile());
  // An edit of the operator, then No: the rows stay, their bands come again.
  dbf::Table::open(d.s->dayFilePath(), dbf::Table::Mode::ReadWrite, nullptr)
      ->update(1, {{"LUBE", 5.5}, {"MOISS1", 9.9}, {"MOISG3", 7.7}});
  // The first build asked nothing because no day file existed. From here on it does, and the
  // answer has to be queued before the build that asks for it.
  d.rig.dialogs.answers = {DialogService::Answer::No};
  ASSERT_TRUE(d.s->buildDayFile());
  auto rows = d.day();
  // No splits the edited row in two: the volume 5.5 is the operator's and stays, while MOISS1 and
  // MOISG3 belong to the band and go from 9.9 and 7.7 back to 4.0 and 9.0.
  EXPECT_DOUBLE_EQ(rows[0].value("LUBE").toDouble(), 5.5);
  EXPECT_DOUBLE_EQ(rows[0].value("MOISS1").toDouble(), 4.0);
  EXPECT_DOUBLE_EQ(rows[0].value("MOISG3").toDouble(), 9.0);

  // Yes in a new run (VANPAN empty): the tickets are read first.
  d.s.reset();
  // The old session is reset before this line because the right side is evaluated first: the new
  // session would otherwise load while the old one still held the lock, and be refused.
  d.s = loaded(d.rig);
  d.rig.dialogs.answers = {DialogService::Answer::Yes};
  ASSERT_TRUE(d.s->buildDayFile());
  EXPECT_DOUBLE_EQ(d.day()[0].value("LUBE").toDouble(), 6.0);

  // Yes with no tickets at all: the day file is kept as it was.
  d.s.reset();
  d.s = loaded(d.rig);
  // Emptying the ticket table makes the read fail after the operator has said Yes. The three rows
  // found below show that the old day file is not given up before the new tickets are at hand.
  QSqlQuery(d.rig.station->connections.database(handles::nhnd1)).exec("DELETE FROM songjang");
  d.rig.dialogs.answers = {DialogService::Answer::Yes};
  EXPECT_FALSE(d.s->buildDayFile());
  EXPECT_EQ(d.day().size(), 3u);
}

// The message names both the row and its value, and no day file is left behind. A wrong first time
// is treated differently: 0600 is corrected to 0000 in the PP table itself, and the build goes on.
TEST(ProcessDayFile, UnsoundBandsRefuseTheBuild) {
  DayRig d;
  LocalTable pp = d.s->table(tables::PP);
  pp.update(2, {{"time", "2500"}});
  EXPECT_FALSE(d.s->buildDayFile());
  EXPECT_TRUE(d.rig.dialogs.texts().join("|").contains("2번째 줄(2500)"));
  EXPECT_FALSE(QFile::exists(d.s->dayFilePath()));
  pp.update(2, {{"time", "1200"}});
  pp.update(1, {{"time", "0600"}});
  EXPECT_TRUE(d.s->buildDayFile()) << "a later first time is taken as 0000";
  EXPECT_EQ(pp.record(1).value("time").toString(), "0000");
}

TEST(ProcessDayFile, TimeEditsMixCodesAndNames) {
  DayRig d;
  ASSERT_TRUE(d.s->buildDayFile());
  auto t = dbf::Table::open(d.s->dayFilePath(), dbf::Table::Mode::ReadWrite, nullptr);
  t->update(1, {{"MOISS1", 9.9}});
  // The table is closed before the session works on the same file, so the typed 9.9 is on disk and
  // no second writer is open.
  t->close();
  EXPECT_FALSE(d.s->timeEdited(1, "0730", "0730")) << "passing through keeps the typed value";
  EXPECT_DOUBLE_EQ(d.day()[0].value("MOISS1").toDouble(), 9.9);
  // 13:00 lies in the second band, so the row takes that band's 5.0 and loses the typed 9.9. An
  // unchanged time returns false and looks nothing up.
  EXPECT_TRUE(d.s->timeEdited(1, "0730", "1300"));
  EXPECT_DOUBLE_EQ(d.day()[0].value("MOISS1").toDouble(), 5.0);

  // Rows are numbered from 1 here but from 0 in the vector, so row 2 is day()[1]. The leading zero
  // of the code is stored as a blank, which keeps its width at four.
  EXPECT_TRUE(d.s->mixCodeEntry(2, "1-0270"));
  EXPECT_EQ(d.day()[1].value("BCODE").toString(), "1- 270");
  EXPECT_EQ(d.day()[1].value("BHAP").toString(), "25-270-15");
  // A code the file lacks goes to the browse; without one nothing changes.
  EXPECT_FALSE(d.s->mixCodeEntry(2, "1-0999"));
  // The browse stands in for the operator's choice. The name is built from gmax, hcgd and a tenth
  // of slmp: 25, 180 and 150 / 10 give 25-180-15. The typed series 0 reaches the browse as 1.
  d.s->browseMix = [](const QString& series) -> std::optional<QVariantMap> {
    EXPECT_EQ(series, "1");
    return QVariantMap{{"code", 999}, {"gmax", "25"}, {"hcgd", 180}, {"slmp", 150}};
  };
  EXPECT_TRUE(d.s->mixCodeEntry(2, "0-0999"));
  EXPECT_EQ(d.day()[1].value("BHAP").toString(), "25-180-15") << "the view's slump is ten times the file's";
}

TEST(ProcessDayFile, NamesComeFromEachRowsOwnSeries) {
  ProcessRig rig;
  rig.plantSettings();
  rig.bands({"0000", "2400"});
  rig.ticket(1, "0800", "2150", 6.0);
  rig.ticket(2, "0900", "1999", 6.0);
  auto s = loaded(rig);
  QString why;
  // Series 2 is built first, so series 1 was the last one built when the day file is made. Ticket
  // 2150 must still find its name in series 2, where a slump of 8 is padded to two places.
  ASSERT_TRUE(s->buildStandardMix("2", &why)) << why.toStdString();
  ASSERT_TRUE(s->buildStandardMix("1", &why)) << why.toStdString();
  ASSERT_TRUE(s->buildDayFile());
  auto t = dbf::Table::open(s->dayFilePath(), dbf::Table::Mode::ReadOnly, nullptr);
  EXPECT_EQ(t->value(1, "BHAP").toString(), "19-150- 8");
  EXPECT_EQ(t->value(2, "BHAP").toString(), "") << "12 blanks for a mix that is not there";
  // The table's value reads as empty whether the field holds blanks or something else that trims
  // away, so the raw bytes are searched for the code followed by twelve blanks.
  QFile f(s->dayFilePath());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains(QByteArray("1999  ") + QByteArray(12, ' ')));
}

TEST(ProcessPrint, WithoutADayFileTheRunIsRefused) {
  DayRig d;
  EXPECT_FALSE(d.s->printRun());
  EXPECT_TRUE(d.rig.dialogs.texts().join("|").contains("송장데이타입력"));
}

TEST(ProcessPrint, ReportNoThenYesSendsTheReportBytesToTheRawTarget) {
  DayRig d;
  const QString target = d.rig.wf.root() + "/printer.out";
  PrintSettings ps;
  ps.rawTarget = target;
  // The target is saved to the working folder and never handed to the session, so the print run
  // has to read it from the settings there.
  ASSERT_TRUE(ps.save(d.rig.wf.folder(), nullptr));
  ASSERT_TRUE(d.s->buildDayFile());
  ASSERT_TRUE(d.s->printRun()) << d.rig.dialogs.texts().join("|").toStdString();
  const QString report = d.s->plant().data("RE150305.TXT");
  const QByteArray bytes = bytesOf(report);
  ASSERT_FALSE(bytes.isEmpty());
  int shown = 0;
  d.s->editText = [&](const QString& path) {
    EXPECT_EQ(path, report);
    ++shown;
  };
  // The two runs differ only in the second answer, so that answer decides whether anything is
  // sent. After No the report has been shown once and no target file exists; after Yes the target
  // holds the report's bytes unchanged.
  d.rig.dialogs.answers = {DialogService::Answer::No, DialogService::Answer::No};
  EXPECT_FALSE(d.s->printRun());
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(QFile::exists(target));
  d.rig.dialogs.answers = {DialogService::Answer::No, DialogService::Answer::Yes};
  EXPECT_TRUE(d.s->printRun()) << d.rig.dialogs.texts().join("|").toStdString();
  EXPECT_EQ(bytesOf(target), bytes);
}

TEST(ProcessPrint, GoldenPlantDay) {
  for (int hhon : {1, 2}) {
    DayRig d;
    // The value is set after the load but before the day file is built. Each round has a rig of
    // its own, so no file of the first round can leak into the second.
    d.rig.station->g.HHON = hhon;
    ASSERT_TRUE(d.s->buildDayFile());
    ASSERT_TRUE(d.s->printRun()) << d.rig.dialogs.texts().join("|").toStdString();
    QByteArray ds = bytesOf(d.s->plant().pdata("DS150305.DBF"));
    const QByteArray re = bytesOf(d.s->plant().data("RE150305.TXT"));
    ASSERT_GT(ds.size(), 32);
    // The three header bytes that a DBF file uses for its update date would change from day to
    // day. The size check above guarantees that they are there to be cleared.
    ds[1] = ds[2] = ds[3] = 0;  // the date of the last update
    const QString golden = QStringLiteral(CHULHA_PROCESS_GOLDEN) + QStringLiteral("/hhon%1").arg(hhon);
    // With the variable set, the current output becomes the expected one, so the comparison that
    // follows proves nothing in such a run. The two files close at the end of this block, which
    // flushes them before they are read back.
    if (qEnvironmentVariableIsSet("CHULHA_WRITE_GOLDEN")) {
      QDir().mkpath(golden);
      QFile a(golden + "/DS150305.DBF"), b(golden + "/RE150305.TXT");
      a.open(QIODevice::WriteOnly);
      a.write(ds);
      b.open(QIODevice::WriteOnly);
      b.write(re);
    }
    EXPECT_EQ(ds, bytesOf(golden + "/DS150305.DBF")) << "HHON " << hhon;
    EXPECT_EQ(re, bytesOf(golden + "/RE150305.TXT")) << "HHON " << hhon;
    auto t = dbf::Table::open(d.s->plant().pdata("DS150305.DBF"), dbf::Table::Mode::ReadOnly, nullptr);
    // Three tickets become eight batch records. The second is stamped 07:30:45, still within the
    // minute of the first ticket, and the weighed fields are zero in every record.
    ASSERT_EQ(t->count(), 8);
    for (const QVariantMap& r : t->records())
      for (const QString& w : weighedFields()) EXPECT_EQ(r.value(w).toDouble(), 0.0) << w.toStdString();
    EXPECT_EQ(t->value(1, "xno").toInt(), 101);
    EXPECT_EQ(t->value(2, "xtime").toString(), "07:30:45");
  }
}

TEST(ProcessPlantRoom, EachSeriesIsReplacedWholeAndOthersStay) {
  ProcessRig rig;
  auto s = loaded(rig);
  auto t = dbf::Table::open(s->plantRoomPath(), dbf::Table::Mode::ReadWrite, nullptr);
  // Series 12 starts with the same digit as series 1, so a match on the beginning of the field
  // would wrongly remove it. The old row of series 1 must go: were it kept, six rows would be left
  // instead of five.
  t->append({{"MSX", "12"}, {"CODE", 5}});
  t->append({{"MSX", "1"}, {"CODE", 1}});
  t->close();
  rig.dialogs.answers = {DialogService::Answer::No};
  EXPECT_FALSE(s->transferPlantRoom());
  EXPECT_EQ(dbf::Table::open(s->plantRoomPath(), dbf::Table::Mode::ReadOnly, nullptr)->count(), 2);
  // Clearing the list drops the texts of the refused transfer, so the checks below see only those
  // of the second one.
  rig.dialogs.shown.clear();
  ASSERT_TRUE(s->transferPlantRoom());
  const QStringList texts = rig.dialogs.texts();
  EXPECT_TRUE(texts.contains("3 번 배합 전송 완료"));
  EXPECT_EQ(texts.last(), "배합전송(시실험 -->출하)완료");
  auto after = dbf::Table::open(s->plantRoomPath(), dbf::Table::Mode::ReadOnly, nullptr)->records();
  ASSERT_EQ(after.size(), 5u);  // series 12 kept, series 1's three mixes and series 2's one
  EXPECT_EQ(after[0].value("MSX").toString(), "12");
}

TEST(ProcessStandardMix, CopyGoesToTheConfiguredQualityFolderAndSameSeriesIsRefused) {
  ProcessRig rig;
  rig.plantSettings();
  rig.station->local.table("VANTO1\\SDBF\\ETC").update(1, {{"QC_DIR", "C:\\qc\\"}});
  auto s = loaded(rig);
  EXPECT_FALSE(s->copySeries("3", "3"));
  EXPECT_TRUE(rig.dialogs.texts().contains(" 동일배합은 복사가 안됩니다!"));
  ASSERT_TRUE(s->copySeries("1", "12"));
  auto t = dbf::Table::open(rig.wf.root() + "/drive_c/qc/tmqa/MDBF/MDESIGN12.DBF", dbf::Table::Mode::ReadOnly, nullptr);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->count(), 3);
  EXPECT_DOUBLE_EQ(t->records()[0].value("SLMP").toDouble(), 12.0) << "code 210, slump 120 in the view";
  EXPECT_EQ(s->series(), "1") << "the copy leaves the series in use";
}

// The load still succeeds without the drive, as the helper checks; the missing mapping is only
// reported in a dialog.
TEST(ProcessStandardMix, AnUnmappedQualityDriveIsReportedByName) {
  ProcessRig rig(QStringLiteral("sqlite"), false);
  auto s = loaded(rig);
  EXPECT_TRUE(rig.dialogs.texts().join("|").contains("C: 드라이브")) << rig.dialogs.texts().join("|").toStdString();
}

// Series go over one after the other, and finished ones are not taken back: three mixes of series
// 1 and one of series 2 make the 4 rows. The failure at series 3 is the last message, so no
// completion text follows it.
TEST(ProcessPlantRoom, AFailedSeriesStopsTheTransferWithoutCompletion) {
  ProcessRig rig;
  QSqlQuery q(rig.station->connections.database(handles::nhnd2));
  q.exec(
      "INSERT INTO mdesign (msx, code, gmax) VALUES ('003', 123456, '25')");  // a code too wide for the panel's table
  auto s = loaded(rig);
  ASSERT_FALSE(s->transferPlantRoom());
  const QStringList texts = rig.dialogs.texts();
  EXPECT_TRUE(texts.contains("2 번 배합 전송 완료"));
  EXPECT_FALSE(texts.contains("3 번 배합 전송 완료"));
  EXPECT_FALSE(texts.contains("배합전송(시실험 -->출하)완료"));
  EXPECT_TRUE(texts.last().contains("3 번 배합"));
  EXPECT_EQ(dbf::Table::open(s->plantRoomPath(), dbf::Table::Mode::ReadOnly, nullptr)->count(), 4)
      << "series 1 and 2 went over";
}

TEST(ProcessOnPostgres, TicketsAndMixesOnTheServer) {
  REQUIRE_PG();
  ProcessRig rig(QStringLiteral("postgres"));
  // A constructor cannot return a failure, so the rig records it in error. Checking that first
  // keeps a server problem apart from a wrong result.
  ASSERT_TRUE(rig.error.isEmpty()) << rig.error.toStdString();
  rig.plantSettings();
  rig.bands({"0000", "1200", "2400"});
  rig.ticket(1, " 730", "1240", 6.0, 0.5);
  auto s = loaded(rig);
  ASSERT_TRUE(s->buildDayFile()) << rig.dialogs.texts().join("|").toStdString();
  auto t = dbf::Table::open(s->dayFilePath(), dbf::Table::Mode::ReadOnly, nullptr);
  EXPECT_EQ(t->value(1, "BHAP").toString(), "25-240-15");
  EXPECT_DOUBLE_EQ(t->value(1, "LUBE").toDouble(), 5.5);
}
