// The ticket management form `sujung` on the fixture day: its grid, sorts and
// boxes, the status keys and buttons with the counts they leave, the save with
// its checks, the station's rights, and the searches.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/ui/controls/widgets/cursor_list.h"
#include "tests/ticketforms/ticket_forms_rig.h"
#include "tickets/status/ticket_status_service.h"
#include "tickets/ui/sujung_form.h"
#include "tickets/ui/zelk_song_form.h"

namespace {

// Drives the ticket form with simulated keys, clicks and box texts, then compares its grid, the
// message boxes, the stored rows and the console's trip counts with what the fixture day gives.
// The base class builds a fresh rig for each test, and open() makes a form on that rig's station.
// A test makes a ticket current with select(), acts on it, and reads the outcome back from the
// database through the rig. Counts are held against a recount of the stored tickets, which leaves
// out statuses 1 and 5.
class Sujung : public OnTicketDay {
 protected:
  std::unique_ptr<SujungForm> open() { return std::make_unique<SujungForm>(*rig->s, rig->seams, nullptr); }
  // Finds the row by ticket number, because sorting and reloading move rows. The column defaults
  // to 0, where the grid's action keys work. A failed ASSERT_GE returns only from this helper, so
  // the test body goes on with the row that was current before.
  void select(SujungForm& f, int cono, int column = 0) {
    const int row = f.logic().행찾기(cono);
    ASSERT_GE(row, 0) << cono;
    f.grid()->setCurrentIndex(f.grid()->model()->index(row, column));
  }
  // Looks the grid's row number up in the logic's list, so it relies on both keeping the same row
  // order.
  int currentCono(SujungForm& f) { return f.logic().목록().value(f.grid()->currentRowIndex(), "cono").toInt(); }
  // Compares both schedules' stored counters and the console's whole trip map with values
  // recounted from the tickets. It holds only while every change to a ticket has also reached its
  // schedule and the console.
  void countsAreTrue() {
    for (int code : {3, 5}) EXPECT_EQ(rig->stored(code), rig->expected(code)) << "schedule " << code;
    EXPECT_EQ(rig->console.trips, rig->tripsFromTickets());
  }
  // Lists the mode label of each open ticket editor. The test holds no pointer to an editor the
  // form opens, so it is looked up among the application's top-level widgets.
  static QStringList editors() {
    QStringList out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* z = qobject_cast<ZelkSongForm*>(w)) out << z->modeLabel()->text();
    return out;
  }
  // Top-level widgets belong to the whole application, so an editor left open here would turn up
  // in the next test's editors(). Deleting it now also means it goes before the rig, which the
  // fixture destroys after TearDown.
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<ZelkSongForm*>(w)) delete w;
  }
};
// Runs each test of the suite twice, once on SQLite and once on PostgreSQL, so what a test expects
// must hold on both.
TICKET_DAY_BACKENDS(Sujung);

