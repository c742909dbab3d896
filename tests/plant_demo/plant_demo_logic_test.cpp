// The demo host's logic: following the day's log as it grows and the entry
// boxes of a schedule line.
#include <gtest/gtest.h>

#include <QFile>

#include "core/clock.h"
#include "fixtures.h"
#include "log_follower.h"
#include "plant_queue.h"
#include "schedule_day.h"

namespace {

// The file closes on return, which flushes it, so the next poll() can read the bytes.
void append(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
  f.write(bytes);
}

TEST(LogFollower, HandsOverCompleteLinesOnceAndWaitsForAPartialOne) {
  TempWorkFolder wf;
  const QString path = wf.root() + "/SE.TXT";
  LogFollower f(path);
  EXPECT_TRUE(f.poll().isEmpty());  // not there yet
  append(path, "09:00:00  one\r\n09:00:01  tw");
  EXPECT_EQ(f.poll(), QStringList{"09:00:00  one"});
  EXPECT_TRUE(f.poll().isEmpty());
  append(path, QString::fromUtf8("o 송장\r\n").toUtf8());
  EXPECT_EQ(f.poll(), QStringList{QString::fromUtf8("09:00:01  two 송장")});

  // Replaced by a shorter file: read again from its start.
  QFile::remove(path);
  // These three bytes are fewer than were read from the old file, so a follower keeping its old
  // position would find nothing.
  append(path, "x\r\n");
  EXPECT_EQ(f.poll(), QStringList{"x"});

  // A new day's file starts from its beginning too.
  const QString other = wf.root() + "/SE2.TXT";
  append(other, "a\r\nb\r\n");
  // Three bytes of the first file had been read; carrying that position over would skip "a" and
  // its line end.
  f.setPath(other);
  EXPECT_EQ(f.poll(), (QStringList{"a", "b"}));
}

TEST(LogFollower, AHugeBacklogArrivesInChunksWithoutLosingALine) {
  TempWorkFolder wf;
  const QString path = wf.root() + "/SE.TXT";
  QByteArray big;
  const int lines = 20000;  // well over one chunk
  for (int i = 0; i < lines; ++i) big += "09:00:00  line " + QByteArray::number(i) + "\r\n";
  // Guards the premise: the backlog is about 429 kB, and a chunk larger than that would let one
  // poll take it all.
  ASSERT_GT(big.size(), LogFollower::kChunk);
  append(path, big);
  LogFollower f(path);
  QStringList all;
  // The limit of 100 polls makes a lost line fail the size check below instead of looping for
  // ever.
  for (int polls = 0; polls < 100 && all.size() < lines; ++polls) all += f.poll();
  ASSERT_EQ(all.size(), lines);
  EXPECT_EQ(all.front(), "09:00:00  line 0");
  EXPECT_EQ(all.back(), QStringLiteral("09:00:00  line %1").arg(lines - 1));
}

TEST(LogFollower, ControlCharactersOfReceptionsAreNamed) {
  // Control characters without a name here come out as hex, as 0x01 does. The literal is split
  // after \x02 because the digits that follow would otherwise be read as part of the escape.
  EXPECT_EQ(LogFollower::visible(QString::fromLatin1("rcv:\x02"
                                                     "0001\x03\x04\x01->")),
            "rcv:<STX>0001<ETX><EOT>\\x01->");
  EXPECT_EQ(LogFollower::visible(QString::fromUtf8("송장 발행")), QString::fromUtf8("송장 발행"));
}

TEST(ScheduleEntry, BoxesOfALineCarryTheLineAndTheEntryRow) {
  // The mix is the second part between hyphens, or the whole code when it has none.
  EXPECT_EQ(productionMixOf("25-240-15"), "240");
  EXPECT_EQ(productionMixOf("M-1"), "1");
  EXPECT_EQ(productionMixOf("1240"), "1240");

  ScheduleLine l;
  l.code = 7;
  l.saho = QString::fromUtf8("한빛건설(주)");
  l.hyun = QString::fromUtf8("세종 한빛아파트 101동");
  l.bcode = "25-240-15";
  l.bhap = "25-24-150";
  // The entry row gives truck, driver, quantity and mix, and the truck is trimmed. The one
  // quantity fills both 생산량 and 송장량.
  const 송장입력 in = boxesFor(l, {" 1001 ", QString::fromUtf8("김기사"), "6.00", "240"});
  EXPECT_EQ(in.차번호, "1001");
  EXPECT_EQ(in.운전자, QString::fromUtf8("김기사"));
  EXPECT_EQ(in.예정번호, "7");
  EXPECT_EQ(in.생산배합, "240");
  EXPECT_EQ(in.송장배합, "25-240-15");
  EXPECT_EQ(in.규격, "25-24-150");
  EXPECT_EQ(in.생산량, "6.00");
  EXPECT_EQ(in.송장량, "6.00");
  EXPECT_EQ(in.현장명, l.hyun);
  EXPECT_EQ(in.현장태그, l.saho);
  // No line selected: no schedule number, which the registration refuses.
  EXPECT_TRUE(boxesFor(ScheduleLine{}, {"1001", "", "6.00", ""}).예정번호.isEmpty());
}

}  // namespace
