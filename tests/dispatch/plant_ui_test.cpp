/*
 * Clicks the plant 1 panel's resend button against the in-memory rig and reads the outcome from
 * its labels and the fake line.
 */
#include <QTest>

#include "plant/ui/plant_status_panel.h"
#include "tests/dispatch/plant_rig.h"

TEST(PlantStatusPanel, ResendAsksAndCaptionFollowsTheReplies) {
  PlantRig r;
  PlantStatusPanel panel(*r.p1);
  EXPECT_EQ(panel.caption()->text(), "1호기생산입력");
  EXPECT_EQ(panel.resendButton()->text(), "1호기 재전송");
  r.register1();
  r.dialogs.answers = {DialogService::Answer::Yes};
  QTest::mouseClick(panel.resendButton(), Qt::LeftButton);
  EXPECT_EQ(r.dialogs.texts().value(0), "1호기 판넬 오더 재전송 하시겠습니까?");
  // No timer has advanced since the registration, so this one frame comes from the confirmed
  // click.
  EXPECT_EQ(r.line1.written.size(), 1u);
  r.reply1(PlantRig::msg(1, 2, '1'));
  EXPECT_EQ(panel.caption()->text(), "1배치 계량중!");
  r.line1.open = false;
  r.dialogs.answers = {DialogService::Answer::Yes};
  QTest::mouseClick(panel.resendButton(), Qt::LeftButton);
  EXPECT_EQ(panel.warning()->text(), "1호기 포트가 열려 있지 않습니다");
}
