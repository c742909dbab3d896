// The code rules of the mix master and of the material lists: the next code
// each proposes, the shapes a typed code and a decimal may have, and what
// counts as the same mix.
#include <gtest/gtest.h>

#include "masters/materials/material_codes.h"
#include "masters/mixes/mix_grade_codes.h"

namespace {

// Gives the numbers from one bound to the other, both included, padded to two digits: 1 becomes
// "01".
QStringList twoDigit(int from, int to) {
  QStringList out;
  for (int n = from; n <= to; ++n) out << QString::number(n).rightJustified(2, u'0');
  return out;
}

// Codes are compared as numbers after trimming, and those that are not numbers are ignored: " 12 "
// and "A7" give 12 + 1, stored as "0013". After 9999 a fifth digit would be needed, so there is no
// proposal.
TEST(MixGradeCodes, TheProposalIsTheHighestNumberPlusOneInFourDigits) {
  QStringList padded;
  for (int n = 1; n <= 150; ++n) padded << QString::number(n).rightJustified(4, u'0');
  const struct {
    QStringList codes;
    std::optional<QString> next;
  } cases[] = {
      {{}, QString("0001")},
      {padded, QString("0151")},
      // A legacy "9" outranks "0150" as text; by number it does not.
      {padded + QStringList{"9"}, QString("0151")},
      {{"9", "150"}, QString("0151")},
      {{" 12 ", "A7"}, QString("0013")},
      {{"9998"}, QString("9999")},
      {{"9999"}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(규격코드::다음코드(c.codes), c.next) << c.codes.join(",").toStdString();
}

TEST(MixGradeCodes, CodesAreOneToFourDigitsAndTheSameNumberIsTheSameMix) {
  // Blanks around a code are accepted, but a blank inside it is not.
  for (const char* ok : {"1", "0010", " 123 ", "9999"}) EXPECT_TRUE(규격코드::형식맞음(ok)) << ok;
  for (const char* bad : {"", "12345", "12a", "1 2", "-1", "1.5"}) EXPECT_FALSE(규격코드::형식맞음(bad)) << bad;
  EXPECT_TRUE(규격코드::같은배합("10", "0010"));
  EXPECT_TRUE(규격코드::같은배합("0151 ", "151"));
  EXPECT_FALSE(규격코드::같은배합("10", "100"));
  // When one side is not a number the trimmed texts are compared, so "A10" matches " A10" but not
  // "10".
  EXPECT_FALSE(규격코드::같은배합("A10", "10"));
  EXPECT_TRUE(규격코드::같은배합("A10", " A10"));
}

TEST(MixGradeCodes, ChlorideAndAirAreDecimalsBelowTenOrEmpty) {
  // Three outcomes are kept apart: nullopt refuses the input, an empty string accepts it as not
  // filled in, and anything else is the normalised value, with "4" and "4." both becoming "4.0". A
  // lone point counts as empty, while ".5" is refused.
  const struct {
    const char* typed;
    std::optional<QString> stored;
  } cases[] = {
      {"0.3", QString("0.3")},   {"4.5", QString("4.5")}, {"4.", QString("4.0")}, {"4", QString("4.0")},
      {" 9.9 ", QString("9.9")}, {"", QString()},         {" . ", QString()},     {".5", std::nullopt},
      {"10", std::nullopt},      {"4,5", std::nullopt},   {"a.b", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(규격코드::소수(c.typed), c.stored) << c.typed;
}

TEST(MaterialCodes, TheNextCodeKeepsTheHighestCodesLengthAndNeverLandsOnATakenCode) {
  // The highest code is found by text order, so "5" ranks above "49" and leads to "6". If adding
  // one would need more digits than that code has, as with "99" or a one-digit "9", the lowest
  // free two-digit code from "01" up is taken. For "08" and "9" that is "01".
  const struct {
    const char* what;
    QStringList codes;
    std::optional<QString> next;
  } cases[] = {
      {"empty list", {}, QString("01")},
      {"blank codes do not count", {"  "}, QString("01")},
      {"07", {"01", "07"}, QString("08")},
      {"09", {"09"}, QString("10")},
      {"a typed 5 sorts last", twoDigit(1, 49) + QStringList{"5"}, QString("6")},
      {"99 with free codes", {"01", "02", "04", "99"}, QString("03")},
      {"99 and 00 taken", {"00", "01", "99"}, QString("02")},
      {"a one-digit 9 runs past its length", {"01", "9"}, QString("02")},
      {"a one-digit 9 beside 08", {"08", "9"}, QString("01")},
      {"99 without free codes", twoDigit(1, 99), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(자재코드::다음코드(c.codes), c.next) << c.what;
}

// A blank share is allowed, both bounds 0 and 100 are included, and signs, fractions and a typed
// percent sign are refused.
TEST(MaterialCodes, CementSharesAreWholePercentages) {
  for (const char* ok : {"", " ", "0", "25", "100", " 7 "}) EXPECT_TRUE(자재코드::비율맞음(ok)) << ok;
  for (const char* bad : {"101", "1000", "-5", "2.5", "abc", "3%"}) EXPECT_FALSE(자재코드::비율맞음(bad)) << bad;
}

}  // namespace
