// The ticket issue against a real database on each backend: what it stores,
// counts and prints, the numbers it gives, what a failure leaves, and how a
// row left half issued by a dead program is settled.
#include "app/core/text.h"
#include "tests/ticket/ticket_rig.h"

namespace {

using A = DialogService::Answer;

class TicketIssue : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (QString(GetParam()) == "postgres" && !pgtest::available()) GTEST_SKIP() << "PostgreSQL test server not set";
    r = std::make_unique<TicketRig>(GetParam());
    // Schedule 3: 30 m³ ordered, two trucks (A, B) went, then B's ticket was
    // deleted and C went; 12 m³ counted. The day's tickets run up to 40 with 12
    // deleted from the table.
    r->line(3, 30.0, 12.0, 2);
    r->truck("5054", QString::fromUtf8("김기사"));
    r->mix("1240");
    r->design(handles::nhnd2, "001", 1240, 320.0);
    r->design(handles::nhnd2, "002", 1240, 999.0);
    r->ticket(20, 3, "1001", QString::fromUtf8("이기사"), 0, 1);
    r->ticket(25, 3, "1002", QString::fromUtf8("박기사"), 1, 2);
    r->ticket(30, 3, "1003", QString::fromUtf8("최기사"), 0, 2);
    r->ticket(40, 9, "1009", "x", 0, 1);
    r->load(1, 1, 3, "5054");
  }
  std::unique_ptr<TicketRig> r;
};

}  // namespace

