// The rules of process control without files: band edges and refusals, the
// ticket-to-VANPAN mapping, grade names and mix codes, the day file's orders,
// and the batch split and moisture corrections.
#include <gtest/gtest.h>

#include "process/control/bands.h"
#include "process/control/batch_computation.h"
#include "process/control/day_file.h"
#include "process/control/day_tickets.h"
#include "process/control/print_run.h"
#include "process/control/standard_mix.h"

using namespace process;

namespace {
// Turns a list of HHMM texts into the numbers bandOf() compares, so "0900" becomes 900.
std::vector<int> numbers(const QStringList& times) {
  std::vector<int> out;
  for (const QString& t : times) out.push_back(bands::timeValue(t));
  return out;
}
}  // namespace

// A band includes its start and excludes its end: with an edge at 0900, 859 gives band 0 and 900
// gives band 1. Four edges make three bands, and 2430, past the closing 2400, stays in the last
// one, index 2.
TEST(Bands, TicketsFallIntoTheBandTheirTimeStarts) {
  const struct {
    QStringList times;
    int t;
    int band;
  } cases[] = {{{"0000", "0900", "1300", "2400"}, 859, 0},  {{"0000", "0900", "1300", "2400"}, 900, 1},
               {{"0000", "0900", "1300", "2400"}, 1730, 2}, {{"0000", "0800", "1200", "2400"}, 759, 0},
               {{"0000", "0800", "1200", "2400"}, 800, 1},  {{"0000", "0800", "1200", "2400"}, 1159, 1},
               {{"0000", "0800", "1200", "2400"}, 1200, 2}, {{"0000", "0800", "1200", "2400"}, 2359, 2},
               {{"0000", "0800", "1200", "2400"}, 0, 0},    {{"0000", "0800", "1200", "2400"}, 2430, 2}};
  for (const auto& c : cases) EXPECT_EQ(bands::bandOf(numbers(c.times), c.t), c.band) << c.t;
}

// A sound table starts at 0000, ends at 2400 and rises strictly, with no blank and no minutes
// above 59. The message names the offending row counted from 1, so 0800 after 1200 is row 3, and a
// repeated 0900 is refused as well.
TEST(Bands, UnsoundTablesAreRefusedNamingTheRow) {
  const struct {
    QStringList times;
    const char* names;
  } cases[] = {{{}, "없습니다"},
               {{"0000"}, "1번째 줄"},
               {{"0000", "1200", "0800", "2400"}, "3번째 줄(0800)"},
               {{"0000", "0900", "1300"}, "3번째 줄(1300)"},
               {{"0600", "1200", "2400"}, "1번째 줄(0600)"},
               {{"0000", "", "2400"}, "2번째 줄(공백)"},
               {{"0000", "0975", "2400"}, "2번째 줄(0975)"},
               {{"0000", "0900", "0900", "2400"}, "3번째 줄(0900)"}};
  for (const auto& c : cases)
    EXPECT_TRUE(
        bands::checkTable(std::vector<QString>(c.times.begin(), c.times.end())).contains(QString::fromUtf8(c.names)))
        << c.names;
  // An empty text is the sign that the table is sound.
  EXPECT_TRUE(bands::checkTable({"0000", "0800", "1200", "2400"}).isEmpty());
}

// The check looks at one cell against the rows around it: 0900 fits between 0000 and 1200, while
// 1300 at the same place does not. The last row has no upper neighbour, yet 2500 is still refused.
TEST(Bands, AnEnteredTimeMustLieBetweenItsNeighbours) {
  const std::vector<QString> times{"0000", "0800", "1200", "2400"};
  EXPECT_TRUE(bands::checkEntry(times, 1, "0900").isEmpty());
  EXPECT_FALSE(bands::checkEntry(times, 1, "1300").isEmpty());
  EXPECT_FALSE(bands::checkEntry(times, 2, "0700").isEmpty());
  EXPECT_FALSE(bands::checkEntry(times, 3, "2500").isEmpty());
  // Index 4 is one past the four existing rows, as for a row being added. It is handled without
  // reading beyond the list, and its blank time is reported as row 5.
  EXPECT_TRUE(bands::checkEntry(times, 4, "").contains("5번째 줄"));
}

