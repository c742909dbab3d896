// The older ticket management form `sujung1` and the return-trip issue, each
// driven on the ticket forms' demo host as an operator would: the host's
// buttons hand them the chosen schedule or ticket and open them by name.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <functional>

#include "app/ui/controls/widgets/cursor_list.h"
#include "tests/ticketforms/ticket_forms_rig.h"
#include "tickets/ui/hoycar_form.h"
#include "tickets/ui/sujung1_form.h"
#include "tools/ticket_forms/ticket_forms_host.h"

namespace {

class OnHost : public OnTicketDay {
 protected:
  void SetUp() override {
    OnTicketDay::SetUp();
    if (!rig) return;
    host = new TicketFormsHost(*rig->s, &window);
    rig->s->dspch = host;
  }
  void TearDown() override {
    // The forms go while the host they switch back on is still there.
    qDeleteAll(window.findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly));
    if (rig) rig->s->dspch = &rig->console;
  }
  void pick(CursorList* list, const char* field, int value) {
    for (int r = 0; r < list->rowCountShown(); ++r)
      if (list->tableModel().rows().value(r, field).toInt() == value) {
        list->setCurrentIndex(list->model()->index(r, 0));
        return;
      }
    ADD_FAILURE() << field << " " << value;
  }
  template <class Form>
  Form* click(const char* button) {
    QTest::mouseClick(host->button(button), Qt::LeftButton);
    return window.findChild<Form*>();
  }
  // Edits one cell of the older form's grid as the operator types it.
  void edit(Sujung1Form& f, int cono, int column, const QString& text) {
    auto* model = static_cast<QStandardItemModel*>(f.grid()->model());
    for (int r = 0; r < model->rowCount(); ++r)
      if (model->item(r, 0)->text().toInt() == cono) {
        model->item(r, column)->setText(text);
        return;
      }
    ADD_FAILURE() << cono;
  }
  QStringList column(Sujung1Form& f, int c) {
    QStringList out;
    for (int r = 0; r < f.grid()->model()->rowCount(); ++r) out << f.grid()->model()->index(r, c).data().toString();
    return out;
  }
  QWidget window;
  TicketFormsHost* host = nullptr;
};
TICKET_DAY_BACKENDS(OnHost);

TEST_P(OnHost, TheOlderFormEditsTheChosenSchedulesTicketsAtOnce) {
  pick(host->schedules(), "code", 3);
  auto* f = click<Sujung1Form>("sujung1");
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(host->isEnabled()) << "the console is off while the form is open";
  EXPECT_TRUE(f->isEnabled());
  EXPECT_EQ(f->objectName(), "SUJUNG");
  EXPECT_EQ(column(*f, 0), QStringList({"1", "2", "3", "4", "7"})) << "schedule 3 by time";
  for (int hidden : {2, 4, 15, 16, 17, 18, 19, 20}) EXPECT_TRUE(f->grid()->isColumnHidden(hidden)) << hidden;
  for (const char* b : {"회차발행", "재 발 행", "삭  제"}) EXPECT_FALSE(f->button(b)->isHidden()) << b;
  for (const char* b : {"복구(Ins)", "호기수정(F5)", "탕수수정(F6)", "수정발행(F4)"})
    EXPECT_TRUE(f->button(b)->isHidden()) << b;

  // A volume: the ticket is corrected and the later counted tickets carry the
  // running volume on in the grid's order (deleted ticket 3 keeps its own).
  edit(*f, 2, Sujung1Form::kLubeColumn, "4.00");
  const auto t2 = rig->row(2);
  EXPECT_EQ(t2.chek, 3);
  EXPECT_EQ(t2.cont, "수정");
  EXPECT_DOUBLE_EQ(t2.lube, 4);
  EXPECT_DOUBLE_EQ(t2.nuge2, 10);
  EXPECT_DOUBLE_EQ(rig->row(4).nuge2, 15);
  EXPECT_DOUBLE_EQ(rig->row(7).nuge2, 21);
  EXPECT_DOUBLE_EQ(rig->row(3).nuge2, 0);
  EXPECT_EQ(rig->stored(3), rig->expected(3));
  EXPECT_EQ(rig->stored(3).ch, 21);
  // A time, and a refused one.
  edit(*f, 4, Sujung1Form::kTimeColumn, "2415");
  EXPECT_EQ(rig->row(4).time, "2415");
  EXPECT_EQ(rig->stored(3).f_time, "2415");
  edit(*f, 4, Sujung1Form::kTimeColumn, "2490");
  EXPECT_EQ(rig->dialogs.texts().last(), "시간은 4자리 숫자로 입력하세요. (예: 0930, 47시까지)");
  EXPECT_EQ(rig->row(4).time, "2415");
  // A truck by the end of its number; the trip goes over.
  const int trips11 = rig->tripsFromTickets()["5011"];
  edit(*f, 1, Sujung1Form::kTruckColumn, "54");
  EXPECT_EQ(rig->row(1).cno, "5054");
  EXPECT_EQ(rig->row(1).name, "박오사");
  EXPECT_EQ(rig->row(1).chek, 3);
  EXPECT_EQ(rig->tripsFromTickets()["5011"], trips11 - 1);
  // Four characters of no listed truck are taken as typed, with no driver.
  edit(*f, 7, Sujung1Form::kTruckColumn, "8888");
  EXPECT_EQ(rig->row(7).cno, "8888");
  EXPECT_EQ(rig->row(7).name, "");

  // The buttons run the status routine on the current row.
  f->grid()->setCurrentIndex(f->grid()->model()->index(0, 0));
  QTest::mouseClick(f->button("회차발행"), Qt::LeftButton);
  EXPECT_EQ(rig->row(1).cont, "회차");
  EXPECT_EQ(rig->row(1).remk, "임의 회차");
  EXPECT_EQ(rig->stored(3), rig->expected(3));

  f->close();
  EXPECT_TRUE(host->isEnabled());
  EXPECT_EQ(rig->stored(3), rig->expected(3));
  EXPECT_EQ(rig->g().수정발행, 0);
}

