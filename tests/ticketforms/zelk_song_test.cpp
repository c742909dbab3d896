// The ticket editor `zelk_song` on the fixture day: a corrected issue stored
// over its ticket with the counts it moves, a changed date box, a refused
// update, a manual issue, the boxes' behaviour, its look-ups and the layout
// upkeep behind a right click.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/core/text.h"
#include "tests/ticketforms/ticket_forms_rig.h"
#include "tickets/manage/ticket_editor.h"
#include "tickets/status/reissue_print.h"
#include "tickets/status/ticket_status_service.h"
#include "tickets/ui/zelk_song_form.h"

namespace {

using Answer = DialogService::Answer;

// Builds the editor in its two modes, which it tells apart by flags in the shared `g()`. A
// correction goes through the status service, as it does from the management form, while a manual
// issue sets the flags itself. Each test then drives the boxes and compares the tables, the print
// buffer and the console's trip counts.
class ZelkSong : public OnTicketDay {
 protected:
  // A corrected issue of a ticket as the ticket management form starts it.
  std::unique_ptr<ZelkSongForm> correct(int cono) {
    TicketFormKit kit(*rig->s, rig->seams, nullptr);
    std::unique_ptr<ZelkSongForm> form;
    // `apply` runs this callback in place of opening a window, so `form` stays null when the
    // service refuses the correction; the check below then shows the dialogs that say why. The
    // editor is built on the rig's session and seams, not on the local kit, and so can outlive
    // this call.
    kit.status().correctionEditor = [&] { form = std::make_unique<ZelkSongForm>(*rig->s, rig->seams, nullptr); };
    TicketStatusActions::Options o;
    o.ask = false;
    o.correctionStatusFirst = false;
    kit.status().apply(상태작업::수정발행, {rig->g().yydate, cono}, o);
    EXPECT_TRUE(form) << rig->dialogs.texts().join('|').toStdString();
    return form;
  }
  std::unique_ptr<ZelkSongForm> manual() {
    // Both flags are set before the form is constructed, because no status action runs here to
    // choose the mode. Closing the form is expected to put them back to 0.
    rig->g().임의발행 = 1;
    rig->g().수정발행 = 0;
    return std::make_unique<ZelkSongForm>(*rig->s, rig->seams, nullptr);
  }
  // Needs at least one row in the buffer table, since it takes the first without asking.
  QVariantMap buffer() { return rig->s->local.table(localtables::song3_prt).first(); }
  // Return is what starts a box's look-up. `setText` alone does not count as typing in Qt: it
  // sends no `textEdited`, so tests that only set a text leave the look-up out on purpose.
  void enter(ZelkSongForm& f, const char* field, const QString& text) {
    f.box(field)->setText(text);
    QTest::keyClick(f.box(field), Qt::Key_Return);
  }
};
TICKET_DAY_BACKENDS(ZelkSong);

TEST_P(ZelkSong, ACorrectedIssueMovesTheTicketToAnotherTruckAndScheduleAndPrints) {
  rig->g().송장인쇄 = 1;
  auto f = correct(1);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->windowTitle(), "임의송장발행");
  EXPECT_EQ(f->modeLabel()->text(), "수정발행");
  EXPECT_EQ(f->box("date")->text(), "2026.04.14");
  EXPECT_EQ(f->box("code")->text(), "03");
  EXPECT_EQ(f->box("cono")->text(), "1");
  EXPECT_TRUE(f->box("cono")->isReadOnly());
  f->box("code")->setText("05");
  enter(*f, "cno", "5054");
  EXPECT_EQ(f->box("name")->text(), "박오사");
  QTest::mouseClick(f->printButton(), Qt::LeftButton);
  EXPECT_EQ(rig->dialogs.shown.back().text, "송장 인쇄 하시겠습니까?");
  EXPECT_EQ(rig->dialogs.shown.back().title, "종료 확인");
  const auto t = rig->row(1);
  EXPECT_EQ(t.chek, 3);
  EXPECT_EQ(t.cont, "수정");
  EXPECT_EQ(t.code, 5);
  EXPECT_EQ(t.cno, "5054");
  EXPECT_EQ(t.name, "박오사");
  // Schedule 3 keeps 2, 4 and 7; schedule 5 counts 5, 9 and now 1.
  EXPECT_EQ(rig->stored(3), (TicketFormsRig::Counters{3, 17, 43, "1000"}));
  EXPECT_EQ(rig->stored(5), (TicketFormsRig::Counters{3, 12, 18, "1100"}));
  // The whole map is compared, so a stray truck would fail as well. Ticket 1 takes one trip with
  // it: 5011 goes from 4 to 3 and 5054 from 2 to 3. The next line counts the trips again from the
  // tickets, to catch a running count that has drifted from the table.
  EXPECT_EQ(rig->console.trips, (std::map<QString, int>{{"5011", 3}, {"5054", 3}}));
  EXPECT_EQ(rig->console.trips, rig->tripsFromTickets());
  EXPECT_TRUE(rig->printed());
  const QVariantMap b = buffer();
  EXPECT_EQ(b.value("code").toInt(), 5);
  EXPECT_EQ(b.value("cno").toString(), "5054");
  EXPECT_EQ(b.value("carnum").toString(), "충남34나") << "the plate of the truck now on the ticket";
  EXPECT_EQ(b.value("j_cno3").toString(), "    ") << "no counted ticket of schedule 5 below number 1";
  EXPECT_DOUBLE_EQ(b.value("air1").toDouble(), 4.5);
  EXPECT_TRUE(rig->g().pbsangsan);
  f->close();
  EXPECT_EQ(rig->g().수정발행, 0);
  EXPECT_EQ(rig->g().임의발행, 0);
}