TEST_P(TicketIssue, StoresCountsPrintsAndMarksTheRow) {
  const auto res = r->issuer->issue(1, 1, *r->q1);
  ASSERT_TRUE(res.issued) << res.message.toStdString();
  EXPECT_TRUE(res.warning.isEmpty()) << res.warning.toStdString();
  EXPECT_EQ(res.cono, 41);  // the day's highest plus one

  // The ticket row: every column the issue writes, as computed here.
  const QVariantMap t = r->stored(41);
  ASSERT_FALSE(t.isEmpty());
  const QVariantMap expected{{"code", 3},
                             {"scode", "100001"},
                             {"saho", "한빛건설(주)"},
                             {"hcode", "0001"},
                             {"hyun", "세종 한빛아파트 101동"},
                             {"bcode", "1240"},
                             {"bhap", "25-240-15"},
                             {"time", "1005"},
                             {"cno", "5054"},
                             {"name", "김기사"},
                             {"nuge1", 3},
                             {"nuge2", 18.0},
                             {"lube", 6.0},
                             {"mollube", 0.0},
                             {"bno", "1"},
                             {"remk", "펌프카 타설"},
                             {"honhwa", "고성능감수제"},
                             {"gol", "쇄석 25mm"},
                             {"simen", "1종 보통"},
                             {"fly", "플라이애시 15%"},
                             {"prt", 0},
                             {"법인코드", "095"},
                             {"공장코드", "001"},
                             {"chek", 0}};
  for (auto it = expected.begin(); it != expected.end(); ++it) {
    const QVariant got = t.value(it.key());
    if (it.value().typeId() == QMetaType::QString)
      EXPECT_EQ(got.toString().trimmed(), it.value().toString()) << it.key().toStdString();
    else
      EXPECT_DOUBLE_EQ(got.toDouble(), it.value().toDouble()) << it.key().toStdString();
  }
  EXPECT_EQ(t.value("issue_token").toString().size(), 32);

  // The schedule's counters moved where they stood.
  const QVariantMap y = r->schedule(3);
  EXPECT_EQ(y.value("nuge").toInt(), 3);
  EXPECT_DOUBLE_EQ(y.value("ch").toDouble(), 18.0);
  EXPECT_DOUBLE_EQ(y.value("jan").toDouble(), 12.0);
  EXPECT_EQ(y.value("f_time").toString().trimmed(), "1005");
  EXPECT_EQ(y.value("f_carno").toString().trimmed(), "5054");

  // The queue row: final number, issued and printed.
  const QueueRow q = r->q1->row(1);
  EXPECT_EQ(q.cono, 41);
  EXPECT_EQ(q.s_prt, 1);
  EXPECT_EQ(q.s_mark, QueueRow::kPrinted);
  EXPECT_EQ(q.s_token, t.value("issue_token").toString().trimmed());
  EXPECT_TRUE(r->g().sj1_prt[1]);

  // The print buffer: earlier trucks by their two rules (1002 was deleted).
  const QVariantMap b = r->buffer(1);
  EXPECT_EQ(b.value("cono").toInt(), 41);
  EXPECT_EQ(b.value("j_cno3").toString().trimmed(), "1003");
  EXPECT_EQ(b.value("j_cno2").toString().trimmed(), "1001");
  EXPECT_EQ(b.value("j_cno1").toString(), "    ");
  EXPECT_EQ(b.value("j_name1").toString(), "     ");
  EXPECT_EQ(b.value("f_carno").toString().trimmed(), "1001");  // count below 2: truck two loads back
  EXPECT_EQ(b.value("carnum").toString().trimmed(), "세종12가");
  EXPECT_DOUBLE_EQ(b.value("air1").toDouble(), 4.5);
  EXPECT_EQ(b.value("KS구분").toString().trimmed(), "KS");
  EXPECT_EQ(b.value("s_ger").toString().trimmed(), "김소장");

  // Printed on the station's printer (here a PDF per ticket) with the mix set's design.
  ASSERT_EQ(r->pdfs(), QStringList{"20261221-0041-SONG10-20261221-095000.pdf"});
  const QString text = TicketRig::pdfText(r->pdfFolder() + "/20261221-0041-SONG10-20261221-095000.pdf");
  EXPECT_TRUE(text.contains("0041")) << text.toStdString();
  EXPECT_TRUE(text.contains("5054"));
  const auto mde = r->s->cursors.get("mde_data");
  ASSERT_TRUE(mde);
  ASSERT_EQ(mde->rowCount(), 1);
  EXPECT_DOUBLE_EQ(mde->value(0, "cement").toDouble(), 320.0);

  // The day reload, with the schedule to return to.
  EXPECT_EQ(r->console.reloads, 1);
  EXPECT_EQ(r->g().v_ccode, 3);
  EXPECT_EQ(r->g().ccode, 3);  // the ticket page's schedule filter shows this ticket's schedule
  EXPECT_TRUE(r->logText().contains("1호기 송장 발행 1번 줄 차량 5054: 가번호 58 -> 송장번호 41"));
  // The log says where the ticket went: a PDF here, never "프린터".
  EXPECT_TRUE(r->logText().contains("1호기 송장 인쇄 0041 (SONG10, PDF " + r->pdfFolder() +
                                    "/20261221-0041-SONG10-20261221-095000.pdf)"))
      << r->logText().toStdString();
  EXPECT_FALSE(r->logText().contains("프린터"));
  EXPECT_TRUE(r->dialogs.shown.empty());

  // An issued row is not issued again: a status-line notice, nothing stored.
  const auto again = r->issuer->issue(1, 1, *r->q1);
  EXPECT_FALSE(again.issued);
  EXPECT_EQ(again.message, "1 호기 이미 발행되었습니다.");
  EXPECT_EQ(r->count("songjang"), 5);
  EXPECT_TRUE(r->dialogs.shown.empty());
}

TEST_P(TicketIssue, NumbersAreNeverGivenTwiceAndBothPlantsShareTheDay) {
  r->load(1, 2, 3, "5054");
  r->load(2, 1, 3, "5054", 4.0);
  const auto a = r->issuer->issue(1, 1, *r->q1);
  const auto b = r->issuer->issue(2, 1, *r->q2);  // plant 2 in quick succession
  ASSERT_TRUE(a.issued && b.issued) << a.message.toStdString() << b.message.toStdString();
  EXPECT_EQ(a.cono, 41);
  EXPECT_EQ(b.cono, 42);
  // The office deletes the day's highest tickets: their numbers stay given.
  r->exec(handles::nhnd1, "DELETE FROM songjang WHERE cono >= 41");
  // A ticket numbered outside the counter takes the next free number meanwhile.
  r->ticket(43, 9, "1010", "y", 0, 2);
  const auto c = r->issuer->issue(1, 2, *r->q1);
  ASSERT_TRUE(c.issued) << c.message.toStdString();
  EXPECT_EQ(c.cono, 44);
  // Plant 2 took its material lines from the schedule, and has no air or KS values.
  const QVariantMap b2 = r->buffer(2);
  EXPECT_EQ(b2.value("gol").toString().trimmed(), "25mm 쇄석");
  EXPECT_EQ(b2.value("fly").toString().trimmed(), "15");
  EXPECT_EQ(b2.value("honhwa").toString().trimmed(), "AE감수제");
  EXPECT_EQ(b2.value("KS구분").toString().trimmed(), "");
  EXPECT_TRUE(r->pdfs().contains("20261221-0042-SONG20-20261221-095000.pdf"));
  // Plant 2 read its design through the materials database (none there).
  ASSERT_TRUE(r->s->cursors.get("mde_data2"));
  EXPECT_EQ(r->s->cursors.get("mde_data2")->rowCount(), 0);
}

