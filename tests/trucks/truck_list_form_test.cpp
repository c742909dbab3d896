// The older truck form `car` as the console's per-truck panel opens it: the
// opener's mode, F2 flipping it through grid_color with the title and the
// third button, "12" beside "1234", the driver filled or cut to 8 bytes,
// writes the database refuses ("다른 곳에서 사용중입니다"), the delete
// question, the marker of a dispatch station, and the close that asks the
// console to rebuild its trip table and hands back the pick.
#include "masters/trucks/ui/truck_list_form.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "app/core/text.h"
#include "tests/trucks/trucks_rig.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class OlderTruckForm : public TrucksOnBackend {
 protected:
  void SetUp() override {
    TrucksOnBackend::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    rig.truck("0007", S("이영희"), "1", " ", "010-7777-0007", S("충남12가"));
    rig.truck("1234", S("김철수"), "2", S("용차"), "010-1234-5678", S("충북34나"));
    rig.truck("2001", S("박민수"), "3", "", "", "");
    rig.g.ch_zelk = "CHUL";
  }
  TruckListForm* open(bool managing, int recno = 1) {
    rig.g.isediting = managing;
    rig.g.CAR_RECNO = recno;
    auto* f = new TruckListForm(TruckFormEnv{rig.g, rig.dialogs, rig.router, rig.wf.folder(), &rig.console});
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->onPicked = [this](const QString& p) { picks << p; };
    f->show();
    form = f;
    return f;
  }
  void TearDown() override {
    if (form) delete form.data();
  }
  static void press(TruckListForm& f, const char* name) { QTest::mouseClick(f.button(name), Qt::LeftButton); }
  static void key(TruckListForm& f, Qt::Key k, int column = 0) {
    f.list()->setCurrentIndex(f.list()->model()->index(std::max(f.list()->currentIndex().row(), 0), column));
    QTest::keyClick(f.list(), k);
  }
  static QString current(TruckListForm& f) {
    return f.list()->model()->index(f.list()->currentIndex().row(), 0).data().toString();
  }
  QPointer<TruckListForm> form;
  QStringList picks;
};
INSTANTIATE_TEST_SUITE_P(Backends, OlderTruckForm, ::testing::Values("sqlite", "postgres", "qpsql"),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(OlderTruckForm, OpensInTheOpenersModeOnItsRowWithTheMarkerOfADispatchStation) {
  TruckListForm& f = *open(false, 2);
  EXPECT_EQ(f.windowTitle(), S("차량관리"));
  EXPECT_TRUE(f.isModal());
  EXPECT_EQ(f.title()->text(), S("차량 선택"));
  EXPECT_EQ(f.button("Command3")->text(), S("수정"));
  EXPECT_EQ(f.button("닫기")->toolTip(), S("출하관리 프로그램을 끝냄니다."));
  QStringList headers;
  for (int c = 0; c < 5; ++c) headers << f.list()->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headers, QStringList({S("차번호"), S("기 사 명"), S("기사 휴대폰번호"), S("차량소속"), S("비고")}));
  EXPECT_EQ(current(f), "1234");  // CAR_RECNO 2
  const std::pair<const char*, const char*> boxes[] = {{"차번호", "1234"},
                                                       {"기사명", "김철수"},
                                                       {"휴대폰번호", "010-1234-5678"},
                                                       {"차량소속", "용차"},
                                                       {"비고", "충북34나"}};
  for (const auto& [box, text] : boxes) EXPECT_EQ(f.box(box)->text(), S(text)) << box;
  QFile marker(rig.wf.folder().path("CAR.$$$"));
  ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
  EXPECT_EQ(marker.readAll(), "Ye_R");
  marker.close();
  f.close();

  // Other stations write no marker; a row past the list starts on the first truck.
  for (const char* mode : {"ZELK", "LAN "}) {
    QFile::remove(rig.wf.folder().path("CAR.$$$"));
    rig.g.ch_zelk = mode;
    TruckListForm& g = *open(true, 9);
    EXPECT_FALSE(rig.wf.folder().exists("CAR.$$$")) << mode;
    EXPECT_EQ(g.title()->text(), S("차량 관리"));
    EXPECT_EQ(g.button("Command3")->text(), S("선택"));
    EXPECT_EQ(current(g), "0007");
    g.close();
  }
}

