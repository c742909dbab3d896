/*
 * Tests how a station's settings reach Globals and how its serial port settings are checked. The
 * settings file is a run of characters in which the position decides the variable, so most cases
 * build one with fileWith and compare the fields after parseSettingsFile. applyStationRecord is
 * tested alone with the fields of one local record. The Com_Ini tests then run the whole start
 * step in a temporary folder, with scripted dialogs that record what the user would see.
 */
#include <gtest/gtest.h>

#include "app/core/dialogs.h"
#include "app/local/local_store.h"
#include "app/local/local_tables.h"
#include "app/settings/com_ini.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"

namespace {

// A settings file with the given characters placed at 1-based positions.
QByteArray fileWith(int length, std::initializer_list<std::pair<int, const char*>> at) {
  // Unset positions stay blank, as in a real file with empty fields. Position 10 with " 9600"
  // fills indexes 9 to 13; a text must end within length.
  QByteArray b(length, ' ');
  for (const auto& [pos, text] : at) {
    const QByteArray t(text);
    for (int i = 0; i < t.size(); ++i) b[pos - 1 + i] = t[i];
  }
  return b;
}

Globals dispatchGlobals() { return Globals::forDispatch(QDate(2026, 12, 21)); }

}  // namespace

TEST(SettingsFile, DispatchPositionsGiveTheirVariables) {
  Globals g = dispatchGlobals();
  // "11" at position 1 covers two one-character fields, com1_use and com2_use. The speeds are five
  // characters wide, so " 9600" must keep its leading blank, also in the port text below.
  const QByteArray f = fileWith(60, {{1, "11"}, {5, "2"}, {9, "1"}, {10, " 9600"}, {15, "N"}, {16, "8"},
                                     {17, "1"}, {21, "2"}, {22, "19200"}, {27, "E"}, {28, "7"}, {29, "2"},
                                     {31, "3"}, {32, "CHUL"}, {37, "X"}, {38, "12"}, {40, "DATA"}});
  settings::parseSettingsFile(f, Variant::Dispatch, g);
  EXPECT_EQ(g.com1_use, "1");
  EXPECT_EQ(g.com2_use, "1");
  EXPECT_EQ(g.bpan, "2");
  EXPECT_EQ(g.com1_port, "1");
  EXPECT_EQ(g.com1_speed, " 9600");
  EXPECT_EQ(g.com1_chk, "N");
  EXPECT_EQ(g.com2_speed, "19200");
  EXPECT_EQ(g.com2_chk, "E");
  EXPECT_EQ(g.com2_stop, "2");
  EXPECT_EQ(g.company, 3);
  EXPECT_EQ(g.ch_zelk, "CHUL");
  // The parser completes these values: the drive letter gets its colon and the folder its
  // backslash.
  EXPECT_EQ(g.sha_d, "X:");
  EXPECT_EQ(g.t_majin, 12);
  EXPECT_EQ(g.def_dir, "DATA\\");
  EXPECT_EQ(settings::serialSettings(g, 1).text(), " 9600,N,8,1");
  EXPECT_EQ(settings::serialSettings(g, 2).text(), "19200,E,7,2");
}

TEST(SettingsFile, CornerCasesOfBlanksAndShortFiles) {
  struct Case {
    const char* what;
    QByteArray file;
    QString sha_d, def_dir, ch_zelk, bpan;
    int company;
  } cases[] = {
      {"blank drive letter and folder", fileWith(60, {}), "G:", "", "    ", " ", 0},
      {"LAN mode keeps its trailing blank", fileWith(60, {{32, "LAN "}}), "G:", "", "LAN ", " ", 0},
      {"non-digit company reads 0", fileWith(60, {{31, "x"}}), "G:", "", "    ", " ", 0},
      {"short file leaves the rest empty", QByteArray("1 0 1"), "G:", "", "", "1", 0},
      {"folder with inner blank", fileWith(60, {{40, " MY DIR "}}), "G:", "MYDIR\\", "    ", " ", 0},
  };
  // The short file ends at position 5, which still supplies bpan; ch_zelk lies beyond its end and
  // is empty, whereas a full file of blanks gives four blanks.
  for (const auto& c : cases) {
    Globals g = dispatchGlobals();
    settings::parseSettingsFile(c.file, Variant::Dispatch, g);
    EXPECT_EQ(g.sha_d, c.sha_d) << c.what;
    EXPECT_EQ(g.def_dir, c.def_dir) << c.what;
    EXPECT_EQ(g.ch_zelk, c.ch_zelk) << c.what;
    EXPECT_EQ(g.bpan, c.bpan) << c.what;
    EXPECT_EQ(g.company, c.company) << c.what;
  }
}

TEST(SettingsFile, OfficeFileReadsItsExtraPositionsButNeverThePassword) {
  Globals g = Globals::forOffice(QDate(2026, 12, 21));
  // The user text starts at position 60 and loses its inner blank too. The password at position 76
  // may leave only a flag behind.
  const QByteArray f = fileWith(85, {{1, "1"}, {2, "7"}, {60, " share user "}, {76, "secret"}});
  settings::parseSettingsFile(f, Variant::Office, g);
  EXPECT_EQ(g.config_hok, "1");
  EXPECT_EQ(g.config_com, 7);
  EXPECT_EQ(g.id_chk, "shareuser");
  EXPECT_TRUE(g.pw_chk_in_settings_file);
  // Nothing of the password is kept in the shared state.
  EXPECT_FALSE(g.id_chk.contains("secret"));
}