TEST_P(TicketIssue, AFailedInsertRollsBackPrintsNothingAndLeavesTheRowIssuable) {
  r->breakTicketInsert();
  const auto res = r->issuer->issue(1, 1, *r->q1);
  EXPECT_FALSE(res.issued);
  EXPECT_TRUE(res.message.startsWith("1호기 송장 저장 실패: songjang: ")) << res.message.toStdString();
  EXPECT_TRUE(res.message.contains("disk full"));
  // Nothing of it reached the database, the printer or the queue's issued mark.
  EXPECT_EQ(r->count("songjang"), 4);
  EXPECT_EQ(r->schedule(3).value("nuge").toInt(), 2);
  EXPECT_DOUBLE_EQ(r->schedule(3).value("ch").toDouble(), 12.0);
  EXPECT_TRUE(r->pdfs().isEmpty());
  EXPECT_EQ(r->console.reloads, 0);
  EXPECT_FALSE(r->g().sj1_prt[1]);
  EXPECT_EQ(r->q1->row(1).s_prt, 0);
  EXPECT_TRUE(r->q1->row(1).issuePending());
  EXPECT_TRUE(r->logText().contains("1호기 송장 발행 실패 (1번 줄 차량 5054): songjang: "));
  // Issuable again once the database takes tickets: the number was not used up.
  r->repairTicketInsert();
  const auto again = r->issuer->issue(1, 1, *r->q1);
  ASSERT_TRUE(again.issued) << again.message.toStdString();
  EXPECT_EQ(again.cono, 41);
  EXPECT_EQ(r->schedule(3).value("nuge").toInt(), 3);
}

TEST_P(TicketIssue, AScheduleLineThatIsGoneStillRecordsTheLoadWithAWarning) {
  r->load(1, 1, 9, "5054", 5.0);  // schedule 9 has a ticket (40) but no line
  const auto res = r->issuer->issue(1, 1, *r->q1);
  ASSERT_TRUE(res.issued) << res.message.toStdString();
  EXPECT_EQ(res.warning, "1호기 예정 9 번이 없어 생산대기 자료로 송장 41 번을 저장했습니다. 확인하세요.");
  const QVariantMap t = r->stored(41);
  EXPECT_EQ(t.value("saho").toString().trimmed(), "한빛건설(주)");  // from the queue row
  EXPECT_EQ(t.value("bhap").toString().trimmed(), "25-240-15");
  EXPECT_EQ(t.value("nuge1").toInt(), 2);  // after the schedule's one counted ticket
  EXPECT_DOUBLE_EQ(t.value("nuge2").toDouble(), 11.0);
  EXPECT_TRUE(r->logText().contains(res.warning));
  EXPECT_EQ(r->pdfs().size(), 1);
}

TEST_P(TicketIssue, TypedTimeAMissingTruckAndACompanionRow) {
  r->load(1, 1, 3, "7777", 6.0, 58, "1330");
  r->g().mmsx = "2";
  const auto res = r->issuer->issue(1, 1, *r->q1);
  ASSERT_TRUE(res.issued) << res.message.toStdString();
  const QVariantMap t = r->stored(41);
  EXPECT_EQ(t.value("time").toString().trimmed(), "1330");
  EXPECT_EQ(t.value("name").toString().trimmed(), "");                                    // not in the truck table
  EXPECT_DOUBLE_EQ(r->s->cursors.get("mde_data")->value(0, "cement").toDouble(), 999.0);  // set "002"
  // A mortar companion (no ticket quantity) passes without a word.
  r->load(1, 2, 3, "    ", 0.0, 1058);
  const auto none = r->issuer->issue(1, 2, *r->q1);
  EXPECT_FALSE(none.issued);
  EXPECT_TRUE(none.message.isEmpty());
  EXPECT_EQ(r->count("songjang"), 5);
}