TEST_P(ZelkSong, ATypedTruckNumberBringsThatTrucksDriverAndPlate) {
  // The truck number typed over the ticket's, without the look-up.
  struct Case {
    const char* typed;
    const char* driver;  // stored and printed
    const char* plate;   // printed
  } cases[] = {
      {"5054", "박오사", "충남34나"},  // in the truck table: its driver and plate
      {"7777", "김오일", "충남12가"},  // not in it: what the ticket had stays
  };
  rig->g().송장인쇄 = 1;
  // Raw printing writes the ticket as CP949 text to a file, which lets the test read the driver
  // and plate that were really printed and not just those stored.
  rig->g().prt_use = "DOS";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto f = correct(1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->box("name")->text(), "김오일");
    // No Return follows, so the box's look-up has not run and the driver's name has to be settled
    // when the ticket is saved. For 5054 it comes from the truck table; for 7777 there is no row,
    // and the old name and plate must not be blanked.
    f->box("cno")->setText(QString::fromUtf8(c.typed));
    QTest::mouseClick(f->printButton(), Qt::LeftButton);
    const auto t = rig->row(1);
    EXPECT_EQ(t.cno, QString::fromUtf8(c.typed));
    EXPECT_EQ(t.name, QString::fromUtf8(c.driver));
    QFile raw(rig->wf.root() + "/raw.txt");
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QString text = text::fromCp949(raw.readAll());
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.driver))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.plate))) << text.toStdString();
    EXPECT_TRUE(text.contains("수정발행")) << "the corrected issue says what it is";
    f->close();
    // Puts truck and driver back for the next case, which expects to open on 5011 and its driver.
    // The status is not reset, so the second pass corrects a ticket that has already been
    // corrected once.
    rig->exec("UPDATE songjang SET cno = '5011', name = '김오일' WHERE date = ? AND cono = 1", {TicketFormsRig::kDay});
  }
}

TEST_P(ZelkSong, ACorrectedTicketThatDidNotCountGainsItsTrip) {
  auto f = correct(3);  // deleted
  ASSERT_TRUE(f);
  QTest::mouseClick(f->printButton(), Qt::LeftButton);
  EXPECT_EQ(rig->row(3).chek, 3);
  // A deleted ticket has no trip, so the correction has to add one, from 4 to 5, where correcting
  // a counted ticket on the same truck must add none.
  EXPECT_EQ(rig->console.trips["5011"], 5);
  EXPECT_EQ(rig->console.trips, rig->tripsFromTickets());
  EXPECT_EQ(rig->stored(3), rig->expected(3));
}

