// The truck standby database on the embedded default and on PostgreSQL: the
// start-truck rotation, clock-in, dispatch marking, the totals recomputation
// and the carry of a changed day total.

#include "fleet/standby/standby_store.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <map>

#include "app/core/clock.h"
#include "app/db/connections.h"
#include "fleet/standby/standby_codes.h"
#include "fleet/standby/standby_views.h"
#include "tests/support/fixtures.h"

namespace {

// The manual clock in the fixture stands on this same date. Move both together, and also the
// queries that spell the date out.
const QString kDay = QStringLiteral("2026-12-10");

// Runs each test on a database of its own for the backend named by the parameter. The helpers
// write rows straight through SQL, so a test can seed states the store would not produce, and read
// them back after calling the store. Members are declared in the order they are needed: the
// connections are closed before the folder is removed, and the store goes before the connections
// and the clock it works with.
class StandbyStoreTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    REQUIRE_BACKEND(GetParam());
    QString why;
    // A fatal failure in SetUp keeps the test body from running, so the tests can take an open,
    // migrated database for granted.
    ASSERT_TRUE(dbtest::openMigrated(conns, handles::nhndtruck, DbRole::Truck, GetParam(), folder_.folder(), &why))
        << why.toStdString();
  }

  QSqlDatabase db() { return conns.database(handles::nhndtruck); }
  // Values are bound by position and must follow the order of the question marks. A failed ASSERT
  // leaves this helper alone, not the calling test, though the test is still marked as failed.
  void exec(const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q(db());
    ASSERT_TRUE(q.prepare(sql)) << sql.toStdString();
    for (int i = 0; i < values.size(); ++i) q.bindValue(i, values.at(i));
    ASSERT_TRUE(q.exec()) << sql.toStdString();
  }
  // An absent index is bound as a typed null integer, so the column becomes NULL and not 0, which
  // would be a position like any other.
  void car(const QString& no, std::optional<int> index, int prior = 0, const QString& driver = QStringLiteral("기사")) {
    exec("INSERT INTO Car (CarNo, GroupID, CarIndex, PriorOrder, DriverName, IdCardNo) VALUES (?, 0, ?, ?, ?, '')",
         {no, index ? QVariant(*index) : QVariant(QMetaType(QMetaType::Int)), prior, driver});
  }
  // The day total is derived from real and adjust, but month and year are taken as given, so a
  // test can seed stale totals on purpose.
  void work(const QString& date, const QString& no, int order, const QString& status = QStringLiteral("10"),
            int real = 0, int adjust = 0, int month = 0, int year = 0) {
    exec(
        "INSERT INTO CarWork (PlanDate, CarNo, DriverName, CarStatus, StandbyOrder, TagTime, DayTotal, DayReal, "
        "DayAdjust, MonthTotal, YearTotal, GroupID, PriorOrder, InvoiceNo, InvoiceTime, PlanNo) "
        "VALUES (?, ?, '기사', ?, ?, '08:00:00', ?, ?, ?, ?, ?, 0, 0, '', '', '')",
        {date, no, status, order, real + adjust, real, adjust, month, year});
  }
  // Numbers are trimmed because a fixed-width text column may come back padded with blanks, and
  // the map's keys must match on both backends.
  std::map<QString, int> priorities() {
    std::map<QString, int> out;
    QSqlQuery q(db());
    EXPECT_TRUE(q.exec("SELECT CarNo, PriorOrder FROM Car"));
    while (q.next()) out[q.value(0).toString().trimmed()] = q.value(1).toInt();
    return out;
  }
  // Reads through the store's own query and view. A missing row is reported as a failure and an
  // empty row is returned, because ASSERT cannot be used in a function that returns a value.
  대기작업행 row(const QString& date, const QString& no) {
    QString why;
    const auto rows = store.작업행(date, &why);
    EXPECT_TRUE(rows) << why.toStdString();
    if (rows)
      if (const 대기작업행* r = 대기보기::하루(*rows, no, date)) return *r;
    ADD_FAILURE() << "no row " << no.toStdString() << " " << date.toStdString();
    return {};
  }
  QString scalar(const QString& sql) {
    QSqlQuery q(db());
    if (!q.exec(sql) || !q.next()) return QStringLiteral("<none>");
    return q.value(0).toString().trimmed();
  }

  TempWorkFolder folder_;
  Connections conns;
  // Clock-ins and stamps take their time from here, hence the 07:05:09 expected in several tests.
  ManualClock clock{QDateTime(QDate(2026, 12, 10), QTime(7, 5, 9))};
  차량대기자료 store{conns, clock};
};

