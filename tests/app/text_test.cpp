/*
 * Tests the text helpers that encode, measure, cut and pad strings in code page 949, compare them
 * by prefix, escape LIKE patterns and read or fill numbers, and the date helpers that go between
 * QDate and dotted text. Expected results are mostly written out as literals. The cut is also
 * compared with a slow reference built here, and the converter is run from several threads at
 * once. The tests share no state, so their order does not matter.
 */
#include <QStringEncoder>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/core/dates.h"
#include "app/core/text.h"

TEST(Cp949, HangulCountsTwoBytesAndRoundTrips) {
  // Two bytes per syllable and one for the letter: 2 + 2 + 1 = 5.
  EXPECT_EQ(text::cp949Width(QStringLiteral("현장A")), 5);
  // 똠 exists in code page 949 but not in plain EUC-KR.
  const QString rare = QStringLiteral("똠방각하");
  EXPECT_EQ(text::toCp949(rare).size(), 8);
  EXPECT_EQ(text::fromCp949(text::toCp949(rare)), rare);
}

// The limit counts bytes, not characters. "가나다" cut at 5 keeps two syllables (4 bytes), since the
// third would end at byte 6; the odd byte is left unused.
TEST(Cp949, CutNeverSplitsACharacter) {
  struct Case {
    QString in;
    int bytes;
    QString out;
  } cases[] = {
      {QStringLiteral("가나다"), 4, QStringLiteral("가나")},
      {QStringLiteral("가나다"), 5, QStringLiteral("가나")},
      {QStringLiteral("A가나"), 4, QStringLiteral("A가")},
      {QStringLiteral("AB"), 0, QString()},
      {QStringLiteral("ABC"), 10, QStringLiteral("ABC")},
  };
  for (const auto& c : cases) EXPECT_EQ(text::cutCp949(c.in, c.bytes), c.out) << c.in.toStdString() << " " << c.bytes;
}

// Names are refused for a character the code page lacks rather than stored
// with a substitute byte; rare syllables of code page 949 pass.
TEST(Cp949, NamesTheFirstCharacterTheCodePageLacks) {
  // An empty result means the code page holds the whole text. The literal "?" must pass, so a
  // question mark in the input may not be taken for a substitute byte. The emoji comes back as its
  // whole surrogate pair, not as half of it.
  struct Case {
    QString in, missing;
  } cases[] = {
      {QStringLiteral("25-24-150 AE감수제"), QString()},
      {QStringLiteral("똠방각하"), QString()},
      {QStringLiteral("?표 그대로"), QString()},
      {QStringLiteral("± 1.5 ㎥ \u20ac"), QString()},              // symbols of the code page
      {QStringLiteral("쇄석\u0e0125"), QStringLiteral("\u0e01")},  // Thai
      {QStringLiteral("모래\U0001F600"), QStringLiteral("\U0001F600")},  // outside the BMP
      {QStringLiteral("ㅋ뷁\u00e9"), QStringLiteral("\u00e9")},
  };
  for (const auto& c : cases) EXPECT_EQ(text::notInCp949(c.in), c.missing) << c.in.toStdString();
}

