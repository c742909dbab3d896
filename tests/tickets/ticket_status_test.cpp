// Ticket status changes: the transition table, the schedule recount and the
// status service on the embedded default and on PostgreSQL (one transaction,
// refusals, trip counts), and the reissue's print buffer and outputs.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>

#include "app/core/text.h"
#include "app/print/layout_folder.h"
#include "app/print/layout_printer.h"
#include "schedules/yejung_apply.h"
#include "tests/console/console_rig.h"
#include "tickets/status/reissue_print.h"
#include "tickets/status/status_transitions.h"
#include "tickets/status/ticket_status_service.h"

namespace {

using namespace 송장상태;
using A = 상태작업;

// Checks the transition rules alone, without a database. Statuses 1 and 5 are uncounted and 0, 2,
// 3, 4 and 6 are counted; the trip change follows from whether the ticket crosses between these
// two groups.
TEST(StatusTransitions, TableOfEveryActionAndStatus) {
  // One row holds the action, the status and word before it, and what is expected afterwards.
  // Where writes is false, the expected status and word are those from before.
  struct Case {
    A action;
    int chek;
    const char* cont;
    bool fromFive;  // the console's copy restores from 1 or 5
    bool writes;
    int after;
    const char* word;
    int trips;  // +1 into the count, -1 out of it
  };
  // Deleting from 2 leaves the counted group and gives -1; reissuing from 5 enters it and gives
  // +1; deleting from 5 moves between two uncounted statuses and gives 0. The word matters as well
  // as the number: a ticket at 1 marked 회차 can still be deleted, while one already marked 삭제, even
  // with blanks around it, is not written again. A return trip on status 5 keeps the 5 and changes
  // just the word.
  const Case cases[] = {
      {A::삭제, 0, "", true, true, 1, "삭제", -1},         {A::삭제, 2, "재발", true, true, 1, "삭제", -1},
      {A::삭제, 6, "탕수", true, true, 1, "삭제", -1},     {A::삭제, 1, "삭제", true, false, 1, "삭제", 0},
      {A::삭제, 1, " 삭제 ", true, false, 1, " 삭제 ", 0}, {A::삭제, 1, "회차", true, true, 1, "삭제", 0},
      {A::삭제, 5, "탕수", true, true, 1, "삭제", 0},      {A::복구, 1, "삭제", true, true, 0, "복구", 1},
      {A::복구, 5, "회차", true, true, 0, "복구", 1},      {A::복구, 5, "탕수", false, false, 5, "탕수", 0},
      {A::복구, 1, "회차", false, true, 0, "복구", 1},     {A::복구, 0, "", true, false, 0, "", 0},
      {A::복구, 2, "재발", true, false, 2, "재발", 0},     {A::복구, 3, "수정", true, false, 3, "수정", 0},
      {A::복구, 4, "호기", true, false, 4, "호기", 0},     {A::복구, 6, "탕수", true, false, 6, "탕수", 0},
      {A::회차, 0, "", true, true, 1, "회차", -1},         {A::회차, 1, "삭제", true, true, 1, "회차", 0},
      {A::회차, 1, "회차", true, false, 1, "회차", 0},     {A::회차, 5, "탕수", true, true, 5, "회차", 0},
      {A::재발행, 0, "", true, true, 2, "재발", 0},        {A::재발행, 1, "삭제", true, true, 2, "재발", 1},
      {A::재발행, 5, "회차", true, true, 2, "재발", 1},    {A::수정발행, 1, "삭제", true, true, 3, "수정", 1},
      {A::수정발행, 0, "", true, true, 3, "수정", 0},      {A::호기수정, 5, "탕수", true, true, 4, "호기", 1},
      {A::탕수표시, 0, "", true, true, 6, "탕수", 0},      {A::탕수표시, 1, "삭제", true, true, 6, "탕수", 1},
  };
  for (const Case& c : cases) {
    // Names the action and starting status in a failure, since all rows share the same
    // expectations.
    SCOPED_TRACE(
        (질문(c.action) + QStringLiteral(" from %1 %2").arg(c.chek).arg(QString::fromUtf8(c.cont))).toStdString());
    TicketStatusActions::Options o;
    o.restoreFromFive = c.fromFive;
    const 전이 t = 상태전이(c.action, {c.chek, QString::fromUtf8(c.cont), QStringLiteral("비고"), "1"}, o);
    EXPECT_EQ(t.쓰기, c.writes);
    EXPECT_EQ(t.후.CHEK, c.after);
    EXPECT_EQ(t.후.CHEK_CONT, QString::fromUtf8(c.word));
    EXPECT_EQ(t.운행증감(), c.trips);
    // A return trip that is written replaces the remark with a default text when the options give
    // none. Other actions, and a return trip with nothing to write, leave the remark alone.
    EXPECT_EQ(t.후.remk, c.action == A::회차 && c.writes ? QStringLiteral("임의 회차") : QStringLiteral("비고"));
  }
}

// Plants are exchanged within the pairs 1-2 and 3-4, so applying the change twice leads back to
// the first plant.
TEST(StatusTransitions, PlantSwapAndTheReturnTripRemark) {
  const std::pair<const char*, const char*> swaps[] = {{"1", "2"}, {"2", "1"}, {"3", "4"}, {"4", "3"}};
  for (const auto& [from, to] : swaps) {
    const 전이 t = 상태전이(A::호기수정, {0, "", "", from}, {});
    EXPECT_EQ(t.후.bno, QString::fromLatin1(to));
  }
  TicketStatusActions::Options o;
  o.remark = QStringLiteral("현장 반품");
  EXPECT_EQ(상태전이(A::회차, {0, "", "", "1"}, o).후.remk, "현장 반품");
  // The lookup returns an optional: a key that stands for no status action gives nullopt and not
  // some default action.
  EXPECT_EQ(상태작업_키(109), std::nullopt);  // lower-case m
  EXPECT_EQ(상태작업_키(77), std::nullopt);   // the water-truck register, not a status
  EXPECT_EQ(상태작업_키(-2), A::재발행);
}

// ---------------------------------------------------------------- database

class StatusService : public ::testing::TestWithParam<const char*> {
 protected:
  // A skip in SetUp also keeps the test body from running, so the bodies can rely on the rig and
  // the service being there.
  void SetUp() override {
    if (std::string(GetParam()) == "postgres" && !pgtest::available()) GTEST_SKIP() << "PostgreSQL test server not set";
    rig = std::make_unique<ConsoleRig>(QString::fromLatin1(GetParam()));
    ASSERT_TRUE(rig->ok) << rig->error.toStdString();
    rig->schedule(1, "100001", 30, 30);
    // f_carno keeps the truck of the last issued ticket whatever happens to it.
    rig->scalar("UPDATE yejung SET f_carno = '1003'");
    auto t = [&](int cono, const char* time, const char* cno, double lube, int chek, const char* cont) {
      ConsoleRig::T x;
      x.cono = cono;
      x.time = time;
      x.cno = cno;
      x.lube = lube;
      x.chek = chek;
      x.cont = QString::fromUtf8(cont);
      rig->ticket(x);
    };
    // Tickets 1 and 2 count, ticket 3 with status 5 does not. Of the 30 ordered, 12 are shipped
    // and 18 remain once the schedule is recounted; the expected numbers below all start from
    // this.
    t(1, "0710", "1001", 6, 0, "");
    t(2, "0800", "1002", 6, 0, "");
    t(3, "0900", "1003", 5, 5, "탕수");
    service = std::make_unique<TicketStatusService>(*rig->s);
    // Stands in for the trip count and records truck and direction, for example "1002 DW" after a
    // delete and "1002 UP" after a restore. Tests can so check both that a trip moved and how
    // often.
    service->tripCounter = [this](const QString& cno, const QString& d) { trips << cno + u' ' + d; };
    options.restoreFromFive = true;
    options.adjustTrips = true;
  }
  // The day as the dotted text that the service takes together with a ticket number; rig->day is
  // the same kind of value as a QDate.
  QString day() const { return rig->g().yydate; }
  // Reads schedule 1 as trip count, shipped volume, remaining volume, last time and last truck.
  // The explicit conversions give both backends the same value types, which the comparison with a
  // QVariantList needs.
  QVariantList schedule() {
    QSqlQuery q(rig->s->connections.database(handles::nhnd1));
    q.exec("SELECT nuge, ch, jan, f_time, f_carno FROM yejung WHERE code = 1");
    q.next();
    return {q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toString(),
            q.value(4).toString()};
  }
  // Looks the ticket up by number without a date, so it suits tests in which the number occurs on
  // one day only. A null word reads as empty.
  std::pair<int, QString> status(int cono) {
    QSqlQuery q(rig->s->connections.database(handles::nhnd1));
    q.prepare("SELECT chek, chek_cont FROM songjang WHERE cono = ?");
    q.addBindValue(cono);
    q.exec();
    q.next();
    return {q.value(0).toInt(), q.value(1).toString().trimmed()};
  }
  std::unique_ptr<ConsoleRig> rig;
  std::unique_ptr<TicketStatusService> service;
  TicketStatusActions::Options options;
  QStringList trips;
};

// The names double as test name suffixes, and SetUp compares against "postgres" literally, so a
// renamed value has to be changed there too.
INSTANTIATE_TEST_SUITE_P(Backends, StatusService, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(StatusService, DeleteTakesTheTicketOutAndRestorePutsItBack) {
  상태작업결과 r = service->apply(A::삭제, {day(), 2}, options);
  ASSERT_TRUE(r.변경) << rig->dialogs.texts().join("|").toStdString();
  EXPECT_TRUE(r.집계변경);
  // The result and the shared ccode both carry the number of the ticket's schedule, not that of
  // the ticket, which is 2 here.
  EXPECT_EQ(r.예정번호, 1);
  EXPECT_EQ(rig->g().ccode, 1);
  EXPECT_EQ(rig->dialogs.shown.at(0).text, "삭제 하시겠습니까?");
  EXPECT_EQ(rig->dialogs.shown.at(0).title, "아니오 예");
  EXPECT_EQ(status(2), std::make_pair(1, QStringLiteral("삭제")));
  // Recounted from the counted tickets: the status-5 ticket stays out; the last
  // truck's number is left as it was.
  EXPECT_EQ(schedule(), QVariantList({1, 6.0, 24.0, "0710", "1003"}));
  EXPECT_EQ(trips, QStringList({"1002 DW"}));

  r = service->apply(A::복구, {day(), 2}, options);
  ASSERT_TRUE(r.변경);
  EXPECT_EQ(status(2), std::make_pair(0, QStringLiteral("복구")));
  // Ticket 2 counts again: 6 + 6 = 12 shipped, 30 - 12 = 18 left, and its time 0800 is once more
  // the latest.
  EXPECT_EQ(schedule(), QVariantList({2, 12.0, 18.0, "0800", "1003"}));
  EXPECT_EQ(trips, QStringList({"1002 DW", "1002 UP"}));

  // Restore of the status-5 ticket makes it count; of a counted one nothing happens.
  EXPECT_TRUE(service->apply(A::복구, {day(), 3}, options).집계변경);
  // The 5 of ticket 3 joins in, giving 17 shipped and 13 left, and the last time moves on to 0900.
  EXPECT_EQ(schedule(), QVariantList({3, 17.0, 13.0, "0900", "1003"}));
  EXPECT_FALSE(service->apply(A::복구, {day(), 1}, options).변경);
  // The third entry comes from ticket 3; the restore of ticket 1, which already counted, added
  // none.
  EXPECT_EQ(trips.size(), 3);
}

TEST_P(StatusService, DeletingADeletedTicketChangesNothing) {
  ASSERT_TRUE(service->apply(A::삭제, {day(), 1}, options).변경);
  rig->scalar("UPDATE yejung SET nuge = 99");  // counters that would show any recount
  const 상태작업결과 r = service->apply(A::삭제, {day(), 1}, options);
  // Nothing to do is an outcome of its own: the result is neither a change nor a refusal.
  EXPECT_FALSE(r.변경);
  EXPECT_FALSE(r.거절);
  EXPECT_EQ(schedule().at(0).toInt(), 99);
  EXPECT_EQ(trips.size(), 1);
  // Deleting the status-5 ticket marks it and moves no count.
  EXPECT_FALSE(service->apply(A::삭제, {day(), 3}, options).집계변경);
  // The mark is written although 집계변경 is false. Going from 5 to 1 stays among the uncounted
  // statuses, so the planted 99 must survive this as well.
  EXPECT_EQ(status(3), std::make_pair(1, QStringLiteral("삭제")));
  EXPECT_EQ(schedule().at(0).toInt(), 99);
}

TEST_P(StatusService, ReissueOfAnUncountedTicketCountsItAgain) {
  ASSERT_TRUE(service->apply(A::삭제, {day(), 2}, options).변경);
  const 상태작업결과 r = service->apply(A::재발행, {day(), 2}, options);
  ASSERT_TRUE(r.변경);
  // The delete took the ticket out of the count, and status 2 brings it back in, so the reissue
  // has to recount the schedule and give the truck its trip back.
  EXPECT_TRUE(r.집계변경);
  EXPECT_EQ(status(2), std::make_pair(2, QStringLiteral("재발")));
  EXPECT_EQ(schedule(), QVariantList({2, 12.0, 18.0, "0800", "1003"}));
  EXPECT_EQ(trips, QStringList({"1002 DW", "1002 UP"}));
  // A reissue of a counted ticket leaves the counters.
  EXPECT_FALSE(service->apply(A::재발행, {day(), 1}, options).집계변경);
}

TEST_P(StatusService, RefusalsWriteNothing) {
  // arrange sets up the obstacle just before the call. refused tells a call turned away by a rule
  // or by the user from one that found no ticket.
  struct Case {
    const char* what;
    std::function<void()> arrange;
    QString date;
    int cono;
    QString message;  // empty: no message (the question was declined)
    bool refused;
  };
  const Case cases[] = {
      {"view-only station", [&] { rig->g().조회용 = "Y"; }, day(), 1, TicketStatusService::kViewOnly, true},
      {"legacy day", [] {}, "2015.03.08", 1, TicketStatusService::cutOverMessage(QDate(2015, 3, 8)), true},
      {"declined", [&] { rig->dialogs.answers.push_back(DialogService::Answer::No); }, day(), 1, QString(), true},
      {"no such ticket", [] {}, day(), 77, QStringLiteral("송장을 찾을 수 없습니다. (%1 77번)").arg(day()), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Dialogs and the view-only mark are reset before arrange runs; otherwise the first case would
    // have all the later ones refused as well.
    rig->dialogs.shown.clear();
    rig->g().조회용 = "N";
    c.arrange();
    const 상태작업결과 r = service->apply(A::삭제, {c.date, c.cono}, options);
    EXPECT_FALSE(r.변경);
    EXPECT_EQ(r.거절, c.refused);
    QStringList texts = rig->dialogs.texts();
    // Whether the question is asked depends on how far a case gets, so it is taken out and the
    // remaining messages are compared exactly.
    texts.removeAll(QStringLiteral("삭제 하시겠습니까?"));
    EXPECT_EQ(texts, c.message.isEmpty() ? QStringList() : QStringList({c.message}));
    EXPECT_EQ(status(1), std::make_pair(0, QString()));
  }
  EXPECT_TRUE(trips.isEmpty());
}

TEST_P(StatusService, AFailedRecountLeavesTheTicketAsItWas) {
  // Without the schedule table the recount cannot succeed, while the ticket table itself is still
  // writable. An unchanged ticket therefore shows that the mark and the recount are kept or
  // dropped together, and the empty trips that no truck was adjusted for a change that did not
  // last.
  rig->scalar("DROP TABLE yejung");
  const 상태작업결과 r = service->apply(A::삭제, {day(), 1}, options);
  EXPECT_FALSE(r.변경);
  EXPECT_EQ(r.오류, "송장 상태를 저장하지 못했습니다.");
  EXPECT_EQ(status(1), std::make_pair(0, QString()));
  EXPECT_TRUE(trips.isEmpty());
}

TEST_P(StatusService, YejungApplyRecountsFromTheCountedTicketsOfItsDate) {
  // Another date's ticket of the same number, and statuses 2, 3, 4 that count.
  ConsoleRig::T other;
  // Ticket 1 of the day before carries 9. If the recount ignored the date, the shipped volume
  // would come out as 21 instead of 12.
  other.cono = 1;
  other.date = rig->day.addDays(-1);
  other.lube = 9;
  rig->ticket(other);
  rig->scalar("UPDATE songjang SET chek = 3 WHERE cono = 2");
  // Schedule 2 has no tickets at all, which makes it the empty case for the recount further down.
  rig->schedule(2, "200001", 10, 10);
  ASSERT_TRUE(yejung_apply(rig->s->router, rig->day, 1).ok());
  EXPECT_EQ(schedule(), QVariantList({2, 12.0, 18.0, "0800", "1003"}));
  // No counted ticket: nothing shipped, the whole volume remains, no last time.
  ASSERT_TRUE(yejung_apply(rig->s->router, rig->day, 2).ok());
  QSqlQuery q(rig->s->connections.database(handles::nhnd1));
  q.exec("SELECT nuge, ch, jan, f_time FROM yejung WHERE code = 2");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 0);
  EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 10);
  EXPECT_EQ(q.value(3).toString(), "");
  // A number without a schedule changes nothing.
  const 처리결과 none = yejung_apply(rig->s->router, rig->day, 42);
  // Zero rows is a success, so a caller that needs to know whether a schedule existed has to look
  // at 행수.
  EXPECT_TRUE(none.ok());
  EXPECT_EQ(none.행수, 0);
}

// ------------------------------------------------------------------ reissue

class Reissue : public ::testing::Test {
 protected:
  void SetUp() override {
    rig = std::make_unique<ConsoleRig>();
    ASSERT_TRUE(rig->ok) << rig->error.toStdString();
    QString error;
    // The work folder starts without print forms. A count above zero confirms that forms were
    // installed, which the printing tests need.
    ASSERT_GT(LayoutFolder(rig->s->folder).installMissing(CHULHA_PRINT_FOLDER, &error), 0) << error.toStdString();
    // Both targets lie in the work folder, so the tests can read back what was printed. Some tests
    // replace or remove this file later.
    rig->wf.write("print.ini", "[printer]\npdf=PDF\n[raw]\ntarget=raw.txt\n");
    rig->schedule(1, "100001", 30, 30);
    const char* trucks[][2] = {
        {"1001", "김일"}, {"1002", "이이"}, {"1003", "박삼"}, {"1004", "최사"}, {"1005", "정오"}};
    for (int i = 0; i < 5; ++i) {
      ConsoleRig::T x;
      x.cono = i + 1;
      x.cno = trucks[i][0];
      x.name = QString::fromUtf8(trucks[i][1]);
      x.time = QStringLiteral("%1").arg(700 + i * 20, 4, 10, QChar('0'));
      x.chek = i == 2 ? 1 : 0;  // the third ticket was deleted
      rig->ticket(x);
    }
    // Truck 1005 alone gets a row in the truck table, so a ticket of another truck shows what
    // happens when no plate is found.
    rig->truck("1005", "정오");
    // Some texts have blanks around them on purpose; the buffer is expected to hold them trimmed.
    rig->insert(handles::nhnd, "pdmx140",
                {{"d14_code", "12"},
                 {"d14_name", "25-24-150"},
                 {"비고2", " 쇄석 25mm "},
                 {"비고1", " 플라이애시 "},
                 {"공기량1", "4.5"},
                 {"공기량2", "1.5"},
                 {"시멘트종류", "보통포틀랜드"},
                 {"염화물", "0.3"},
                 {"honhwa", "AE감수제"},
                 {"ks구분", 0}});
    // Two mix sets share code 12 and differ in cement, 330 against 300, so the cement value alone
    // tells which set was chosen.
    rig->insert(handles::nhnd2, "mdesign", {{"msx", "001"}, {"code", 12}, {"cement", 330.0}, {"water", 170.0}});
    rig->insert(handles::nhnd2, "mdesign", {{"msx", "000"}, {"code", 12}, {"cement", 300.0}, {"water", 160.0}});
    printer = std::make_unique<LayoutPrinter>(LayoutPrinter::forTickets(rig->s->folder, rig->s->clock, runner));
    // The callback collects the pages in previews instead of opening a window, so a test can count
    // them.
    printing = std::make_unique<재발행인쇄>(*rig->s, *printer, [this](const PagePlan& p) { previews.push_back(p); });
    service = std::make_unique<TicketStatusService>(*rig->s, printing.get());
  }
  // Takes the first row of the print table, so a reissue must have filled it before this is
  // called.
  QVariantMap buffer() { return rig->s->local.table(localtables::song3_prt).first(); }
  // The newest ticket printed into the station's PDF folder.
  QString pdf() { return lastPdf(rig->wf.folder().path("PDF")); }