// Six tickets go in and three come out, in ticket order. Status 0, 2 and 4 pass, and 1 and 5 do
// not. The series is taken from a four-character code only: "1240" gives 1, while "240" and
// "12405" give 0.
TEST(DayTickets, TicketsBecomeVanpanRows) {
  Cursor c(
      {"date", "time", "bcode", "bhap", "lube", "MolLUBE", "cno", "scode", "saho", "hcode", "hyun", "chek", "bno"});
  c.appendRow({QDate(2015, 3, 5), " 930", "1240", "25-240-15", 6.0, 1.0, "1001", "1", "가", "1", "나", 0, "1"});
  c.appendRow({QDate(2015, 3, 5), "1405", "240", "x", 5.0, 0.0, "1002", "", "", "", "", 2, "3"});
  c.appendRow({QDate(2015, 3, 5), "1500", "12405", "x", 4.0, 0.0, "1003", "", "", "", "", 5, "1"});
  c.appendRow({QDate(2015, 3, 5), "1510", "1240", "x", 3.0, 0.0, "1004", "", "", "", "", 1, "1"});
  c.appendRow({QDate(2015, 3, 5), "1520", "1240", "x", 3.0, 0.0, "2001", "", "", "", "", 0, "2"});
  c.appendRow({QDate(2015, 3, 5), "1530", "12405", "x", 2.0, 0.0, "1005", "", "", "", "", 4, "1"});
  const DayTickets d = vanpanRows(c, QDate(2015, 3, 5), "1");
  ASSERT_EQ(d.rows.size(), 3u) << "status 1 and 5 and plant 2 are left out";
  EXPECT_EQ(d.rows[0].value("time").toString(), "0930");
  EXPECT_EQ(d.rows[1].value("time").toString(), "1405");
  EXPECT_EQ(d.rows[0].value("msx").toString(), "1");
  EXPECT_EQ(d.rows[1].value("msx").toString(), "0");
  EXPECT_EQ(d.rows[2].value("msx").toString(), "0");
  // The mortar share comes off the row's load, 6.0 - 1.0 = 5.0. The total below adds the uncut
  // loads of the kept tickets, 6.0 + 5.0 + 2.0 = 13.0.
  EXPECT_DOUBLE_EQ(d.rows[0].value("lube").toDouble(), 5.0);
  EXPECT_DOUBLE_EQ(d.total, 13.0) << "the total counts the full load, mortar included";
  EXPECT_EQ(d.rows[1].value("bno").toString(), "1") << "plant 3 is plant 1's second mixer";
  // Rows are numbered after the filter, so the sixth ticket becomes number 3.
  EXPECT_EQ(d.rows[2].value("no").toInt(), 3);
  // A cursor with the same columns but no rows is reported through the none flag.
  EXPECT_TRUE(vanpanRows(Cursor(c.columns()), QDate(2015, 3, 5), "1").none);
}

// Grade names pad strength to three places and slump to two, so 24 and 8 give "25- 24- 8" and
// names stay equally long and sort as text. The key uses the same widths without dashes: 25, " 24"
// and 18 make "25 2418".
TEST(StandardMix, NamesCodesAndSeries) {
  EXPECT_EQ(gradeName({{"GMAX", "25"}, {"HCGD", 240}, {"SLMP", 15}}), "25-240-15");
  EXPECT_EQ(gradeName({{"GMAX", "25"}, {"HCGD", 24}, {"SLMP", 8}}), "25- 24- 8");
  EXPECT_EQ(kNoGrade, QString(12, ' '));
  EXPECT_EQ(gradeKey({{"GMAX", "25"}, {"HCGD", 24}, {"SLMP", 18}}), "25 2418");
  // The view holds slump times ten and the file row holds it plain, so 180 becomes 18.
  EXPECT_DOUBLE_EQ(fileRowOfView({{"slmp", 180}}).value("slmp").toDouble(), 18.0);
  EXPECT_EQ(gradeCodeOf("1240"), 240);
  EXPECT_EQ(gradeCodeOf("1- 240"), 240);
  const struct {
    const char* cell;
    const char* series;
    int code;
    // Series 0 is read as series 1, and blanks around either part are ignored.
    bool ok;
  } codes[] = {
      {"2-0150", "2", 150, true}, {"0-0240", "1", 240, true}, {" 1 - 240", "1", 240, true}, {"x-1", "", 0, false}};
  for (const auto& c : codes) {
    const MixCode m = parseMixCode(c.cell);
    EXPECT_EQ(m.ok, c.ok) << c.cell;
    // A refused cell promises nothing about its series and code, so they are not compared.
    if (!c.ok) continue;
    EXPECT_EQ(m.series, c.series) << c.cell;
    EXPECT_EQ(m.code, c.code) << c.cell;
  }
  EXPECT_EQ(paddedBcode("2", 150), "2- 150");
  // The series becomes part of a file name, as the next check shows, so only one or two digits may
  // pass. Slashes, dots and letters would change the path.
  for (const char* bad : {"", "123", "1/2", "..", "a"}) EXPECT_FALSE(validSeries(bad)) << bad;
  EXPECT_EQ(standardMixLegacyPath("C:\\", "12"), "C:\\tmqa\\MDBF\\MDESIGN12.DBF");
}