struct RotationCase {
  const char* name;
  std::vector<int> positions;   // trucks "P<pos>" with these base positions
  int start;                    // the start truck's position
  std::vector<int> priorities;  // expected, in the order of positions
};

// A truck at or after the start gets position - start + 1; one before it gets position + highest -
// start + 1. With positions 2, 3, 7, 9 and start 7, truck 2 gets 2 + 9 - 7 + 1 = 5 and truck 9
// gets 3. The wrap uses the highest position and not the number of trucks, so gaps are kept.
TEST_P(StandbyStoreTest, RotationRenumbersPrioritiesAndTheDaysQueue) {
  const RotationCase cases[] = {
      {"ten from the fourth", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 4, {8, 9, 10, 1, 2, 3, 4, 5, 6, 7}},
      {"gaps stay", {2, 3, 7, 9}, 7, {5, 6, 1, 3}},
      {"start at the highest", {1, 2, 3, 5}, 5, {2, 3, 4, 1}},
      {"start at the first", {1, 2, 3, 5}, 1, {1, 2, 3, 5}},
  };
  for (const RotationCase& c : cases) {
    SCOPED_TRACE(c.name);
    exec("DELETE FROM Car");
    exec("DELETE FROM CarWork");
    // Each truck starts with priority 50, which no case expects, so a priority left unwritten is
    // noticed.
    for (int p : c.positions) car(QStringLiteral("%1").arg(p, 4, 10, QLatin1Char('0')), p, 50);
    // The number is passed with blanks around it, so the store has to trim it before looking it up
    // and before saving it.
    const auto r = store.시작차량정렬(QStringLiteral(" %1 ").arg(c.start, 4, 10, QLatin1Char('0')), kDay);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    const auto got = priorities();
    for (size_t i = 0; i < c.positions.size(); ++i)
      EXPECT_EQ(got.at(QStringLiteral("%1").arg(c.positions[i], 4, 10, QLatin1Char('0'))), c.priorities[i])
          << "position " << c.positions[i];
  }
  // The setting is not cleared between the cases, so it must be overwritten each time and end with
  // the start truck of the last one.
  EXPECT_EQ(scalar("SELECT ItemValue FROM Conf_Config WHERE SectionKey = 'CarStandby' AND ItemKey = 'StartCarNo'"),
            "0001");
}

TEST_P(StandbyStoreTest, RotationLeavesDeliveriesOtherDaysAndTrucksWithoutAPositionAlone) {
  car("0001", 1, 7);
  car("0002", 2, 7);
  car("0003", 3, 7);
  // This truck has no base position, so the rotation has nothing to compute from. Its priority
  // must stay at 42 and it must not count towards the highest position.
  car("0009", std::nullopt, 42);
  work(kDay, "0001", 5);
  work(kDay, "0002", 990, "20");
  work("2026-12-09", "0003", 5);
  work(kDay, "0009", 8);
  clock.set(QDateTime(QDate(2026, 12, 10), QTime(9, 1, 2)));
  ASSERT_TRUE(store.시작차량정렬("0002", kDay).ok());
  // With the start at 2 and the highest position 3, truck 1 gets 1 + 3 - 2 + 1 = 3.
  EXPECT_EQ(row(kDay, "0001").standbyorder, 3);
  // Place 990 marks a truck out on delivery. Pulling it back among the waiting ones would put it
  // in the queue too early.
  EXPECT_EQ(row(kDay, "0002").standbyorder, 990);
  EXPECT_EQ(row("2026-12-09", "0003").standbyorder, 5);
  EXPECT_EQ(row(kDay, "0009").standbyorder, 42) << "takes the priority it kept";
  EXPECT_EQ(priorities().at("0009"), 42);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM CarWork WHERE PlanDate = '2026-12-10'"), "3") << "no row for truck 3";
  EXPECT_EQ(scalar("SELECT UpdateTime FROM DataUpdated WHERE TableName = 'CarWork'"), "09:01:02");
}