TEST_P(Sujung, OpensOnTheDayWithTheLastTicketCurrentAndSortsByReadingAgain) {
  rig->console.enabled = true;
  auto f = open();
  EXPECT_FALSE(rig->console.enabled);
  EXPECT_EQ(f->windowTitle(), "송장관리");
  QStringList headers;
  for (int c = 0; c < f->grid()->model()->columnCount(); ++c)
    headers << f->grid()->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headers,
            QStringList({"송장No",   "예정No",   "거래처No", "거래처명", "현장No", "현장명", "배합No", "배합명",
                         "출하량",   "출하누계", "시간",     "차번",     "기사명", "대수",   "호기",   "골 재",
                         "시 멘 트", "몰탈",     "몰탈No",   "몰탈배합", "몰탈량", "구 분",  "비 고"}));
  // This day's tickets of this company, every status; the last one current.
  EXPECT_EQ(f->grid()->rowCountShown(), 9);
  EXPECT_EQ(currentCono(*f), 9);
  EXPECT_EQ(f->box("송장번호")->text(), "9");
  EXPECT_TRUE(f->box("송장번호")->isReadOnly());
  // Ticket 9 is on schedule 5, and the box shows that number with two digits.
  EXPECT_EQ(f->box("예정번호")->text(), "05");
  const int row = f->logic().행찾기(4);
  EXPECT_EQ(f->grid()->cellText(row, 6), "1-180");
  EXPECT_EQ(f->grid()->cellText(row, 8), "5.00");
  // 6 + 6 + 5 from tickets 1, 2 and 4; ticket 3 is deleted (status 1) and adds nothing to the
  // running volume.
  EXPECT_EQ(f->grid()->cellText(row, 9), "17.00");
  EXPECT_EQ(f->grid()->cellText(row, 21), "수정");

  // A ticket another station issued meanwhile shows with the next sort.
  TicketFormsRig::T late;
  // Number 10 is already taken on this day by the other company's ticket. Truck 4999 sorts before
  // 5011, so it can only come first if the sort reads the tickets again.
  late.cono = 11;
  late.cno = "4999";
  late.time = "0500";
  rig->ticket(late);
  f->grid()->horizontalHeader()->sectionClicked(11);  // "차번"
  EXPECT_EQ(rig->g().order_key, "CNO");
  QStringList trucks;
  for (int r = 0; r < f->grid()->rowCountShown(); ++r) trucks << f->grid()->cellText(r, 11);
  EXPECT_EQ(trucks.first(), "4999");
  // Tickets 1, 3, 5, 7 and 9; the deleted ticket 3 is listed too, although it does not count as a
  // trip.
  EXPECT_EQ(trucks.mid(1, 5), QStringList({"5011", "5011", "5011", "5011", "5011"}));
  EXPECT_EQ(currentCono(*f), 9) << "the ticket stays current through the sort";
  f->grid()->horizontalHeader()->sectionClicked(8);  // "출하량" has no sort
  EXPECT_EQ(rig->g().order_key, "CNO");

  // Set by hand so that the check after quitting can see the form put it back to 0.
  rig->g().수정발행 = 1;
  QTest::mouseClick(f->quitButton(), Qt::LeftButton);
  EXPECT_TRUE(rig->console.enabled);
  EXPECT_EQ(rig->console.reloads, 1);
  EXPECT_EQ(rig->g().수정발행, 0);
}

// Each step changes whether a ticket counts, so the schedule's counters and the truck's trips have
// to move with the status. Deleting takes the ticket out of both, and restoring puts it back.
TEST_P(Sujung, DeleteAndRestoreLeaveCountersAndTripsTrue) {
  auto f = open();
  select(*f, 1);
  QTest::keyClick(f->grid(), Qt::Key_Delete);
  EXPECT_EQ(rig->dialogs.texts().value(0), "삭제 하시겠습니까?");
  EXPECT_EQ(rig->dialogs.shown.at(0).title, "아니오 예");
  EXPECT_EQ(rig->row(1).chek, 1);
  EXPECT_EQ(rig->row(1).cont, "삭제");
  // Truck 5011 starts with four counted tickets (1, 5, 7 and 9) and loses ticket 1.
  EXPECT_EQ(rig->console.trips["5011"], 3);
  countsAreTrue();
  EXPECT_EQ(currentCono(*f), 1) << "current again by its number";
  EXPECT_EQ(f->grid()->cellText(f->grid()->currentRowIndex(), 21), "삭제");

  // Keys act only in the first column.
  const size_t asked = rig->dialogs.shown.size();
  select(*f, 2, 3);
  QTest::keyClick(f->grid(), Qt::Key_Delete);
  EXPECT_EQ(rig->dialogs.shown.size(), asked);
  EXPECT_EQ(rig->row(2).chek, 2);

  select(*f, 1);
  QTest::keyClick(f->grid(), Qt::Key_Insert);
  EXPECT_EQ(rig->row(1).chek, 0);
  EXPECT_EQ(rig->row(1).cont, "복구");
  // This form restores from 5 as well.
  select(*f, 6);
  QTest::keyClick(f->grid(), Qt::Key_Insert);
  EXPECT_EQ(rig->row(6).chek, 0);
  // Ticket 6 had status 5 and did not count; restored, it joins tickets 2 and 4, so 5054 goes from
  // 2 trips to 3.
  EXPECT_EQ(rig->console.trips["5054"], 3);
  QTest::mouseClick(f->button("삭제(Del)"), Qt::LeftButton);
  EXPECT_EQ(rig->row(6).chek, 1);
  countsAreTrue();
}