  // Reports failure for every command, so no test can reach a real printer through an outside
  // program.
  struct NoRunner : CommandRunner {
    int run(const QString&, const QStringList&, QString*) override { return -1; }
  } runner;
  // The order of these members matters. They are destroyed from the bottom up, so the service goes
  // before the 재발행인쇄 it points to, and that goes before the printer it was built on.
  std::unique_ptr<ConsoleRig> rig;
  std::unique_ptr<LayoutPrinter> printer;
  std::unique_ptr<재발행인쇄> printing;
  std::unique_ptr<TicketStatusService> service;
  std::vector<PagePlan> previews;
};

TEST_F(Reissue, BufferCarriesThePreviousTrucksAndTheMixNotesAndPrints) {
  // With this switch at 1 the ticket is printed; at 0 it goes to the preview callback.
  rig->g().송장인쇄 = 1;
  ASSERT_TRUE(service->apply(A::재발행, {rig->g().yydate, 5}, {}).변경) << rig->dialogs.texts().join("|").toStdString();
  const QVariantMap b = buffer();
  // The three counted tickets below ticket 5, nearest last: 4, 2, 1 (3 was deleted).
  EXPECT_EQ(b.value("j_cno3").toString(), "1004");
  EXPECT_EQ(b.value("j_name3").toString(), "최사");
  EXPECT_EQ(b.value("j_cno2").toString(), "1002");
  EXPECT_EQ(b.value("j_cno1").toString(), "1001");
  EXPECT_EQ(b.value("cono").toInt(), 5);
  EXPECT_EQ(b.value("carnum").toString(), "충남12가");
  EXPECT_EQ(b.value("gol").toString(), "쇄석 25mm");
  EXPECT_EQ(b.value("fly").toString(), "플라이애시");
  EXPECT_EQ(b.value("simen").toString(), "보통포틀랜드");
  EXPECT_DOUBLE_EQ(b.value("air1").toDouble(), 4.5);
  EXPECT_DOUBLE_EQ(b.value("yum").toDouble(), 0.3);
  // The mix row holds 0 in ks구분, which the buffer turns into the text "KS".
  EXPECT_EQ(b.value("KS구분").toString(), "KS");
  EXPECT_FALSE(rig->g().pbsangsan);
  EXPECT_TRUE(QFileInfo(pdf()).size() > 0);
  // The mix design of the chosen mix set.
  EXPECT_DOUBLE_EQ(rig->s->cursors.get("mde_data3")->value(0, "cement").toDouble(), 330.0);
}

TEST_F(Reissue, FirstTicketHasNoPreviousTrucksAndRawPrintingSendsTheTicket) {
  rig->g().송장인쇄 = 1;
  // This value selects raw printing, which writes to the target under [raw] and not to the PDF
  // folder.
  rig->g().prt_use = "DOS";
  // "0" chooses mix set 000, whose cement of 300 is checked at the end.
  rig->g().mmsx = "0";
  ASSERT_TRUE(service->apply(A::재발행, {rig->g().yydate, 1}, {}).변경);
  const QVariantMap b = buffer();
  // Missing trucks are filled with four blanks and missing names with five, not with empty
  // strings.
  for (const char* f : {"j_cno1", "j_cno2", "j_cno3"}) EXPECT_EQ(b.value(f).toString(), "    ") << f;
  EXPECT_EQ(b.value("j_name3").toString(), "     ");
  EXPECT_EQ(b.value("carnum").toString(), "");  // truck 1001 is not in the truck table
  QFile raw(rig->wf.folder().path("raw.txt"));
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  // The raw output is CP949, so it has to be decoded before Korean text or its length can be
  // checked.
  const QString text = text::fromCp949(raw.readAll());
  EXPECT_GT(text.size(), 100);  // the rendered ticket, not a single character
  EXPECT_TRUE(text.contains("0001")) << text.left(300).toStdString();
  EXPECT_DOUBLE_EQ(rig->s->cursors.get("mde_data3")->value(0, "cement").toDouble(), 300.0);  // set "000"
}

TEST_F(Reissue, TheMarkIsStoredOnlyOnceThePrintCouldBeStarted) {
  rig->g().송장인쇄 = 1;
  rig->g().prt_use = "DOS";
  // A raw-printing station whose ticket printer is not set up.
  rig->wf.write("print.ini", "[printer]\npdf=PDF\n");
  const 상태작업결과 r = service->apply(A::재발행, {rig->g().yydate, 4}, {});
  EXPECT_FALSE(r.변경);
  EXPECT_FALSE(r.오류.isEmpty());
  // Status and word are both still those of an untouched ticket, so the failed print left no
  // half-made mark.
  EXPECT_EQ(rig->scalar("SELECT chek FROM songjang WHERE cono = 4").toInt(), 0);
  EXPECT_EQ(rig->scalar("SELECT chek_cont FROM songjang WHERE cono = 4").toString().trimmed(), "");
  const QString said = rig->dialogs.texts().last();
  // The message has three parts, checked in turn: that printing failed, the reason from the
  // result, and that the reissue was not marked.
  EXPECT_TRUE(said.startsWith("송장을 인쇄하지 못했습니다.\n")) << said.toStdString();
  EXPECT_TRUE(said.contains(r.오류)) << "the message says why";
  EXPECT_TRUE(said.endsWith("재발행 표시는 하지 않았습니다.")) << said.toStdString();
  // Once the printer is set up (print.ini is read at each print) the same
  // reissue prints and marks.
  rig->wf.write("print.ini", "[printer]\npdf=PDF\n[raw]\ntarget=raw.txt\n");
  ASSERT_TRUE(service->apply(A::재발행, {rig->g().yydate, 4}, {}).변경);
  EXPECT_EQ(rig->scalar("SELECT chek FROM songjang WHERE cono = 4").toInt(), 2);
  QFile raw(rig->wf.folder().path("raw.txt"));
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  EXPECT_TRUE(text::fromCp949(raw.readAll()).contains("재발행"));
}

TEST_F(Reissue, PrintsWhereTheIssuePrintsAndTheLogSaysWhere) {
  // With a default printer present the ticket could go there instead of into the folder, and the
  // expectations below would not apply.
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
  // No print settings and no printer: the tickets of the issue go into
  // "TICKETS" as PDFs, and so does the reissue.
  QFile::remove(rig->wf.folder().path("print.ini"));
  rig->g().송장인쇄 = 1;
  ASSERT_TRUE(service->apply(A::재발행, {rig->g().yydate, 5}, {}).변경) << rig->dialogs.texts().join("|").toStdString();
  const QString ticket = lastPdf(rig->wf.folder().path(LayoutPrinter::kNoPrinterFolder));
  ASSERT_FALSE(ticket.isEmpty());
  // The file name is built from the day, the ticket number in four digits and the form, so ticket
  // 5 contains "-0005-SONG30-".
  EXPECT_TRUE(QFileInfo(ticket).fileName().startsWith(rig->day.toString("yyyyMMdd") + "-0005-SONG30-"))
      << ticket.toStdString();
  EXPECT_EQ(rig->scalar("SELECT chek FROM songjang WHERE cono = 5").toInt(), 2);
  QFile log(rig->wf.folder().path(rig->s->log.fileName()));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString lines = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(lines.contains("재발행 인쇄 " + rig->g().yydate + " 5번: PDF " + ticket)) << lines.toStdString();
  EXPECT_FALSE(lines.contains("프린터")) << lines.toStdString();
}

TEST_F(Reissue, AViewOnlyStationReprintsALostTicketWithoutMarkingIt) {
  rig->g().송장인쇄 = 1;
  rig->g().조회용 = "Y";
  const 상태작업결과 r = service->apply(A::재발행, {rig->g().yydate, 4}, {});
  // The ticket is printed but not marked: the result is no change, no refusal and no error, and
  // the status stays 0.
  EXPECT_FALSE(r.변경);
  EXPECT_FALSE(r.거절);
  EXPECT_TRUE(r.오류.isEmpty()) << r.오류.toStdString();
  EXPECT_EQ(rig->scalar("SELECT chek FROM songjang WHERE cono = 4").toInt(), 0);
  EXPECT_TRUE(QFileInfo(pdf()).size() > 0);
  EXPECT_EQ(buffer().value("cono").toInt(), 4);
  // Every other action stays refused there.
  for (A a : {A::삭제, A::복구, A::수정발행, A::호기수정, A::탕수표시, A::회차}) {
    rig->dialogs.shown.clear();
    EXPECT_TRUE(service->apply(a, {rig->g().yydate, 4}, {}).거절);
    // The refusal is the only dialog, so the user is not asked to confirm an action that cannot be
    // carried out.
    EXPECT_EQ(rig->dialogs.texts(), QStringList({TicketStatusService::kViewOnly}));
  }
  EXPECT_EQ(rig->scalar("SELECT chek FROM songjang WHERE cono = 4").toInt(), 0);
}

TEST_F(Reissue, WithThePrintSwitchOffTheTicketIsPreviewedInItsForm) {
  rig->g().송장인쇄 = 0;
  rig->scalar("UPDATE songjang SET prt = 1 WHERE cono = 2");
  ASSERT_TRUE(service->apply(A::재발행, {rig->g().yydate, 2}, {}).변경);
  // One page reached the preview callback, and the PDF folder stays empty, so the ticket was shown
  // and not printed as well.
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_TRUE(pdf().isEmpty());
  // The prt value picks the form, 1 for SONG31 and 0 for SONG30, and the field is found in either
  // letter case.
  EXPECT_EQ(재발행인쇄::양식({{"prt", 1}}), "SONG31");
  EXPECT_EQ(재발행인쇄::양식({{"PRT", 0}}), "SONG30");
  // The mix set's code comes from the digit at the start of its label, widened to three places: "1
  // 번배합" gives "001".
  EXPECT_EQ(재발행인쇄::배합셋("1 번배합"), "001");
  EXPECT_EQ(재발행인쇄::배합셋("0 번배합"), "000");
}

}  // namespace