// The result lists row positions counted from 1, not the rows themselves. Order 1 keeps the rows
// as given. The results of orders 3, 5 and 6 match sorting by BCODE, LUBE and TIME.
TEST(DayFile, TheEightOrders) {
  std::vector<QVariantMap> rows{{{"MSX", "2"},
                                 {"BCODE", "2- 150"},
                                 {"BHAP", "25-240-15"},
                                 {"LUBE", 6.0},
                                 {"TIME", "0930"},
                                 {"CNO", "1003"},
                                 {"NUGE1", 3}},
                                {{"MSX", "1"},
                                 {"BCODE", "1240"},
                                 {"BHAP", "19-150- 8"},
                                 {"LUBE", 4.5},
                                 {"TIME", "1405"},
                                 {"CNO", "1001"},
                                 {"NUGE1", 1}},
                                {{"MSX", "1"},
                                 {"BCODE", "1210"},
                                 {"BHAP", "25-210-12"},
                                 {"LUBE", 12.0},
                                 {"TIME", "0815"},
                                 {"CNO", "1002"},
                                 {"NUGE1", 2}}};
  // Order 5 expects loads 4.5, 6.0 and 12.0 in that sequence, so the load is compared as a number;
  // as text, 12 would come first.
  const std::vector<int> orders[] = {{1, 2, 3}, {2, 3, 1}, {3, 2, 1}, {2, 3, 1},
                                     {2, 1, 3}, {3, 1, 2}, {2, 3, 1}, {2, 3, 1}};
  for (int o = 1; o <= 8; ++o) EXPECT_EQ(dayFileOrder(rows, o), orders[o - 1]) << "order " << o;
}

// There is one row per band and one more time than rows. 1300 falls between 1200 and 2400, so the
// values come from the second row, and assignBand() writes them into the ticket row in place under
// its own field names.
TEST(DayFile, BothAssignmentStepsWriteTheSameBandFields) {
  BandTable b;
  b.times = {"0000", "1200", "2400"};
  b.rows = {{{"sms3", 1.0}, {"smg4", 2.0}, {"hoy2", 3.0}, {"lq1", 60}, {"ejg3s1", 4.0}},
            {{"sms3", 5.0}, {"smg4", 6.0}, {"hoy2", 7.0}, {"lq1", 80}, {"ejg3s1", 8.0}}};
  QVariantMap row{{"TIME", "1300"}};
  assignBand(row, b);
  EXPECT_DOUBLE_EQ(row.value("MOISS3").toDouble(), 5.0);
  EXPECT_DOUBLE_EQ(row.value("MOISG4").toDouble(), 6.0);
  EXPECT_DOUBLE_EQ(row.value("HOY2").toDouble(), 7.0);
  EXPECT_DOUBLE_EQ(row.value("LQ1").toDouble(), 80.0);
  EXPECT_DOUBLE_EQ(row.value("GULG3S1").toDouble(), 8.0);
}

// The row with an equal BM3 is used wherever it stands in the list. A load of 4.0 has no row, so
// the next larger one, 6.0, gives three batches: two of 1.33 and a last one of 1.34 that takes up
// the rounding, keeping the sum at 4.0.
TEST(BatchComputation, LoadsSplitByTheirBatchRow) {
  const std::vector<QVariantMap> rows{{{"BM3", 6.0}, {"BNO1", 2.0}, {"BNO2", 2.0}, {"BNO3", 2.0}},
                                      {{"BM3", 3.0}, {"BNO1", 1.5}, {"BNO2", 1.5}}};
  EXPECT_EQ(batchVolumes(6.0, rows, nullptr), (std::vector<double>{2.0, 2.0, 2.0}));
  EXPECT_EQ(batchVolumes(3.0, rows, nullptr), (std::vector<double>{1.5, 1.5}));
  EXPECT_EQ(batchVolumes(4.0, rows, nullptr), (std::vector<double>{1.33, 1.33, 1.34}));
  QString why;
  // No row reaches 7.0, so the result is empty and the reason names the load.
  EXPECT_TRUE(batchVolumes(7.0, rows, &why).empty());
  EXPECT_TRUE(why.contains("7.00"));
  // With a step, the value goes to the nearest multiple: 1057.4 / 5 = 211.48 gives 1055, and
  // 1057.5 / 5 = 211.5 gives 1060. With step 0, the third argument sets the decimals.
  EXPECT_DOUBLE_EQ(roundToStep(1057.4, 5, 0), 1055);
  EXPECT_DOUBLE_EQ(roundToStep(1057.5, 5, 0), 1060);
  EXPECT_DOUBLE_EQ(roundToStep(2.046, 0, 2), 2.05);
}