TEST_P(ZelkSong, TheDateBoxListsThatDaysSchedulesAndNoOtherDaysTicketChanges) {
  auto f = correct(1);
  ASSERT_TRUE(f);
  enter(*f, "date", "2026.01.01");
  EXPECT_EQ(rig->dialogs.texts().last(), "해당 일자 데이타가 없읍니다");
  enter(*f, "date", "2026.04.13");
  // One list in all: the day without schedules gave its message and opened no empty list.
  ASSERT_EQ(rig->picks.shown.size(), 1u);
  EXPECT_EQ(rig->picks.shown[0].제목, " > 2026.04.13 일자 예정 자료  < ");
  QStringList captions;
  for (const auto& c : rig->picks.shown[0].열) captions << c.제목;
  EXPECT_EQ(captions, QStringList({" 예정번호 ", " 거래처코드 ", " 거래처 명 ", " 현장코드 ", " 현 장 명 ",
                                   " 규격코드 ", " 규 격 명 "}));
  // The ticket takes the schedule's customer and site and keeps its number.
  EXPECT_EQ(f->box("saho")->text(), "오거래처");
  EXPECT_EQ(f->box("code")->text(), "03");
  // Yesterday has a ticket number 1 too. The save must find its row by the day the ticket was
  // opened on and not by the date now in the box, or it would overwrite this one. The buffer's
  // date is checked below for the same reason.
  const auto yesterday = rig->row(1, TicketFormsRig::kDay.addDays(-1));
  QTest::mouseClick(f->printButton(), Qt::LeftButton);
  const auto t = rig->row(1);
  EXPECT_EQ(t.chek, 3);
  EXPECT_EQ(t.saho, "오거래처");
  EXPECT_EQ(t.code, 3);
  const auto after = rig->row(1, TicketFormsRig::kDay.addDays(-1));
  EXPECT_EQ(after.chek, yesterday.chek);
  EXPECT_EQ(after.saho, yesterday.saho);
  EXPECT_EQ(after.cont, yesterday.cont);
  EXPECT_EQ(buffer().value("date").toDate(), TicketFormsRig::kDay);
}

TEST_P(ZelkSong, ARefusedUpdatePrintsNothingAndLeavesEverything) {
  rig->g().송장인쇄 = 1;
  auto f = correct(1);
  ASSERT_TRUE(f);
  const QVariantMap bufferBefore = buffer();
  // The refusal is set up only once the editor is open, so it meets the save and not the start of
  // the correction. The snapshot comes after it and also covers the schedule counts, which must
  // not move when the ticket's own update fails.
  rig->refuseUpdates("songjang", "cono", 1);
  const QStringList before = rig->snapshot();
  f->box("code")->setText("05");
  QTest::mouseClick(f->printButton(), Qt::LeftButton);
  EXPECT_EQ(rig->dialogs.texts().last(), "송장을 수정하지 못했습니다. 인쇄하지 않았습니다.");
  EXPECT_FALSE(rig->printed());
  EXPECT_EQ(rig->snapshot(), before);
  EXPECT_EQ(rig->console.trips, rig->tripsFromTickets());
  EXPECT_EQ(buffer(), bufferBefore) << "the buffer is written only for a print";
}