TEST_P(Sujung, ReissuePrintsTheOwnFormWithThePreviousTrucksOfItsSchedule) {
  rig->g().송장인쇄 = 1;
  auto f = open();
  select(*f, 7);  // another firm's form (prt 1), yet this form prints its own
  QTest::keyClick(f->grid(), Qt::Key_F3);
  EXPECT_EQ(rig->row(7).chek, 2);
  EXPECT_EQ(rig->row(7).cont, "재발");
  // The form writes the ticket to be printed into this local table, so its first row shows what
  // the layout was given.
  const QVariantMap b = rig->s->local.table(localtables::song3_prt).first();
  EXPECT_EQ(b.value("cono").toInt(), 7);
  // Counted tickets below 7 on schedule 3: 4, 2 and 1 (3 is deleted).
  EXPECT_EQ(b.value("j_cno3").toString(), "5054");
  EXPECT_EQ(b.value("j_cno2").toString(), "5054");
  EXPECT_EQ(b.value("j_cno1").toString(), "5011");
  EXPECT_EQ(b.value("j_name1").toString(), "김오일");
  // Ticket 7 was issued with running count 4; the next lower count, 3, belongs to ticket 4 of
  // truck 5054.
  EXPECT_EQ(b.value("f_carno").toString(), "5054") << "the highest running count below the ticket's";
  // The `rem` text of truck 5011, ticket 7's own truck, in the truck table.
  EXPECT_EQ(b.value("carnum").toString(), "충남12가");
  EXPECT_DOUBLE_EQ(b.value("air1").toDouble(), 4.5);
  EXPECT_EQ(b.value("KS구분").toString(), "KS");
  ASSERT_TRUE(rig->printed());
  QProcess text;
  // Needs the pdftotext program on the machine; if it cannot start, the wait below returns false
  // and the test stops there. The "-" sends the text to standard output.
  text.start("pdftotext", {rig->pdf(), "-"});
  ASSERT_TRUE(text.waitForFinished(20000));
  EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("4009")) << "the own company's form";
  countsAreTrue();

  // With the print switch off this form previews.
  rig->g().송장인쇄 = 0;
  QTest::mouseClick(f->button("재발행(F3)"), Qt::LeftButton);
  // The counter started at 0, so this also shows that the printed reissue above opened no preview.
  EXPECT_EQ(rig->previews, 1);
}

// Changes schedule, truck, driver, volume and time in one save. Both the schedule the ticket
// leaves and the one it joins must be recounted, and the trip must pass from one truck to the
// other.
TEST_P(Sujung, SaveMovesTheTicketToTheOtherScheduleAndTruck) {
  auto f = open();
  select(*f, 1);
  // A number typed into the number box changes nothing: the selected row is the ticket.
  f->box("송장번호")->setText("2");
  f->box("예정번호")->setText("05");
  f->box("차번")->setText("5054");
  f->box("기사명")->setText("박오사");
  f->box("출하량")->setText("5.50");
  f->box("시간")->setText("1215");
  QTest::mouseClick(f->button("수정"), Qt::LeftButton);
  EXPECT_EQ(rig->dialogs.shown.at(0).text, "수정 합니까?");
  EXPECT_EQ(rig->dialogs.shown.at(0).title, "종료 확인");
  EXPECT_EQ(rig->dialogs.texts().last(), "수정 완료!");
  const auto t = rig->row(1);
  EXPECT_EQ(t.code, 5);
  EXPECT_EQ(t.cno, "5054");
  EXPECT_EQ(t.name, "박오사");
  EXPECT_DOUBLE_EQ(t.lube, 5.5);
  EXPECT_EQ(t.time, "1215");
  EXPECT_EQ(t.chek, 0) << "the status stays";
  // Ticket 2, whose number was typed into the box, keeps its own schedule and truck.
  EXPECT_EQ(rig->row(2).code, 3);
  EXPECT_EQ(rig->row(2).cno, "5054");
  // Schedule 3 keeps 2, 4, 7; schedule 5 counts 5, 9 and now 1.
  EXPECT_EQ(rig->stored(3), (TicketFormsRig::Counters{3, 17, 43, "1000"}));
  // Schedule 5: 6 + 0 + 5.5 = 11.5 delivered, 30 - 11.5 = 18.5 left, and 1215 is now the latest
  // time. Schedule 3 falls from 23 to 17, which leaves 43 of its 60.
  EXPECT_EQ(rig->stored(5), (TicketFormsRig::Counters{3, 11.5, 18.5, "1215"}));
  EXPECT_EQ(rig->console.trips, (std::map<QString, int>{{"5011", 3}, {"5054", 3}}));
  countsAreTrue();
  EXPECT_EQ(currentCono(*f), 1);
  EXPECT_EQ(f->box("예정번호")->text(), "05");
}

