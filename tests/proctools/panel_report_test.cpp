// readtxt.txt: the day report with the panel's totals line, compared byte for
// byte with hand-made golden files.
#include <gtest/gtest.h>

#include <QFile>

#include "process/tools/panel_report.h"

namespace {

using panel::DayTotalsLookup;

// EXPECT is used because ASSERT cannot stand in a function that returns a value; a file that
// cannot be opened is reported and the test goes on with empty bytes. CHULHA_PANEL_GOLDEN must be
// a string literal, since it is joined to the slash at compile time.
QByteArray golden(const QString& name) {
  QFile f(QStringLiteral(CHULHA_PANEL_GOLDEN "/") + name);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
  return f.readAll();
}

// c1 and c3 carry fractions so that rounding shows, and c2 differs from c3 so that a swap of the
// two shows.
QVariantMap panelTotals() {
  return {{"xvol", 31.25}, {"g1", 6000.0}, {"g2", 5000.0}, {"s1", 4000.0}, {"s2", 3000.0}, {"c1", 1500.4},
          {"c2", 200.0},   {"c3", 15.5},   {"w1", 800.0},  {"a1", 8.75},   {"a2", 0.0},    {"a3", 0.5}};
}

// The name is both the stem of the .in and .out files and the suffix of the test's name, so it
// must keep to letters, digits and underscores.
struct GoldenCase {
  const char* name;
  DayTotalsLookup::State state;
  bool replaced;
  bool warned;
};

class ReportGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(ReportGolden, CopyEqualsTheGoldenFile) {
  const GoldenCase c = GetParam();
  int lookups = 0;
  const panel::RewrittenReport out =
      panel::rewriteReport(golden(QString::fromLatin1(c.name) + ".in"), [&] {
        ++lookups;
        DayTotalsLookup l;
        l.state = c.state;
        if (c.state == DayTotalsLookup::State::Found) l.row = panelTotals();
        if (c.state == DayTotalsLookup::State::Unreachable) l.message = QStringLiteral("연결 안됨!.");
        return l;
      });
  const QByteArray expected = golden(QString::fromLatin1(c.name) + ".out");
  EXPECT_EQ(out.bytes, expected) << "got:\n" << out.bytes.toStdString();
  EXPECT_EQ(out.totalsReplaced, c.replaced);
  EXPECT_EQ(!out.warning.isEmpty(), c.warned);
  // Zero is allowed too: a report without a totals line has no need of the panel.
  EXPECT_LE(lookups, 1);
}

// The last two cases answer Found and still expect no replacement: the report's own text decides
// as well as the panel's answer.
INSTANTIATE_TEST_SUITE_P(
    Reports, ReportGolden,
    ::testing::Values(GoldenCase{"crlf_totals", DayTotalsLookup::State::Found, true, false},
                      GoldenCase{"crlf_no_totals", DayTotalsLookup::State::None, false, false},
                      GoldenCase{"unreachable", DayTotalsLookup::State::Unreachable, false, true},
                      GoldenCase{"lf_cr_totals", DayTotalsLookup::State::Found, true, false},
                      GoldenCase{"ff_after_lf", DayTotalsLookup::State::Found, true, false},
                      GoldenCase{"ff_mid_line", DayTotalsLookup::State::Found, false, false},
                      GoldenCase{"no_total_line", DayTotalsLookup::State::Found, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TotalsLine, IsOneHundredThirtyNineBytesWithC3BeforeC2) {
  const QByteArray line = panel::totalsLine(panelTotals());
  // The 139 bytes include the closing line feed.
  EXPECT_EQ(line.size(), 139);
  EXPECT_TRUE(line.startsWith(" D.TOTAL   "));
  EXPECT_TRUE(line.endsWith("\n"));
  EXPECT_FALSE(line.contains('\r'));
  // c1 1500.4 -> 1500, then c3 15.5 -> 16, then c2 200.
  EXPECT_TRUE(line.contains("   1500        16       200   ")) << line.toStdString();
}

TEST(TotalsLine, NoReportWithoutDTotalAsksThePanel) {
  int lookups = 0;
  panel::rewriteReport("A\r\nB\r\n", [&] {
    ++lookups;
    return DayTotalsLookup{};
  });
  EXPECT_EQ(lookups, 0);
}

}  // namespace