TEST_P(StandbyStoreTest, RotationRefusesBlankAndUnknownStartTrucksWithoutWriting) {
  car("0001", 1, 7);
  work(kDay, "0001", 5);
  // A blank number is no error: nothing happens and there is no message. An unknown number is
  // refused with a text, and the checks below show that neither left a trace in any of the four
  // tables.
  const auto blank = store.시작차량정렬("   ", kDay);
  EXPECT_EQ(blank.kind, 차량대기자료::결과::종류::Nothing);
  EXPECT_TRUE(blank.message.isEmpty());
  const auto unknown = store.시작차량정렬("0077", kDay);
  EXPECT_EQ(unknown.kind, 차량대기자료::결과::종류::Refused);
  EXPECT_EQ(unknown.message, "등록되지 않은 차량번호 입니다.");
  EXPECT_EQ(priorities().at("0001"), 7);
  EXPECT_EQ(row(kDay, "0001").standbyorder, 5);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Conf_Config"), "0");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM DataUpdated"), "0");
}

TEST_P(StandbyStoreTest, AFailedRotationStepRollsBackEveryTable) {
  car("0001", 1, 7);
  car("0002", 2, 8);
  work(kDay, "0001", 5);
  exec(
      "INSERT INTO Conf_Config (SectionKey, ItemKey, ItemValue, EditDate) VALUES ('CarStandby', 'StartCarNo', '0001', "
      "CURRENT_TIMESTAMP)");
  // The stamp's table disappears inside the transaction, so the last step fails.
  store.afterPriorities = [this] { QSqlQuery(db()).exec("DROP TABLE DataUpdated"); };
  // The priorities are already rewritten when the hook drops the table, so old values afterwards
  // prove a rollback and not merely an early stop. The dropped table has to come back as well, so
  // the DROP must run inside the same transaction.
  const auto r = store.시작차량정렬("0002", kDay);
  EXPECT_EQ(r.kind, 차량대기자료::결과::종류::Failed);
  EXPECT_FALSE(r.message.isEmpty());
  EXPECT_EQ(priorities(), (std::map<QString, int>{{"0001", 7}, {"0002", 8}}));
  EXPECT_EQ(row(kDay, "0001").standbyorder, 5);
  EXPECT_EQ(scalar("SELECT ItemValue FROM Conf_Config"), "0001");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM DataUpdated"), "0") << "the table is back";
}

TEST_P(StandbyStoreTest, StartTruckAndStampReads) {
  QString why;
  EXPECT_EQ(store.시작차량(&why), QString());
  EXPECT_EQ(store.변경시각(&why), QString());
  ASSERT_TRUE(store.변경표시().ok());
  EXPECT_EQ(store.변경시각(&why), "07:05:09");
  // 61 seconds carry into the minute, from 07:05:09 to 07:06:10. The second stamp must replace the
  // first, as the row count after it shows.
  clock.advanceMs(61000);
  ASSERT_TRUE(store.변경표시().ok());
  EXPECT_EQ(store.변경시각(&why), "07:06:10");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM DataUpdated"), "1");
}