TEST_P(ZelkSong, AStatusChangedElsewhereWhileTheEditorIsOpenIsNotUndone) {
  rig->g().송장인쇄 = 1;
  // Another station cancels the ticket, or restores it, while the editor is
  // open on it: the save refuses and the other station's status stays.
  const struct {
    const char* what;
    const char* elsewhere;
    int chek;
  } cases[] = {
      {"cancelled", "UPDATE songjang SET chek = 1, chek_cont = '삭제' WHERE cono = 1", 1},
      {"restored", "UPDATE songjang SET chek = 0, chek_cont = '복구' WHERE cono = 1", 0},
  };
  for (const auto& c : cases) {
    // The restored case needs a ticket that was cancelled when the editor opened; otherwise
    // setting it to 0 would be no change for the save to notice. Doing it here keeps the case
    // independent of the one before it.
    if (c.chek == 0) rig->exec("UPDATE songjang SET chek = 1, chek_cont = '삭제' WHERE cono = 1");
    auto f = correct(1);
    ASSERT_TRUE(f) << c.what;
    rig->exec(c.elsewhere);
    // Read after the other station's change, because that plain UPDATE recounts nothing. The test
    // asks only that the refused save leaves the counts as it found them, not that they match the
    // tickets.
    const auto before = rig->stored(3);
    f->box("code")->setText("05");
    // Emptied so that a message from an earlier case or from opening the editor cannot pass for
    // the refusal.
    rig->dialogs.shown.clear();
    QTest::mouseClick(f->printButton(), Qt::LeftButton);
    EXPECT_EQ(rig->dialogs.texts().last(), 송장편집::k상태바뀜) << c.what;
    EXPECT_FALSE(rig->printed()) << c.what;
    EXPECT_EQ(rig->row(1).chek, c.chek) << c.what;
    EXPECT_EQ(rig->row(1).code, 3) << c.what;
    EXPECT_EQ(rig->stored(3), before) << c.what;
  }
}

TEST_P(ZelkSong, AManualIssuePrintsAndChangesNoTable) {
  rig->g().송장인쇄 = 1;
  // Stands in for an earlier print. A manual issue has no ticket to load, so its boxes start from
  // this buffer row.
  재발행인쇄::버퍼기록(rig->s->local, {{"cono", 8}, {"saho", "지난거래처"}, {"time", "0900"}, {"lube", 6.0}}, nullptr);
  rig->wf.write("CARDISP.$$$", "Ye_R");
  auto f = manual();
  int reloads = 0;
  f->logic().차량현황새로고침 = [&] { ++reloads; };
  EXPECT_EQ(f->modeLabel()->text(), "임의발행");
  EXPECT_EQ(f->box("saho")->text(), "지난거래처") << "the buffer as the last print left it";
  const QStringList before = rig->snapshot();
  enter(*f, "date", "2026.04.14");
  EXPECT_TRUE(rig->picks.shown.empty()) << "a manual issue picks no schedule";
  f->box("lube")->setText("3.00");
  QTest::mouseClick(f->printButton(), Qt::LeftButton);
  EXPECT_TRUE(rig->printed());
  EXPECT_EQ(rig->snapshot(), before);
  EXPECT_DOUBLE_EQ(buffer().value("lube").toDouble(), 3.0);
  EXPECT_EQ(reloads, 1) << "the open schedule ticket view follows";
  // No to the question: nothing happens.
  rig->dialogs.answers.push_back(Answer::No);
  // Clears the first print's output, which would otherwise make the check after the No fail.
  rig->clearPrinted();
  QTest::mouseClick(f->printButton(), Qt::LeftButton);
  EXPECT_FALSE(rig->printed());
  EXPECT_TRUE(rig->g().pbsangsan);
  // A station without the ticket-editing right issues nothing by hand.
  rig->g().eedit1 = "N";
  QTest::mouseClick(f->printButton(), Qt::LeftButton);
  EXPECT_EQ(rig->dialogs.texts().last(), TicketStatusService::kNoRight);
  f->close();
  EXPECT_EQ(rig->g().임의발행, 0);
}

