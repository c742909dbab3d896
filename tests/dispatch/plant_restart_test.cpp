// The queue file survives a killed program: rows and issued flags as before,
// and an issued row is not issued again at the next reply.
#include <QProcess>

#include "tests/dispatch/plant_rig.h"

TEST(PlantRestart, KilledWriterLeavesRowsAndIssuedFlags) {
  PlantRig r;
  QProcess helper;
  helper.start(PLANT_CRASH_HELPER, {r.wf.root()});
  ASSERT_TRUE(helper.waitForFinished(20000));
  EXPECT_EQ(helper.exitStatus(), QProcess::CrashExit);
  EXPECT_TRUE(helper.readAllStandardOutput().contains("written"));

  // The console starts again.
  r.g.sj1_prt.fill(false);
  QString err;
  ASSERT_TRUE(r.q1->open(&err)) << err.toStdString();
  r.build();
  EXPECT_EQ(r.q1->row(1).cono, 57);
  EXPECT_EQ(r.q1->row(2).cono, 59);
  EXPECT_EQ(r.q1->row(3).cno, "5003");
  EXPECT_TRUE(r.g.sj1_prt[1]);
  EXPECT_FALSE(r.g.sj1_prt[2]);

  r.reply1(PlantRig::msg(1, 2, '1'));
  EXPECT_TRUE(r.issuer.calls.empty());  // issued before the restart
  EXPECT_EQ(r.p1->caption(), "1배치 계량중!");
  r.reply1(PlantRig::msg(2, 2, '3'));  // the issued row counts as in production
  EXPECT_EQ(r.q1->row(1).cno, "5002");
  EXPECT_FALSE(r.g.sj1_prt[1]);
  r.reply1(PlantRig::msg(1, 2, '1'));
  ASSERT_EQ(r.issuer.calls.size(), 1u);
  EXPECT_EQ(r.issuer.calls[0].provisional, 59);
}
