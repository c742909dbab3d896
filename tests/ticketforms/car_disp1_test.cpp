// The truck's ticket view `car_disp1` on the fixture day: what it lists and
// counts, how it opens and closes over the console, and a failed read.
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "app/ui/start/form_opener.h"
#include "tests/ticketforms/ticket_forms_rig.h"
#include "tickets/ui/car_disp1_dialog.h"

namespace {

class CarDisp1 : public OnTicketDay {
 protected:
  QStringList column(CarDisp1Dialog& d, int c) {
    QStringList out;
    for (int r = 0; r < d.list()->model()->rowCount(); ++r) out << d.list()->model()->index(r, c).data().toString();
    return out;
  }
};
TICKET_DAY_BACKENDS(CarDisp1);

TEST_P(CarDisp1, ListsTheTrucksCountedLoadsByTimeWithItsTripsAndVolume) {
  // Another truck's later load, and one of 5011 early in the day on schedule 5.
  TicketFormsRig::T early;
  early.cono = 12;
  early.code = 5;
  early.time = "0615";
  early.lube = 2.5;
  early.chek = 2;
  early.cont = "재발";
  rig->ticket(early);
  rig->g().ccno = "5011";
  rig->console.enabled = true;
  CarDisp1Dialog d(*rig->s);
  EXPECT_FALSE(rig->console.enabled);
  EXPECT_EQ(d.windowTitle(), "차량관리");
  QStringList headers;
  for (int c = 0; c < d.list()->model()->columnCount(); ++c)
    headers << d.list()->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headers, QStringList({"거래처", "현장명", "배합", "시간", "루베", "호기", "구분", "도서"}));
  // Counted tickets of 5011: 12, 1, 5, 7 and the empty load 9; 3 is deleted.
  EXPECT_EQ(column(d, 3), QStringList({"0615", "0700", "0900", "1000", "1100"}));
  EXPECT_EQ(column(d, 6), QStringList({"재발", "", "호기", "탕수", ""}));
  EXPECT_EQ(column(d, 0).first(), "오거래처");
  EXPECT_EQ(d.truckBox()->text(), "5011호(김오일)");
  EXPECT_EQ(d.tripBox()->text(), "총 4 회") << "a load of 0 m3 is no trip";
  EXPECT_EQ(d.totalBox()->text(), "20.50");
  EXPECT_EQ(d.c1NOW_RECNO(), 1);
  d.list()->setCurrentIndex(d.list()->model()->index(2, 4));
  EXPECT_EQ(d.c1NOW_RECNO(), 3);
  EXPECT_EQ(d.list()->currentIndex().column(), 0) << "back in the first column";
  QTest::keyClick(d.list(), Qt::Key_Return);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_TRUE(rig->console.enabled);
}

TEST_P(CarDisp1, AWordOfDeletionOrReturnIsNoTripAndAnIdleTruckShowsNothing) {
  // A counted ticket whose word still says it was deleted is listed but no trip.
  rig->exec("UPDATE songjang SET chek_cont = '삭제' WHERE date = ? AND cono = 1", {TicketFormsRig::kDay});
  rig->g().ccno = "5011";
  {
    CarDisp1Dialog d(*rig->s);
    EXPECT_EQ(d.list()->model()->rowCount(), 4);
    EXPECT_EQ(d.tripBox()->text(), "총 2 회");
    EXPECT_EQ(d.totalBox()->text(), "18.00");
  }
  rig->exec("INSERT INTO car (cno, name) VALUES ('6001', '최육')");
  rig->g().ccno = "6001";
  CarDisp1Dialog idle(*rig->s);
  EXPECT_EQ(idle.list()->model()->rowCount(), 0);
  EXPECT_EQ(idle.truckBox()->text(), "6001호(최육)");
  EXPECT_EQ(idle.tripBox()->text(), "총 0 회");
  EXPECT_EQ(idle.totalBox()->text(), "0.00");
}

TEST_P(CarDisp1, AFailedReadShowsAMessageOverAnEmptyList) {
  rig->exec("DROP TABLE songjang");
  rig->g().ccno = "5011";
  CarDisp1Dialog d(*rig->s);
  ASSERT_FALSE(rig->dialogs.shown.empty());
  EXPECT_TRUE(rig->dialogs.texts().first().startsWith("송장 자료를 읽을 수 없습니다."));
  EXPECT_EQ(d.list()->model()->rowCount(), 0);
  EXPECT_EQ(d.totalBox()->text(), "0.00");
  QTest::mouseClick(d.closeButton(), Qt::LeftButton);
  EXPECT_TRUE(rig->console.enabled);
}

TEST_P(CarDisp1, TheFormsAreThereByTheirNames) {
  for (const char* name : {"sujung", "zelk_song", "car_disp1", "sujung1", "hoycar"})
    EXPECT_TRUE(formAvailable(&rig->forms, name)) << name;
  EXPECT_EQ(rig->forms.find("zelk_song")->kind, FormRegistry::Kind::Master) << "the editor leaves the console on";
  // The per-truck panel's truck box opens the view of the truck in focus.
  rig->g().ccno = "5054";
  QWidget* w = openRegisteredForm(rig->forms, {"car_disp1", nullptr, &rig->console, {}});
  auto* d = qobject_cast<CarDisp1Dialog*>(w);
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(rig->console.enabled);
  EXPECT_EQ(d->truckBox()->text(), "5054호(박오사)");
  d->close();
  delete d;
  EXPECT_TRUE(rig->console.enabled);
}

}  // namespace
