// The small rules the ticket forms read their boxes and draw their grids by,
// and the layout copy's refusals.
#include "tickets/manage/ticket_rules.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/print/layout_folder.h"
#include "app/print/ticket_layout_copy.h"
#include "tests/support/fixtures.h"

namespace {

// Valid means exactly four ASCII digits with an hour up to 47 and minutes below 60, so a time past
// midnight can be written as 2410. 1260 fails on its minutes, 4800 on its hour, 930 on its length
// and 09:3 on the colon; the full-width digits fail although Unicode counts them as digits.
TEST(TicketRules, TimesAreFourDigitsUpToHour47) {
  const std::pair<const char*, bool> cases[] = {{"0000", true},  {"0930", true},  {"2359", true},     {"2410", true},
                                                {"4759", true},  {"4800", false}, {"1260", false},    {"930", false},
                                                {"09:3", false}, {"", false},     {"１２３４", false}};
  for (const auto& [time, ok] : cases) EXPECT_EQ(송장규칙::시간맞음(QString::fromUtf8(time)), ok) << time;
  EXPECT_EQ(송장규칙::시각(QTime(7, 5)), "0705");
}

TEST(TicketRules, NumbersFitTheirColumns) {
  struct Case {
    const char* text;
    int digits, decimals;
    std::optional<double> value;
  };
  // `digits` limits only the part before the point: 999.99 fits 3 and 2, while 1000 needs a fourth
  // digit and is refused. A third decimal, as in 6.005, is refused, not rounded. Empty text counts
  // as 0.0, while {} is no value at all, the answer to -1, 6,5 and inf.
  const Case cases[] = {{"6.00", 3, 2, 6.0}, {"", 3, 2, 0.0},   {"999.99", 3, 2, 999.99}, {"1000", 3, 2, {}},
                        {"6.005", 3, 2, {}}, {"-1", 3, 2, {}},  {"6,5", 3, 2, {}},        {"12", 4, 0, 12.0},
                        {"1.5", 4, 0, {}},   {"inf", 5, 2, {}}, {" 7.5 ", 3, 2, 7.5}};
  for (const Case& c : cases)
    EXPECT_EQ(송장규칙::숫자(QString::fromUtf8(c.text), c.digits, c.decimals), c.value) << c.text;
}

TEST(TicketRules, GridMasks) {
  struct Case {
    QVariant value;
    const char* mask;
    bool numeric;
    const char* shown;
  };
  // With `numeric` set, the mask gives decimals and commas but no leading zeros, so 3 in 99 stays
  // 3. Otherwise characters fill the mask from the left, which turns 118 into 1-18, and a text
  // that already has its dashes does not get them twice. A null value shows nothing, not 0.00.
  const Case cases[] = {{6, "99.99", true, "6.00"},
                        {17.5, "9999.99", true, "17.50"},
                        {3, "99", true, "3"},
                        {1234567.891, "9,999,999.99", true, "1,234,567.89"},
                        {"1180", "9-999", false, "1-180"},
                        {"1-180", "9-999", false, "1-180"},
                        {"25-24-150", "99-999-99XXX", false, "25-24-150"},
                        {"118", "9-999", false, "1-18"},
                        {" 0930 ", "9999", false, "0930"},
                        {QVariant(), "99.99", true, ""}};
  for (const Case& c : cases)
    EXPECT_EQ(송장규칙::마스크표시(c.value, QString::fromUtf8(c.mask), c.numeric), QString::fromUtf8(c.shown))
        << c.mask;
}

TEST(TicketLayoutCopy, RefusesWhatItCannotCopyAndLeavesTheTarget) {
  TempWorkFolder wf;
  const LayoutFolder folder(wf.folder());
  wf.write("PRINT/SONG10.json", "{\"name\": \"SONG10\"}");
  QString error;
  const QDateTime at(QDate(2026, 4, 14), QTime(9, 0));
  송장양식복사 copy(folder);
  // No master, then a master that is not a layout: the plant's layout stays.
  EXPECT_FALSE(copy.복사(1, at, &error));
  wf.write("PRINT/SONG30.json", "not a layout");
  EXPECT_FALSE(copy.복사(1, at, &error));
  QFile target(folder.fileOf("SONG10"));
  ASSERT_TRUE(target.open(QIODevice::ReadOnly));
  EXPECT_EQ(target.readAll(), "{\"name\": \"SONG10\"}");
  target.close();
  // A backup here would mean the copy had set the old layout aside before it had checked the
  // master.
  EXPECT_TRUE(QDir(folder.path()).entryList({"*.bak"}).isEmpty());
  // A plant layout that is not there yet is made without a backup.
  wf.write("PRINT/SONG30.json", "{\"name\": \"SONG30\", \"kind\": \"record\"}");
  ASSERT_TRUE(copy.복사(2, at, &error)) << error.toStdString();
  EXPECT_FALSE(folder.fileOf("SONG20").isEmpty());
  EXPECT_TRUE(QDir(folder.path()).entryList({"*.bak"}).isEmpty());
}

}  // namespace
