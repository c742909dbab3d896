// Tickets that were stored but not printed (here: the PDF folder cannot be
// written) are kept in a list of their own until their print is handed over:
// offered at the next start although their loads left the queue, and from
// the ticket pages' "미인쇄 송장".
#include <QApplication>
#include <QTest>

#include "tests/ticket/ticket_rig.h"
#include "tickets/issue/ui/unprinted_tickets_dialog.h"

namespace {

using A = DialogService::Answer;

class UnprintedTicketsTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (QString(GetParam()) == "postgres" && !pgtest::available()) GTEST_SKIP() << "PostgreSQL test server not set";
    r = std::make_unique<TicketRig>(GetParam());
    r->line(3, 30.0, 0.0, 0);
    r->truck("5054", QString::fromUtf8("김기사"));
    r->truck("6001", QString::fromUtf8("박기사"));
    r->mix("1240");
    r->load(1, 1, 3, "5054", 6.0, 58);
    r->load(1, 2, 3, "6001", 6.0, 59);
  }

  // A file where the PDF folder should be: nothing can be printed.
  void breakPrinting() {
    QDir(r->pdfFolder()).removeRecursively();
    r->wf.write("TICKETS", "not a folder");
  }
  void mendPrinting() { QFile::remove(r->pdfFolder()); }

  // Both loads issued with the printing broken, then produced and shifted
  // out of the queue; the station starts again.
  void twoStoredUnprintedLoadsLeaveTheQueue() {
    breakPrinting();
    for (int n = 0; n < 2; ++n) {
      const auto res = r->issuer->issue(1, 1 + n, *r->q1);
      ASSERT_TRUE(res.issued) << res.message.toStdString();
      EXPECT_TRUE(res.warning.contains("인쇄 실패")) << res.warning.toStdString();
    }
    ASSERT_TRUE(r->q1->up_data(1, nullptr));
    ASSERT_TRUE(r->q1->up_data(1, nullptr));
    ASSERT_TRUE(r->q1->row(1).isFree());
    r->usePrintSettings(PrintSettings{});  // a new issuer, as at start
  }

  std::vector<long long> listed() {
    std::vector<long long> out;
    for (const auto& t : r->issuer->unprinted().list(0, nullptr).value_or(std::vector<UnprintedTickets::Ticket>{}))
      out.push_back(t.cono);
    return out;
  }

  std::unique_ptr<TicketRig> r;
};

}  // namespace

TEST_P(UnprintedTicketsTest, StoredButUnprintedTicketsAreOfferedAtStartUntilTheirPrintIsHandedOver) {
  twoStoredUnprintedLoadsLeaveTheQueue();
  ASSERT_EQ(listed(), (std::vector<long long>{1, 2}));

  // Offered at start although their loads are gone; the print still fails,
  // both stay listed, each with why.
  r->dialogs.answers = {A::Yes, A::Yes};
  EXPECT_EQ(r->issuer->reconcile(1, *r->q1).printed, 0);
  ASSERT_GE(r->dialogs.shown.size(), 2u);
  EXPECT_EQ(r->dialogs.shown[0].text,
            "1호기 송장 1 번 (2026.12.21 차량 5054)은 저장되었으나 인쇄되지 않았습니다.\n지금 인쇄합니까?");
  EXPECT_EQ(listed(), (std::vector<long long>{1, 2}));
  const auto reasons = r->issuer->unprinted().list(1, nullptr).value();
  EXPECT_FALSE(reasons[0].reason.isEmpty());
  EXPECT_NE(reasons[0].reason, "인쇄 전");

  // Printing works again: the first is printed and leaves the list, the
  // second is declined and stays for the next start.
  mendPrinting();
  r->dialogs.shown.clear();
  r->dialogs.answers = {A::Yes, A::No};
  EXPECT_EQ(r->issuer->reconcile(1, *r->q1).printed, 1);
  EXPECT_EQ(r->dialogs.shown.size(), 2u);
  EXPECT_EQ(listed(), (std::vector<long long>{2}));
  EXPECT_EQ(r->pdfs().size(), 1);
  r->dialogs.shown.clear();
  r->dialogs.answers = {A::No};
  r->issuer->reconcile(1, *r->q1);
  ASSERT_EQ(r->dialogs.shown.size(), 1u);
  EXPECT_TRUE(r->dialogs.shown[0].text.startsWith("1호기 송장 2 번")) << r->dialogs.shown[0].text.toStdString();
}

