/*
 * Pins the exact bytes of the frames for both plants: queue rows become fixed-width slots, and the
 * slots are joined between control bytes, with a checksum for plant 1 only. Rows pass through
 * bpdata_put or bpdata2_put and then the frame builder, while single-slot calls probe field widths
 * and refusals. Expected bytes are written out by hand, so a change in padding, rounding or field
 * order shows up as a mismatch at a known offset.
 */
#include <gtest/gtest.h>

#include "app/core/text.h"
#include "plant/plant_frames.h"

namespace pf = plantframe;

namespace {

// Fills both mix codes and both quantities alike; a test that then changes one of a pair shows
// which field the encoder reads.
QueueRow order(long long cono, const QString& mix, double lube, const QString& truck) {
  QueueRow r;
  r.code = 1;
  r.cono = cono;
  r.t_bcode = mix;
  r.bcode = mix;
  r.lube = lube;
  r.s_lube = lube;
  r.cno = truck;
  return r;
}

// EXPECT does not stop the test, so a frame is still built and returned when a row was refused.
QByteArray frameOf(const pf::Rows3& rows) {
  const pf::Slots s = pf::bpdata_put(rows);
  EXPECT_TRUE(s.problem.isEmpty()) << s.problem.toStdString();
  return pf::plant1Frame(s.slot);
}

}  // namespace

// Each free slot sums to 1696 (twenty "0" at 48, twenty-three blanks at 32); three of them plus
// the bytes 2 and 3 give 5093, or 13E5 in hex. The closing byte 4 comes after the checksum and is
// not summed.
TEST(Plant1Frame, EmptyQueueSumsTo5093WithChecksum13E5) {
  const QByteArray f = frameOf({});
  ASSERT_EQ(f.size(), 136);
  EXPECT_EQ(f.at(0), '\x02');
  const QByteArray empty = QByteArray("0000000000") + "0000" + "0" + "0000" + "   0" + QByteArray(20, ' ');
  EXPECT_EQ(f.mid(1, 43), empty);
  EXPECT_EQ(f.mid(44, 43), empty);
  EXPECT_EQ(f.mid(87, 43), empty);
  EXPECT_EQ(f.at(130), '\x03');
  EXPECT_EQ(pf::plant1Sum(f.left(131)), 5093u);
  EXPECT_EQ(f.mid(131, 4), "13E5");
  EXPECT_EQ(f.at(135), '\x04');
}

TEST(Plant1Frame, OneWaitingOrderGivesChecksum143C) {
  const QByteArray f = frameOf({order(57, "1240", 6.00, "5054"), QueueRow{}, QueueRow{}});
  EXPECT_EQ(f.mid(1, 43), QByteArray("0000000057") + "1240" + "0" + "0600" + "5054" + QByteArray(20, ' '));
  EXPECT_EQ(pf::plant1Sum(f.left(131)), 5180u);
  EXPECT_EQ(f.mid(131, 4), "143C");
}

TEST(Plant1Frame, MortarCompanionSendsItsOwnNumberAndFourBlankTruck) {
  QueueRow main = order(58, "1240", 5.00, "5054");
  main.m_bcode = "9001";
  main.mollube = 0.5;
  QueueRow mortar = order(1058, "9001", 0.5, "");
  // The slot still carries 0050, so the quantity comes from lube. An empty truck on a used row
  // gives four blanks, unlike the "   0" of a free row.
  mortar.s_lube = 0;
  const QByteArray f = frameOf({main, mortar, QueueRow{}});
  EXPECT_EQ(f.mid(44, 43), QByteArray("0000001058") + "9001" + "0" + "0050" + "    " + QByteArray(20, ' '));
}

TEST(Plant1Frame, SlotFieldRules) {
  struct Case {
    const char* what;
    QueueRow row;
    QByteArray expected;
  } cases[] = {
      // 5.55 x 100 is 554.999... in binary: it must still go out as 0555.
      {"decimal quantity", order(1, "1240", 5.55, "5054"), "0000000001124000555" "5054"},
      {"short mix code zero-filled", order(2, " 24 ", 1.0, "5054"), "0000000002002400100" "5054"},
      {"long mix code keeps rightmost four", order(3, "A-1240", 1.0, "5054"), "0000000003124000100" "5054"},
      {"short truck goes out untrimmed", order(4, "1240", 1.0, "12"), "0000000004124000100" "12  "},
      {"largest quantity", order(5, "1240", 99.99, "5054"), "0000000005124009999" "5054"},
  };
  for (const auto& c : cases) {
    QString why;
    const QByteArray s = pf::plant1Slot(c.row, &why);
    ASSERT_EQ(s.size(), 43) << c.what;
    EXPECT_EQ(s.left(23), c.expected) << c.what;
    EXPECT_EQ(s.mid(23), QByteArray(20, ' ')) << c.what;
  }
}

