// The review of a past range, driven as a user would: the range boxes, the
// totals, the header clicks and marks, the row copy, an impossible date, the
// master openers and the close question; and the backup transfer form's
// buttons.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "office/console/office_actions.h"
#include "office/legacy/ui/backup_transfer_form.h"
#include "office/legacy/ui/past_review_form.h"
#include "tests/office/office_rig.h"

namespace {

struct Forms final : 사무폼열기 {
  bool 있음(const QString& name) const override { return name != "rview" || viewer; }
  bool 열기(const QString& name, bool wait) override {
    opened << name + (wait ? "" : " (no wait)");
    return true;
  }
  void 차량관리(int) override {}
  QStringList opened;
  bool viewer = true;
};

class PastReview : public ::testing::TestWithParam<const char*> {};

// Three days of schedules and tickets of every status.
void range(OfficeRig& r) {
  const QDate d = r.day;
  r.schedule(1, "100001", 30, " ", "", d, "095", 12);
  r.schedule(2, "200001", 20, " ", "", d, "095", 26);
  r.schedule(1, "300001", 10, " ", "", d.addDays(1), "095", 4);
  r.schedule(1, "400001", 99, " ", "", d.addDays(5), "095", 0);
  r.ticket({3, 1, 6.0, 0, "0930", "1", d}, "100001");
  r.ticket({1, 2, 6.0, 1, "1010", "2", d}, "200001");  // cancelled: listed too
  r.ticket({2, 1, 5.5, 5, "0800", "1", d}, "100001");  // diverted: listed too
  r.ticket({1, 1, 4.0, 0, "0700", "1", d.addDays(1)}, "300001");
  r.ticket({1, 1, 9.0, 0, "0700", "1", d.addDays(5)}, "400001");
}

void type(QLineEdit* box, const QString& text) {
  box->setText(text);
  emit box->editingFinished();
}

QStringList column(QTableWidget* t, int c) {
  QStringList out;
  for (int r = 0; r < t->rowCount(); ++r) out << t->item(r, c)->text();
  return out;
}

}  // namespace

TEST_P(PastReview, LoadsTotalsSortsMarksAndCopies) {
  REQUIRE_BACKEND(GetParam());
  OfficeRig r(GetParam());
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  range(r);
  Forms forms;
  r.g().yydate = r.day.toString("yyyy.MM.dd");
  PastReviewForm f(*r.s, nullptr, &forms);
  // At opening: the work date's day.
  EXPECT_EQ(f.dateBox(2)->text(), QString::number(r.day.day()));
  EXPECT_EQ(f.scheduleList()->rowCount(), 2);
  EXPECT_EQ(f.ticketList()->rowCount(), 3);
  EXPECT_EQ(f.totalBox(0)->text(), "50.00");
  EXPECT_EQ(f.totalBox(1)->text(), "38.00");
  EXPECT_EQ(f.totalBox(2)->text(), "12.00");  // planned less shipped, whatever `jan` holds
  EXPECT_EQ(f.totalBox(3)->text(), "76.0");
  EXPECT_TRUE(f.reportButton()->isEnabled());

  // Leaving a start box copies its number; leaving an end box loads the range.
  type(f.dateBox(2), QString::number(r.day.day()));
  EXPECT_EQ(f.dateBox(5)->text(), QString::number(r.day.day()));
  type(f.dateBox(5), QString::number(r.day.addDays(1).day()));
  EXPECT_EQ(f.ticketList()->rowCount(), 4);
  EXPECT_EQ(f.totalBox(0)->text(), "60.00");
  EXPECT_EQ(f.totalBox(3)->text(), "70.0");  // 42 of 60
  EXPECT_EQ(r.g().s_date, r.day);
  EXPECT_EQ(r.g().e_date, r.day.addDays(1));

  // "시간" orders the copy and the first row becomes current; "송장No" keeps the current ticket.
  f.headerClicked(7);
  EXPECT_EQ(column(f.ticketList(), 6), QStringList({"0700", "0800", "0930", "1010"}));
  EXPECT_EQ(r.g().old_colm, "Column7");
  EXPECT_EQ(f.ticketList()->currentRow(), 0);
  EXPECT_EQ(f.ticketList()->item(0, 6)->background().color(), QColor(Qt::yellow));
  EXPECT_TRUE(f.ticketList()->item(0, 6)->font().bold());
  f.ticketList()->setCurrentCell(2, 0);  // ticket 3 of 09:30
  f.headerClicked(1);
  EXPECT_EQ(column(f.ticketList(), 0), QStringList({"1", "1", "2", "3"}));
  EXPECT_EQ(f.ticketList()->item(f.ticketList()->currentRow(), 6)->text(), "0930");
  // Only the last clicked column is marked; a click from "기사명" on only marks.
  f.headerClicked(9);
  EXPECT_EQ(column(f.ticketList(), 0), QStringList({"1", "1", "2", "3"}));
  EXPECT_EQ(f.ticketList()->horizontalHeaderItem(8)->foreground().color(), QColor(Qt::red));
  EXPECT_EQ(f.ticketList()->horizontalHeaderItem(0)->foreground().color(), QColor(Qt::black));
  EXPECT_EQ(f.ticketList()->item(0, 0)->background().color(), QColor(Qt::white));

  // The row copy: a question, the copy at the end and current, the count.
  r.dialogs.answers = {DialogService::Answer::No};
  f.copyRow(3);
  EXPECT_EQ(f.ticketList()->rowCount(), 4);
  f.copyRow(3);
  ASSERT_EQ(f.ticketList()->rowCount(), 5);
  EXPECT_EQ(r.dialogs.shown.back().text, "현재 자료를 복사합니다. 진행할까요 ?");
  EXPECT_EQ(r.dialogs.shown.back().title, "레코드추가");
  EXPECT_EQ(f.ticketList()->item(4, 0)->text(), f.ticketList()->item(3, 0)->text());
  EXPECT_EQ(f.ticketList()->currentRow(), 4);
  EXPECT_EQ(f.statusLine()->text(), "총 5 건");
  // Edits stay in the local copy; nothing reaches the server.
  f.ticketList()->item(0, 8)->setText("바꾼기사");
  EXPECT_EQ(r.value("SELECT COUNT(*) FROM songjang WHERE NAME = '바꾼기사'").toInt(), 0);
  EXPECT_EQ(r.s->local.table(지난출하문구::송장표).count(), 5);

  // An impossible date: a message, and the lists stay.
  r.dialogs.shown.clear();
  type(f.dateBox(4), "13");
  EXPECT_EQ(r.dialogs.texts(), QStringList({지난출하문구::날짜오류}));
  EXPECT_EQ(f.ticketList()->rowCount(), 5);
  EXPECT_EQ(f.statusLine()->text(), "총 5 건");
  // Leaving an end box reloads, discarding the copied row.
  type(f.dateBox(4), QString::number(r.day.addDays(1).month()));
  EXPECT_EQ(f.ticketList()->rowCount(), 4);
  EXPECT_EQ(f.statusLine()->text(), "");
  // A start after the end: two empty lists and zero totals.
  type(f.dateBox(2), QString::number(r.day.addDays(1).day()));
  type(f.dateBox(5), QString::number(r.day.day()));
  EXPECT_EQ(f.ticketList()->rowCount(), 0);
  EXPECT_EQ(f.scheduleList()->rowCount(), 0);
  EXPECT_EQ(f.totalBox(3)->text(), "0.0");
}

