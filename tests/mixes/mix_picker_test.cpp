// The mix picker `bhap` over the quality database's product table on each
// backend, opened by name from a host as its openers do: the ticket editor
// (HEAD 1, moltal1 1), the schedule entry panel of a dispatch station (HEAD 5)
// and the office console's management (HEAD 10). What it hands back, when it
// switches the console, the searches, the next code of a series, the add and
// its refusals, and the delete through the shared delete routine.
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/ui/controls/widgets/cursor_list.h"
#include "app/ui/start/form_opener.h"
#include "masters/mixes/ui/mix_picker_form.h"
#include "tests/mixes/mixes_rig.h"

namespace {

using A = DialogService::Answer;
using Logic = 배합선택작업;

class MixPicker : public OnEachBackend {
 protected:
  void SetUp() override {
    OnEachBackend::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (auto [code, name] :
         {std::pair{"1001", "25-21-120"}, std::pair{"1002", "25-24-150"}, std::pair{"2001", "25-27-150"}})
      product(code, name);
    // As the station registers it.
    forms.add("bhap", FormRegistry::Kind::Master, [this](QWidget* parent) -> QWidget* {
      return new MixPickerForm({g, rig.dialogs, rig.router, rig.wf.folder(), &console}, parent);
    });
    g.ch_zelk = "CHUL";
    host.show();
  }
  void product(const QString& code, const QString& name) {
    rig.exec(handles::nhnd2, "INSERT INTO 제품정보 (제품코드, 규격) VALUES (?, ?)", {code, name});
  }
  QStringList products() { return rig.column(handles::nhnd2, "SELECT 제품코드 FROM 제품정보 ORDER BY 제품코드"); }

  // Opens the picker as an opener does: by name, taking RETVAL when it has gone.
  MixPickerForm* open() {
    closedWith.reset();
    QWidget* w = openRegisteredForm(forms, {"bhap", &host, &console, [this] { closedWith = g.RETVAL; }});
    return qobject_cast<MixPickerForm*>(w);
  }
  void gone() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  void choose(MixPickerForm* f, int row) { clickRow(f->list(), row); }
  void press(MixPickerForm* f, const char* name) { f->findChild<QPushButton*>(QString::fromUtf8(name))->click(); }
  void leave(QLineEdit* box) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &out);
  }

  FormRegistry forms;
  FakeConsole console;
  QWidget host;
  std::optional<QString> closedWith;
};

TEST_P(MixPicker, FromTheTicketEditorItHandsBackTheCodeAndName) {
  g.HEAD = 1;
  g.moltal1 = 1;
  for (bool issuing : {true, false}) {
    SCOPED_TRACE(issuing ? "corrected issue in progress" : "the console's manual ticket page");
    g.수정발행 = issuing ? 1 : 0;
    MixPickerForm* f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isModal());
    EXPECT_EQ(f->windowTitle(), "배합관리");
    EXPECT_EQ(f->findChild<QLabel*>("label1")->text(), "배합 선택");
    // An issue in progress keeps the console as it is; otherwise it is off while the list is open.
    EXPECT_EQ(console.enabled, issuing);
    EXPECT_TRUE(focused(f->list()));
    EXPECT_EQ(f->list()->currentIndex().row(), 0);
    EXPECT_EQ(f->list()->currentIndex().column(), 1);  // the code column takes no focus
    choose(f, 1);
    EXPECT_EQ(f->box("코드")->text(), "1002");
    EXPECT_EQ(f->box("이름")->text(), "25-24-150");
    press(f, "나가기");
    gone();
    EXPECT_EQ(closedWith, QString("1002 25-24-150"));
    EXPECT_TRUE(console.enabled);
    EXPECT_EQ(g.HEAD, 1);
    EXPECT_FALSE(g.isediting);
  }
}