TEST_P(Sujung, SaveOnATicketAnotherStationDeletedFails) {
  auto f = open();
  select(*f, 1);
  {
    // A second connection to the same database plays the other station, so the form's list still
    // holds the ticket after its row is gone. The block ends the query and the connection object
    // before removeDatabase, which Qt requires.
    QSqlDatabase other = QSqlDatabase::cloneDatabase(rig->ship(), "another_station");
    ASSERT_TRUE(other.open()) << other.lastError().text().toStdString();
    QSqlQuery q(other);
    q.prepare("DELETE FROM songjang WHERE date = ? AND cono = 1");
    q.addBindValue(TicketFormsRig::kDay);
    ASSERT_TRUE(q.exec());
    other.close();
  }
  QSqlDatabase::removeDatabase("another_station");
  // Taken after the deletion, so the comparison below shows only what the failed save wrote.
  const QStringList before = rig->snapshot();
  f->box("출하량")->setText("5.00");
  QTest::mouseClick(f->button("수정"), Qt::LeftButton);
  EXPECT_EQ(rig->dialogs.texts().last(), "수정 실패!");
  EXPECT_EQ(rig->snapshot(), before);
  // The console still counts the deleted ticket 1 for 5011. The stored tickets would give 3, so
  // countsAreTrue() cannot be used here.
  EXPECT_EQ(rig->console.trips, (std::map<QString, int>{{"5011", 4}, {"5054", 2}}));
}

TEST_P(Sujung, BadBoxesAreNamedBeforeAnyQuestion) {
  struct Case {
    const char* box;
    const char* text;
    QString message;
  };
  // Each case spoils one box. For the time, 2460 fails on its minutes, 4800 on its hour and 93 on
  // its length. Schedule 0 is out of range, while 7 is in range but does not exist on this day.
  const Case cases[] = {
      {"시간", "2460", "시간은 4자리 숫자로 입력하세요. (예: 0930, 47시까지)"},
      {"시간", "4800", "시간은 4자리 숫자로 입력하세요. (예: 0930, 47시까지)"},
      {"시간", "93", "시간은 4자리 숫자로 입력하세요. (예: 0930, 47시까지)"},
      {"출하량", "6,0", "출하량을 확인하세요."},
      {"출하량", "1000", "출하량을 확인하세요."},
      {"출하누계", "-3", "출하누계를 확인하세요."},
      {"대수", "1.5", "대수를 확인하세요."},
      {"예정번호", "0", "예정번호를 확인하세요. (1~99)"},
      {"예정번호", "7", "이 날짜에 예정번호 7번이 없습니다."},
      {"차번", "50111", "차번은 4자리까지 입력하세요."},
  };
  auto f = open();
  const QStringList before = rig->snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.text);
    // Selecting the row that is already current changes nothing in the view, so the previous
    // case's bad text would stay in its box. Going by way of ticket 1 forces a change of row.
    select(*f, 1);  // the boxes fill again from ticket 2
    select(*f, 2);
    rig->dialogs.shown.clear();
    f->box(QString::fromUtf8(c.box))->setText(QString::fromUtf8(c.text));
    QTest::mouseClick(f->button("수정"), Qt::LeftButton);
    // An exact match of the whole list: the complaint is the only message, so the question before
    // saving was never asked.
    EXPECT_EQ(rig->dialogs.texts(), QStringList({c.message}));
  }
  select(*f, 1);
  select(*f, 2);
  f->box("시간")->setText("4759");  // past midnight still reads as a time
  QTest::mouseClick(f->button("수정"), Qt::LeftButton);
  EXPECT_EQ(rig->row(2).time, "4759");
  EXPECT_NE(rig->snapshot(), before);
}