TEST_P(StandbyStoreTest, ClockInAddsOneRowWithThePriorityAndRefusesASecond) {
  car("0005", 4, 3, "김기사");
  const auto missing = store.출근등록(" ", "김기사", "", kDay);
  EXPECT_EQ(missing.message, "차번호가 없습니다.");
  // The number is registered, but under another driver, so both must match for a clock-in.
  const auto stranger = store.출근등록("0005", "이기사", "", kDay);
  EXPECT_EQ(stranger.message, "미 등록된 차량입니다. ");
  // Blanks around the number and the name are ignored, and an empty status becomes 10.
  const auto in = store.출근등록(" 0005", "김기사 ", "", kDay);
  ASSERT_TRUE(in.ok()) << in.message.toStdString();
  EXPECT_EQ(in.message, "출근 등록 하였습니다.");
  const 대기작업행 r = row(kDay, "0005");
  EXPECT_EQ(r.carstatus, "10");
  EXPECT_EQ(r.standbyorder, 3);
  EXPECT_EQ(r.priororder, 3);
  // The row's GroupID comes from the truck's base position 4, not from its own GroupID, which the
  // helper seeds as 0.
  EXPECT_EQ(r.groupid, 4);
  EXPECT_EQ(r.tagtime, "07:05:09");
  EXPECT_EQ(r.drivername, "김기사");
  // The second attempt asks for status 30, so the final check can tell whether the refused call
  // changed the existing row.
  const auto again = store.출근등록("0005", "김기사", "30", kDay);
  EXPECT_EQ(again.kind, 차량대기자료::결과::종류::Refused);
  EXPECT_EQ(again.message, "이미 출근 등록된 차량입니다.");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM CarWork"), "1");
  EXPECT_EQ(row(kDay, "0005").carstatus, "10");
}

// The totals before the new day come from the truck's latest earlier row. In the same month its 3
// + 1 trips join the month: 10 + 4 = 14. From an earlier month the whole month moves into the
// year: 100 + 10 + 4 = 114, and the month restarts at 0. From an earlier year both start at 0.
TEST_P(StandbyStoreTest, ClockInStartsTheTotalsAsTheRecomputationWould) {
  struct Case {
    const char* name;
    const char* lastDate;  // nullptr: no earlier row
    int real, adjust, month, year;
    int wantMonth, wantYear;
  } cases[] = {
      {"no earlier row", nullptr, 0, 0, 0, 0, 0, 0},
      {"same month", "2026-12-08", 3, 1, 10, 100, 14, 100},
      {"earlier month", "2026-11-30", 3, 1, 10, 100, 0, 114},
      {"earlier year", "2025-12-31", 3, 1, 10, 100, 0, 0},
  };
  car("0005", 4, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exec("DELETE FROM CarWork");
    // A row after the working date is no earlier row.
    work("2026-12-20", "0005", 1, "10", 9, 9, 99, 999);
    if (c.lastDate) {
      // An even older row makes the store pick the latest earlier one. Taking this one would give
      // zeros where 14 or 114 is expected.
      work("2025-01-02", "0005", 1, "10", 1, 0, 0, 0);
      work(c.lastDate, "0005", 1, "10", c.real, c.adjust, c.month, c.year);
    }
    ASSERT_TRUE(store.출근등록("0005", "기사", "", kDay).ok());
    const 대기작업행 r = row(kDay, "0005");
    EXPECT_EQ(r.monthtotal, c.wantMonth);
    EXPECT_EQ(r.yeartotal, c.wantYear);
    EXPECT_EQ(r.daytotal + r.dayreal + r.dayadjust, 0);
  }
}

TEST_P(StandbyStoreTest, DispatchMarkingRecordsTheTicket) {
  work(kDay, "0005", 3);
  work(kDay, "0006", 4);
  // The date arrives with dots and must be matched to the dashed form in the table. An empty
  // status stands for 20, and the truck moves to place 990 behind the waiting ones.
  ASSERT_TRUE(store.standbyupdate("2026.12.10", "0005", "17", "123", "0930", "").ok());
  대기작업행 r = row(kDay, "0005");
  EXPECT_EQ(r.carstatus, "20");
  EXPECT_EQ(r.standbyorder, 990);
  EXPECT_EQ(r.invoicetime, "09:30:00");
  EXPECT_EQ(r.invoiceno, "123");
  EXPECT_EQ(r.planno, "17");
  // A time of blanks is stored as an empty text and not turned into a time, and a given status is
  // kept in place of the default 20.
  ASSERT_TRUE(store.standbyupdate("2026.12.10", "0006", "18", "124", "  ", "30").ok());
  r = row(kDay, "0006");
  EXPECT_EQ(r.carstatus, "30");
  EXPECT_EQ(r.invoicetime, "");
  // No row on that date is answered as Nothing, with a text for the operator, not as Refused.
  const auto none = store.standbyupdate("2026.12.11", "0005", "19", "125", "1010", "");
  EXPECT_EQ(none.kind, 차량대기자료::결과::종류::Nothing);
  EXPECT_EQ(none.message, "금일 운행 차량이 아님니다");
}

