// The plant links over real serial devices: a socat pty pair with the
// batch-panel simulator on the panel's end, the console's link on the other.
#include "plant/serial_byte_link.h"
#include "tests/dispatch/plant_rig.h"
#include "tests/support/panel_rig.h"
#include "tests/support/test_doubles.h"

namespace {

struct SerialRig {
  TempWorkFolder wf;
  Globals g = Globals::forDispatch(QDate::currentDate());
  LocalStore store{wf.folder()};
  TrafficLog log{wf.folder(), SystemClock::instance()};
  NestedDialogs dialogs;
  PlantOperationGate gate;
  RecordingIssuer issuer;
  FixedNumbers numbers;
  FakeConsole console;
  QtTimerFactory timers;
  SerialByteLink line;
  std::unique_ptr<PlantQueue> q1, q2;
  std::unique_ptr<Plant1Link> p1;
  std::unique_ptr<Plant2Link> p2;
  std::unique_ptr<ProductionRegistration> reg;
  SimulatedPanels panels{PANELSIM_EXE, wf.root()};

  QString logText() {
    QFile f(wf.folder().path(log.fileName()));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
};

}  // namespace

TEST(PlantSerialEndToEnd, StateTableOverAPtyPairWithTheSimulator) {
  if (!SimulatedPanels::available()) GTEST_SKIP() << "socat not installed";
  SerialRig r;
  QString why;
  ASSERT_TRUE(r.panels.start(1, {}, &why)) << why.toStdString();
  auto simOut = [&] { return r.panels.output(1); };

  // The console side: settings point port 1 at the pty.
  r.wf.write("station.ini", r.panels.stationIni());
  r.g.yydate = QDate::currentDate().toString("yyyy.MM.dd");
  r.g.bpan = "1";
  r.g.com1_use = "1";
  r.g.com1_port = "1";
  r.g.com1_speed = "9600";
  r.g.com1_chk = "N";
  r.g.com1_data = "8";
  r.g.com1_stop = "1";
  r.g.BP1_ON = 1;
  r.log.setFileName(TrafficLog::dayFileName(QDate::currentDate()));
  QString err;
  ASSERT_TRUE(r.store.open(&err)) << err.toStdString();
  r.q1 = std::make_unique<PlantQueue>(r.store, 1, r.g.sj1_prt);
  r.q2 = std::make_unique<PlantQueue>(r.store, 2, r.g.sj2_prt);
  ASSERT_TRUE(r.q1->open(&err) && r.q2->open(&err)) << err.toStdString();
  ASSERT_TRUE(plantports::open(1, r.g, r.wf.folder(), r.line, &err)) << err.toStdString();
  ASSERT_TRUE(r.line.isOpen());
  PlantContext ctx{r.g, r.wf.folder(), r.log, r.dialogs, SystemClock::instance(), r.timers, r.gate, r.issuer, &r.console};
  r.p1 = std::make_unique<Plant1Link>(ctx, *r.q1, &r.line);
  r.p2 = std::make_unique<Plant2Link>(ctx, *r.q2, nullptr);
  r.reg = std::make_unique<ProductionRegistration>(ctx, *r.p1, *r.p2, r.numbers, [](int) { return true; });
  r.p1->startTimer();

  // Three registrations: the timer sends, the simulator decodes.
  for (const char* truck : {"5054", "6001", "7002"}) {
    ASSERT_TRUE(r.reg->송장등록("1", "CUSTOMER", "SITE", PlantRig::boxes(truck)).registered);
    ASSERT_TRUE(waitUntil([&] { return !r.p1->BP1신규입력; }));
  }
  ASSERT_TRUE(waitUntil([&] { return simOut().contains("slot3 cono=0000000060 mix=1240 qty=0600 truck=[7002]"); }))
      << simOut().toStdString();
  EXPECT_TRUE(simOut().contains("checksum") && simOut().contains(" ok\n  slot1 cono=0000000058 mix=1240 qty=0600 truck=[5054]"))
      << simOut().toStdString();
  EXPECT_FALSE(simOut().contains("BAD"));

  // The first weighing reply issues row 1.
  r.panels.send(1, "reply 01 03 1\n");
  ASSERT_TRUE(waitUntil([&] { return r.issuer.calls.size() == 1; })) << simOut().toStdString();
  EXPECT_EQ(r.issuer.calls[0].provisional, 58);
  EXPECT_EQ(r.p1->caption(), "1배치 계량중!");
  // Later batches, then the last batch done: shift and the next frame.
  r.panels.send(1, "reply 02 03 1\nreply 03 03 2\n");
  ASSERT_TRUE(waitUntil([&] { return r.g.batch_count1 == 2; }));
  const int before = simOut().count("frame plant1");
  r.panels.send(1, "reply 03 03 3\n");
  ASSERT_TRUE(waitUntil([&] { return r.q1->row(1).cno == "6001"; }));
  ASSERT_TRUE(waitUntil([&] { return simOut().count("frame plant1") > before; }));
  EXPECT_TRUE(simOut().endsWith("slot1 cono=0000000059 mix=1240 qty=0600 truck=[6001]\n"
                                "  slot2 cono=0000000060 mix=1240 qty=0600 truck=[7002]\n"
                                "  slot3 cono=0000000000 mix=0000 qty=0000 truck=[   0] (empty)\n"))
      << simOut().toStdString();
  EXPECT_EQ(r.p1->caption(), "다음차 생산가능!");

  // Link off: replies are logged and ignored.
  r.g.BP1_ON = 0;
  r.panels.send(1, "split \\x020000000059010110\\x03\n");  // also a message split over two writes
  r.panels.send(1, "reply 01 01 3\n");
  ASSERT_TRUE(waitUntil([&] {
    const QString log = r.logText();
    return log.contains("59010110") && log.contains("005901013");
  })) << r.logText().toStdString();
  EXPECT_EQ(r.issuer.calls.size(), 1u);
  EXPECT_EQ(r.q1->row(1).cno, "6001");
  EXPECT_EQ(r.p1->caption(), "다음차 생산가능!");
}

// Plant 2 with the simulator answering by itself (--auto), as scripts/run starts it.
TEST(PlantSerialEndToEnd, Plant2AutoPanelProducesEveryQueuedLoad) {
  if (!SimulatedPanels::available()) GTEST_SKIP() << "socat not installed";
  SerialRig r;
  QString why;
  ASSERT_TRUE(r.panels.start(2, {"--auto", "--step-ms", "60"}, &why)) << why.toStdString();
  auto simOut = [&] { return r.panels.output(2); };

  r.wf.write("station.ini", r.panels.stationIni());
  r.g.yydate = QDate::currentDate().toString("yyyy.MM.dd");
  r.g.bpan = "2";
  r.g.com2_use = "1";
  r.g.com2_port = "2";
  r.g.com2_speed = "9600";
  r.g.com2_chk = "N";
  r.g.com2_data = "8";
  r.g.com2_stop = "1";
  r.g.BP2_ON = 1;
  QString err;
  ASSERT_TRUE(r.store.open(&err)) << err.toStdString();
  r.q1 = std::make_unique<PlantQueue>(r.store, 1, r.g.sj1_prt);
  r.q2 = std::make_unique<PlantQueue>(r.store, 2, r.g.sj2_prt);
  ASSERT_TRUE(r.q1->open(&err) && r.q2->open(&err)) << err.toStdString();
  ASSERT_TRUE(plantports::open(2, r.g, r.wf.folder(), r.line, &err)) << err.toStdString();
  PlantContext ctx{r.g, r.wf.folder(), r.log, r.dialogs, SystemClock::instance(), r.timers, r.gate, r.issuer, &r.console};
  r.p1 = std::make_unique<Plant1Link>(ctx, *r.q1, nullptr);
  r.p2 = std::make_unique<Plant2Link>(ctx, *r.q2, &r.line);
  r.reg = std::make_unique<ProductionRegistration>(ctx, *r.p1, *r.p2, r.numbers, [](int) { return true; });
  r.p2->startTimer();

  auto in = PlantRig::boxes("54", "4.00");
  in.현장명 = QString::fromUtf8("행복아파트");
  ASSERT_TRUE(r.reg->송장등록("2", "CUSTOMER", QString::fromUtf8("행복아파트 101동"), in).registered);
  ASSERT_TRUE(r.reg->송장등록("2", "CUSTOMER", "SITE TWO", PlantRig::boxes("6001", "2.00")).registered);
  // Two loads: issued one after the other, the queue empty at the end.
  ASSERT_TRUE(waitUntil([&] { return r.issuer.calls.size() == 2 && r.q2->row(1).isFree(); }, 15000))
      << simOut().toStdString();
  EXPECT_TRUE(simOut().contains(QString::fromUtf8("slot1 mix=1240 qty=400 truck=[0054] site=[행복아파트 101동     ]")))
      << simOut().toStdString();
  EXPECT_TRUE(simOut().contains("filler ok"));
  EXPECT_EQ(r.issuer.calls[0].plant, 2);
  EXPECT_EQ(r.p2->caption(), "다음차생산가능!");
}

// The plant-1 line goes away under the running link (an adapter that resets)
// and comes back under the same name: a real pty pair ended and made again.
TEST(PlantSerialEndToEnd, ALineThatGoesAwayIsSaidReopenedAndGetsTheHeadAgain) {
  if (!SimulatedPanels::available()) GTEST_SKIP() << "socat not installed";
  SerialRig r;
  QString why;
  ASSERT_TRUE(r.panels.start(1, {}, &why)) << why.toStdString();
  r.wf.write("station.ini", r.panels.stationIni());
  r.g.yydate = QDate::currentDate().toString("yyyy.MM.dd");
  r.g.bpan = "1";
  r.g.com1_use = "1";
  r.g.com1_port = "1";
  r.g.com1_speed = "9600";
  r.g.com1_chk = "N";
  r.g.com1_data = "8";
  r.g.com1_stop = "1";
  r.g.BP1_ON = 1;
  r.log.setFileName(TrafficLog::dayFileName(QDate::currentDate()));
  QString err;
  ASSERT_TRUE(r.store.open(&err)) << err.toStdString();
  r.q1 = std::make_unique<PlantQueue>(r.store, 1, r.g.sj1_prt);
  r.q2 = std::make_unique<PlantQueue>(r.store, 2, r.g.sj2_prt);
  ASSERT_TRUE(r.q1->open(&err) && r.q2->open(&err)) << err.toStdString();
  ASSERT_TRUE(plantports::open(1, r.g, r.wf.folder(), r.line, &err)) << err.toStdString();
  PlantContext ctx{r.g,      r.wf.folder(), r.log,    r.dialogs, SystemClock::instance(),
                   r.timers, r.gate,        r.issuer, &r.console};
  r.p1 = std::make_unique<Plant1Link>(ctx, *r.q1, &r.line);
  r.p2 = std::make_unique<Plant2Link>(ctx, *r.q2, nullptr);
  r.reg = std::make_unique<ProductionRegistration>(ctx, *r.p1, *r.p2, r.numbers, [](int) { return true; });
  r.p1->startTimer();
  const QString device = r.panels.device(1);

  ASSERT_TRUE(r.reg->송장등록("1", "CUSTOMER", "SITE", PlantRig::boxes("5054")).registered);
  auto panelSaw = [&](const char* text) { return waitUntil([&] { return r.panels.output(1).contains(text); }); };
  ASSERT_TRUE(panelSaw("truck=[5054]")) << r.panels.output(1).toStdString();

  // The pair goes away: the link says so by itself, before anything is sent.
  ASSERT_TRUE(r.panels.end(1));
  ASSERT_TRUE(waitUntil([&] { return r.p1->lineDown(); })) << r.p1->problem().toStdString();
  EXPECT_TRUE(r.p1->problem().startsWith("1호기 포트 " + device + " 끊김")) << r.p1->problem().toStdString();
  EXPECT_TRUE(r.logText().contains("1호기 포트 " + device + " 끊김")) << r.logText().toStdString();

  // A resend and a registration while it is away: each says nothing was sent.
  const QString unsent = "1호기 포트 " + device + " 끊김: 오더를 보내지 않았습니다";
  EXPECT_FALSE(r.p1->재전송());
  EXPECT_EQ(r.p1->problem(), unsent);
  ASSERT_TRUE(r.reg->송장등록("1", "CUSTOMER", "SITE", PlantRig::boxes("6001")).registered);
  ASSERT_TRUE(waitUntil([&] { return !r.p1->BP1신규입력; }));
  EXPECT_EQ(r.p1->problem(), unsent);
  EXPECT_EQ(r.logText().count(unsent), 2) << r.logText().toStdString();

  // The pair is made again under the same names: the link opens the new
  // device and the head of the queue reaches it, the order registered while
  // the line was away with it.
  ASSERT_TRUE(r.panels.start(1, {}, &why)) << why.toStdString();
  ASSERT_TRUE(panelSaw("truck=[6001]")) << r.panels.output(1).toStdString();
  EXPECT_TRUE(r.panels.output(1).contains("slot1 cono=0000000058 mix=1240 qty=0600 truck=[5054]"))
      << r.panels.output(1).toStdString();
  EXPECT_FALSE(r.panels.output(1).contains("BAD"));
  EXPECT_FALSE(r.p1->lineDown());
  EXPECT_TRUE(r.logText().contains("1호기 포트 " + device + " 다시 연결")) << r.logText().toStdString();

  // And the new panel's replies are read again.
  r.panels.send(1, "reply 01 03 1\n");
  ASSERT_TRUE(waitUntil([&] { return r.issuer.calls.size() == 1; })) << r.logText().toStdString();
  EXPECT_EQ(r.issuer.calls[0].provisional, 58);
}