TEST_P(Sujung, WithoutTheEditingRightOnlyReissueAndSaveAct) {
  rig->g().eedit1 = "N";
  auto f = open();
  // isHidden() reports a button hidden on purpose even while the window itself is not on screen,
  // where isVisible() would be false for all of them.
  for (const char* b : {"수정발행(F4)", "삭제(Del)", "복구(Ins)", "호기수정(F5)"})
    EXPECT_TRUE(f->button(b)->isHidden()) << b;
  for (const char* b : {"수정", "재발행(F3)"}) EXPECT_FALSE(f->button(b)->isHidden()) << b;
  const QStringList before = rig->snapshot();
  // Hiding a button does not stop its key, so the keys are refused separately. Insert is tried on
  // ticket 3, which is deleted and could otherwise be restored; the refusal therefore comes from
  // the missing right and not from the status.
  const std::pair<Qt::Key, int> keys[] = {
      {Qt::Key_Delete, 1}, {Qt::Key_Insert, 3}, {Qt::Key_F4, 1}, {Qt::Key_F5, 1}, {Qt::Key_F6, 1}};
  for (const auto& [key, cono] : keys) {
    SCOPED_TRACE(cono);
    rig->dialogs.shown.clear();
    select(*f, cono);
    QTest::keyClick(f->grid(), key);
    EXPECT_EQ(rig->dialogs.texts(), QStringList({TicketStatusService::kNoRight}));
  }
  EXPECT_EQ(rig->snapshot(), before);
  EXPECT_TRUE(editors().isEmpty());
  select(*f, 2);
  QTest::keyClick(f->grid(), Qt::Key_F3);
  EXPECT_EQ(rig->row(2).cont, "재발");
  select(*f, 2);
  f->box("시간")->setText("0745");
  QTest::keyClick(f->grid(), Qt::Key_F2);  // F2 presses "수정"
  EXPECT_EQ(rig->row(2).time, "0745");
}

// The message is expected twice per case, once for the Delete key and once for the save button,
// with no question before either.
TEST_P(Sujung, AViewOnlyStationAndTheLegacyDaysWriteNothing) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    QString message;
  };
  const Case cases[] = {
      {"view-only", [&] { rig->g().조회용 = "Y"; }, TicketStatusService::kViewOnly},
      {"legacy day",
       [&] {
         // The first case left this at "Y"; it is put back so that only the date can cause the
         // second refusal.
         rig->g().조회용 = "N";
         // The ticket's own day is set as this date, so the day itself is still refused, not just
         // the days before it.
         rig->g().최초사용일자 = TicketFormsRig::kDay;
       },
       TicketStatusService::cutOverMessage(TicketFormsRig::kDay)},
  };
  const QStringList before = rig->snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    auto f = open();
    select(*f, 1);
    rig->dialogs.shown.clear();
    QTest::keyClick(f->grid(), Qt::Key_Delete);
    f->box("출하량")->setText("1.00");
    QTest::mouseClick(f->button("수정"), Qt::LeftButton);
    EXPECT_EQ(rig->dialogs.texts(), QStringList({c.message, c.message}));
  }
  EXPECT_EQ(rig->snapshot(), before);
}

TEST_P(Sujung, AKeyOnTheFocusedRestoreButtonReachesEveryAction) {
  auto f = open();
  QPushButton* restore = f->button("복구(Ins)");
  select(*f, 1);
  // On this button F2 marks the ticket 회차, while on the grid the same key saves.
  QTest::keyClick(restore, Qt::Key_F2);
  EXPECT_EQ(rig->dialogs.texts().value(0), "회차 처리 하시겠습니까?");
  const auto t = rig->row(1);
  EXPECT_EQ(t.chek, 1);
  EXPECT_EQ(t.cont, "회차");
  EXPECT_EQ(t.remk, "임의 회차");
  select(*f, 2);
  QTest::keyClick(restore, Qt::Key_F5);
  EXPECT_EQ(rig->row(2).cont, "호기");
  // Ticket 2 was stored with unit 1, so the key has switched it to 2.
  EXPECT_EQ(rig->row(2).bno, "2");
  select(*f, 5);
  QTest::keyClick(restore, Qt::Key_F6);
  EXPECT_EQ(rig->row(5).chek, 6);
  QTest::keyClick(restore, 'M');
  // The rig registers o_chul as a form that only records its name and returns no widget.
  EXPECT_EQ(rig->opened, QStringList({"o_chul"}));
  QTest::keyClick(restore, 'm');  // the lower-case m does nothing
  EXPECT_EQ(rig->opened.size(), 1);
  countsAreTrue();
}

