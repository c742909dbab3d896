/*
 * Checks the rules behind the controls without creating a single widget. The caption, layout, grid
 * and address tests pass literal values to plain functions and compare what comes back. The delay
 * test needs a running Qt event loop, because timers move a manual clock forward while the wait is
 * on. The working date tests build a rule object on the globals, the fake console and the scripted
 * dialogs of a fixture, then read its effects from those: the stored date, the reload and focus
 * counts and the messages shown.
 */
#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/core/clock.h"
#include "app/ui/controls/logic/delay_time.h"
#include "app/ui/controls/logic/grid_rules.h"
#include "app/ui/controls/logic/intnet.h"
#include "app/ui/controls/logic/working_date.h"
#include "app/ui/controls/logic/yesno_layout.h"
#include "tests/controls/qstring_print.h"
#include "tests/support/test_doubles.h"

namespace {

TEST(Yesno, CaptionsAreSlicesCountingASyllableAsTwo) {
  // Without commas: the text from its first character, w columns per group.
  EXPECT_EQ(yesnoCaption("ABCDEFGHIJKLMNOPQR", 8, 1), "ABCDEFGH");
  EXPECT_EQ(yesnoCaption("ABCDEFGHIJKLMNOPQR", 8, 2), "IJKLMNOP");
  // The three spaces end at column 5, so 아 would need columns 6 and 7 and is dropped. With the
  // fourth space of the next case the first group is exactly full and the second one starts on 아.
  EXPECT_EQ(yesnoCaption("예   아니오", 6, 1), "예   ");  // 예 is two columns
  EXPECT_EQ(yesnoCaption("예    아니오", 6, 2), "아니오");
  // After the second comma; one comma only counts as none.
  EXPECT_EQ(yesnoCaption("x,y,확인취소", 4, 1), "확인");
  EXPECT_EQ(yesnoCaption("x,y,확인취소", 4, 2), "취소");
  EXPECT_EQ(yesnoCaption("a,bcd", 2, 1), "a,");
  // A syllable that would be cut is left out, never halved.
  EXPECT_EQ(yesnoCaption("A확인", 2, 1), "A");
  // The group comes back counted from zero while the second number stays as given: 3 and 2 give
  // 2/2.
  EXPECT_EQ(yesnoResult(1, 1), "0/1");
  EXPECT_EQ(yesnoResult(3, 2), "2/2");
}

TEST(Yesno, Geometry) {
  const yesno배치 l = yesnoLayout(2, 8, "ABCDEFGHIJKLMNOP", 0);
  // A group is 8 columns of 10 pixels plus 20, so 100; two groups plus 20 make 220. The same 100
  // separates the group corners at x 10 and x 110.
  EXPECT_EQ(l.창, QSize((8 * 10 + 20) * 2 + 20, 90));
  EXPECT_EQ(l.메시지, QRect(3, 10, l.창.width() - 6, 25));
  EXPECT_EQ(l.단추, QSize(90, 25));
  ASSERT_EQ(l.묶음.size(), 2u);
  EXPECT_EQ(l.묶음[0].topLeft(), QPoint(10, 50));
  EXPECT_EQ(l.묶음[1].topLeft(), QPoint(110, 50));
  // A last argument of 3 adds two steps of 27, for a height of 144; the 0 above adds none.
  EXPECT_EQ(yesnoLayout(1, 4, "", 3).창.height(), 90 + 2 * 27);
}

TEST(GridRules, ModeTitlesCaptionsAndColours) {
  // A mode word at the end is swapped, and a title without one gets it appended with no space. The
  // button caption names the other mode, not the one in force.
  EXPECT_EQ(modeTitle("거래처 선택", true), "거래처 관리");
  EXPECT_EQ(modeTitle("거래처 관리", false), "거래처 선택");
  EXPECT_EQ(modeTitle("혼화제", true), "혼화제관리");
  EXPECT_EQ(modeButtonCaption(false), "수정");
  EXPECT_EQ(modeButtonCaption(true), "선택");
  EXPECT_EQ(gridColours(false, 3).열, QColor(192, 220, 192));
  EXPECT_EQ(gridColours(false, 0).선택칸, QColor(240, 208, 48));
  EXPECT_EQ(gridColours(false, 0).현재행, QColor(0, 255, 255));
  EXPECT_EQ(gridColours(true, 0).열, QColor(192, 220, 192));
  EXPECT_EQ(gridColours(true, 1).열, QColor(255, 255, 255));
  EXPECT_EQ(gridColours(true, 1).선택칸, QColor(128, 255, 128));
  EXPECT_FALSE(gridColours(true, 1).현재행.isValid());
}

TEST(GridRules, WidthNoteLinesEndInACarriageReturnOnly) {
  const QByteArray f = gridWidthFile("1", {80, 1200});
  EXPECT_EQ(f, QByteArray("grid1 column1 width   80\rgrid1 column2 width 1200\r"));
  EXPECT_FALSE(f.contains('\n'));
  EXPECT_EQ(gridWidthMessage({80, 1200}), " 1 :   80\n 2 : 1200");
  // With the name in full this line would take 74 bytes, so the limit holds only if something is
  // cut.
  EXPECT_LE(gridWidthFile(QString(50, 'x'), {1}).size(), 38);
}

TEST(Intnet, OnlyAConfiguredHttpsAddressIsOpened) {
  EXPECT_EQ(intnetAddress("https://maker.example.kr").toString(), "https://maker.example.kr/qa/naver_map.htm");
  EXPECT_EQ(intnetAddress("https://maker.example.kr/base/").toString(),
            "https://maker.example.kr/base/qa/naver_map.htm");
  for (const char* bad : {"", "http://maker.example.kr", "file:///etc/passwd", "https://user:pw@maker.example.kr",
                          "javascript:alert(1)", "https://", "maker.example.kr"})
    EXPECT_FALSE(intnetAddress(bad).isValid()) << bad;
  QUrl opened;
  EXPECT_TRUE(intnet("https://maker.example.kr", [&](const QUrl& u) {
    opened = u;
    return true;
  }));
  EXPECT_EQ(opened.path(), "/qa/naver_map.htm");
  int calls = 0;
  // The callback would return true if it ran, so false with no call shows that the address is
  // refused before the opener is reached.
  EXPECT_FALSE(intnet("ftp://x", [&](const QUrl&) { return ++calls > 0; }));
  EXPECT_EQ(calls, 0);
}

TEST(DelayTime, WaitsOnTheMonotonicClockAcrossMidnightWhileEventsRun) {
  ManualClock clock(QDateTime(QDate(2026, 3, 9), QTime(23, 59, 59)));
  // Time passes in steps of 100 ms; near midnight the wall clock is also set
  // back an hour (a correction), which must not lengthen the wait.
  int ticks = 0;
  QTimer advance;
  advance.setInterval(1);
  QObject::connect(&advance, &QTimer::timeout, [&] {
    clock.advanceMs(100);
    if (++ticks == 5) clock.set(clock.now().addSecs(-3600));
  });
  advance.start();
  delay_time(3, clock);
  advance.stop();
  // Returned once 3 s had passed, not earlier and not an hour later.
  EXPECT_GE(clock.monotonicMs(), 3000);
  // A wait measured on the wall clock would have to make up the lost hour too and would pass this
  // limit.
  EXPECT_LT(clock.monotonicMs(), 3600 * 1000);
  EXPECT_GE(ticks, 30);  // other events were served during the wait

  ManualClock plain(QDateTime(QDate(2026, 3, 9), QTime(23, 59, 59, 900)));
  QTimer step;
  step.setInterval(1);
  QObject::connect(&step, &QTimer::timeout, [&] { plain.advanceMs(50); });
  step.start();
  // From 23:59:59.900 the 200 ms end at 00:00:00.100 the next day, after four steps of 50 ms.
  delay_time(0.2, plain);
  step.stop();
  const qint64 waited = plain.monotonicMs();
  EXPECT_GE(waited, 200);
  EXPECT_EQ(plain.now().date(), QDate(2026, 3, 10));  // crossed midnight and still returned
  // The step timer is stopped, so nothing moves the clock here and a wait that needed time to pass
  // would never return.
  delay_time(0, plain);                              // returns at once
  EXPECT_EQ(plain.monotonicMs(), waited);
}

struct WorkingDate : ::testing::Test {
  Globals g = Globals::forDispatch(QDate(2026, 3, 9));
  FakeConsole console;
  ScriptedDialogs dialogs;
};

TEST_F(WorkingDate, DispatchEnterStartsTheDayOnItsFirstSchedule) {
  g.ccode = 7;
  g.now_recno = 5;
  작업일자 rule(작업일자::콘솔::출하, g, console, dialogs);
  // The result is the text the box is to show: the new text when accepted, otherwise the second
  // argument.
  EXPECT_EQ(rule.enter("2015.03.08 자료 보기", "2026.03.09 자료 보기"), "2015.03.08 자료 보기");
  EXPECT_EQ(g.yydate, "2015.03.08");
  EXPECT_EQ(g.ccode, 1);
  EXPECT_EQ(g.now_recno, 1);
  EXPECT_EQ(console.reloads, 1);
  EXPECT_EQ(console.gridFocus, 0);
}

TEST_F(WorkingDate, OfficeEnterKeepsTheScheduleAndFocusesTheGrid) {
  g.ccode = 7;
  g.now_recno = 5;
  작업일자 rule(작업일자::콘솔::사무, g, console, dialogs);
  EXPECT_EQ(rule.enter("2015.03.08 자료 보기", "x"), "2015.03.08 자료 보기");
  EXPECT_EQ(g.yydate, "2015.03.08");
  EXPECT_EQ(g.ccode, 7);
  EXPECT_EQ(g.now_recno, 5);
  EXPECT_EQ(console.reloads, 1);
  EXPECT_EQ(console.gridFocus, 1);
}

TEST_F(WorkingDate, ImpossibleDatesAreRefusedAndThePreviousDateStays) {
  for (auto kind : {작업일자::콘솔::출하, 작업일자::콘솔::사무}) {
    // Month 13, 30 February, an unfilled mask, and 29 February in a year that is not a leap year,
    // this one without the suffix.
    for (const char* bad : {"2015.13.01 자료 보기", "2015.02.30 자료 보기", "    .  .   자료 보기", "2015.02.29"}) {
      g.yydate = "2026.03.09";
      g.ccode = 4;
      // All eight passes share one fixture, so the count and the messages are cleared to judge
      // each date alone.
      console.reloads = 0;
      dialogs.shown.clear();
      작업일자 rule(kind, g, console, dialogs);
      EXPECT_EQ(rule.enter(bad, "2026.03.09 자료 보기"), "2026.03.09 자료 보기") << bad;
      EXPECT_EQ(g.yydate, "2026.03.09");
      EXPECT_EQ(g.ccode, 4);
      EXPECT_EQ(console.reloads, 0);
      ASSERT_EQ(dialogs.shown.size(), 1u);
      EXPECT_EQ(dialogs.shown[0].text, 작업일자::kBadDate);
    }
  }
  작업일자 rule(작업일자::콘솔::출하, g, console, dialogs);
  EXPECT_EQ(rule.enter("2016.02.29 자료 보기", "p"), "2016.02.29 자료 보기");  // a leap day is a date
}

}  // namespace