TEST_P(OnHost, TheOlderFormWritesNothingWithoutTheEditingRight) {
  rig->g().eedit1 = "N";
  pick(host->schedules(), "code", 3);
  auto* f = click<Sujung1Form>("sujung1");
  ASSERT_NE(f, nullptr);
  const QStringList before = rig->snapshot();
  edit(*f, 2, Sujung1Form::kLubeColumn, "4.00");
  EXPECT_EQ(rig->dialogs.texts().last(), TicketStatusService::kNoRight);
  f->grid()->setCurrentIndex(f->grid()->model()->index(0, 0));
  QTest::mouseClick(f->button("삭  제"), Qt::LeftButton);
  EXPECT_EQ(rig->snapshot(), before);
  f->close();
}

TEST_P(OnHost, TheOlderFormClosesByItsCloseBoxAndByEscAndGivesTheHostBack) {
  const struct {
    const char* how;
    std::function<void(Sujung1Form&)> close;
  } ways[] = {
      {"close box", [](Sujung1Form& f) { f.close(); }},
      {"Esc", [](Sujung1Form& f) { QTest::keyClick(f.focusWidget() ? f.focusWidget() : &f, Qt::Key_Escape); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    pick(host->schedules(), "code", 3);
    QTest::mouseClick(host->button("sujung1"), Qt::LeftButton);
    QPointer<Sujung1Form> f;
    for (Sujung1Form* open : window.findChildren<Sujung1Form*>())
      if (open->isVisible()) f = open;
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(host->isEnabled());
    way.close(*f);
    QApplication::processEvents();
    EXPECT_TRUE(!f || f->isHidden()) << "the form stays open";
    EXPECT_TRUE(host->isEnabled());
    EXPECT_EQ(rig->g().수정발행, 0);
  }
}

TEST_P(OnHost, TheReturnTripOpensOnTheChosenTicketAndTheHostFollows) {
  pick(host->tickets(), "cono", 1);
  auto* f = click<HoycarForm>("hoycar");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->box("차번")->text(), "5011");
  f->box("새예정번호")->setText("5");
  QTest::keyClick(f->box("새호기"), Qt::Key_Return);
  EXPECT_EQ(rig->row(1).chek, 5);
  EXPECT_EQ(rig->row(11).code, 5);
  EXPECT_EQ(rig->stored(5), rig->expected(5));
  EXPECT_EQ(rig->stored(3), rig->expected(3));
  // The host's day was read again: the new ticket is listed.
  QStringList numbers;
  for (int r = 0; r < host->tickets()->rowCountShown(); ++r) numbers << host->tickets()->cellText(r, 0);
  EXPECT_TRUE(numbers.contains("11"));
}

}  // namespace
