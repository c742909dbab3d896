// A plant line that fails under way (a USB-serial adapter resetting): the link
// says so on the status line and in the log, says of every frame it cannot
// send that nothing went out, opens the configured device again at each tick,
// and sends the head of the queue once the device answers.
#include "tests/dispatch/plant_rig.h"
#include "tests/support/fake_byte_link.h"

namespace {

using A = DialogService::Answer;

struct Line {
  int plant;
  FakeByteLink& line;
  PlantLinkBase& link;
};

Line lineOf(PlantRig& r, int plant) {
  if (plant == 1) return {1, r.line1, *r.p1};
  return {2, r.line2, *r.p2};
}

RegistrationResult registerOn(PlantRig& r, int plant, const QString& truck) {
  return plant == 1 ? r.register1(PlantRig::boxes(truck)) : r.register2(PlantRig::boxes(truck));
}

bool resend(PlantRig& r, int plant) { return plant == 1 ? r.p1->재전송() : r.p2->재전송(); }

// The truck of slot n as the plant's frame carries it.
QByteArray truckInFrame(int plant, const QByteArray& frame, int slot) {
  if (plant == 1) return frame.mid(1 + 43 * (slot - 1) + 19, 4);
  const int at[] = {0, 1, 23, 34};  // slots 1..3 (the second block is eleven "0")
  return frame.mid(at[slot] + 7, 4);
}

}  // namespace

TEST(PlantLine, AFailedLineIsSaidReopenedAtEachTickAndGetsTheHeadAgain) {
  for (int plant : {1, 2}) {
    PlantRig r;
    Line l = lineOf(r, plant);
    const QString p = QString::number(plant);
    l.line.device = "/dev/ttyUSB0";
    ASSERT_TRUE(registerOn(r, plant, "5054").registered);
    r.tick();
    ASSERT_EQ(l.line.written.size(), 1u) << plant;

    // The adapter resets: its device goes away.
    l.line.deviceThere = false;
    l.line.fail("Input/output error");
    const QString gone = p + "호기 포트 /dev/ttyUSB0 끊김: Input/output error";
    EXPECT_EQ(l.link.problem(), gone) << plant;
    EXPECT_TRUE(l.link.lineDown()) << plant;
    EXPECT_TRUE(r.logText().contains(gone)) << r.logText().toStdString();

    // A resend and a registration while it is away say that nothing went out.
    const QString unsent = p + "호기 포트 /dev/ttyUSB0 끊김: 오더를 보내지 않았습니다";
    r.dialogs.answers = {A::Yes};
    EXPECT_FALSE(resend(r, plant)) << plant;
    EXPECT_EQ(l.link.problem(), unsent) << plant;
    const int unsentLogged = r.logText().count(unsent);
    ASSERT_TRUE(registerOn(r, plant, "6001").registered);
    r.tick();
    EXPECT_EQ(l.link.problem(), unsent) << plant;
    EXPECT_EQ(r.logText().count(unsent), unsentLogged + 1) << r.logText().toStdString();
    EXPECT_EQ(l.line.written.size(), 1u) << plant;

    // Every tick tries the device again, without a word more.
    const int tries = l.line.reopenTries;
    const int logged = r.logText().count("끊김");
    r.tick();
    r.tick();
    EXPECT_EQ(l.line.reopenTries, tries + 2) << plant;
    EXPECT_EQ(r.logText().count("끊김"), logged) << plant;

    // The device is back: reopened, said, and the head goes out with both orders.
    l.line.deviceThere = true;
    r.tick();
    EXPECT_TRUE(l.line.isOpen()) << plant;
    EXPECT_FALSE(l.link.lineDown()) << plant;
    EXPECT_EQ(l.link.problem(), p + "호기 포트 /dev/ttyUSB0 다시 연결") << plant;
    EXPECT_TRUE(r.logText().contains(p + "호기 포트 /dev/ttyUSB0 다시 연결"));
    ASSERT_EQ(l.line.written.size(), 2u) << plant;
    EXPECT_EQ(truckInFrame(plant, l.line.written.back(), 1), "5054") << plant;
    EXPECT_EQ(truckInFrame(plant, l.line.written.back(), 2), "6001") << plant;
  }
}

TEST(PlantLine, AWriteThatFailsFailsTheLineAndTheNextTickRecovers) {
  PlantRig r;
  r.line1.device = "/dev/ttyUSB0";
  ASSERT_TRUE(r.register1().registered);
  r.line1.writesFail = true;
  r.tick();
  EXPECT_TRUE(r.line1.written.empty());
  EXPECT_TRUE(r.p1->lineDown());
  EXPECT_EQ(r.p1->problem(), "1호기 오더 전송 실패: 포트 /dev/ttyUSB0 끊김, 오더를 보내지 않았습니다");
  EXPECT_TRUE(r.logText().contains("1호기 포트 /dev/ttyUSB0 끊김: write failed"));
  r.tick();
  ASSERT_EQ(r.line1.written.size(), 1u);
  EXPECT_EQ(r.line1.written[0].mid(1, 10), "0000000058");
}

TEST(PlantLine, WhileTheConsoleIsBusyTheLineIsReopenedAndTheFrameWaits) {
  PlantRig r;
  r.line1.device = "/dev/ttyUSB0";
  ASSERT_TRUE(r.register1().registered);
  r.tick();
  r.line1.fail("gone");
  r.g.work = 1;
  r.tick();
  EXPECT_TRUE(r.line1.isOpen());
  EXPECT_EQ(r.line1.written.size(), 1u);
  r.g.work = 0;
  r.tick();
  EXPECT_EQ(r.line1.written.size(), 2u);
}

TEST(PlantLine, ALineWithoutAConfiguredDeviceIsNeverReopened) {
  PlantRig r;
  r.line1.open = false;  // closed from the start, no device: nothing to try
  ASSERT_TRUE(r.register1().registered);
  r.tick();
  r.tick();
  EXPECT_EQ(r.line1.reopenTries, 0);
  EXPECT_EQ(r.p1->problem(), "1호기 포트가 열려 있지 않습니다");
}
