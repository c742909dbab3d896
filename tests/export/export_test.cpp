// The spreadsheet export every report screen and the truck master use, read
// back by an independent reader: the header row and one row per record, each
// kind of value in its own kind of cell (texts never formulas, Korean exact),
// a second export replacing the first, targets that cannot be written leaving
// the earlier file and saying why, and the opening step with its seam.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>

#include "app/db/cursor.h"
#include "reports/export/excel_export.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"
#include "tests/support/xlsx_reader.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

struct RecordingOpener final : DesktopFileOpener {
  bool openFile(const QString& absolutePath) override {
    opened << absolutePath;
    return answer;
  }
  QStringList opened;
  bool answer = true;
};

// A few trucks with Korean drivers and a value of every kind a table hands over.
Cursor fixture() {
  Cursor c({"cno", "name", "lube", "trips", "date", "stamp", "memo", "flag", "nothing"});
  c.appendRow({S("1001"), S("김철수"), 6.5, qlonglong(12), QDate(2026, 3, 10),
               QDateTime(QDate(2026, 3, 10), QTime(7, 45, 30)), S("=SUM(A1:A3)"), true, QVariant()});
  c.appendRow({S("0012"), S("남궁민수영"), 0.25, 3, QDate(2025, 12, 31), QDateTime(), S("+82-10-1234"), false,
               QVariant(QMetaType(QMetaType::QString))});
  c.appendRow({S("2003"), S("똠방 기사  "), -1.0, 0, QDate(), QDateTime(), S("@안전 -주의-"), true,
               std::numeric_limits<double>::quiet_NaN()});
  return c;
}

