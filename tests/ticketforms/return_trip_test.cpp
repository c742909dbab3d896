// The return-trip issue `hoycar` on the fixture day: the diversion with the
// numbers and counts it leaves, its numbering as the ticket issue numbers, its
// refusals, a failure in the middle, and the keys of its new-plant box.
#include <QLineEdit>
#include <QTest>

#include "app/db/number_counter.h"
#include "tests/ticketforms/ticket_forms_rig.h"
#include "tickets/issue/ticket_store.h"
#include "tickets/ui/hoycar_form.h"

namespace {

class Hoycar : public OnTicketDay {
 protected:
  std::unique_ptr<HoycarForm> open(int cono) {
    rig->g().ccono = cono;
    return std::make_unique<HoycarForm>(*rig->s, rig->seams, nullptr);
  }
  void divert(HoycarForm& f, const QString& code, const QString& time) {
    f.box("새예정번호")->setText(code);
    f.box("새시간")->setText(time);
    QTest::keyClick(f.box("새호기"), Qt::Key_Return);
  }
};
TICKET_DAY_BACKENDS(Hoycar);

TEST_P(Hoycar, TheLoadGoesToTheOtherScheduleOnANewTicket) {
  rig->g().송장인쇄 = 1;
  auto f = open(2);  // schedule 3, truck 5054, 6 m3, count 2
  EXPECT_EQ(f->windowTitle(), "회차발행");
  EXPECT_TRUE(f->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(f->box("예정번호")->text(), "03");
  EXPECT_EQ(f->box("규격코드")->text(), "1-180");
  EXPECT_EQ(f->box("새예정번호")->text(), "03");
  EXPECT_EQ(f->box("새시간")->text(), "-");
  const auto before4 = rig->row(4), before7 = rig->row(7), before3 = rig->row(3);
  divert(*f, "5", "-");
  EXPECT_EQ(f->result(), QDialog::Accepted) << rig->dialogs.texts().join('|').toStdString();
  const auto old = rig->row(2);
  EXPECT_EQ(old.chek, 5);
  EXPECT_EQ(old.cont, "회차");
  const int cono = f->logic().새송장();
  EXPECT_EQ(cono, 11) << "one above the day's highest number, whatever company";
  const auto fresh = rig->row(cono);
  ASSERT_TRUE(fresh.found);
  EXPECT_EQ(fresh.chek, 0);
  EXPECT_EQ(fresh.code, 5);
  EXPECT_EQ(fresh.saho, "오거래처");
  EXPECT_EQ(fresh.hyun, "현장5");
  EXPECT_EQ(fresh.cno, "5054");
  EXPECT_EQ(fresh.name, "박오사");
  EXPECT_DOUBLE_EQ(fresh.lube, 6);
  EXPECT_EQ(fresh.time, "1305") << "the clock's time for a '-'";
  // Schedule 5 counts 5, 9 and the new ticket; the new ticket carries that count.
  EXPECT_EQ(rig->stored(5), (TicketFormsRig::Counters{3, 12, 18, "1305"}));
  EXPECT_EQ(fresh.nuge1, 3);
  EXPECT_DOUBLE_EQ(fresh.nuge2, 12);
  EXPECT_EQ(rig->stored(3), (TicketFormsRig::Counters{3, 17, 43, "1000"}));
  EXPECT_EQ(rig->value("SELECT f_carno FROM yejung WHERE date = ? AND code = 5", {TicketFormsRig::kDay}).toString(),
            "5054");
  // The later tickets of schedule 3 lose this load from their running figures.
  EXPECT_EQ(rig->row(4).nuge1, before4.nuge1 - 1);
  EXPECT_DOUBLE_EQ(rig->row(4).nuge2, before4.nuge2 - 6);
  EXPECT_EQ(rig->row(7).nuge1, before7.nuge1 - 1);
  EXPECT_EQ(rig->row(3).nuge1, before3.nuge1 - 1);
  EXPECT_EQ(rig->row(1).nuge1, 1) << "the earlier ticket keeps its own";
  EXPECT_EQ(rig->console.trips, rig->tripsFromTickets()) << "the truck made the one trip it made";
  EXPECT_EQ(rig->console.reloads, 1);
  EXPECT_TRUE(rig->printed());
  EXPECT_EQ(rig->s->local.table(localtables::song3_prt).first().value("cono").toInt(), cono);
}

TEST_P(Hoycar, TheNewNumberComesFromTheDaysCounterAsAtIssue) {
  // The issue gave 20 numbers today, and the office deleted the highest.
  QSqlDatabase db = rig->ship();
  ASSERT_TRUE(db.transaction());
  ASSERT_TRUE(NumberCounter(db, rig->s->connections.dialect(handles::nhnd1))
                  .next(TicketStore::counterKey(TicketFormsRig::kDay), 19, nullptr));
  ASSERT_TRUE(db.commit());
  auto f = open(1);
  divert(*f, "5", "1400");
  EXPECT_EQ(f->logic().새송장(), 21);
  EXPECT_EQ(rig->row(21).time, "1400");
  auto g = open(4);
  divert(*g, "5", "");
  EXPECT_EQ(g->logic().새송장(), 22);
}

TEST_P(Hoycar, AFailureInTheMiddleLeavesTicketsAndSchedulesAsTheyWere) {
  rig->g().송장인쇄 = 1;
  rig->refuseUpdates("yejung", "code", 5);  // the new schedule's recount
  const QStringList before = rig->snapshot();
  auto f = open(2);
  divert(*f, "5", "1200");
  EXPECT_EQ(rig->dialogs.texts().last(), "회차발행을 하지 못했습니다.");
  EXPECT_EQ(rig->snapshot(), before);
  EXPECT_FALSE(rig->printed());
  EXPECT_NE(f->result(), QDialog::Accepted);
  // The number was not used up either: the next diversion takes it.
  rig->exec("DROP TRIGGER chulha_refuse" + QString(dbtest::isPostgres(rig->backend) ? " ON yejung" : ""));
  divert(*f, "5", "1200");
  EXPECT_EQ(f->logic().새송장(), 11);
}

TEST_P(Hoycar, RefusalsAndTheOtherKeysChangeNothing) {
  struct Case {
    const char* what;
    int cono;
    const char* code;
    const char* time;
    std::function<void()> arrange;
    QString message;
  };
  const Case cases[] = {
      {"unknown schedule", 1, "7", "-", [] {}, "이 날짜에 예정번호 7번이 없습니다."},
      {"a deleted ticket", 3, "5", "-", [] {}, "삭제되었거나 이미 회차된 송장은 회차발행할 수 없습니다."},
      {"a bad time", 1, "5", "2575", [] {}, "시간은 4자리 숫자로 입력하세요. (예: 0930, 47시까지)"},
      {"no editing right", 1, "5", "-", [&] { rig->g().eedit1 = "N"; }, TicketStatusService::kNoRight},
      {"view-only", 1, "5", "-", [&] { rig->g().조회용 = "Y"; }, TicketStatusService::kViewOnly},
  };
  const QStringList before = rig->snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rig->g().eedit1 = "Y";
    rig->g().조회용 = "N";
    c.arrange();
    rig->dialogs.shown.clear();
    auto f = open(c.cono);
    divert(*f, c.code, c.time);
    EXPECT_EQ(rig->dialogs.texts(), QStringList({c.message}));
  }
  rig->g().eedit1 = "Y";
  rig->g().조회용 = "N";
  // The same schedule, or any other key in the new-plant box: closed, unchanged.
  auto same = open(1);
  divert(*same, "03", "-");
  EXPECT_EQ(same->result(), QDialog::Accepted);
  auto other = open(1);
  other->box("새예정번호")->setText("5");
  QTest::keyClick(other->box("새호기"), Qt::Key_2);
  EXPECT_EQ(other->result(), QDialog::Accepted);
  EXPECT_EQ(rig->snapshot(), before);
}

}  // namespace
