// The rules a ticket is made of, without a database: its time, the schedule's
// earlier trucks, the values taken by plant, and the way it is printed.
#include <gtest/gtest.h>

#include <set>

#include "app/core/globals.h"
#include "app/local/local_tables.h"
#include "tickets/issue/earlier_tickets.h"
#include "tickets/issue/ticket_printer.h"
#include "tickets/issue/ticket_reads.h"
#include "tickets/issue/ticket_time.h"
#include "tickets/issue/ticket_values.h"

TEST(TicketTime, TypedOrClockPlusSpacingPastMidnight) {
  struct Case {
    const char* typed;
    QTime clock;
    const char* spacing;
    const char* time;
  } cases[] = {
      {"    ", QTime(9, 50), "15", "1005"},     // no time typed
      {"", QTime(23, 50), "20", "2410"},        // hours past 23 stay
      {"-", QTime(7, 5), "", "0705"},           // no spacing given
      {"1330", QTime(9, 50), "15", "1330"},     // typed: whatever the clock says
      {" 1330 ", QTime(9, 50), "15", "1330"},   // typed with blanks
      {"13-0", QTime(8, 0), "90", "0930"},      // a "-" means not given
      {"", QTime(0, 0), " 5", "0005"},          // spacing with a blank
  };
  for (const auto& c : cases)
    EXPECT_EQ(tickettime::ticketTime(c.typed, c.clock, c.spacing), c.time) << c.typed << " " << c.spacing;
}

TEST(EarlierTickets, ThreeNewestCountedAndTheTruckTwoLoadsBack) {
  // A, B, C counted in that order, then D deleted and E returned.
  const std::vector<EarlierTicket> t = {{12, "A", "a", 0, 1, 6},
                                        {15, "B", "b", 0, 2, 6},
                                        {20, "C", "c", 2, 3, 6},
                                        {22, "D", "d", 1, 4, 6},
                                        {23, "E", "e", 5, 4, 6}};
  const auto last = earlier::lastThree(t, 30);
  EXPECT_EQ(last.cno, (std::array<QString, 3>{"A", "B", "C"}));
  EXPECT_EQ(last.name, (std::array<QString, 3>{"a", "b", "c"}));
  // The schedule counted 3 trucks before this load: the counted ticket with the
  // highest count below 3 is B, two loads back.
  EXPECT_EQ(earlier::earlierTruck(t, 3), "B");
  EXPECT_EQ(earlier::earlierTruck(t, 1), "");
  EXPECT_EQ(earlier::countedTrucks(t, 30), 3);
  EXPECT_DOUBLE_EQ(earlier::countedVolume(t, 30), 18.0);
  // Only tickets numbered below the one being printed (a reprint of C).
  const auto ofC = earlier::lastThree(t, 20);
  EXPECT_EQ(ofC.cno, (std::array<QString, 3>{"    ", "A", "B"}));
  EXPECT_EQ(ofC.name[0], "     ");
  // The first ticket of a schedule: all blank.
  const auto none = earlier::lastThree({}, 1);
  EXPECT_EQ(none.cno, (std::array<QString, 3>{"    ", "    ", "    "}));
}

namespace {

ScheduleLineValues aLine() {
  ScheduleLineValues l;
  l.code = 3;
  l.scode = "100001";
  l.saho = " 한빛건설 ";
  l.hcode = "0001";
  l.hyun = "현장";
  l.bcode = " 1240 ";
  l.bhap = " 25-240-15 ";
  l.honhwa = "AE";
  l.gol = "line gol";
  l.simen = "line simen";
  l.fly = "15";
  l.slag = "";
  l.remk = "remark";
  l.prt = 1;
  return l;
}

QueueRow aRow(int plant) {
  QueueRow r;
  r.code = 3;
  r.cono = 58;
  r.cno = "5054";
  r.saho = "queue customer";
  r.hyun = "queue site";
  r.bcode = "2240";
  r.type = "typed grade";
  r.s_lube = 5.55;
  r.mollube = 0.5;
  r.m_bcode = "9001";
  r.moltal = "3";
  r.bno = QString::number(plant);
  return r;
}

}  // namespace