TEST_P(ZelkSong, TheBoxesBehaveAsTheFormSays) {
  auto f = correct(1);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->formKindLabel()->text(), "자사송장");
  EXPECT_EQ(f->box("bno")->toolTip(), "1: 일반송장        3:몰탈송장 ");
  EXPECT_EQ(f->box("prt")->toolTip(), "(자사 송장 : 0      타사송장 : 1)");
  f->box("prt")->setText("7");
  // The form is not shown yet, so focus would not really move between its boxes; the event is sent
  // to the box directly. Leaving the box is what turns the 7 into 1 and changes the label with it.
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(f->box("prt"), &out);
  EXPECT_EQ(f->box("prt")->text(), "1");
  EXPECT_EQ(f->formKindLabel()->text(), "타사송장");
  // Typing in the site code empties the customer and the site name.
  QTest::keyClick(f->box("hcode"), '7');
  EXPECT_EQ(f->box("scode")->text(), "");
  EXPECT_EQ(f->box("saho")->text(), "");
  EXPECT_EQ(f->box("hyun")->text(), "");
  // The value behind the box has to go as well as the text shown, or a save could still store the
  // old customer under the new site code.
  EXPECT_EQ(f->logic().글("saho"), "");
  QTest::mouseDClick(f->box("time"), Qt::LeftButton);
  EXPECT_EQ(f->box("time")->text(), "1305");
  // The mortar ratio opens the mix picker in its mortar mode.
  QTest::mouseDClick(f->box("moltal"), Qt::LeftButton);
  EXPECT_EQ(rig->opened, QStringList({"bhap"}));
  EXPECT_EQ(rig->g().HEAD, 1);
  EXPECT_EQ(rig->g().moltal1, 1);
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(f->box("mollube"), &in);
  EXPECT_EQ(rig->g().moltal1, 0);
  // Esc asks first.
  f->show();
  // Only the first Esc has a scripted answer. The second finds the list used up, and the default
  // answer lets the form close.
  rig->dialogs.answers = {Answer::No};
  QTest::keyClick(f.get(), Qt::Key_Escape);
  EXPECT_EQ(rig->dialogs.shown.back().text, " 종료하시겠습니까?");
  EXPECT_EQ(rig->dialogs.shown.back().title, "종료 확인");
  EXPECT_TRUE(f->isVisible());
  QTest::keyClick(f.get(), Qt::Key_Escape);
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(rig->g().수정발행, 0);
}

TEST_P(ZelkSong, LookUpsListTheirRowsAndTakeTheTypedTextLiterally) {
  rig->exec(handles::nhnd, "INSERT INTO pdmx110 (d11_code, d11_cname) VALUES ('100100', '삼%건설')");
  rig->exec(handles::nhnd, "INSERT INTO pdmx110 (d11_code, d11_cname) VALUES ('100200', '삼건설')");
  // Site names run against their codes here: 0001 sorts after 0002 by name. Picking row 1
  // therefore gives 0001, which shows that the list is ordered by name; ordered by code, the same
  // pick would give 0002.
  for (const char* site :
       {"('100100', '0001', '나현장')", "('100100', '0002', '가현장')", "('100200', '0001', '다현장')"})
    rig->exec(handles::nhnd, QStringLiteral("INSERT INTO pdmx165 (d11_code, d16_code, d16_cname) VALUES ") + site);
  auto f = correct(2);
  ASSERT_TRUE(f);
  rig->picks.picks = {1};
  // Taken as a wildcard, the "%" would match both customers and list three sites; taken as a
  // character, it matches one customer with two.
  enter(*f, "scode", "%");
  ASSERT_EQ(rig->picks.shown.size(), 1u);
  EXPECT_EQ(rig->picks.shown[0].제목, " > 거래처 자료  < ");
  const Cursor& rows = rig->picks.shownRows[0];
  ASSERT_EQ(rows.rowCount(), 2) << "only the customer whose name holds a '%'";
  EXPECT_EQ(rows.value(0, "d16_cname").toString(), "가현장") << "by customer, then site name";
  EXPECT_EQ(f->box("scode")->text(), "100100");
  EXPECT_EQ(f->box("hcode")->text(), "0001");
  EXPECT_EQ(f->box("hyun")->text(), "나현장");
  const size_t lists = rig->picks.shown.size();
  enter(*f, "hcode", "없는이름");
  EXPECT_EQ(rig->dialogs.texts().last(), "찾는거래처가 없습니다!");
  EXPECT_EQ(rig->picks.shown.size(), lists);
  EXPECT_EQ(f->box("hcode")->text(), "없는이름");

  enter(*f, "bcode", "24-1");
  EXPECT_EQ(rig->picks.shown.back().제목, " > 배합 자료  < ");
  EXPECT_EQ(f->box("bcode")->text(), "1180");
  EXPECT_EQ(f->box("bhap")->text(), "25-24-150");

  // Asked first while the table is empty, for the message, then again after the inserts, when the
  // same empty box lists what is there.
  enter(*f, "gno", "");
  EXPECT_EQ(rig->dialogs.texts().last(), "데이터가 없습니다!");
  rig->exec("INSERT INTO goljae (gno, gol) VALUES ('02', '자갈25')");
  rig->exec("INSERT INTO siment (sno, siment, fly, slag) VALUES ('01', '포틀랜드1종', '20', '0')");
  enter(*f, "gno", "");
  EXPECT_EQ(rig->picks.shown.back().제목, " >골재 종류  < ");
  EXPECT_EQ(f->box("gol")->text(), "자갈25");
  enter(*f, "sno", "");
  EXPECT_EQ(rig->picks.shown.back().제목, " >시멘트 종류  < ");
  EXPECT_EQ(rig->picks.shown.back().열.size(), 6u);
  EXPECT_EQ(f->box("simen")->text(), "포틀랜드1종");
}