// The field has four digits for hundredths: 99.99 fits as 9999, 100.0 would need 10000.
TEST(Plant1Frame, QuantityOf100OrMoreIsNeverSent) {
  QString why;
  EXPECT_TRUE(pf::plant1Slot(order(1, "1240", 100.0, "5054"), &why).isEmpty());
  EXPECT_FALSE(why.isEmpty());
  const pf::Slots s = pf::bpdata_put({QueueRow{}, order(1, "1240", 100.0, "5054"), QueueRow{}});
  EXPECT_TRUE(s.problem.startsWith(QString::fromUtf8("2번 줄")));
  // A refused row still leaves full-width slots, so only the problem text tells a caller not to
  // send.
  for (const auto& slot : s.slot) EXPECT_EQ(slot.size(), 43);
}

// Padding stops at two digits. The frame's checksum still fills four, since 129 slot bytes of at
// least 32, plus 2 and 3, reach 4133, above 0x1000.
TEST(Plant1Frame, DectohexWritesAtLeastTwoUpperCaseDigits) {
  EXPECT_EQ(pf::dectohex(5), "05");
  EXPECT_EQ(pf::dectohex(5093), "13E5");
  EXPECT_EQ(pf::dectohex(0xABCDEF), "ABCDEF");
}

TEST(Plant2Frame, EmptyQueueIs44ZerosAnd63Blanks) {
  const QByteArray f = pf::plant2Frame(pf::bpdata2_put({}));
  ASSERT_EQ(f.size(), 109);
  EXPECT_EQ(f, QByteArray("\x02") + QByteArray(44, '0') + QByteArray(63, ' ') + "\x03");
}

// A slot is mix (4), quantity (3) and truck (4), with no order number: 1240, 600, 0054. Plant 2
// keeps the leftmost four of a long mix code, where plant 1 keeps the rightmost.
TEST(Plant2Frame, SlotsElevenZerosBetweenSlotOneAndTwoAndSiteNames) {
  QueueRow a = order(57, "1240", 6.00, " 54 ");
  a.bcode = "12405";  // the ticket mix code: its first four characters
  a.t_bcode = "9999";
  a.hyun = QString::fromUtf8("  행복아파트 ");
  QueueRow b = order(1057, "", 0.5, "");
  b.bcode = "91";
  b.hyun = "SITE B";
  const QByteArray f = pf::plant2Frame(pf::bpdata2_put({a, b, QueueRow{}}));
  ASSERT_EQ(f.size(), 109);
  EXPECT_EQ(f.mid(1, 11), "12406000054");
  EXPECT_EQ(f.mid(12, 11), QByteArray(11, '0'));
  EXPECT_EQ(f.mid(23, 11), "00910500000");
  EXPECT_EQ(f.mid(34, 11), QByteArray(11, '0'));
  EXPECT_EQ(f.mid(45, 21), text::toCp949(QString::fromUtf8("행복아파트")) + QByteArray(11, ' '));
  EXPECT_EQ(f.mid(66, 21), QByteArray("SITE B") + QByteArray(15, ' '));
  EXPECT_EQ(f.mid(87, 21), QByteArray(21, ' '));
  EXPECT_EQ(f.at(108), '\x03');
}

TEST(Plant2Frame, SiteNamesAreCutInCodePage949Bytes) {
  // 25 Korean characters: the first ten (20 bytes) and one blank.
  const QString k25 = QString::fromUtf8("가나다라마바사아자차카타파하거너더러머버서어저처커");
  ASSERT_EQ(k25.size(), 25);
  EXPECT_EQ(pf::plant2SiteName(k25), text::toCp949(k25.left(10)) + " ");
  // 21 bytes whose 20th and 21st bytes are one syllable: 19 bytes and two blanks.
  const QString mixed = QString::fromUtf8("A가나다라마바사아자");  // 1 + 9*2 = 19, then one more syllable
  const QString s21 = mixed + QString::fromUtf8("차");
  ASSERT_EQ(text::cp949Width(s21), 21);
  const QByteArray cut = pf::plant2SiteName(s21);
  EXPECT_EQ(cut.size(), 21);
  // The last syllable would fit the 21 bytes exactly but is dropped, so a plain cut at 21 bytes
  // fails here.
  EXPECT_EQ(cut, text::toCp949(mixed) + "  ");
  // A syllable that plain EUC-KR lacks still counts as two bytes.
  EXPECT_EQ(pf::plant2SiteName(QString::fromUtf8("똠방")).left(4), text::toCp949(QString::fromUtf8("똠방")));
}

// Three digits of hundredths end at 999, so the limit is a tenth of plant 1's.
TEST(Plant2Frame, QuantityOf10OrMoreIsNeverSent) {
  QString why;
  EXPECT_TRUE(pf::plant2Slot(order(1, "1240", 10.0, "5054"), &why).isEmpty());
  EXPECT_EQ(pf::plant2Slot(order(1, "1240", 9.99, "5054"), &why), "12409995054");
}