TEST_P(OlderTruckForm, F2FlipsTheModeAndWithItTitleButtonAndTyping) {
  TruckListForm& f = *open(false);
  QTableView* list = f.list();
  EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
  key(f, Qt::Key_F2, 1);
  EXPECT_TRUE(rig.g.isediting);
  EXPECT_EQ(f.title()->text(), S("차량 관리"));
  EXPECT_EQ(f.button("Command3")->text(), S("선택"));
  EXPECT_NE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
  // In management mode a cell of the first four columns takes typing, and its
  // box follows; "추가" writes it.
  list->setCurrentIndex(list->model()->index(0, 1));
  list->edit(list->currentIndex());
  auto* editor = qobject_cast<QLineEdit*>(list->indexWidget(list->currentIndex()));
  ASSERT_NE(editor, nullptr);
  editor->setText(S("이영수"));
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the view commits an edit from its event loop
  EXPECT_EQ(f.box("기사명")->text(), S("이영수"));
  press(f, "추가");
  EXPECT_EQ(rig.car("0007").name, S("이영수  "));
  // F2 in the remark column changes nothing; in the first four it flips back.
  key(f, Qt::Key_F2, 4);
  EXPECT_TRUE(rig.g.isediting);
  key(f, Qt::Key_F2, 3);
  EXPECT_FALSE(rig.g.isediting);
  EXPECT_EQ(f.title()->text(), S("차량 선택"));
  EXPECT_EQ(f.button("Command3")->text(), S("수정"));
  EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_P(OlderTruckForm, AddsTwelveBesideTwelveThirtyFourWithTheDriverInEightBytes) {
  TruckListForm& f = *open(true);
  struct Case {
    const char* number;
    const char* driver;
    const char* stored;
  };
  const Case cases[] = {
      {"12", "김철수", "김철수  "},      // 6 bytes and two blanks
      {"13", "남궁민수영", "남궁민수"},  // cut at 8 bytes
      {"14", "A김철수한", "A김철수 "},   // 한 would straddle byte 8: left out, a blank instead
      {"15", " Kim Chul-su ", "Kim Chul"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    f.box("차번호")->setText(S(c.number));
    f.box("기사명")->setText(S(c.driver));
    f.box("휴대폰번호")->setText(" 010 ");
    f.box("차량소속")->setText(S(" 용차 "));
    f.box("비고")->setText("");
    const int rebuilds = rig.console.tripRebuilds;
    press(f, "추가");
    EXPECT_EQ(rig.car(S(c.number)), (차량값{S(c.number), S("용차"), S(c.stored), "010", "", ""}));
    EXPECT_EQ(text::cp949Width(rig.car(S(c.number)).name), 8);
    EXPECT_EQ(current(f), S(c.number));
    EXPECT_EQ(rig.console.tripRebuilds, rebuilds + 1);  // the per-truck panel is brought up to date
  }
  EXPECT_EQ(rig.car("1234"), (차량값{"1234", S("용차"), S("김철수"), "010-1234-5678", S("충북34나"), "2"}));

  // A change through "추가" takes every box, empty ones included; the class stays.
  f.list()->setCurrentIndex(f.list()->model()->index(2, 0));  // 0007, 12, 1234, 13 ...
  ASSERT_EQ(f.box("차번호")->text(), "1234");
  f.box("휴대폰번호")->clear();
  f.box("차량소속")->clear();
  press(f, "추가");
  EXPECT_EQ(rig.car("1234"), (차량값{"1234", "", S("김철수  "), "", S("충북34나"), "2"}));

  rig.dialogs.shown.clear();
  f.box("차번호")->setText(" ");
  press(f, "추가");
  EXPECT_EQ(rig.dialogs.texts(), QStringList({S("차량번호를 입력 하세요!")}));
  EXPECT_EQ(rig.cars().size(), 7u);
}

TEST_P(OlderTruckForm, AWriteTheDatabaseRefusesSaysInUseAndWritesNothing) {
  TruckListForm& f = *open(true);
  const auto before = rig.cars();
  rig.refuse("UPDATE");
  rig.refuse("INSERT");
  rig.refuse("DELETE");
  for (const char* number : {"1234", "5555"}) {
    SCOPED_TRACE(number);
    f.box("차번호")->setText(S(number));
    f.box("기사명")->setText(S("새기사"));
    rig.dialogs.shown.clear();
    press(f, "추가");
    EXPECT_EQ(rig.dialogs.texts(), QStringList({S("다른 곳에서 사용중입니다")}));
    EXPECT_EQ(f.box("기사명")->text(), S("새기사"));  // the boxes keep what was typed
    EXPECT_EQ(rig.cars(), before);
  }
  rig.dialogs.shown.clear();
  press(f, "삭제");
  EXPECT_EQ(rig.dialogs.texts(), QStringList({S("자료를 지움니까?"), S("다른 곳에서 사용중입니다")}));
  EXPECT_EQ(rig.cars(), before);
  EXPECT_EQ(rig.console.tripRebuilds, 0);
}

TEST_P(OlderTruckForm, DeleteAsksAndLeavesTheTruckBeforeItCurrent) {
  TruckListForm& f = *open(true, 3);
  ASSERT_EQ(current(f), "2001");
  rig.dialogs.answers = {DialogService::Answer::No};
  press(f, "삭제");
  ASSERT_EQ(rig.dialogs.shown.size(), 1u);
  EXPECT_EQ(rig.dialogs.shown[0].text, S("자료를 지움니까?"));
  EXPECT_EQ(rig.dialogs.shown[0].title, S("삭제"));
  EXPECT_EQ(rig.dialogs.shown[0].icon, DialogService::Icon::Stop);
  EXPECT_EQ(rig.dialogs.shown[0].buttons, DialogService::Buttons::YesNo);
  EXPECT_EQ(rig.cars().size(), 3u);
  press(f, "삭제");
  EXPECT_EQ(rig.count("2001"), 0);
  EXPECT_EQ(current(f), "1234");
  EXPECT_EQ(f.box("차번호")->text(), "1234");
}

TEST_P(OlderTruckForm, SearchesByNumberEndAndByNameAnywhere) {
  TruckListForm& f = *open(false);
  f.box("찾는번호")->setText("34");
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(f.box("찾는번호"), &out);
  EXPECT_EQ(current(f), "1234");
  f.box("찾는이름")->setText(S("민수"));
  QTest::keyClick(f.box("찾는이름"), Qt::Key_Return);
  EXPECT_EQ(current(f), "2001");  // contains, not begins with
  EXPECT_TRUE(picks.isEmpty());   // Enter in a search box does not close the form
}

TEST_P(OlderTruckForm, ClosingAsksForTheTripTableAndHandsBackThePickInSelectionMode) {
  // Selection mode: Enter in the list closes it with the current truck.
  TruckListForm* f = open(false, 2);
  key(*f, Qt::Key_Return, 2);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.isNull());
  EXPECT_EQ(picks, QStringList({S("1234 김철수")}));
  EXPECT_EQ(rig.g.CAR_retval, S("1234 김철수"));
  EXPECT_EQ(rig.console.tripRebuilds, 1);  // also when nothing changed

  // Management mode: Enter does not close; the icon button does, with no pick.
  f = open(true, 2);
  key(*f, Qt::Key_Return, 0);
  EXPECT_FALSE(form.isNull());
  press(*f, "닫기");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.isNull());
  EXPECT_EQ(picks.last(), "");
  EXPECT_EQ(rig.g.CAR_retval, "");
  EXPECT_EQ(rig.console.tripRebuilds, 2);

  // Esc runs the same close once.
  f = open(false, 1);
  QTest::keyClick(f, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.isNull());
  EXPECT_EQ(picks.last(), S("0007 이영희"));
  EXPECT_EQ(rig.console.tripRebuilds, 3);
  EXPECT_TRUE(rig.wf.folder().exists("CAR.$$$"));  // the marker stays after the form
}

TEST_P(OlderTruckForm, AViewOnlyStationWritesNothing) {
  rig.g.조회용 = "Y";
  TruckListForm& f = *open(true);
  f.box("차번호")->setText("5555");
  for (const char* button : {"추가", "삭제"}) {
    rig.dialogs.shown.clear();
    press(f, button);
    EXPECT_EQ(rig.dialogs.texts(), QStringList({S("여기서는 조회만 할 수 있습니다!!")})) << button;
  }
  EXPECT_EQ(rig.cars().size(), 3u);
}

}  // namespace
