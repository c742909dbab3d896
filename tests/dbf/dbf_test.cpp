// dBase files as other programs read and write them: every field type, hidden
// deleted rows, Korean text cut by bytes, template copies, whole-file
// replacement, and a round trip with an independent reader and writer.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "app/dbf/dbf_table.h"
#include "app/dbf/drive_letters.h"
#include "app/update/profile_strings.h"
#include "tests/support/fixtures.h"

namespace {

using dbf::Field;
using dbf::Table;
using dbf::Type;

// One field of each type, given as name, type, width and decimals. The width of a number covers
// its sign and decimal point, so QTY at 7,2 holds up to 9999.99. Tests rely on the order too: QTY
// is expected at index 1.
std::vector<Field> sample() {
  return {{"NAME", Type::Char, 10, 0},
          {"QTY", Type::Numeric, 7, 2},
          {"RATE", Type::Float, 8, 3},
          {"DAY", Type::Date, 8, 0},
          {"OK", Type::Logical, 1, 0}};
}

QString independentPython() { return QStringLiteral("/usr/bin/python3"); }
// QProcess::execute returns a negative code when the program cannot start, and Python exits
// non-zero when the import fails, so a missing interpreter and a missing module both lead to a
// skip.
bool haveIndependentReader() {
  return QProcess::execute(independentPython(), {QStringLiteral("-c"), QStringLiteral("import dbf")}) == 0;
}
// Standard error is appended to the output so that a Python traceback appears in the message of
// the failing check. After 30 seconds the wait ends and whatever has arrived is returned.
QString runPython(const QString& script) {
  QProcess p;
  p.start(independentPython(), {QStringLiteral("-c"), script});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

TEST(Dbf, EveryTypeRoundTripsAndDeletedRowsAreHidden) {
  TempWorkFolder wf;
  const QString path = wf.root() + "/T.DBF";
  {
    // The writing table lives only in this block, so the checks below read the file through a
    // second table and not the writer's memory.
    auto t = Table::create(path, sample(), nullptr);
    ASSERT_TRUE(t);
    // The lower-case key must still reach the NAME field. Record numbers start at 1, and append
    // returns the new one.
    ASSERT_EQ(
        t->append({{"name", "한빛건설"}, {"QTY", 12.5}, {"RATE", -0.125}, {"DAY", QDate(2015, 3, 5)}, {"OK", true}}),
        1);
    ASSERT_EQ(t->append({{"NAME", "지움"}, {"QTY", 1}}), 2);
    // A key without a field is ignored and does not fail the append. DAY is left out here so that
    // its null can be told apart from the stored false in OK.
    ASSERT_EQ(t->append({{"NAME", "ABC"}, {"OK", false}, {"UNKNOWN", 5}}), 3);
    ASSERT_TRUE(t->setDeleted(2, true));
  }
  auto t = Table::open(path, Table::Mode::ReadOnly, nullptr);
  ASSERT_TRUE(t);
  EXPECT_EQ(QFileInfo(path).fileName(), "T.DBF");
  // Deleting only marks record 2. The plain count skips it, count(true) includes it, and the
  // others keep their numbers, so the third row is still read as record 3.
  EXPECT_EQ(t->count(), 2);
  EXPECT_EQ(t->count(true), 3);
  EXPECT_EQ(t->recnos(), (std::vector<int>{1, 3}));
  const QVariantMap r = t->record(1);
  EXPECT_EQ(r.value("NAME").toString(), "한빛건설");
  EXPECT_DOUBLE_EQ(r.value("QTY").toDouble(), 12.5);
  EXPECT_DOUBLE_EQ(r.value("RATE").toDouble(), -0.125);
  EXPECT_EQ(r.value("DAY").toDate(), QDate(2015, 3, 5));
  EXPECT_TRUE(r.value("OK").toBool());
  EXPECT_FALSE(t->record(3).value("OK").toBool());
  EXPECT_FALSE(t->record(3).value("OK").isNull());
  EXPECT_TRUE(t->record(3).value("DAY").isNull());
  EXPECT_EQ(t->fieldIndex("qty"), 1);
}

TEST(Dbf, KoreanTextIsCutByBytesNeverInsideACharacter) {
  // 10 bytes hold four syllables and one letter; the fifth syllable would need 11.
  EXPECT_EQ(dbf::cp949Cut(QStringLiteral("가나다라A마"), 10).size(), 9);
  // Four syllables take 8 bytes and a fifth would need bytes 9 and 10, so the last byte stays
  // unused.
  EXPECT_EQ(dbf::cp949Cut(QStringLiteral("가나다라마바"), 9).size(), 8);
  TempWorkFolder wf;
  auto t = Table::create(wf.root() + "/K.DBF", {{"NAME", Type::Char, 9, 0}}, nullptr);
  ASSERT_TRUE(t);
  // Eight syllables need 16 bytes and the field has 9, so four are stored. The padding left over
  // must not come back with the value.
  t->append({{"NAME", QStringLiteral("세종특별자치시청")}});
  EXPECT_EQ(t->value(1, "NAME").toString(), QStringLiteral("세종특별"));
}

TEST(Dbf, NumbersThatDoNotFitAreRefusedAndLeaveTheRecord) {
  TempWorkFolder wf;
  auto t = Table::create(wf.root() + "/N.DBF", {{"QTY", Type::Numeric, 5, 2}}, nullptr);
  ASSERT_TRUE(t);
  ASSERT_EQ(t->append({{"QTY", 12.34}}), 1);
  QString why;
  // 12.34 fills the width of 5 exactly, while 1234.5 becomes "1234.50" with two decimals and needs
  // 7. The update must fail, name the field and leave the old value.
  EXPECT_FALSE(t->update(1, {{"QTY", 1234.5}}, &why));
  EXPECT_TRUE(why.contains("QTY"));
  EXPECT_DOUBLE_EQ(t->value(1, "QTY").toDouble(), 12.34);
}

TEST(Dbf, TemplateCopyHasTheTemplatesHeaderAndNoRecords) {
  TempWorkFolder wf;
  const QString tpl = wf.root() + "/VAN_SONG.DBF", day = wf.root() + "/DA150305.DBF";
  {
    auto t = Table::create(tpl, sample(), nullptr);
    ASSERT_TRUE(t);
  }
  QFile f(tpl);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Taken before the copy, so the comparison at the end covers both copyTemplate and the append to
  // the day file.
  const QByteArray templateBytes = f.readAll();
  ASSERT_TRUE(dbf::copyTemplate(tpl, day, nullptr));
  EXPECT_EQ(dbf::headerBytes(day, nullptr), dbf::headerBytes(tpl, nullptr));
  {
    auto d = Table::open(day, Table::Mode::ReadWrite, nullptr);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->count(true), 0);
    d->append({{"NAME", "x"}});
  }
  QFile again(tpl);
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  EXPECT_EQ(again.readAll(), templateBytes) << "the template itself is never changed";
  QString why;
  EXPECT_FALSE(dbf::copyTemplate(wf.root() + "/MISSING.DBF", wf.root() + "/X.DBF", &why));
  EXPECT_FALSE(why.isEmpty());
}

TEST(Dbf, EmptyingKeepsTheHeaderAndRemovesDeletedRowsToo) {
  TempWorkFolder wf;
  const QString path = wf.root() + "/E.DBF";
  auto t = Table::create(path, sample(), nullptr);
  ASSERT_TRUE(t);
  t->append({{"NAME", "a"}});
  t->append({{"NAME", "b"}});
  // One row is marked deleted and one is live, so a zap that removed only one kind would leave
  // count(true) at 1.
  t->setDeleted(1, true);
  // Closed first because headerBytes reads the file by its path, not through this table.
  t->close();
  QByteArray header = dbf::headerBytes(path, nullptr);
  t = Table::open(path, Table::Mode::ReadWrite, nullptr);
  ASSERT_TRUE(t->zap());
  EXPECT_EQ(t->count(true), 0);
  EXPECT_EQ(t->append({{"NAME", "c"}}), 1);
  t->close();
  QByteArray after = dbf::headerBytes(path, nullptr);
  // These bytes differ by design: the count was 2 before the zap and is 1 after the new append,
  // and the date may change at midnight. What remains, such as the record length and the field
  // descriptors, must match.
  for (int i : {1, 2, 3, 4, 5, 6, 7}) header[i] = after[i] = 0;  // update date and record count
  EXPECT_EQ(after, header);
  EXPECT_FALSE(Table::open(path, Table::Mode::ReadOnly, nullptr)->update(1, {{"NAME", "x"}}))
      << "a table opened for reading refuses writes";
}

TEST(Dbf, RewriteKeepsUnknownFieldsAndReplacesTheWholeFile) {
  TempWorkFolder wf;
  const QString path = wf.root() + "/M.DBF";
  {
    auto t = Table::create(path, {{"CODE", Type::Numeric, 4, 0}, {"EXTRA", Type::Char, 5, 0}}, nullptr);
    t->append({{"CODE", 1}, {"EXTRA", "keep"}});
  }
  // The temporary table is gone at the end of this statement, so it no longer holds the file open
  // when rewrite replaces it; rows is a copy of its own.
  auto rows = Table::open(path, Table::Mode::ReadOnly, nullptr)->records();
  rows.push_back({{"CODE", 2}});
  // No field list is passed, so the structure has to come from the file being replaced. That is
  // how EXTRA survives although the new row does not mention it.
  ASSERT_TRUE(dbf::rewrite(path, rows, nullptr));
  auto t = Table::open(path, Table::Mode::ReadOnly, nullptr);
  ASSERT_EQ(t->count(), 2);
  EXPECT_EQ(t->value(1, "EXTRA").toString(), "keep");
  // A row that cannot be written leaves the old file whole.
  rows.push_back({{"CODE", 123456}});
  QString why;
  // 123456 has six digits and CODE holds four. The two good rows before it must not reach the file
  // either, and no ~M.DBF may stay behind.
  EXPECT_FALSE(dbf::rewrite(path, rows, &why));
  EXPECT_EQ(Table::open(path, Table::Mode::ReadOnly, nullptr)->count(), 2);
  EXPECT_FALSE(QFile::exists(wf.root() + "/~M.DBF"));
}

TEST(Dbf, AnIndependentReaderReadsOurFile) {
  if (!haveIndependentReader()) GTEST_SKIP() << "python3-dbf is not installed";
  TempWorkFolder wf;
  const QString path = wf.root() + "/OURS.DBF";
  {
    auto t = Table::create(path, sample(), nullptr);
    // The first syllable exists in CP949 but not in plain EUC-KR. The script names no code page,
    // so the reader has to learn it from the file itself.
    t->append({{"NAME", "똠방각하"}, {"QTY", 6.25}, {"DAY", QDate(2015, 3, 5)}, {"OK", true}});
    t->append({{"NAME", "지운줄"}});
    t->append({{"NAME", "세종"}, {"QTY", -1}});
    t->setDeleted(2, true);
  }
  // This reader also returns deleted rows, so the flag is printed first on each line to show that
  // record 2 carries the mark.
  const QString out = runPython(QStringLiteral("import dbf\n"
                                               "t = dbf.Table(%1)\n"
                                               "t.open()\n"
                                               "for r in t:\n"
                                               "    print(dbf.is_deleted(r), r.name.strip(), r.qty, r.day, r.ok)\n")
                                    .arg("'" + path + "'"));
  EXPECT_TRUE(out.contains("False 똠방각하 6.25 2015-03-05 True")) << out.toStdString();
  EXPECT_TRUE(out.contains("True 지운줄")) << out.toStdString();
  EXPECT_TRUE(out.contains("False 세종 -1.0")) << out.toStdString();
}

TEST(Dbf, WeReadAnIndependentWritersFile) {
  if (!haveIndependentReader()) GTEST_SKIP() << "python3-dbf is not installed";
  TempWorkFolder wf;
  const QString path = wf.root() + "/THEIRS.dbf";
  // The script prints nothing when it succeeds, so out holds only errors and is attached to the
  // checks below. Python counts rows from 0: t[1] is record 2 here.
  const QString out =
      runPython(QStringLiteral("import dbf, datetime\n"
                               "t = dbf.Table(%1, 'NAME C(12); QTY N(7,2); DAY D; OK L', codepage='cp949')\n"
                               "t.open(dbf.READ_WRITE)\n"
                               "t.append(('한국도로공사', 7.5, datetime.date(2015, 3, 5), True))\n"
                               "t.append(('지운줄', 1, None, False))\n"
                               "dbf.delete(t[1])\n"
                               "t.close()\n")
                    .arg("'" + path + "'"));
  auto t = Table::open(path, Table::Mode::ReadOnly, nullptr);
  ASSERT_TRUE(t) << out.toStdString();
  ASSERT_EQ(t->count(), 1) << out.toStdString();
  const QVariantMap r = t->record(1);
  EXPECT_EQ(r.value("NAME").toString(), QStringLiteral("한국도로공사"));
  EXPECT_DOUBLE_EQ(r.value("QTY").toDouble(), 7.5);
  EXPECT_EQ(r.value("DAY").toDate(), QDate(2015, 3, 5));
  EXPECT_TRUE(t->isDeleted(2));
}

TEST(DriveLetters, MappedDrivesResolveAndTheLongestPrefixWins) {
  TempWorkFolder wf;
  const ProfileStrings ini(wf.folder().path("connections.ini"));
  ASSERT_TRUE(ini.write("drives", "C", wf.root() + "/c"));
  ASSERT_TRUE(ini.write("drives", "C:\\server", wf.root() + "/server"));
  ASSERT_TRUE(ini.write("drives", "Z", wf.root() + "/z"));
  // The settings are read here, so the mappings have to be written before this call.
  const DriveLetters d = DriveLetters::fromSettings(wf.folder());
  QString why;
  EXPECT_EQ(d.resolve("C:\\tmqa\\MDBF\\MDESIGN1.DBF", &why), wf.root() + "/c/tmqa/MDBF/MDESIGN1.DBF");
  // Both C and C:\server match, whatever the case of the letter. The longer one wins; with C alone
  // the result would be /c/server/D201404.fdb.
  EXPECT_EQ(d.resolve("c:\\server\\D201404.fdb", &why), wf.root() + "/server/D201404.fdb");
  EXPECT_EQ(d.resolve("Z:\\data\\D201504.fdb", &why), wf.root() + "/z/data/D201504.fdb");
  // A path without a drive letter is resolved through the work folder.
  EXPECT_EQ(d.resolve("VANTO1\\DATA\\DA150305.DBF", &why), wf.folder().path("VANTO1\\DATA\\DA150305.DBF"));
}

TEST(DriveLetters, UnmappedDrivesAndUnsafePartsAreRefusedByName) {
  TempWorkFolder wf;
  DriveLetters d = DriveLetters::fromSettings(wf.folder());
  // Z is mapped so that its two rows can fail only for their "." and ".." parts, while L and J
  // fail for having no mapping.
  d.map("Z", wf.root() + "/z");
  const struct {
    const char* path;
    const char* reason;
  } cases[] = {{"L:\\TOTAL.dbf", "L:"},
               {"J:\\data1\\DATA\\DS150305.DBF", "J:"},
               {"Z:\\data\\..\\..\\etc\\passwd", "쓸 수 없는"},
               {"Z:\\data\\.\\x", "쓸 수 없는"},
               {"..\\x.DBF", "쓸 수 없는"},
               {"VANTO1\\..\\..\\x", "쓸 수 없는"}};
  for (const auto& c : cases) {
    QString why;
    // An empty result is the refusal, and the reason must name the drive or the unusable part.
    EXPECT_TRUE(d.resolve(QString::fromUtf8(c.path), &why).isEmpty()) << c.path;
    EXPECT_TRUE(why.contains(QString::fromUtf8(c.reason))) << c.path << " " << why.toStdString();
  }
}

}  // namespace