TEST_P(TicketIssue, PrintWaysOfTheSwitches) {
  // Raw text to the ticket printer's queue.
  PrintSettings raw;
  raw.rawTarget = "lp:tickets";
  raw.reportFile = r->wf.root() + "/REPORT.txt";
  r->usePrintSettings(raw);
  r->g().prt_use = "DOS";
  ASSERT_TRUE(r->issuer->issue(1, 1, *r->q1).issued);
  ASSERT_EQ(r->runner.sent.size(), 1u);
  EXPECT_EQ(r->runner.programs, QStringList{"lp"});
  EXPECT_TRUE(r->runner.sent[0].contains("0041"));
  EXPECT_TRUE(r->runner.sent[0].contains(text::toCp949(QString::fromUtf8("한빛건설(주)"))));
  EXPECT_TRUE(r->pdfs().isEmpty());

  // Printing switched off: nothing, or a preview with "config.etc".
  r->g().송장인쇄 = 0;
  int previews = 0;
  r->issuer->printer().previewer = [&](const PagePlan& plan) {
    ++previews;
    EXPECT_EQ(plan.pages.size(), 1u);
  };
  r->load(1, 2, 3, "5054");
  ASSERT_TRUE(r->issuer->issue(1, 2, *r->q1).issued);
  EXPECT_EQ(previews, 0);
  EXPECT_EQ(r->q1->row(2).s_mark, QueueRow::kPrinted);  // nothing was to be printed
  r->wf.touch("config.etc");
  r->load(1, 3, 3, "5054");
  ASSERT_TRUE(r->issuer->issue(1, 3, *r->q1).issued);
  EXPECT_EQ(previews, 1);

  // Plant 2 under "test.txt": stored, not printed; plant 1 still prints.
  r->g().송장인쇄 = 1;
  r->g().prt_use = "WIN";
  r->wf.touch("test.txt");
  r->load(2, 1, 3, "5054", 4.0);
  r->load(1, 4, 3, "5054");
  ASSERT_TRUE(r->issuer->issue(2, 1, *r->q2).issued);
  ASSERT_TRUE(r->issuer->issue(1, 4, *r->q1).issued);
  EXPECT_EQ(r->pdfs(), QStringList{"20261221-0045-SONG10-20261221-095000.pdf"});
  EXPECT_EQ(r->count("songjang"), 9);
}

TEST_P(TicketIssue, APrintFailureKeepsTheTicketAndItsReprintIsThere) {
  PrintSettings raw;  // raw printing without a ticket printer set up
  raw.reportFile = r->wf.root() + "/REPORT.txt";
  r->usePrintSettings(raw);
  r->g().prt_use = "DOS";
  const auto res = r->issuer->issue(1, 1, *r->q1);
  ASSERT_TRUE(res.issued);
  EXPECT_EQ(res.warning, "1호기 송장 41 번 인쇄 실패: 송장 프린터(raw 인쇄 대상)가 설정되지 않았습니다");
  EXPECT_EQ(r->q1->row(1).s_mark, QueueRow::kStored);
  EXPECT_EQ(r->count("songjang"), 5);
  // Once the printer is there the stored ticket prints again, unchanged.
  raw.rawTarget = "lp:tickets";
  r->usePrintSettings(raw);
  QString why;
  ASSERT_TRUE(r->issuer->reprint(1, 1, *r->q1, &why)) << why.toStdString();
  ASSERT_EQ(r->runner.sent.size(), 1u);
  EXPECT_TRUE(r->runner.sent[0].contains("0041"));
  EXPECT_EQ(r->q1->row(1).s_mark, QueueRow::kPrinted);
  EXPECT_EQ(r->count("songjang"), 5);
  EXPECT_EQ(r->buffer(1).value("j_cno3").toString().trimmed(), "1003");
}