TEST(SettingsFile, DispatchReadsOnlySixtyPositions) {
  Globals g = dispatchGlobals();
  // Only the first character of the text falls within the 60 positions, and even that must not
  // reach id_chk.
  settings::parseSettingsFile(fileWith(85, {{60, "userxxxxxx"}}), Variant::Dispatch, g);
  EXPECT_TRUE(g.id_chk.isEmpty());
}

TEST(StationTable, ReadingRulesOfEachField) {
  struct Case {
    QVariantMap record;
    QString ccom_name, ssha_name, prt_use, nname_tel;
    bool raw;
  } cases[] = {
      {{{"com_name", "  "}, {"sha_name", ""}, {"prt_ini", "DOS   "}, {"name_tel", " 031 123 "}}, "출하", "C", "DOS   ", "031123", true},
      {{{"com_name", " 사무실 "}, {"sha_name", "D"}, {"prt_ini", "WIN"}}, "사무실", "D", "WIN", "", false},
      {{{"prt_ini", ""}}, "출하", "C", "", "", false},
  };
  for (const auto& c : cases) {
    Globals g = dispatchGlobals();
    // A blank, empty or missing name falls back to "출하" or "C". prt_use keeps its trailing blanks,
    // so raw printing is recognised by how the value begins, not by equality.
    settings::applyStationRecord(c.record, g);
    EXPECT_EQ(g.ccom_name, c.ccom_name);
    EXPECT_EQ(g.ssha_name, c.ssha_name);
    EXPECT_EQ(g.prt_use, c.prt_use);
    EXPECT_EQ(g.nname_tel, c.nname_tel);
    EXPECT_EQ(g.prt_use.startsWith("DOS"), c.raw);
  }
}

TEST(ComIni, MissingFileShowsTheMessageWithItsBlanksAndGoesOn) {
  TempWorkFolder wf;
  LocalStore store(wf.folder());
  QString err;
  ASSERT_TRUE(store.open(&err)) << err.toStdString();
  ScriptedDialogs dialogs;
  Globals g = dispatchGlobals();
  // A missing settings file is reported but does not fail the start: the drive keeps its default
  // and the port stays unused.
  ASSERT_TRUE(settings::Com_Ini(wf.folder(), store, dialogs, g, &err)) << err.toStdString();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, " 환경 화일 열기 실패 ");
  EXPECT_TRUE(dialogs.shown[0].title.isEmpty());
  EXPECT_EQ(g.sha_d, "G:");
  EXPECT_NE(g.com1_use, "1");
  EXPECT_TRUE(g.bpan.isEmpty());
}

TEST(ComIni, ReadsTheFileAndTheFirstStationRecord) {
  TempWorkFolder wf;
  wf.write("config.chu", fileWith(60, {{1, "1"}, {32, "CHUL"}}));
  LocalStore store(wf.folder());
  QString err;
  ASSERT_TRUE(store.open(&err));
  ASSERT_TRUE(store.create(*localtables::find(localtables::station_etc), &err)) << err.toStdString();
  LocalTable etc = store.table(localtables::station_etc);
  // The new table already has a record to update. The second one, with "N", would show in eedit1
  // if the wrong record were read.
  ASSERT_TRUE(etc.update(etc.recnos().front(), {{"edit1", "Y"}, {"prt_ini", "DOS"}}));
  etc.append({{"edit1", "N"}});
  ScriptedDialogs dialogs;
  Globals g = dispatchGlobals();
  ASSERT_TRUE(settings::Com_Ini(wf.folder(), store, dialogs, g, &err));
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(g.com1_use, "1");
  EXPECT_EQ(g.eedit1, "Y");
  EXPECT_EQ(g.prt_use, "DOS");
}

TEST(ComIni, MissingStationTableInAnExistingFolderStopsTheStart) {
  TempWorkFolder wf;
  // This folder is what sets the case apart from the missing settings file: once it exists, a
  // missing station table makes Com_Ini return false and name the table's path.
  wf.folder().ensureFolder("MADBF");
  LocalStore store(wf.folder());
  QString err;
  ASSERT_TRUE(store.open(&err));
  ScriptedDialogs dialogs;
  Globals g = dispatchGlobals();
  EXPECT_FALSE(settings::Com_Ini(wf.folder(), store, dialogs, g, &err));
  EXPECT_TRUE(err.contains("madbf\\etc.dbf"));
}

TEST(SerialSettings, BadSettingsAreReportedPerPlant) {
  struct Case {
    const char *speed, *parity, *data, *stop;
    bool ok;
    const char* mention;
  } cases[] = {
      {" 9600", "N", "8", "1", true, ""},  {"19200", "e", "7", "2", true, ""},
      {"96OO ", "N", "8", "1", false, "속도"}, {"     ", "N", "8", "1", false, "속도"},
      {" 9600", "X", "8", "1", false, "패리티"}, {" 9600", "N", "9", "1", false, "데이터"},
      {" 9600", "N", "4", "1", false, "데이터"}, {" 9600", "N", "8", "3", false, "정지"},
  };
  for (const auto& c : cases) {
    // The port number is 1 while problem is asked about 2, so the message must take the plant from
    // its argument. "96OO " holds letters, not zeros.
    settings::SerialSettings s{1, c.speed, c.parity, c.data, c.stop};
    const QString problem = s.problem(2);
    EXPECT_EQ(problem.isEmpty(), c.ok) << c.speed << c.parity << c.data << c.stop;
    if (!c.ok) {
      EXPECT_TRUE(problem.startsWith("2호기")) << problem.toStdString();
      EXPECT_TRUE(problem.contains(QString::fromUtf8(c.mention))) << problem.toStdString();
    }
  }
}
