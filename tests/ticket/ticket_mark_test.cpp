// What a printed ticket says of itself: the mark of a reissued, manual or
// corrected print comes from what the ticket is, so the master layout copied
// over a plant's layout changes nothing on an automatic ticket, and a reissue
// of that very ticket carries the mark.
#include "app/core/text.h"
#include "app/print/ticket_layout_copy.h"
#include "tests/ticket/ticket_rig.h"
#include "tickets/status/reissue_print.h"
#include "tickets/status/ticket_status_service.h"

namespace {

class TicketMark : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (QString(GetParam()) == "postgres" && !pgtest::available()) GTEST_SKIP() << "PostgreSQL test server not set";
    r = std::make_unique<TicketRig>(GetParam());
    r->line(3, 30.0, 0.0, 0);
    r->truck("5054", QString::fromUtf8("김기사"));
    r->mix("1240");
    r->design(handles::nhnd2, "001", 1240, 320.0);
    PrintSettings raw;
    raw.rawTarget = "lp:tickets";
    raw.reportFile = r->wf.root() + "/REPORT.txt";
    r->useStationLayouts(raw);
    r->g().prt_use = "DOS";
    r->g().송장인쇄 = 1;
  }
  // The text of the n-th ticket the raw printer was handed.
  QString paper(size_t n) { return n < r->runner.sent.size() ? text::fromCp949(r->runner.sent[n]) : QString(); }
  std::unique_ptr<TicketRig> r;
};

TEST_P(TicketMark, ACopiedMasterLayoutLeavesAutomaticTicketsUnmarkedAndTheReissueIsMarked) {
  const QStringList marks = {"재발행", "수동발행", "수정발행", "회차발행"};
  auto unmarked = [&](const QString& text) {
    for (const QString& m : marks)
      if (text.contains(m)) return false;
    return true;
  };
  r->load(1, 1, 3, "5054");
  ASSERT_TRUE(r->issuer->issue(1, 1, *r->q1).issued);
  ASSERT_TRUE(unmarked(paper(0))) << paper(0).toStdString();

  // "30->10 COPY": the plant's layout becomes the master's, byte for byte.
  QString why;
  송장양식복사 copy{LayoutFolder(r->s->folder)};
  ASSERT_TRUE(copy.복사(1, r->clock.now(), &why)) << why.toStdString();
  r->load(1, 2, 3, "5054", 6.0, 59);
  const auto next = r->issuer->issue(1, 2, *r->q1);
  ASSERT_TRUE(next.issued) << next.message.toStdString();
  const QString automatic = paper(1);
  EXPECT_TRUE(automatic.contains(QString::fromUtf8("레미콘 납품서"))) << automatic.toStdString();
  EXPECT_TRUE(automatic.contains(QStringLiteral("%1").arg(next.cono, 4, 10, QChar('0'))));
  EXPECT_TRUE(unmarked(automatic)) << automatic.toStdString();

  // The reissue of that very ticket says what it is.
  재발행인쇄 printing(*r->s, *r->printer);
  TicketStatusService status(*r->s, &printing);
  TicketStatusActions::Options o;
  o.ask = false;
  const auto again = status.apply(상태작업::재발행, {r->g().yydate, int(next.cono)}, o);
  ASSERT_TRUE(again.변경) << r->dialogs.texts().join("|").toStdString();
  const QString reissued = paper(2);
  EXPECT_TRUE(reissued.contains(QString::fromUtf8("재발행"))) << reissued.toStdString();
  EXPECT_TRUE(reissued.contains(QStringLiteral("%1").arg(next.cono, 4, 10, QChar('0'))));
  // Both papers show the mix design row and the schedule's site telephone.
  for (const QString& p : {automatic, reissued}) {
    EXPECT_TRUE(p.contains("320")) << p.toStdString();
    EXPECT_TRUE(p.contains("044-123-4567")) << p.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, TicketMark, ::testing::Values("sqlite", "postgres"));

}  // namespace