TEST(TicketValues, MaterialLinesByPlantAndTheQueueRowWhenTheLineIsGone) {
  const Globals g = Globals::forDispatch(QDate(2026, 12, 21));
  MixGradeValues m;
  m.비고1 = " fly note ";
  m.비고2 = " gol note ";
  m.시멘트종류 = "cement kind";
  m.honhwa = "mix admixture";
  const TruckValues truck{"5054", "김기사", "세종12가"};
  const QDate day(2026, 12, 21);

  const TicketValues p1 = ticketvalues::draft(1, aRow(1), aLine(), truck, m, day, "1005", g);
  EXPECT_EQ(p1.gol, "gol note");
  EXPECT_EQ(p1.fly, "fly note");
  EXPECT_EQ(p1.simen, "cement kind");
  EXPECT_EQ(p1.honhwa, "mix admixture");
  EXPECT_EQ(p1.bcode, "1240");  // the schedule's code, not the one typed into the queue row
  EXPECT_EQ(p1.bhap, "25-240-15");
  EXPECT_EQ(p1.saho, "한빛건설");
  EXPECT_DOUBLE_EQ(p1.lube, 5.55);
  EXPECT_DOUBLE_EQ(p1.mollube, 0.5);
  EXPECT_EQ(p1.m_bcode, "9001");
  EXPECT_EQ(p1.moltal, "3");
  EXPECT_EQ(p1.prt, 1);
  EXPECT_EQ(p1.법인코드, "095");
  EXPECT_EQ(p1.공장코드, "001");
  EXPECT_EQ(p1.name, "김기사");

  const TicketValues p2 = ticketvalues::draft(2, aRow(2), aLine(), truck, m, day, "1005", g);
  EXPECT_EQ(p2.gol, "line gol");
  EXPECT_EQ(p2.fly, "15");
  EXPECT_EQ(p2.simen, "line simen");
  EXPECT_EQ(p2.honhwa, "AE");
  EXPECT_EQ(p2.bno, "2");

  // A mix code missing from the table: blank lines.
  EXPECT_TRUE(ticketvalues::draft(1, aRow(1), aLine(), truck, std::nullopt, day, "1005", g).gol.isEmpty());
  // The schedule line is gone: the load is still recorded from its queue row.
  const TicketValues gone = ticketvalues::draft(1, aRow(1), std::nullopt, {"5054", "", ""}, m, day, "1005", g);
  EXPECT_EQ(gone.saho, "queue customer");
  EXPECT_EQ(gone.hyun, "queue site");
  EXPECT_EQ(gone.bcode, "2240");
  EXPECT_EQ(gone.bhap, "typed grade");
  EXPECT_TRUE(gone.scode.isEmpty());
  EXPECT_TRUE(gone.name.isEmpty());  // a truck missing from the truck table
}

TEST(TicketValues, BufferRecordOfBothPlants) {
  TicketValues t;
  t.date = QDate(2026, 12, 21);
  t.cono = 41;
  t.code = 3;
  t.nuge1 = 4;
  t.nuge2 = 24;
  t.bno = "1";
  MixGradeValues m;
  m.공기량1 = "4.5";
  m.공기량2 = "1.5";
  m.염화물 = "0.3";
  m.ks구분 = 0;
  const std::vector<EarlierTicket> before = {{10, "A", "a", 0, 1, 6}, {11, "B", "b", 0, 2, 6}, {12, "C", "c", 0, 3, 6}};
  const auto x1 = ticketvalues::extras(1, aLine(), {"5054", "n", " 세종12가 "}, m);
  const QVariantMap r1 = ticketvalues::bufferRecord(t, x1, before);
  EXPECT_EQ(r1.value("carnum").toString(), "세종12가");
  EXPECT_EQ(r1.value("f_carno").toString(), "B");
  EXPECT_EQ(r1.value("j_cno3").toString(), "C");
  EXPECT_EQ(r1.value("j_cno1").toString(), "A");
  EXPECT_DOUBLE_EQ(r1.value("air1").toDouble(), 4.5);
  EXPECT_DOUBLE_EQ(r1.value("air2").toDouble(), 1.5);
  EXPECT_DOUBLE_EQ(r1.value("yum").toDouble(), 0.3);
  EXPECT_EQ(r1.value("KS구분").toString(), "KS");
  EXPECT_EQ(r1.value("remk").toString(), "");  // the ticket's own remark (empty here)
  // Plant 2 writes no air, chloride or KS values.
  t.bno = "2";
  const QVariantMap r2 = ticketvalues::bufferRecord(t, ticketvalues::extras(2, aLine(), {}, m), before);
  for (const char* f : {"air1", "air2", "yum", "KS구분"}) EXPECT_FALSE(r2.contains(QString::fromUtf8(f))) << f;
  // Every field the record holds is a field of the buffer table.
  std::set<QString> fields;
  for (const auto& f : localtables::printBufferFields()) fields.insert(f.name);
  for (auto it = r1.begin(); it != r1.end(); ++it) EXPECT_TRUE(fields.count(it.key())) << it.key().toStdString();
}

TEST(TicketPrinter, DecisionTree) {
  using W = TicketPrinter::Way;
  struct Case {
    int plant, print;
    const char* prt_use;
    bool testTxt, configEtc;
    W way;
  } cases[] = {
      {1, 1, "WIN", false, false, W::Printer}, {1, 1, "DOS", false, false, W::Raw},
      {1, 1, "DOS2", false, false, W::Raw},    {1, 0, "WIN", false, false, W::None},
      {1, 0, "DOS", false, true, W::Preview},  {1, 1, "WIN", true, false, W::Printer},  // plant 1 prints under test.txt
      {2, 1, "WIN", true, false, W::None},     {2, 0, "WIN", true, true, W::None},
      {2, 1, "WIN", false, false, W::Printer},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TicketPrinter::way(c.plant, c.print, c.prt_use, c.testTxt, c.configEtc), c.way)
        << c.plant << c.print << c.prt_use << c.testTxt << c.configEtc;
  EXPECT_EQ(TicketPrinter::layoutName(1, 0), "SONG10");
  EXPECT_EQ(TicketPrinter::layoutName(2, 1), "SONG21");
  EXPECT_EQ(TicketReads::mixSet("1 번배합"), "001");
  EXPECT_EQ(TicketReads::mixSet("0"), "000");
}