TEST_P(MixPicker, InContextFiveTheDispatchScheduleEntryPanelTakesThePick) {
  std::vector<std::pair<QString, QString>> panel;
  for (const char* station : {"CHUL", "ZELK"}) {
    SCOPED_TRACE(station);
    g.ch_zelk = station;
    g.HEAD = 5;
    g.yej_input1 = [&](const QString& code, const QString& name) { panel.emplace_back(code, name); };
    MixPickerForm* f = open();
    choose(f, 2);
    press(f, "나가기");
    gone();
    EXPECT_EQ(closedWith, QString("2001 25-27-150"));
    EXPECT_EQ(g.HEAD, QString(station) == "CHUL" ? 0 : 5);
    EXPECT_FALSE(g.yej_input1);  // it served that one opening
  }
  ASSERT_EQ(panel.size(), 1u);  // the office station has no such panel
  EXPECT_EQ(panel[0], std::pair(QString("2001"), QString("25-27-150")));

  // A mortar choice on a dispatch station writes nothing into the panel.
  g.ch_zelk = "CHUL";
  g.HEAD = 5;
  g.moltal_ip = 1;
  g.yej_input1 = [&](const QString& code, const QString& name) { panel.emplace_back(code, name); };
  press(open(), "나가기");
  gone();
  EXPECT_EQ(panel.size(), 1u);
  EXPECT_EQ(closedWith, QString("1001 25-21-120"));
}

TEST_P(MixPicker, EscAndTheManagementCloseHandBackNothing) {
  rig.wf.touch("BAEHAP.$$$");
  g.HEAD = 5;
  bool called = false;
  g.yej_input1 = [&](const QString&, const QString&) { called = true; };
  MixPickerForm* f = open();
  choose(f, 1);
  QTest::keyClick(f, Qt::Key_Escape);
  gone();
  EXPECT_EQ(closedWith, QString());
  EXPECT_FALSE(called);
  EXPECT_EQ(g.HEAD, 5);
  EXPECT_FALSE(rig.wf.folder().exists("BAEHAP.$$$"));  // a dispatch station removes the marker
  EXPECT_TRUE(console.enabled);

  g.HEAD = 10;
  g.isediting = true;
  f = open();
  EXPECT_EQ(f->findChild<QLabel*>("label1")->text(), "배합 관리");
  EXPECT_FALSE(focused(f->list()));
  press(f, "나가기");
  gone();
  EXPECT_EQ(closedWith, QString());
  EXPECT_EQ(g.HEAD, 0);
  EXPECT_FALSE(g.isediting);

  // The office station leaves the marker alone.
  g.ch_zelk = "ZELK";
  rig.wf.touch("BAEHAP.$$$");
  QTest::keyClick(open(), Qt::Key_Escape);
  gone();
  EXPECT_TRUE(rig.wf.folder().exists("BAEHAP.$$$"));
}

TEST_P(MixPicker, DeletesOneRowThroughTheSharedRoutine) {
  MixPickerForm* f = open();
  choose(f, 1);
  rig.dialogs.answers = {A::No};
  press(f, "삭제");
  ASSERT_EQ(rig.dialogs.shown.size(), 1u);
  EXPECT_EQ(rig.dialogs.shown[0].text, "자료를 지움니까?");
  EXPECT_EQ(rig.dialogs.shown[0].title, "삭제");
  EXPECT_EQ(rig.dialogs.shown[0].icon, DialogService::Icon::Stop);
  EXPECT_EQ(products().size(), 3);

  press(f, "삭제");
  EXPECT_EQ(products(), QStringList({"1001", "2001"}));
  EXPECT_EQ(f->list()->rowCountShown(), 2);
  EXPECT_EQ(f->list()->currentRowIndex(), 0);  // the row that stood above
  EXPECT_EQ(g.b_recno, 1);
  EXPECT_TRUE(focused(f->list()));

  // Enter in the name column runs the same delete.
  choose(f, 1);
  QTest::keyClick(f->list(), Qt::Key_Return);
  EXPECT_EQ(products(), QStringList{"1001"});
  QTest::keyClick(f, Qt::Key_Escape);
  gone();
}