// The aggregate is raised by its moisture and the same amount is taken off the water. Method 1
// adds a percentage, so 800 at 5 % is 840. Method 2 divides by the dry share, 800 / 0.95 = 842.1.
TEST(BatchComputation, MoistureComesOffTheWaterByEitherMethod) {
  const QVariantMap mix{
      {"_order", QStringList{"G1", "S1", "C1", "W1"}}, {"G1", 1000.0}, {"S1", 800.0}, {"C1", 300.0}, {"W1", 180.0}};
  BatchSettings s;
  s.batchRows = {{{"BM3", 1.0}, {"BNO1", 1.0}}};
  s.pp = {{"g1", 1}, {"sand", 2}, {"cement", 3}, {"water", 4}, {"W1W2", "W1"}};
  const QVariantMap load{{"LUBE", 1.0}, {"TIME", "0800"}, {"MOISG1", 1.0}, {"MOISS1", 5.0}, {"HOY1", 10.0}};
  for (int hhon : {1, 2}) {
    s.HHON = hhon;
    const BatchResult r = computeBatches({load}, QDate(2015, 3, 5), s, [&](const QVariantMap&) { return mix; });
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const QVariantMap& b = r.batches.at(0);
    const double g = hhon == 1 ? 1010.0 : 1000.0 / 0.99, sd = hhon == 1 ? 840.0 : 800.0 / 0.95;
    EXPECT_NEAR(b.value("qg1").toDouble(), std::round(g), 0.5);
    EXPECT_NEAR(b.value("qs1").toDouble(), std::round(sd), 0.5);
    // For method 1 this is (180 - 10 - 40) / 0.9 = 144.4, expected as 144. The division by 0.9
    // comes from HOY1 = 10.
    EXPECT_NEAR(b.value("qw1").toDouble(), std::round((180.0 - (g - 1000) - (sd - 800)) / 0.9), 0.5);
    for (const char* w : {"g1", "g2", "s1", "s2", "c1", "c2", "c3", "c4", "w1", "w2", "a1", "a2", "a3", "a4"})
      EXPECT_EQ(b.value(w).toDouble(), 0.0) << w;
  }
  // The loop leaves method 2 set, so the method is put back before the next case.
  s.HHON = 1;
  // 30 % on 800 of sand is 240 of water, more than the mix's 180, so the computation ends with an
  // error instead of a negative amount.
  const QVariantMap wet{{"LUBE", 1.0}, {"MOISS1", 30.0}};
  EXPECT_TRUE(computeBatches({wet}, QDate(2015, 3, 5), s, [&](const QVariantMap&) {
                return mix;
              }).error.contains("표면수가 배합수보다"));
  // A lookup without a mix stops the run, and the message names the ticket counted from 1.
  EXPECT_TRUE(computeBatches({load}, QDate(2015, 3, 5), s, [](const QVariantMap&) {
                return std::nullopt;
              }).error.contains("1번째 송장"));
}

// The date line pads the month with a blank and the day with a zero, while file names use two
// digits each for year, month and day.
TEST(PrintRun, HandOverOfAWorkDate) {
  EXPECT_EQ(dayDis(QDate(2015, 3, 5)), "DATE  2015. 3.05");
  EXPECT_EQ(dayDis(QDate(2015, 11, 25)), "DATE  2015.11.25");
  EXPECT_EQ(PlantFolder::reportName(QDate(2015, 3, 5)), "RE150305.TXT");
  EXPECT_EQ(PlantFolder::batchDataName(QDate(2015, 3, 5)), "DS150305.DBF");
  EXPECT_EQ(PlantFolder::dayFileName(QDate(2015, 3, 5)), "DA150305.DBF");
}