TEST_P(StandbyStoreTest, RecomputationRestartsTheTotalsPerTruckMonthAndYear) {
  work("2025-12-30", "0001", 1, "10", 5, 0, 77, 777);
  // The 50s are wrong on purpose, so each total of the year has to be rewritten to pass.
  work("2026-01-05", "0001", 1, "10", 2, 1, 50, 50);
  work("2026-01-06", "0001", 1, "10", 4, 0, 50, 50);
  work("2026-02-01", "0001", 1, "10", 1, 1, 50, 50);
  work("2026-03-09", "0001", 1, "10", 0, 2, 50, 50);
  work("2026-01-05", "0002", 1, "10", 6, 0, 50, 50);
  int seen = 0;
  ASSERT_TRUE(store.집계정리(2026, [&](const 대기작업행&) { ++seen; }).ok());
  // The callback runs once for each row of the chosen year. The row of 2025 is not visited and
  // keeps its 77 and 777.
  EXPECT_EQ(seen, 5);
  struct Want {
    const char *date, *car;
    // The month total counts earlier days of the same month, and the year total counts earlier
    // months. On 1 February the month restarts at 0 and January's 3 + 4 = 7 enters the year; on 9
    // March February's 2 make it 9.
    int day, month, year;
  } wants[] = {
      {"2026-01-05", "0001", 3, 0, 0}, {"2026-01-06", "0001", 4, 3, 0}, {"2026-02-01", "0001", 2, 0, 7},
      {"2026-03-09", "0001", 2, 0, 9}, {"2026-01-05", "0002", 6, 0, 0}, {"2025-12-30", "0001", 5, 77, 777},
  };
  for (const Want& w : wants) {
    SCOPED_TRACE(std::string(w.date) + " " + w.car);
    const 대기작업행 r = row(w.date, w.car);
    EXPECT_EQ(r.daytotal, w.day);
    EXPECT_EQ(r.monthtotal, w.month);
    EXPECT_EQ(r.yeartotal, w.year);
  }
}

TEST_P(StandbyStoreTest, ACreditChangeIsCarriedIntoTheLaterDaysAndMonthsOfTheYear) {
  work(kDay, "0001", 1, "10", 4, 3, 20, 200);
  work("2026-12-09", "0001", 1, "10", 4, 0, 16, 200);
  work("2026-12-11", "0001", 1, "10", 4, 0, 27, 200);
  work("2026-12-31", "0001", 1, "10", 4, 0, 60, 200);
  work("2026-12-11", "0002", 1, "10", 4, 0, 27, 200);
  work("2027-01-02", "0001", 1, "10", 4, 0, 0, 0);
  work("2026-11-20", "0001", 1, "10", 4, 0, 0, 100);
  // The credit goes from 3 to 5, so the day total becomes 4 + 5 = 9 and the difference of 2 is
  // added to later rows of this truck in the same year. The month total of the 11th goes from 27
  // to 29, while the 9th, the other truck and the next year stay as they were.
  const auto r = store.가탕저장("0001", kDay, 5);
  ASSERT_TRUE(r.ok()) << r.message.toStdString();
  EXPECT_EQ(r.delta, 2);
  const 대기작업행 day = row(kDay, "0001");
  EXPECT_EQ(day.dayadjust, 5);
  EXPECT_EQ(day.daytotal, 9);
  EXPECT_EQ(day.monthtotal, 20) << "the day's own totals hold earlier days";
  EXPECT_EQ(row("2026-12-11", "0001").monthtotal, 29);
  EXPECT_EQ(row("2026-12-11", "0001").yeartotal, 202);
  EXPECT_EQ(row("2026-12-31", "0001").monthtotal, 62);
  EXPECT_EQ(row("2026-12-09", "0001").monthtotal, 16);
  EXPECT_EQ(row("2026-12-11", "0002").monthtotal, 27) << "another truck";
  EXPECT_EQ(row("2027-01-02", "0001").yeartotal, 0) << "another year";
  EXPECT_EQ(row("2026-11-20", "0001").yeartotal, 100);
  // One truck has a row on this day, hence one line. Its month credit is the 5 just saved, as the
  // other December rows carry none.
  const auto lines = 대기보기::가탕목록(*store.작업행(nullptr), kDay);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].monthadjus, 5);
}

