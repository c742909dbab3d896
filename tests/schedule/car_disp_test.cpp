// The ticket view of one schedule (`CAR_DISP`): its list, the renumbering, the
// range reprint through the status service, and what opening and closing do.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "tests/schedule/schedule_rig.h"
#include "tickets/schedule_view/ui/car_disp_dialog.h"

namespace {

const QDate kDay = ScheduleRig::kDay;

// Stands in for the status service. Each apply() is logged, then leaves a visible trace in the
// ticket's row, so a test can check both what the view asked for and whether it read the list
// again afterwards.
class RecordingStatusActions final : public TicketStatusActions {
 public:
  explicit RecordingStatusActions(ScheduleRig& r) : r_(r) {}
  상태작업결과 apply(상태작업 action, const 송장위치& t, const Options& o) override {
    calls.push_back({action, t.date, t.cono, o.ask});
    // Matching on CONO alone is enough because the fixture gives each ticket its own number.
    r_.exec(handles::nhnd1, "UPDATE songjang SET CHEK = 2, CHEK_CONT = '재발' WHERE CONO = ?", {t.cono});
    return {true, false, {}};
  }
  struct Call {
    상태작업 action;
    QString date;
    int cono;
    bool ask;
  };
  std::vector<Call> calls;

 private:
  ScheduleRig& r_;
};

class CarDisp : public OnBackend {
 protected:
  void SetUp() override {
    OnBackend::SetUp();
    // Without a rig there is no database to fill, and recorder stays null as well.
    if (!rig) return;
    ScheduleRig& r = *rig;
    r.schedule(kDay, 2, 30, 99, 99);
    //                 cono code lube chek time
    r.ticket(kDay, 11, 2, 6, 0, "2330", "1001");
    r.ticket(kDay, 12, 2, 5, 0, "0030", "1002");
    r.ticket(kDay, 13, 2, 4, 1, "0100", "1003");  // deleted: not listed
    r.ticket(kDay, 14, 2, 3, 5, "0200", "1004");  // listed and totalled, but counts nowhere
    r.ticket(kDay, 15, 2, 2, 3, "0300", "1005");
    r.ticket(kDay, 16, 3, 9, 0, "0400", "1006");  // another schedule
    // 77 is a value no running count or volume here can reach, so a renumbering that wrongly
    // touched ticket 14 would show.
    r.exec(handles::nhnd1, "UPDATE songjang SET NUGE1 = 77, NUGE2 = 77 WHERE CONO = 14");
    // open() passes no schedule code; the view takes it from this global, so it has to be set
    // before the dialog is built.
    r.g().iSelectedPlanCode = 2;
    recorder = std::make_unique<RecordingStatusActions>(r);
  }
  // The recorder is only lent: the fixture owns it and outlives the dialogs, which are local to
  // the test bodies.
  std::unique_ptr<CarDispDialog> open() { return std::make_unique<CarDispDialog>(rig->st(), recorder.get(), nullptr); }
  QString cell(CarDispDialog& d, int row, int column) {
    return d.grid()->model()->index(row, column).data().toString();
  }
  std::unique_ptr<RecordingStatusActions> recorder;
};

TEST_P(CarDisp, ListsTheSchedulesTicketsInDeliveryOrderWithTheirTotals) {
  ScheduleRig& r = *rig;
  r.console.enabled = true;
  r.g().ch_zelk = "ZELK";
  auto d = open();
  EXPECT_FALSE(r.console.enabled) << "the console is off while the view is open";
  QFile marker(r.st().folder.path("CARDISP.$$$"));
  ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
  EXPECT_EQ(marker.readAll(), "Ye_R");
  EXPECT_EQ(d->windowTitle(), "차량관리");
  QStringList order;
  // Column 8 holds the ticket number, while column 0 is the one-based row number.
  for (int i = 0; i < d->grid()->model()->rowCount(); ++i) order << cell(*d, i, 8);
  EXPECT_EQ(order, QStringList({"12", "14", "15", "11"})) << "by the time text: 0030 first, 2330 last";
  EXPECT_EQ(cell(*d, 0, 0), "1");
  EXPECT_EQ(d->headerBox(0)->text(), "02");
  EXPECT_EQ(d->headerBox(2)->text(), "옛거래처");
  // 5 + 3 + 2 + 6: ticket 14 is included, deleted 13 and the other schedule's 16 are not.
  EXPECT_EQ(d->totalLabel()->text(), "16.00");
  EXPECT_EQ(d->countLabel()->text(), "4");
  // isHidden() reports an explicit hide; isVisible() would also be false for a button whose dialog
  // was never shown.
  EXPECT_TRUE(d->renumberButton()->isHidden()) << "renumbering is the dispatch station's";
  EXPECT_FALSE(d->printButton()->isHidden());
  EXPECT_EQ(d->fromBox()->text(), "1");
  EXPECT_EQ(d->toBox()->text(), "1");
  // The station is read when a view opens, so the change needs a second dialog to show.
  r.g().ch_zelk = "CHUL";
  EXPECT_FALSE(open()->renumberButton()->isHidden());
}

TEST_P(CarDisp, RenumberingGivesTheCountedTicketsTheirRunningCountAndVolume) {
  ScheduleRig& r = *rig;
  r.g().ch_zelk = "CHUL";
  auto d = open();
  // Row 1 is ticket 14, the one that gets no number, so returning to it cannot depend on having
  // been renumbered.
  d->grid()->setCurrentIndex(d->grid()->model()->index(1, 0));
  QTest::mouseClick(d->renumberButton(), Qt::LeftButton);
  EXPECT_EQ(r.dialogs.texts().value(0), "누계 및 차대수 전체를 수정 하시겠습니까?");
  EXPECT_EQ(r.dialogs.shown.at(0).title, "아니오 예");
  auto nuge = [&](int cono) {
    return r.value(handles::nhnd1, "SELECT NUGE1 FROM songjang WHERE CONO = ?", {cono}).toString() + "/" +
           QString::number(r.value(handles::nhnd1, "SELECT NUGE2 FROM songjang WHERE CONO = ?", {cono}).toDouble());
  };
  EXPECT_EQ(nuge(12), "1/5");
  EXPECT_EQ(nuge(14), "77/77") << "a ticket that does not count takes no number";
  EXPECT_EQ(nuge(15), "2/7");
  // Volumes add up in list order, skipping the 3 of ticket 14: 5, then 5 + 2 = 7, then 7 + 6 = 13.
  EXPECT_EQ(nuge(11), "3/13") << "the late ticket takes the higher count";
  EXPECT_EQ(d->grid()->currentIndex().row(), 1) << "back on the ticket that was current";
  EXPECT_EQ(cell(*d, 2, 6), "2");
}

TEST_P(CarDisp, RangeReprintReissuesEachListedTicketThroughTheStatusService) {
  ScheduleRig& r = *rig;
  auto d = open();
  // A start above the end is refused before any ticket reaches the service.
  d->fromBox()->setText("3");
  d->toBox()->setText("2");
  QTest::mouseClick(d->printButton(), Qt::LeftButton);
  EXPECT_EQ(r.dialogs.texts().last(), "입력을 다시해주십시요.");
  EXPECT_TRUE(recorder->calls.empty());

  d->fromBox()->setText("2");
  // Rows are one-based, so 2 to 9 covers rows 2, 3 and 4: tickets 14, 15 and 11.
  d->toBox()->setText("9");  // beyond the last row: the run ends there
  QTest::mouseClick(d->printButton(), Qt::LeftButton);
  // The question repeats the typed 9, padded to three places, not the row where the run ends.
  EXPECT_EQ(r.dialogs.texts().last(), "  2 번 부터  9 번 까지\n재발행 하시겠습니까?");
  ASSERT_EQ(recorder->calls.size(), 3u);
  EXPECT_EQ(recorder->calls[0].cono, 14);
  EXPECT_EQ(recorder->calls[2].cono, 11);
  EXPECT_EQ(recorder->calls[0].action, 상태작업::재발행);
  EXPECT_EQ(recorder->calls[0].date, "2026.12.21");
  EXPECT_FALSE(recorder->calls[0].ask) << "the range question was the question";
  EXPECT_EQ(cell(*d, 2, 7), "재발") << "the list is read again";

  r.dialogs.answers = {DialogService::Answer::No};
  QTest::mouseClick(d->printButton(), Qt::LeftButton);
  EXPECT_EQ(recorder->calls.size(), 3u);
}

TEST_P(CarDisp, ClosingEitherWayRecountsTheScheduleAndReloadsTheDay) {
  ScheduleRig& r = *rig;
  for (bool escape : {false, true}) {
    // Wrong totals are put back on each pass; otherwise the second would succeed on what the first
    // had written.
    r.exec(handles::nhnd1, "UPDATE yejung SET ch = 99, nuge = 99 WHERE code = 2");
    const int reloads = r.console.reloads;
    auto d = open();
    if (escape)
      QTest::keyClick(d.get(), Qt::Key_Escape);
    else
      QTest::mouseClick(d->closeButton(), Qt::LeftButton);
    const 예정 e = *r.read(kDay, 2);
    // 5 + 2 + 6 over three tickets, again without ticket 14. The dialog object is still alive
    // here, so closing does the recount, not destruction.
    EXPECT_DOUBLE_EQ(e.ch, 13) << escape;
    EXPECT_EQ(e.nuge, 3) << escape;
    EXPECT_EQ(r.console.reloads, reloads + 1) << escape;
    EXPECT_TRUE(r.console.enabled) << escape;
    EXPECT_FALSE(QFile::exists(r.st().folder.path("CARDISP.$$$"))) << escape;
  }
}

TEST_P(CarDisp, AllTicketsDeletedLeavesAnEmptyView) {
  ScheduleRig& r = *rig;
  r.exec(handles::nhnd1, "UPDATE songjang SET CHEK = 1");
  auto d = open();
  EXPECT_EQ(d->grid()->model()->rowCount(), 0);
  // The header stays blank although schedule 2 itself still exists.
  EXPECT_EQ(d->headerBox(0)->text(), "");
  EXPECT_EQ(d->totalLabel()->text(), "0.00");
  EXPECT_EQ(d->countLabel()->text(), "0");
}

// Every TEST_P above runs once per name, so expectations must hold on both databases.
INSTANTIATE_TEST_SUITE_P(Backends, CarDisp, ::testing::Values("sqlite", "postgres"));

}  // namespace
