// The registration form beside the dispatch console does not hold up plant 1:
// an order registered while the form is open, and after it has closed, goes
// to the batch-panel simulator at the timer's next tick, with no click in the
// console. The plant-1 link runs over a socat pty pair with the simulator.
#include <QLineEdit>
#include <QPushButton>

#include "masters/customers/ui/customer_site_form.h"
#include "plant/plant_link.h"
#include "plant/plant_ports.h"
#include "plant/registration.h"
#include "plant/serial_byte_link.h"
#include "tests/customers/customers_rig.h"
#include "tests/support/panel_rig.h"

namespace {

class NoIssue final : public TicketIssuer {
 public:
  Result issue(int, int, PlantQueue&) override { return {false, 0, QStringLiteral("not in this test")}; }
};

class Numbers final : public TicketNumbers {
 public:
  std::optional<long long> highestCono(const QDate&, QString*) override { return 57; }
};

송장입력 order(const char* truck) {
  송장입력 in;
  in.차번호 = QString::fromLatin1(truck);
  in.운전자 = QStringLiteral("김기사");
  in.예정번호 = QStringLiteral("1");
  in.생산배합 = QStringLiteral("1240");
  in.규격 = QStringLiteral("25-240-15");
  in.생산량 = QStringLiteral("6.00");
  in.송장량 = QStringLiteral("6.00");
  in.송장배합 = QStringLiteral("1240");
  in.현장명 = QStringLiteral("행복아파트");
  in.현장태그 = QStringLiteral("대한건설");
  return in;
}

TEST(PlantBesideTheRegistrationForm, OrdersGoOutWhileTheFormIsOpenAndAfterItCloses) {
  if (!SimulatedPanels::available()) GTEST_SKIP() << "socat not installed";
  CustomersRig db;
  ASSERT_TRUE(db.open("sqlite"));
  db.customer("1009  ", "기존건설", {{"d11_mgcode", "1"}});
  Globals g = Globals::forDispatch(QDate::currentDate());

  SimulatedPanels panels(PANELSIM_EXE, db.wf.root());
  QString why;
  ASSERT_TRUE(panels.start(1, {}, &why)) << why.toStdString();
  auto simOut = [&] { return panels.output(1); };
  db.wf.write("station.ini", panels.stationIni());
  g.yydate = QDate::currentDate().toString("yyyy.MM.dd");
  g.bpan = "1";
  g.com1_use = "1";
  g.com1_port = "1";
  g.com1_speed = "9600";
  g.com1_chk = "N";
  g.com1_data = "8";
  g.com1_stop = "1";
  g.BP1_ON = 1;
  TrafficLog log(db.wf.folder(), SystemClock::instance());
  log.setFileName(TrafficLog::dayFileName(QDate::currentDate()));
  QString err;
  PlantQueue q1(db.local, 1, g.sj1_prt), q2(db.local, 2, g.sj2_prt);
  ASSERT_TRUE(q1.open(&err) && q2.open(&err)) << err.toStdString();
  SerialByteLink line;
  ASSERT_TRUE(plantports::open(1, g, db.wf.folder(), line, &err)) << err.toStdString();
  QtTimerFactory timers;
  PlantOperationGate gate;
  NoIssue issuer;
  Numbers numbers;
  FakeConsole console;
  ScriptedDialogs plantDialogs;
  PlantContext ctx{g, db.wf.folder(), log, plantDialogs, SystemClock::instance(), timers, gate, issuer, &console};
  Plant1Link p1(ctx, q1, &line);
  Plant2Link p2(ctx, q2, nullptr);
  ProductionRegistration reg(ctx, p1, p2, numbers, [](int) { return true; });
  p1.startTimer();

  auto form = std::make_unique<CustomerSiteForm>(현장기초환경{g, db.dialogs, db.picks, db.router, db.local});
  form->show();
  // The operator works in the form: a new customer is saved.
  form->findChild<QLineEdit*>("거래처코드")->setText("1");
  form->findChild<QLineEdit*>("거래처명")->setText("새 거래처");
  form->findChild<QPushButton*>("거래처등록")->click();
  ASSERT_EQ(db.count(handles::nhnd, "SELECT COUNT(*) FROM pdmx110"), 2) << db.dialogs.texts().join("|").toStdString();

  // An order registered beside the open form goes out.
  ASSERT_TRUE(reg.송장등록("1", "CUSTOMER", "SITE", order("5054")).registered);
  ASSERT_TRUE(waitUntil([&] { return !p1.BP1신규입력 && simOut().contains("truck=[5054]"); })) << simOut().toStdString();
  EXPECT_TRUE(form->isVisible());

  // And after the form has closed, without a click in the console.
  form->close();
  form.reset();
  ASSERT_TRUE(reg.송장등록("1", "CUSTOMER", "SITE", order("6001")).registered);
  ASSERT_TRUE(waitUntil([&] { return !p1.BP1신규입력 && simOut().contains("truck=[6001]"); })) << simOut().toStdString();
  EXPECT_EQ(g.work, 0);
  EXPECT_FALSE(simOut().contains("BAD")) << simOut().toStdString();
}

}  // namespace
