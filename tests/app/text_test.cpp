#include <gtest/gtest.h>

#include "core/dates.h"
#include "core/text.h"

TEST(Cp949, HangulCountsTwoBytesAndRoundTrips) {
  EXPECT_EQ(text::cp949Width(QStringLiteral("현장A")), 5);
  // 똠 exists in code page 949 but not in plain EUC-KR.
  const QString rare = QStringLiteral("똠방각하");
  EXPECT_EQ(text::toCp949(rare).size(), 8);
  EXPECT_EQ(text::fromCp949(text::toCp949(rare)), rare);
}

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

TEST(Cp949, FixedWidthPadsWithBlanks) {
  const QByteArray b = text::fixedCp949(QStringLiteral("A가나"), 4);
  EXPECT_EQ(b.size(), 4);
  EXPECT_EQ(b.right(1), QByteArray(" "));
}

TEST(PrefixComparison, TextEqualsAnyTextItBeginsWith) {
  EXPECT_TRUE(text::prefixEquals(QStringLiteral("100001"), QStringLiteral("1")));
  EXPECT_TRUE(text::prefixEquals(QStringLiteral("abc"), QString()));
  EXPECT_FALSE(text::prefixEquals(QStringLiteral("1"), QStringLiteral("100001")));
  EXPECT_FALSE(text::prefixLess(QStringLiteral("100001"), QStringLiteral("1")));
  EXPECT_TRUE(text::prefixLess(QStringLiteral("0999"), QStringLiteral("1")));
  EXPECT_TRUE(text::prefixGreater(QStringLiteral("2"), QStringLiteral("1")));
}

TEST(LikeEscaping, WildcardsMatchOnlyThemselves) {
  EXPECT_EQ(text::escapeLike(QStringLiteral("50%_a"), false), QStringLiteral("50\\%\\_a"));
  EXPECT_EQ(text::escapeLike(QStringLiteral("[A]"), false), QStringLiteral("[A]"));
  EXPECT_EQ(text::escapeLike(QStringLiteral("[A]"), true), QStringLiteral("\\[A]"));
  EXPECT_EQ(text::escapeLike(QStringLiteral("a\\b"), false), QStringLiteral("a\\\\b"));
}

TEST(Numbers, LeadingDigitsReadAsNumberBlanksAsZero) {
  EXPECT_EQ(text::leadingNumber(QStringLiteral(" ")), 0);
  EXPECT_EQ(text::leadingNumber(QStringLiteral("12a")), 12);
  EXPECT_EQ(text::leadingNumber(QStringLiteral("x1")), 0);
  QString out;
  EXPECT_TRUE(text::zeroFilled(57, 10, &out));
  EXPECT_EQ(out, QStringLiteral("0000000057"));
  EXPECT_FALSE(text::zeroFilled(1000, 3, &out));
}

TEST(Dates, TextRoundTripAndImpossibleDatesRefused) {
  EXPECT_EQ(dates::text(QDate(2026, 2, 3)), QStringLiteral("2026.02.03"));
  EXPECT_EQ(dates::parse(QStringLiteral("2026.02.03")), QDate(2026, 2, 3));
  EXPECT_FALSE(dates::parse(QStringLiteral("2026.13.01")).isValid());
  EXPECT_FALSE(dates::parse(QStringLiteral("2026.02.30")).isValid());
  EXPECT_FALSE(dates::parse(QStringLiteral("    .  .  ")).isValid());
  EXPECT_EQ(dates::stamp(QDate(2026, 12, 21)), QStringLiteral("261221"));
}