TEST_P(TicketIssue, AfterARestartAStoredTicketIsAdoptedAndOfferedForPrinting) {
  // The program died after the commit: the row carries the issuing mark and the
  // ticket with its token is stored.
  const auto first = r->issuer->issue(1, 1, *r->q1);
  ASSERT_TRUE(first.issued);
  const QueueRow done = r->q1->row(1);
  QueueRow crashed = done;
  crashed.s_prt = 0;
  crashed.s_mark = QueueRow::kIssuing;
  crashed.cono = 58;  // still the provisional number
  ASSERT_TRUE(r->q1->write({{1, crashed}}, nullptr));
  // And a second row died before its commit: nothing of it is stored.
  r->load(1, 2, 3, "5054", 6.0, 59);
  ASSERT_TRUE(r->q1->markIssuing(2, "0123456789abcdef0123456789abcdef", "2026.12.21", nullptr));
  const long long tickets = r->count("songjang");
  r->pdfs();
  QDir(r->pdfFolder()).removeRecursively();

  r->dialogs.answers = {A::Yes};
  const auto rec = r->issuer->reconcile(1, *r->q1);
  EXPECT_EQ(rec.adopted, 1);
  EXPECT_EQ(rec.cleared, 1);
  EXPECT_EQ(rec.printed, 1);
  ASSERT_EQ(r->dialogs.shown.size(), 1u);
  EXPECT_EQ(r->dialogs.shown[0].text,
            "1호기 1 번 생산 자료의 송장 41 번은 저장되었으나 인쇄되지 않았습니다.\n지금 인쇄합니까?");
  EXPECT_EQ(r->q1->row(1).cono, 41);
  EXPECT_TRUE(r->g().sj1_prt[1]);
  EXPECT_EQ(r->q1->row(1).s_mark, QueueRow::kPrinted);
  EXPECT_EQ(r->pdfs(), QStringList{"20261221-0041-SONG10-20261221-095000.pdf"});
  EXPECT_EQ(r->count("songjang"), tickets);  // never stored again
  // The row without a stored ticket is due again and gets its one ticket.
  EXPECT_TRUE(r->q1->row(2).issuePending());
  EXPECT_FALSE(r->g().sj1_prt[2]);
  const auto second = r->issuer->issue(1, 2, *r->q1);
  ASSERT_TRUE(second.issued);
  EXPECT_EQ(second.cono, 42);
  EXPECT_EQ(r->count("songjang"), tickets + 1);
}

TEST_P(TicketIssue, AnIssueOfARowStillMarkedIssuingAdoptsInsteadOfStoringAgain) {
  ASSERT_TRUE(r->issuer->issue(1, 1, *r->q1).issued);
  QueueRow crashed = r->q1->row(1);
  crashed.s_prt = 0;
  crashed.s_mark = QueueRow::kIssuing;
  ASSERT_TRUE(r->q1->write({{1, crashed}}, nullptr));
  QDir(r->pdfFolder()).removeRecursively();
  // The first batch's reply arrives again before any reconciliation.
  const auto res = r->issuer->issue(1, 1, *r->q1);
  ASSERT_TRUE(res.issued) << res.message.toStdString();
  EXPECT_EQ(res.cono, 41);
  EXPECT_EQ(r->count("songjang"), 5);
  EXPECT_EQ(r->pdfs().size(), 1);
  EXPECT_TRUE(r->logText().contains("1호기 1번 줄: 저장된 송장 41 번을 찾아 발행으로 표시했습니다"));
}

TEST_P(TicketIssue, AStoredUnprintedTicketDeclinedStaysOfferedAndViewOnlyIssuesNothing) {
  r->g().prt_use = "DOS";  // raw printing without a printer: stored, not printed
  ASSERT_TRUE(r->issuer->issue(1, 1, *r->q1).issued);
  ASSERT_EQ(r->q1->row(1).s_mark, QueueRow::kStored);
  r->dialogs.answers = {A::No};
  EXPECT_EQ(r->issuer->reconcile(1, *r->q1).printed, 0);
  EXPECT_EQ(r->q1->row(1).s_mark, QueueRow::kStored);
  EXPECT_EQ(r->dialogs.shown.size(), 1u);

  r->g().조회용 = "Y";
  r->load(1, 2, 3, "5054");
  const auto res = r->issuer->issue(1, 2, *r->q1);
  EXPECT_FALSE(res.issued);
  EXPECT_EQ(res.message, "여기서는 조회만 됩니다");
  EXPECT_EQ(r->count("songjang"), 5);
}

INSTANTIATE_TEST_SUITE_P(Backends, TicketIssue, ::testing::Values("sqlite", "postgres"));