// A later row in March takes the difference of 2 in its month total. In April and December the
// month total is left alone and the year total grows instead, 68 to 70 and 300 to 302.
TEST_P(StandbyStoreTest, CarryReachesLaterMonthsOfTheSameYear) {
  work("2026-03-10", "0001", 1, "10", 4, 3, 20, 40);
  work("2026-03-25", "0001", 1, "10", 1, 0, 27, 40);
  work("2026-04-02", "0001", 1, "10", 1, 0, 0, 68);
  work("2026-12-02", "0001", 1, "10", 1, 0, 0, 300);
  ASSERT_TRUE(store.가탕저장("0001", "2026-03-10", 5).ok());
  EXPECT_EQ(row("2026-03-25", "0001").monthtotal, 29);
  EXPECT_EQ(row("2026-04-02", "0001").monthtotal, 0);
  EXPECT_EQ(row("2026-04-02", "0001").yeartotal, 70);
  EXPECT_EQ(row("2026-12-02", "0001").yeartotal, 302);
}

TEST_P(StandbyStoreTest, DayEditorSavesTypedFieldsAndRefusesATakenNumber) {
  work(kDay, "0001", 4, "10", 2, 1, 10, 100);
  work(kDay, "0002", 5);
  work("2026-12-12", "0001", 1, "10", 0, 0, 13, 100);
  차량대기자료::일자료 typed{"0002", "새기사", 7, 3, 1, "30"};
  // Truck 2 has a row on the same day, so the record cannot take that number. The unchanged real
  // trips show that the refusal came before any write.
  const auto taken = store.일자료저장("0001", kDay, typed);
  EXPECT_EQ(taken.kind, 차량대기자료::결과::종류::Refused);
  EXPECT_EQ(row(kDay, "0001").dayreal, 2);
  typed.carno = "";
  typed.drivername = "";
  // Both missing fields are reported in one message, a line for each, not one after the other.
  EXPECT_EQ(store.일자료저장("0001", kDay, typed).message, "차량번호를 입력 하세요.\n이름을 입력 하세요.");
  typed = {"0001", "새기사", 7, 5, 1, "30"};
  // Keeping the record's own number is not a conflict. The total rises from 3 to 5 + 1 = 6, and
  // the difference of 3 is carried to the 12th: 13 becomes 16.
  const auto saved = store.일자료저장("0001", kDay, typed);
  ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
  const 대기작업행 r = row(kDay, "0001");
  EXPECT_EQ(r.daytotal, 6);
  EXPECT_EQ(r.standbyorder, 7);
  EXPECT_EQ(r.carstatus, "30");
  EXPECT_EQ(r.drivername, "새기사");
  EXPECT_EQ(row("2026-12-12", "0001").monthtotal, 16);
  EXPECT_EQ(store.일자료저장("0009", kDay, typed).message, "금일 운행 차량이 아님니다.");
}

TEST_P(StandbyStoreTest, WaterTripsAndStatusChoicesTouchOnlyTheirFields) {
  work(kDay, "0001", 4, "10", 2, 1, 10, 100);
  // A water trip counts as a real one, so the day's real and total figures both rise by one. The
  // month total holds earlier days and stays at 10.
  ASSERT_TRUE(store.물차회전("0001", kDay, 1).ok());
  대기작업행 r = row(kDay, "0001");
  EXPECT_EQ(r.dayreal, 3);
  EXPECT_EQ(r.daytotal, 4);
  EXPECT_EQ(r.monthtotal, 10);
  EXPECT_EQ(store.물차회전("0002", kDay, 1).message, "금일 운행 차량이 아님니다");
  ASSERT_TRUE(store.상태선택("0001", kDay, "00").ok());
  r = row(kDay, "0001");
  EXPECT_EQ(r.carstatus, "00");
  // A status choice leaves the place in the queue alone, unlike dispatch marking, which also moves
  // the truck to 990.
  EXPECT_EQ(r.standbyorder, 4);
  EXPECT_EQ(store.상태선택("0001", "2026-12-11", "00").message, "금일 운행 차량이 아님니다.");
}