TEST_P(MixPicker, AddsUnderASeriesAndRefusesAnEmptyOrTakenCode) {
  product("2999", "25-30-150");
  product("0043", "모르타르1");
  product("042", "모르타르2");  // a legacy code of three characters
  MixPickerForm* f = open();
  auto series = [&](const char* item) {
    f->series()->setCurrentIndex(f->series()->findText(item));
    emit f->series()->activated(f->series()->currentIndex());
  };
  // An empty code would pass the duplicate test of an empty series.
  for (const char* bad : {"", "12", "10a1", " 1 2"}) {
    f->box("코드")->setText(bad);
    f->box("이름")->setText("25-21-150");
    press(f, "추가");
    EXPECT_EQ(rig.shown(), QStringList{Logic::k코드형식}) << bad;
  }
  f->box("코드")->setText("1001");
  press(f, "추가");
  EXPECT_EQ(rig.shown(), QStringList{Logic::k중복});

  series("1");
  EXPECT_EQ(f->box("코드")->text(), "1003");
  EXPECT_EQ(g.input_chk, 1);
  series("5");
  EXPECT_EQ(f->box("코드")->text(), "5001");
  series("2");
  EXPECT_EQ(rig.shown(), QStringList{Logic::k종류끝.arg("2")});
  // The highest code of series 0 in code order is "042": the proposal 0043 is listed.
  series("0");
  EXPECT_EQ(f->box("코드")->text(), "0043");
  EXPECT_EQ(rig.shown(), QStringList{Logic::k등록됨});
  EXPECT_EQ(g.input_chk, 0);

  series("1");
  f->box("이름")->setText("  25-35-180 ");
  press(f, "추가");
  EXPECT_TRUE(rig.shown().isEmpty());
  EXPECT_EQ(rig.column(handles::nhnd2, "SELECT 규격 FROM 제품정보 WHERE 제품코드 = '1003'"), QStringList{"25-35-180"});
  EXPECT_EQ(f->list()->cellText(f->list()->currentRowIndex(), 0), "1003");

  rig.refuse(handles::nhnd2, "제품정보", "INSERT");
  series("1");
  press(f, "추가");
  EXPECT_EQ(rig.shown(), QStringList{Logic::k다시입력});
  QTest::keyClick(f, Qt::Key_Escape);
  gone();
}

// The form asks for the code's three digits ("3자리로 입력"): typed under a
// chosen series they are the series' code; four digits stay as typed.
TEST_P(MixPicker, TakesTheThreeDigitsItAsksFor) {
  MixPickerForm* f = open();
  const struct {
    const char* series;
    const char* typed;
    const char* stored;
  } cases[] = {{"3", "044", "3044"}, {"0", "7", nullptr}, {"5", "6010", "6010"}};
  for (const auto& c : cases) {
    f->series()->setCurrentIndex(f->series()->findText(c.series));
    emit f->series()->activated(f->series()->currentIndex());
    (void)rig.shown();
    QLineEdit* code = f->box("코드");
    code->setFocus();
    code->selectAll();
    QTest::keyClicks(code, c.typed);
    f->box("이름")->setText("25-24-150");
    press(f, "추가");
    if (c.stored) {
      EXPECT_TRUE(rig.shown().isEmpty()) << c.typed;
      EXPECT_TRUE(products().contains(c.stored)) << c.typed;
    } else {
      EXPECT_EQ(rig.shown(), QStringList{Logic::k코드형식}) << c.typed;
    }
  }
  EXPECT_EQ(products(), QStringList({"1001", "1002", "2001", "3044", "6010"}));
  QTest::keyClick(f, Qt::Key_Escape);
  gone();
}

TEST_P(MixPicker, FindsByNumberAndByPartOfTheName) {
  product("0007", "25-18-80");
  MixPickerForm* f = open();
  f->box("찾는번호")->setText("1002");
  leave(f->box("찾는번호"));
  EXPECT_EQ(f->box("코드")->text(), "1002");
  f->box("찾는번호")->setText("7");  // the same number as "0007"
  leave(f->box("찾는번호"));
  EXPECT_EQ(f->box("코드")->text(), "0007");
  f->box("찾는규격")->setText("27-1");
  leave(f->box("찾는규격"));
  EXPECT_EQ(f->box("코드")->text(), "2001");
  EXPECT_TRUE(focused(f->list()));
  QTest::keyClick(f, Qt::Key_Escape);
  gone();
}

ON_EACH_BACKEND(MixPicker);

}  // namespace