class Export : public ::testing::Test {
 public:
  void SetUp() override { wf.folder().ensureFolder("MADBF"); }
  QString path(const QString& relative) { return wf.folder().path(relative); }
  QByteArray bytes(const QString& relative) {
    QFile f(path(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  TempWorkFolder wf;
  ScriptedDialogs dialogs;
  ExcelExport excel{wf.folder(), dialogs};
  QString ExcelFileName;
};

// A folder spelled "madbf", as older installations have it, is the one written
// to and the one the message names.
TEST(ExportFolder, TheMessageNamesTheFolderAsItIsSpelledOnDisk) {
  TempWorkFolder wf;
  ASSERT_TRUE(QDir().mkpath(wf.root() + "/madbf"));
  ScriptedDialogs dialogs;
  ExcelExport excel{wf.folder(), dialogs};
  QString file;
  ASSERT_TRUE(excel.make_excel(fixture(), "CAR", "CAR", file).ok);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.startsWith("[ " + wf.root() + "/madbf/CAR_CAR.xlsx ]"))
      << dialogs.shown[0].text.toStdString();
  EXPECT_TRUE(QFileInfo::exists(wf.root() + "/madbf/CAR_CAR.xlsx"));
}

TEST_F(Export, WritesTheWholeTableWithEachKindOfValueInItsKindOfCell) {
  const 엑셀결과 r = excel.make_excel(fixture(), "CAR", "CAR", ExcelFileName);
  ASSERT_TRUE(r.ok) << r.메시지.toStdString();
  EXPECT_EQ(ExcelFileName, "MADBF/CAR_CAR.xlsx");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  // The message names the file as written, under the working folder.
  EXPECT_EQ(dialogs.shown[0].text, "[ " + wf.root() + S("/MADBF/CAR_CAR.xlsx ] 파일이 생성 되었습니다. 엑셀파일을 열려면 "
                                                           "마우스 우측클릭 하세요!"));
  EXPECT_EQ(dialogs.shown[0].buttons, DialogService::Buttons::Ok);
  EXPECT_EQ(dialogs.shown[0].icon, DialogService::Icon::None);

  const Sheet sheet = readSheet(path(ExcelFileName));
  ASSERT_TRUE(sheet.ok) << sheet.error.toStdString();
  EXPECT_EQ(sheet.sheets, 1);
  ASSERT_EQ(sheet.rows.size(), 4u);  // the header and three records, in order
  QStringList header;
  for (const SheetCell& c : sheet.rows[0]) header << c.value.toString();
  EXPECT_EQ(header, fixture().columns());

  struct Want {
    int row, column;
    const char* kind;
    QVariant value;
  };
  const Want cells[] = {
      {1, 0, "s", S("1001")},
      {2, 0, "s", S("0012")},  // a code keeps its leading zeros
      {1, 1, "s", S("김철수")},
      {2, 1, "s", S("남궁민수영")},
      {3, 1, "s", S("똠방 기사  ")},  // trailing blanks kept
      {1, 2, "n", 6.5},
      {2, 2, "n", 0.25},
      {3, 2, "n", -1.0},
      {1, 3, "n", 12},
      {2, 3, "n", 3},
      {1, 4, "d", S("2026-03-10T00:00:00")},
      {2, 4, "d", S("2025-12-31T00:00:00")},
      {3, 4, "n", QVariant()},  // an invalid date leaves the cell blank
      {1, 5, "d", S("2026-03-10T07:45:30")},
      {1, 6, "s", S("=SUM(A1:A3)")},  // a text, never a formula
      {2, 6, "s", S("+82-10-1234")},
      {3, 6, "s", S("@안전 -주의-")},
      {1, 7, "b", true},
      {2, 7, "b", false},
      {1, 8, "n", QVariant()},
      {2, 8, "n", QVariant()},
      {3, 8, "n", QVariant()},  // not a number: blank
  };
  for (const Want& w : cells) {
    SCOPED_TRACE(testing::Message() << "row " << w.row << " column " << w.column);
    const SheetCell& c = sheet.cell(w.row, w.column);
    EXPECT_EQ(c.kind, S(w.kind));
    if (w.value.isNull()) {
      EXPECT_TRUE(c.value.isNull()) << c.value.toString().toStdString();
    } else if (w.value.typeId() == QMetaType::Double || w.value.typeId() == QMetaType::Int) {
      EXPECT_DOUBLE_EQ(c.value.toDouble(), w.value.toDouble());
    } else {
      EXPECT_EQ(c.value, w.value);
    }
  }
}

TEST_F(Export, ASecondExportReplacesTheFirstAndLeavesNoPartFile) {
  ASSERT_TRUE(excel.make_excel(fixture(), "CAR", "CAR", ExcelFileName).ok);
  Cursor one({"cno", "name"});
  one.appendRow({S("7777"), S("한사람")});
  ASSERT_TRUE(excel.make_excel(one, "CAR", "CAR", ExcelFileName).ok);
  const Sheet sheet = readSheet(path(ExcelFileName));
  ASSERT_TRUE(sheet.ok) << sheet.error.toStdString();
  ASSERT_EQ(sheet.rows.size(), 2u);
  ASSERT_EQ(sheet.rows[0].size(), 2u);
  EXPECT_EQ(sheet.text(1, 1), S("한사람"));
  EXPECT_EQ(QDir(path("MADBF")).entryList(QDir::Files), QStringList({"CAR_CAR.xlsx"}));
  // Another key of the same form is another file.
  ASSERT_TRUE(excel.make_excel(one, "CAR", "SON1", ExcelFileName).ok);
  EXPECT_EQ(ExcelFileName, "MADBF/CAR_SON1.xlsx");
  EXPECT_TRUE(QFileInfo::exists(path("MADBF/CAR_CAR.xlsx")));
}

TEST_F(Export, ATargetThatCannotBeWrittenSaysWhyAndKeepsTheEarlierFile) {
  struct Case {
    const char* what;
    bool asOtherUser;  // root writes anywhere: these run as a plain user
    std::function<void(Export&)> arrange;
    std::function<void(Export&)> undo;
    const char* reason;  // part of the message
  };
  const Case cases[] = {
      {"the earlier file is read-only", true,
       [](Export& t) { ::chmod(QFile::encodeName(t.path("MADBF/CAR_CAR.xlsx")).constData(), 0444); },
       [](Export& t) { ::chmod(QFile::encodeName(t.path("MADBF/CAR_CAR.xlsx")).constData(), 0644); }, "읽기 전용"},
      {"the folder is read-only", true,
       [](Export& t) {
         ::chmod(QFile::encodeName(t.path("MADBF/CAR_CAR.xlsx")).constData(), 0666);
         ::chmod(QFile::encodeName(t.path("MADBF")).constData(), 0555);
       },
       [](Export& t) { ::chmod(QFile::encodeName(t.path("MADBF")).constData(), 0755); }, "파일을 쓸 수 없습니다"},
      {"a table wider than a sheet", false, {}, {}, "한 시트에 들어가지 않습니다"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExcelFileName.clear();
    ASSERT_TRUE(excel.make_excel(fixture(), "CAR", "CAR", ExcelFileName).ok);
    const QByteArray earlier = bytes("MADBF/CAR_CAR.xlsx");
    ASSERT_FALSE(earlier.isEmpty());
    // A plain user may reach the working folder and write its MADBF.
    ::chmod(QFile::encodeName(wf.parent()).constData(), 0755);
    ::chmod(QFile::encodeName(wf.root()).constData(), 0755);
    ::chmod(QFile::encodeName(path("MADBF")).constData(), 0777);
    if (c.arrange) c.arrange(*this);
    dialogs.shown.clear();
    엑셀결과 r;
    {
      std::unique_ptr<ScopedFileUser> nobody;
      if (c.asOtherUser) {
        nobody = std::make_unique<ScopedFileUser>();
        if (!nobody->active()) {
          if (c.undo) c.undo(*this);
          continue;  // not root: the file user cannot be changed
        }
      }
      Cursor table = QString(c.what).startsWith("a table") ? Cursor(QStringList(16385, "c")) : fixture();
      r = excel.make_excel(table, "CAR", "CAR", ExcelFileName);
    }
    if (c.undo) c.undo(*this);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains("MADBF/CAR_CAR.xlsx")) << dialogs.shown[0].text.toStdString();
    EXPECT_TRUE(dialogs.shown[0].text.contains(S(c.reason))) << dialogs.shown[0].text.toStdString();
    EXPECT_EQ(ExcelFileName, "MADBF/CAR_CAR.xlsx");  // still the earlier export, which is unchanged
    EXPECT_EQ(bytes("MADBF/CAR_CAR.xlsx"), earlier);
    EXPECT_EQ(QDir(path("MADBF")).entryList(QDir::Files), QStringList({"CAR_CAR.xlsx"}));
  }

  // A folder where the file should be, and a missing folder.
  QFile::remove(path("MADBF/CAR_CAR.xlsx"));
  QDir().mkpath(path("MADBF/CAR_CAR.xlsx"));
  dialogs.shown.clear();
  EXPECT_FALSE(excel.make_excel(fixture(), "CAR", "CAR", ExcelFileName).ok);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.contains(S("읽기 전용이거나 다른 프로그램이 사용 중")))
      << dialogs.shown[0].text.toStdString();
  EXPECT_TRUE(QFileInfo(path("MADBF/CAR_CAR.xlsx")).isDir());
  QDir(path("MADBF")).removeRecursively();
  dialogs.shown.clear();
  EXPECT_FALSE(excel.make_excel(fixture(), "CAR", "CAR", ExcelFileName).ok);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.contains(S("폴더가 없습니다"))) << dialogs.shown[0].text.toStdString();
}