TEST_P(Sujung, CorrectedIssueOpensTheEditorOnACopyAndStoresNothingYet) {
  auto f = open();
  select(*f, 2);
  const QStringList before = rig->snapshot();
  QTest::keyClick(f->grid(), Qt::Key_F4);
  EXPECT_EQ(rig->dialogs.texts().value(0), "수정발행 하시겠습니까?");
  EXPECT_EQ(rig->snapshot(), before) << "the editor stores the correction when it prints";
  // This copy is in the station's local tables, which snapshot() does not read; that is why it can
  // change while the snapshot stays equal.
  EXPECT_EQ(rig->s->local.table(localtables::song3_prt).first().value("cono").toInt(), 2);
  EXPECT_EQ(rig->g().수정발행, 1);
  EXPECT_EQ(rig->g().임의발행, 0);
  EXPECT_EQ(editors(), QStringList({"수정발행"}));
}

TEST_P(Sujung, SearchesTakeTheTypedTextLiterally) {
  // Two mixes that differ only in the percent sign. Taken as a wildcard, a typed "%" would find
  // both; taken literally, it finds only 2401.
  rig->exec(handles::nhnd2, "INSERT INTO 제품정보 (제품코드, 규격, 민수단가) VALUES ('2401', '25%-24-150', 1)");
  rig->exec(handles::nhnd2, "INSERT INTO 제품정보 (제품코드, 규격, 민수단가) VALUES ('2402', '25-24-150', 1)");
  auto f = open();
  select(*f, 1);
  f->box("규격명")->setText("%");
  QTest::keyClick(f->box("규격명"), Qt::Key_Return);
  ASSERT_EQ(rig->picks.shown.size(), 1u);
  EXPECT_EQ(rig->picks.shown[0].제목, " > 배합 자료  < ");
  EXPECT_EQ(rig->picks.shown[0].열[0].제목, " 배합코드");
  EXPECT_EQ(rig->picks.shown[0].열[1].제목, " 배합명 ");
  EXPECT_EQ(rig->picks.shownRows[0].rowCount(), 1);
  EXPECT_EQ(f->box("규격코드")->text(), "2401");
  EXPECT_EQ(f->box("규격명")->text(), "25%-24-150");

  f->box("기사명")->setText("박");
  QTest::keyClick(f->box("기사명"), Qt::Key_Return);
  EXPECT_EQ(rig->picks.shown.back().제목, " > 차량 자료  < ");
  EXPECT_EQ(rig->picks.shownRows.back().rowCount(), 1);
  // Ticket 1 had filled this box with 5011, so 5054 can only have come from the search.
  EXPECT_EQ(f->box("차번")->text(), "5054");
  // An empty text matches nothing, and the empty list empties the boxes.
  f->box("차번")->clear();
  QTest::keyClick(f->box("차번"), Qt::Key_Return);
  EXPECT_EQ(rig->picks.shownRows.back().rowCount(), 0);
  // The driver found by the search before is cleared, so no name stays beside an empty truck
  // number.
  EXPECT_EQ(f->box("기사명")->text(), "");
  // The customer search of the quality side fills the four boxes.
  rig->exec(handles::nhnd2,
            "INSERT INTO 거래처정보 (업체코드, 현장코드, 거래처명, 현장명) VALUES ('300009', '0002', "
            "'구거래처', '구현장')");
  // Only the start of the name is typed; the search completes the customer and fills in the site
  // as well.
  f->box("거래처명")->setText("구거");
  QTest::keyClick(f->box("거래처명"), Qt::Key_Return);
  EXPECT_EQ(f->box("거래처코드")->text(), "300009");
  EXPECT_EQ(f->box("현장명")->text(), "구현장");
}

}  // namespace