TEST_P(ZelkSong, ARightClickOnPrintCopiesTheMasterLayoutKeepingTheOldOne) {
  const QString print = rig->s->folder.path("PRINT");
  QFile old(print + "/SONG10.json");
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  const QByteArray song10 = old.readAll();
  old.close();
  auto f = manual();
  // Warning Yes; plant 1 Yes (copy, then open); plant 2 No (open as it is).
  rig->dialogs.answers = {Answer::Yes, Answer::Yes, Answer::No};
  f->layoutUpkeep();
  ASSERT_GE(rig->dialogs.shown.size(), 3u);
  EXPECT_EQ(rig->dialogs.shown[0].text, "송장 인쇄 내용을 수정하는 화면입니다.\n임의로 하지읺으시길 바람니다.");
  EXPECT_EQ(rig->dialogs.shown[0].title, "송장 내용 수정");
  EXPECT_EQ(rig->dialogs.shown[0].icon, DialogService::Icon::Stop);
  EXPECT_EQ(rig->dialogs.shown[1].text, "1호기 송장 인쇄 위치 수정\n\n");
  EXPECT_EQ(rig->dialogs.shown[1].title, "인쇄 위치 수정(30->10 COPY)");
  EXPECT_EQ(rig->dialogs.shown[1].buttons, DialogService::Buttons::YesNoCancel);
  EXPECT_EQ(rig->dialogs.shown[2].title, "인쇄 위치 수정(30->20 COPY)");
  // The master is opened first, before any plant is asked about, so edits made to it are already
  // in the file when it is copied over a plant's layout.
  EXPECT_EQ(rig->edited, QStringList({"SONG30.json", "SONG10.json", "SONG20.json"}));
  QFile copied(print + "/SONG10.json");
  ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
  const QJsonObject copy = QJsonDocument::fromJson(copied.readAll()).object();
  EXPECT_EQ(copy.value("title").toString(), "송장 수동·재발행 자사양식");
  // The backup's name is the full layout file name plus the rig's clock, 2026-04-14 13:05:00, so
  // the old layout stays beside the new one. Plant 2 was answered No, which opens its layout
  // without copying, and so it must have no such file.
  QFile kept(print + "/SONG10.json.20260414-130500.bak");
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << "the replaced layout is kept";
  EXPECT_EQ(kept.readAll(), song10);
  EXPECT_FALSE(QFile::exists(print + "/SONG20.json.20260414-130500.bak"));

  // A raw-printing station edits the one layout its raw text comes from.
  rig->edited.clear();
  rig->g().prt_use = "DOS";
  rig->dialogs.answers = {Answer::Yes};
  f->layoutUpkeep();
  EXPECT_EQ(rig->edited, QStringList({"SONG30.json"}));
  // No at the warning opens nothing; Cancel skips a plant.
  rig->g().prt_use.clear();
  rig->edited.clear();
  rig->dialogs.answers = {Answer::No};
  f->layoutUpkeep();
  EXPECT_TRUE(rig->edited.isEmpty());
  // The master still opens, since it comes before the plant questions. A Cancel skips only its own
  // plant, which is why each of the two needs an answer.
  rig->dialogs.answers = {Answer::Yes, Answer::Cancel, Answer::Cancel};
  f->layoutUpkeep();
  EXPECT_EQ(rig->edited, QStringList({"SONG30.json"}));
}

}  // namespace