INSTANTIATE_TEST_SUITE_P(Backends, StandbyStoreTest, ::testing::ValuesIn(dbtest::kBackends));

TEST(StandbyTexts, StatusCodesChoicesAndTimes) {
  EXPECT_EQ(대기상태::글("40"), "취    소");
  EXPECT_EQ(대기상태::글("10"), "대 기 중");
  // The second argument says whether the truck has a row at all. Without one the text is "not
  // clocked in".
  EXPECT_EQ(대기상태::글("", false), "출근안함");
  // Choices run from 1 to 5, and turning one into its code and back must give the same number, or
  // the editor would preselect the wrong status.
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(대기상태::코드선택(대기상태::선택코드(k)), k);
  EXPECT_EQ(대기상태::선택코드(4), "30");
  EXPECT_EQ(대기글::송장시각("0930"), "09:30:00");
  EXPECT_EQ(대기글::송장시각(""), "");
  EXPECT_EQ(대기글::계획일("2026.12.10"), "2026-12-10");
  EXPECT_EQ(대기글::대수(0), "   0 대");
}

// Equal places are settled by clock-in time, so 0003 at 07:00 goes before 0002 at 08:00. 0001
// clocked in first of all but has place 990 and comes last. 0004 with status 20 and 0005 from the
// day before do not appear.
TEST(StandbyViews, QueueOrdersByPlaceThenClockInWithDeliveriesLast) {
  auto make = [](const char* no, int order, const char* time, const char* status = "10",
                 const char* date = "2026-12-10") {
    대기작업행 r;
    r.carno = no;
    r.standbyorder = order;
    r.tagtime = time;
    r.carstatus = status;
    r.plandate = date;
    return r;
  };
  const std::vector<대기작업행> rows{make("0001", 990, "06:00:00"), make("0002", 3, "08:00:00"),
                                     make("0003", 3, "07:00:00"), make("0004", 1, "09:00:00", "20"),
                                     make("0005", 2, "09:00:00", "10", "2026-12-09")};
  QStringList order;
  for (const auto& r : 대기보기::대기열(rows, kDay)) order << r.carno;
  EXPECT_EQ(order, QStringList({"0003", "0002", "0001"}));
}

TEST(StandbyViews, MonthAndDaySumsLeaveMissingDaysAtZero) {
  std::vector<대기작업행> rows;
  auto add = [&](const char* date, int total, const char* no = "0001") {
    대기작업행 r;
    r.carno = no;
    r.plandate = date;
    r.daytotal = total;
    rows.push_back(r);
  };
  add("2026-02-01", 3);
  add("2026-02-28", 4);
  add("2026-03-01", 5);
  // The same month for another truck, and below it the same month of another year. Either of these
  // 9s would show at once in February's expected sum of 3 + 4 = 7.
  add("2026-02-10", 9, "0002");
  add("2025-02-10", 9);
  const auto months = 대기보기::월별합계(rows, "0001", 2026);
  // Months and days are indexed from zero, so 1 is February and, in the day list, 27 is the 28th.
  // The last three entries have no date in February 2026 and stay at 0.
  EXPECT_EQ(months[1], 7);
  EXPECT_EQ(months[2], 5);
  EXPECT_EQ(months[0], 0);
  const auto days = 대기보기::일별합계(rows, "0001", 2026, 2);
  EXPECT_EQ(days[0], 3);
  EXPECT_EQ(days[27], 4);
  EXPECT_EQ(days[28] + days[29] + days[30], 0);
}

}  // namespace