TEST_P(UnprintedTicketsTest, APrintedTicketIsNeverListedAndAStoredRowIsListedAtStart) {
  // Printed at its issue: nothing listed.
  ASSERT_TRUE(r->issuer->issue(1, 1, *r->q1).issued);
  EXPECT_TRUE(listed().empty());
  EXPECT_EQ(r->q1->row(1).s_mark, QueueRow::kPrinted);
  // A row stored but not printed that the list does not know (the station
  // stopped between the two marks): listed at start and offered.
  breakPrinting();
  ASSERT_TRUE(r->issuer->issue(1, 2, *r->q1).issued);
  ASSERT_TRUE(r->issuer->unprinted().drop(r->q1->row(2).s_token, nullptr));
  ASSERT_TRUE(listed().empty());
  mendPrinting();
  r->dialogs.answers = {A::Yes};
  EXPECT_EQ(r->issuer->reconcile(1, *r->q1).printed, 1);
  EXPECT_EQ(r->dialogs.shown.back().text,
            "1호기 2 번 생산 자료의 송장 2 번은 저장되었으나 인쇄되지 않았습니다.\n지금 인쇄합니까?");
  EXPECT_EQ(r->q1->row(2).s_mark, QueueRow::kPrinted);
  EXPECT_TRUE(listed().empty());
}

TEST_P(UnprintedTicketsTest, TheTicketPagesListPrintsAndKeepsWhatFailsAgain) {
  twoStoredUnprintedLoadsLeaveTheQueue();
  UnprintedTicketsDialog dialog(*r->issuer, [this](int plant) { return &r->queue(plant); }, r->dialogs);
  dialog.show();
  ASSERT_EQ(dialog.table()->rowCount(), 2);
  EXPECT_EQ(dialog.table()->item(0, 2)->text(), "1");
  EXPECT_EQ(dialog.table()->item(1, 4)->text(), "6001");

  // Still failing: the line stays and the box says why.
  dialog.table()->selectRow(1);
  QTest::mouseClick(dialog.printButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.table()->rowCount(), 2);
  ASSERT_FALSE(r->dialogs.shown.empty());
  EXPECT_TRUE(r->dialogs.shown.back().text.startsWith("1호기 송장 2 번 인쇄 실패: "))
      << r->dialogs.shown.back().text.toStdString();

  mendPrinting();
  dialog.table()->selectRow(1);
  QTest::mouseClick(dialog.printButton(), Qt::LeftButton);
  ASSERT_EQ(dialog.table()->rowCount(), 1);
  EXPECT_EQ(dialog.table()->item(0, 2)->text(), "1");
  EXPECT_EQ(listed(), (std::vector<long long>{1}));
  EXPECT_EQ(r->pdfs().size(), 1);
}

TEST_P(UnprintedTicketsTest, AfterTheServerCameBackOnlyTheTicketsJustAdoptedAreOffered) {
  twoStoredUnprintedLoadsLeaveTheQueue();  // tickets 1 and 2, offered at start already
  mendPrinting();
  // A third load whose commit did not answer: stored, its row still issuing.
  r->load(1, 1, 3, "5054", 6.0, 60);
  ASSERT_TRUE(r->issuer->issue(1, 1, *r->q1).issued);
  QueueRow unanswered = r->q1->row(1);
  unanswered.s_prt = 0;
  unanswered.s_mark = QueueRow::kIssuing;
  ASSERT_TRUE(r->q1->write({{1, unanswered}}, nullptr));
  ASSERT_TRUE(r->issuer->unprinted().drop(unanswered.s_token, nullptr));
  r->dialogs.shown.clear();
  r->dialogs.answers = {A::Yes};
  const auto rec = r->issuer->reconcile(1, *r->q1, PlantTicketIssuer::Offer::Adopted);
  EXPECT_EQ(rec.adopted, 1);
  EXPECT_EQ(rec.printed, 1);
  ASSERT_EQ(r->dialogs.shown.size(), 1u);
  EXPECT_EQ(r->dialogs.shown[0].text,
            "1호기 1 번 생산 자료의 송장 3 번은 저장되었으나 인쇄되지 않았습니다.\n지금 인쇄합니까?");
  EXPECT_EQ(listed(), (std::vector<long long>{1, 2}));
}

INSTANTIATE_TEST_SUITE_P(Backends, UnprintedTicketsTest, ::testing::Values("sqlite", "postgres"));