TEST_P(PastReview, OpensTheMastersAndAsksBeforeClosing) {
  REQUIRE_BACKEND(GetParam());
  OfficeRig r(GetParam());
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  range(r);
  Forms forms;
  forms.viewer = false;
  r.g().yydate = r.day.toString("yyyy.MM.dd");
  auto* f = new PastReviewForm(*r.s, nullptr, &forms);
  EXPECT_FALSE(f->reportButton()->isEnabled());  // until the viewer is registered
  f->openTicketMaster(0, 3);
  EXPECT_EQ(r.g().look_code, f->ticketList()->item(0, 2)->text());
  EXPECT_EQ(r.g().수정발행, 1);
  EXPECT_EQ(r.g().임의발행, 0);
  f->openTicketMaster(0, 8);
  f->openTicketMaster(0, 9);  // "기사명" opens nothing
  f->openScheduleMaster(8);
  f->openScheduleMaster(3);
  EXPECT_EQ(forms.opened, QStringList({"ger", "차량", "bhap"}));

  r.g().work = 1;
  r.dialogs.answers = {DialogService::Answer::No};
  f->closeButton()->click();
  EXPECT_EQ(r.g().work, 1);
  ASSERT_EQ(r.dialogs.shown.size(), 1u);
  EXPECT_EQ(r.dialogs.shown[0].text, "지난 일자 출하 확인\n 종료하시겠습니까?");
  EXPECT_EQ(r.dialogs.shown[0].title, "종료 확인");
  QPointer<PastReviewForm> alive(f);
  f->show();
  f->closeButton()->click();
  EXPECT_EQ(r.g().work, 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
}

TEST(BackupTransferForm, ShowsItsButtonsOnlyWithTheMarkersAndCopiesTheSecondDate) {
  OfficeRig r;
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  {
    BackupTransferForm f(*r.s);
    EXPECT_EQ(f.button("송장"), nullptr);
    EXPECT_EQ(f.firstDate()->date(), r.day);
    EXPECT_EQ(f.lastDate()->date(), r.day);
  }
  r.wf.touch("pdmx.txt");
  bool asked = false;
  BackupTransferForm f(*r.s, nullptr, [&](bool, QString* why) {
    asked = true;
    *why = "none";
    return false;
  });
  for (const 백업단추& b : 백업전송::단추들()) EXPECT_NE(f.button(b.글), nullptr) << b.글.toStdString();
  ASSERT_NE(f.button(백업문구::일괄), nullptr);
  f.firstDate()->setDate(QDate(2026, 3, 2));
  QFocusEvent out(QEvent::FocusOut);
  QCoreApplication::sendEvent(f.firstDate(), &out);
  EXPECT_EQ(f.lastDate()->date(), QDate(2026, 3, 2));
  // A backup server that cannot be reached says so under the button's title.
  f.button("차량")->click();
  EXPECT_TRUE(asked);
  ASSERT_EQ(r.dialogs.shown.size(), 1u);
  EXPECT_EQ(r.dialogs.shown[0].title, "차량데이터 전송 에러");
  EXPECT_EQ(r.dialogs.shown[0].text, 백업문구::연결실패);
}

INSTANTIATE_TEST_SUITE_P(Backends, PastReview, ::testing::ValuesIn(dbtest::kBackends));