// The cut measures the whole text once; it must cut where measuring each
// character on its own (with a converter of its own) would, for texts the code
// page holds and for characters it lacks.
TEST(Cp949, CutAgreesWithMeasuringEachCharacter) {
  auto widthAlone = [](const QString& ch) {
    // QStringEncoder keeps state between calls, such as a high surrogate waiting for its partner.
    // A new one per character keeps a broken surrogate from affecting the width of the next
    // character.
    QStringEncoder fresh("windows-949");
    return int(QByteArray(fresh.encode(ch)).size());
  };
  auto reference = [&](const QString& s, int maxBytes) {
    int used = 0, i = 0;
    while (i < s.size()) {
      // A high surrogate takes the following unit with it, whatever that unit is. In the text that
      // starts with a lone 0xD800, the surrogate and "가" are therefore measured and cut as one
      // step.
      const int len = (s.at(i).isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
      const int w = widthAlone(s.mid(i, len));
      if (used + w > maxBytes) break;
      used += w;
      i += len;
    }
    return s.left(i);
  };
  const QString texts[] = {
      QStringLiteral("A가나 다B"),        QStringLiteral("똠방각하 2호기"),
      QStringLiteral("😀가😀"),           QStringLiteral("café ñ ü"),
      QStringLiteral("中文 ひらがな ㎥"), QString(QChar(0xD800)) + QStringLiteral("가"),
      QStringLiteral("\u00A0·※"),         QString(),
  };
  for (const QString& t : texts) {
    const int total = int(text::toCp949(t).size());
    // Going one past the full width covers limits that fall inside a character, the exact fit and
    // a limit with room to spare.
    for (int n = 0; n <= total + 1; ++n)
      EXPECT_EQ(text::cutCp949(t, n), reference(t, n)) << t.toStdString() << " " << n;
  }
}

// One encoder per thread: threads encoding at once each get their own bytes.
TEST(Cp949, ThreadsEncodeAtTheSameTime) {
  const QString a = QStringLiteral("똠방각하 현장"), b = QStringLiteral("세종 한빛아파트 101동");
  // The expected bytes are made before the threads start, so they come from calls that nothing
  // else disturbs.
  const QByteArray ea = text::toCp949(a), eb = text::toCp949(b);
  std::atomic<int> wrong{0};
  auto work = [&](const QString& s, const QByteArray& expected) {
    for (int i = 0; i < 2000; ++i)
      if (text::toCp949(s) != expected || text::fromCp949(expected) != s) ++wrong;
  };
  // std::thread copies the text and bytes it is given, while the counter is shared by reference
  // and therefore atomic. The main thread runs the same loop as a third worker, and both joins
  // must come before the count is read.
  std::thread t1(work, a, ea), t2(work, b, eb);
  work(a, ea);
  t1.join();
  t2.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST(Cp949, FixedWidthPadsWithBlanks) {
  // "A가" fills 3 bytes and "나" would need 5, so one blank makes up the fourth.
  const QByteArray b = text::fixedCp949(QStringLiteral("A가나"), 4);
  EXPECT_EQ(b.size(), 4);
  EXPECT_EQ(b.right(1), QByteArray(" "));
}

TEST(PrefixComparison, TextEqualsAnyTextItBeginsWith) {
  EXPECT_TRUE(text::prefixEquals(QStringLiteral("100001"), QStringLiteral("1")));
  EXPECT_TRUE(text::prefixEquals(QStringLiteral("abc"), QString()));
  // The order of the arguments matters: only the second one may be the shorter prefix.
  EXPECT_FALSE(text::prefixEquals(QStringLiteral("1"), QStringLiteral("100001")));
  // "100001" counts as equal to "1", so it cannot also be less.
  EXPECT_FALSE(text::prefixLess(QStringLiteral("100001"), QStringLiteral("1")));
  EXPECT_TRUE(text::prefixLess(QStringLiteral("0999"), QStringLiteral("1")));
  EXPECT_TRUE(text::prefixGreater(QStringLiteral("2"), QStringLiteral("1")));
}

TEST(LikeEscaping, WildcardsMatchOnlyThemselves) {
  EXPECT_EQ(text::escapeLike(QStringLiteral("50%_a"), false), QStringLiteral("50\\%\\_a"));
  EXPECT_EQ(text::escapeLike(QStringLiteral("[A]"), false), QStringLiteral("[A]"));
  // The flag adds the opening bracket to the escaped characters; the closing one stays as it is.
  EXPECT_EQ(text::escapeLike(QStringLiteral("[A]"), true), QStringLiteral("\\[A]"));
  // The backslash is the escape character itself, so it has to be doubled.
  EXPECT_EQ(text::escapeLike(QStringLiteral("a\\b"), false), QStringLiteral("a\\\\b"));
}

TEST(Numbers, LeadingDigitsReadAsNumberBlanksAsZero) {
  EXPECT_EQ(text::leadingNumber(QStringLiteral(" ")), 0);
  EXPECT_EQ(text::leadingNumber(QStringLiteral("12a")), 12);
  EXPECT_EQ(text::leadingNumber(QStringLiteral("x1")), 0);
  QString out;
  EXPECT_TRUE(text::zeroFilled(57, 10, &out));
  EXPECT_EQ(out, QStringLiteral("0000000057"));
  // 1000 needs four digits; a number too wide for the field is refused rather than cut.
  EXPECT_FALSE(text::zeroFilled(1000, 3, &out));
}

TEST(Dates, TextRoundTripAndImpossibleDatesRefused) {
  EXPECT_EQ(dates::text(QDate(2026, 2, 3)), QStringLiteral("2026.02.03"));
  EXPECT_EQ(dates::parse(QStringLiteral("2026.02.03")), QDate(2026, 2, 3));
  EXPECT_FALSE(dates::parse(QStringLiteral("2026.13.01")).isValid());
  // The month is valid but February 2026 has 28 days, so the day must be checked against its
  // month.
  EXPECT_FALSE(dates::parse(QStringLiteral("2026.02.30")).isValid());
  EXPECT_FALSE(dates::parse(QStringLiteral("    .  .  ")).isValid());
  EXPECT_EQ(dates::stamp(QDate(2026, 12, 21)), QStringLiteral("261221"));
}