TEST_F(Export, OpensTheLastExportThroughTheSeamAndNothingBeforeIt) {
  RecordingOpener opener;
  EXPECT_FALSE(excel.엑셀파일열기(ExcelFileName, opener));  // nothing exported from this screen yet
  EXPECT_TRUE(opener.opened.isEmpty());
  EXPECT_TRUE(dialogs.shown.empty());

  ASSERT_TRUE(excel.make_excel(fixture(), "CAR", "CAR", ExcelFileName).ok);
  dialogs.shown.clear();
  EXPECT_TRUE(excel.엑셀파일열기(ExcelFileName, opener));
  EXPECT_TRUE(excel.엑셀파일열기(ExcelFileName, opener));  // the same file again
  ASSERT_EQ(opener.opened.size(), 2);
  EXPECT_EQ(opener.opened[0], opener.opened[1]);
  EXPECT_TRUE(QFileInfo(opener.opened[0]).isAbsolute());
  EXPECT_EQ(QFileInfo(opener.opened[0]).canonicalFilePath(), QFileInfo(path(ExcelFileName)).canonicalFilePath());
  EXPECT_EQ(ExcelFileName, "MADBF/CAR_CAR.xlsx");  // stays relative
  EXPECT_TRUE(dialogs.shown.empty());              // no question about closing the spreadsheet program

  // A file that went, or a desktop without a handler, is reported.
  opener.answer = false;
  EXPECT_FALSE(excel.엑셀파일열기(ExcelFileName, opener));
  QFile::remove(path(ExcelFileName));
  opener.answer = true;
  EXPECT_FALSE(excel.엑셀파일열기(ExcelFileName, opener));
  EXPECT_EQ(opener.opened.size(), 3);
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_TRUE(dialogs.shown[1].text.contains("MADBF/CAR_CAR.xlsx"));
}

}  // namespace
