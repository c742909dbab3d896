// The plant ticket layouts made from the master: an exact copy with the
// replaced layout kept, and the re-pointing of the field expressions from the
// manual-ticket buffer to the plant's buffer.
#include "app/print/ticket_layout_copy.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "tests/support/fixtures.h"

namespace {

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A master whose body holds a text, two fields naming the manual-ticket
// buffer and one that does not, and a list band's field.
const QByteArray kMaster = R"({
 "name": "SONG30",
 "kind": "record",
 "page": {"width": 210, "height": 148},
 "bands": {
  "body": {"height": 100, "items": [
   {"type": "text", "x": 0, "y": 0, "w": 50, "h": 5, "text": "SONG3_PRT 납품서"},
   {"type": "field", "x": 0, "y": 6, "w": 50, "h": 5, "field": "SONG3_PRT.cono"},
   {"type": "field", "x": 0, "y": 12, "w": 50, "h": 5, "field": "song3_prt.saho+SONG3_PRT.hyun"},
   {"type": "field", "x": 0, "y": 18, "w": 50, "h": 5, "field": "hoching.출하자"},
   {"type": "field", "x": 0, "y": 24, "w": 50, "h": 5, "field": "SONG3_PRT.a+SONG3_PRT.b"}
  ]}
 }
})";

TEST(TicketLayoutCopy, ReplacesThePlantsLayoutWithTheMasterAndKeepsTheOldOne) {
  TempWorkFolder wf;
  const QString print = wf.root() + "/PRINT";
  QDir().mkpath(print);
  writeFile(print + "/SONG30.json", kMaster);
  writeFile(print + "/song10.json", "{\"the plant's own\": 1}");
  const LayoutFolder folder = LayoutFolder::at(print);
  송장양식복사 tool(folder);
  QString why;
  const QDateTime now(QDate(2026, 4, 14), QTime(10, 11, 12));
  ASSERT_TRUE(tool.복사(1, now, &why)) << why.toStdString();
  ASSERT_TRUE(tool.복사(2, now, &why)) << why.toStdString();
  // Closed without "파일정리": exact copies of the master.
  EXPECT_EQ(bytesOf(folder.fileOf("SONG10")), kMaster);
  EXPECT_EQ(bytesOf(folder.fileOf("SONG20")), kMaster);
  EXPECT_EQ(bytesOf(print + "/song10.json.20260414-101112.bak"), "{\"the plant's own\": 1}");
  // The backup is not a layout of the folder.
  EXPECT_EQ(QFileInfo(folder.fileOf("SONG10")).fileName(), "song10.json");
  EXPECT_FALSE(tool.복사(3, now, &why));
}

TEST(TicketLayoutCopy, TheRewriteRepointsTheFieldsToThePlantsBuffer) {
  struct Case {
    const char* expression;
    const char* plant1;
    const char* plant2;
  };
  const Case cases[] = {
      {"SONG3_PRT.cono", "SONG_PRT.cono", "SONG2_PRT.cono"},
      // One name in each letter case: both re-pointed.
      {"song3_prt.saho+SONG3_PRT.hyun", "song_prt.saho+SONG_PRT.hyun", "song2_prt.saho+SONG2_PRT.hyun"},
      // The same case twice: only the first.
      {"SONG3_PRT.a+SONG3_PRT.b", "SONG_PRT.a+SONG3_PRT.b", "SONG2_PRT.a+SONG3_PRT.b"},
      {"hoching.출하자", "hoching.출하자", "hoching.출하자"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(송장양식복사::다시가리키기(c.expression, 1), QString::fromUtf8(c.plant1)) << c.expression;
    EXPECT_EQ(송장양식복사::다시가리키기(c.expression, 2), QString::fromUtf8(c.plant2)) << c.expression;
  }

  TempWorkFolder wf;
  const QString print = wf.root() + "/PRINT";
  QDir().mkpath(print);
  writeFile(print + "/SONG30.json", kMaster);
  const LayoutFolder folder = LayoutFolder::at(print);
  송장양식복사 tool(folder);
  const QDateTime now(QDate(2026, 4, 14), QTime(10, 11, 12));
  QString why;
  ASSERT_TRUE(tool.복사(2, now, &why));
  const auto r = tool.정리(2, now.addSecs(5), &why);
  ASSERT_TRUE(r) << why.toStdString();
  EXPECT_EQ(r->바뀐수, 3);
  // Every field with its number among all items and the place of "G3".
  EXPECT_EQ(r->목록,
            "SONG3_PRT.cono    2    4\rsong3_prt.saho+SONG3_PRT.hyun    3   19\r"
            "hoching.출하자    4    0\rSONG3_PRT.a+SONG3_PRT.b    5    4\r");
  EXPECT_EQ(r->바뀜, "SONG2_PRT.cono    2\rsong2_prt.saho+SONG2_PRT.hyun    3\rSONG2_PRT.a+SONG3_PRT.b    5\r");
  // The layout loads and prints from the plant-2 buffer; the copy before the
  // rewrite is kept.
  LayoutError error;
  const auto layout = folder.load("SONG20", &error);
  ASSERT_TRUE(layout) << error.message().toStdString();
  ASSERT_EQ(layout->body.items.size(), 5u);
  EXPECT_EQ(layout->body.items[1].field, "SONG2_PRT.cono");
  EXPECT_EQ(layout->body.items[0].text, "SONG3_PRT 납품서");  // texts are not fields
  EXPECT_EQ(bytesOf(print + "/SONG20.json.20260414-101117.bak"), kMaster);
}

TEST(TicketLayoutCopy, ALayoutWithoutTheManualBufferStaysAsItIs) {
  TempWorkFolder wf;
  const QString print = wf.root() + "/PRINT";
  QDir().mkpath(print);
  const QByteArray plain = R"({"name": "SONG10", "kind": "record", "bands": {"body": {"height": 10, "items": [
    {"type": "field", "x": 0, "y": 0, "w": 10, "h": 5, "field": "cono"}]}}})";
  writeFile(print + "/SONG10.json", plain);
  송장양식복사 tool(LayoutFolder::at(print));
  QString why;
  const auto r = tool.정리(1, QDateTime(QDate(2026, 4, 14), QTime(10, 0)), &why);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->바뀐수, 0);
  EXPECT_EQ(r->목록, "cono    1    0\r");
  EXPECT_EQ(bytesOf(print + "/SONG10.json"), plain);
  EXPECT_EQ(QDir(print).entryList(QDir::Files).size(), 1);
}

}  // namespace
