// `규격` driven as the operator drives it, on the sales database on each
// backend: the numbering over the form's padded codes and the legacy
// transfer's unpadded ones, the register with its refusals, a modify that
// leaves the columns of other systems alone, failures inside the database that
// keep the stored row, the highlight after a delete, the cuts in code page 949
// bytes, the two list orders and the print of the list.
#include "masters/mixes/ui/mix_grade_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QApplication>
#include <QPrintDialog>

#include "app/print/painter_output.h"
#include "app/ui/controls/widgets/cursor_list.h"
#include "app/ui/plan_preview.h"
#include "tests/mixes/mixes_rig.h"

namespace {

using A = DialogService::Answer;
using Logic = 규격관리작업;

// Each test seeds pdmx140, opens the form over the rig, works its widgets by object name and then
// reads the table back through codes() and row(), so the asserts see what was stored as well as
// what the form displays. Rows meant to be in the list must be inserted before open(), because an
// insert made behind an open form is not shown until the form loads its list again. The callbacks
// installed by open() capture the fixture and write into previews and edited, so the form must not
// outlive it.
class MixGradeMaster : public OnEachBackend {
 protected:
  // A skip or fatal failure inside the base SetUp leaves only that function, so it is checked here
  // before the rig is used. The seeded materials are what fill() and the combo asserts count on:
  // for example, i = 2 on table honhwa stores code "02" with the name "honhwa 2", which becomes
  // entry 1 of its combo.
  void SetUp() override {
    OnEachBackend::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    const QString print = rig.wf.folder().ensureFolder("PRINT");
    ASSERT_TRUE(QFile::copy(QStringLiteral(CHULHA_PRINT_FOLDER) + "/BAEHAP.json", print + "/BAEHAP.json"));
    for (auto [table, code, name] : {std::tuple{"goljae", "gno", "gol"}, std::tuple{"siment", "sno", "siment"},
                                     std::tuple{"honhwa", "hno", "honhwa"}, std::tuple{"fly", "fno", "fly"}})
      for (int i = 1; i <= 2; ++i)
        rig.exec(handles::nhnd1, QString("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(table, code, name),
                 {QString("0%1").arg(i), QString("%1 %2").arg(name).arg(i)});
  }
  // Stores the code exactly as given, without padding, so a test can put "9" beside "0150".
  // Columns other than the code and name are left to the table.
  void grade(const QString& code, const QString& name = "25-24-150") {
    rig.exec(handles::nhnd, "INSERT INTO pdmx140 (d14_code, d14_name) VALUES (?, ?)", {code, name});
  }
  // With the real preview window, or one that keeps the previewed pages.
  std::unique_ptr<MixGradeForm> open(bool realPreview = false) {
    규격폼환경 env{g, rig.dialogs, rig.router, rig.wf.folder()};
    if (!realPreview) env.previewer = [this](const PagePlan& p) { previews.push_back(p); };
    env.layoutEditor = [this](const QString& f) { edited = f; };
    auto f = std::make_unique<MixGradeForm>(env);
    f->show();
    return f;
  }
  QLineEdit* box(MixGradeForm& f, const char* name) { return f.box(QString::fromUtf8(name)); }
  // click() runs the button's handler before it returns, so the table and the messages can be
  // checked on the next line. The caption must match an existing object name, since the result of
  // findChild is used without a null check.
  void press(MixGradeForm& f, const char* caption) { f.findChild<QPushButton*>(QString::fromUtf8(caption))->click(); }
  // A real click toggles the box, so two calls on the same name bring it back to its first state.
  void tick(MixGradeForm& f, const char* name) {
    QTest::mouseClick(f.findChild<QCheckBox*>(QString::fromUtf8(name)), Qt::LeftButton);
  }
  // The row counts from 0, while g.now_recno counts from 1: row 1 on screen is now_recno 2.
  void choose(MixGradeForm& f, int row) { clickRow(f.list(), row); }
  // Reads the codes in screen order. The trim keeps blanks around a code from deciding a
  // comparison.
  QStringList listed(MixGradeForm& f) {
    QStringList out;
    for (int r = 0; r < f.list()->rowCountShown(); ++r) out << f.list()->cellText(r, 0).trimmed();
    return out;
  }
  // The database sorts the codes as text here, while the form's code order goes by number, so this
  // result may differ from listed() once unpadded codes are mixed in.
  QStringList codes() { return rig.column(handles::nhnd, "SELECT d14_code FROM pdmx140 ORDER BY d14_code"); }
  // A code that is not stored gives an empty map, whose values read as "" and 0. A check for 0
  // therefore proves nothing by itself; pair it with a column that must hold text.
  QVariantMap row(const QString& code) {
    const auto r = rig.rows(handles::nhnd, "SELECT * FROM pdmx140 WHERE d14_code = ?", {code});
    return r.empty() ? QVariantMap() : r.front();
  }
  // Fills the edit area as an operator would.
  void fill(MixGradeForm& f, const QString& code, const QString& name) {
    box(f, "규격코드")->setText(code);
    box(f, "규격명")->setText(name);
    // One price is typed with a thousands comma and the other without, so a register has to accept
    // both spellings: they are stored as 65000 and 61750.
    box(f, "민수단가")->setText("65,000");
    box(f, "관수단가")->setText("61750");
    // Two of the material combos get typed text and the other two a picked entry, so both ways of
    // entering a material reach the table.
    f.combo("골재종류")->setEditText("gol 1");
    f.combo("혼화제종류")->setCurrentIndex(1);
    f.combo("시멘트종류")->setCurrentIndex(0);
    f.combo("플라이애쉬")->setEditText("fly 2");
    box(f, "염화물")->setText("0.2");
    box(f, "공기량1")->setText("5.0");
    box(f, "공기량2")->setText("1.5");
    // Entry 0 is "KS" and is stored as 0; entry 1 is "비KS" and is stored as 1.
    f.combo("ks구분")->setCurrentIndex(0);
  }

  std::vector<PagePlan> previews;
  QString edited;
};

TEST_P(MixGradeMaster, OpensWithItsStartValuesAndTheMaterialLists) {
  grade("0002");
  auto f = open();
  EXPECT_EQ(f->windowTitle(), "규 격 관 리");
  EXPECT_EQ(g.FINAME, "BAEHAP");
  EXPECT_EQ(g.order_key, "D14_CODE");
  EXPECT_EQ(box(*f, "염화물")->text(), "0.3");
  EXPECT_EQ(box(*f, "공기량1")->text(), "4.5");
  EXPECT_EQ(box(*f, "공기량2")->text(), "1.5");
  EXPECT_EQ(box(*f, "민수단가")->text(), "0");
  EXPECT_EQ(f->combo("ks구분")->currentText(), "");
  EXPECT_EQ(f->combo("골재종류")->count(), 2);
  EXPECT_EQ(f->combo("혼화제종류")->itemText(1), "honhwa 2");
  EXPECT_EQ(f->combo("플라이애쉬")->itemText(0), "fly 1");
  ASSERT_EQ(f->list()->model()->columnCount(), 12);
  EXPECT_EQ(f->list()->model()->headerData(11, Qt::Horizontal).toString(), "KS구분");
  EXPECT_EQ(f->list()->currentRowIndex(), 0);  // now_recno 1
  // Stands for another form having taken over the shared FINAME. sendEvent delivers the activation
  // immediately, so the form must have put its own name back by the next line.
  g.FINAME = "ger_SONG";
  QEvent activated(QEvent::WindowActivate);
  QCoreApplication::sendEvent(f.get(), &activated);
  EXPECT_EQ(g.FINAME, "BAEHAP");
}

TEST_P(MixGradeMaster, NumbersOverPaddedAndUnpaddedCodesByTheirValue) {
  {
    // The table is still empty, so numbering starts at "0001". The block destroys this form before
    // the rows are added, and the next one loads them fresh.
    auto f = open();
    tick(*f, "신규입력");
    EXPECT_EQ(box(*f, "규격코드")->text(), "0001");
  }
  for (int n = 1; n <= 3; ++n) grade(QString::number(n).rightJustified(4, u'0'));
  grade("0150");
  grade("9");  // the legacy transfer writes no leading zeros
  auto f = open();
  // The order is by value: 9 stands before 150, although as text "0150" would come first.
  EXPECT_EQ(listed(*f), QStringList({"0001", "0002", "0003", "9", "0150"}));
  box(*f, "규격명")->setText("지울이름");
  box(*f, "민수단가")->setText("5,000");
  box(*f, "염화물")->setText("0.2");
  tick(*f, "신규입력");
  // The highest value is 150, so the proposal is 151 padded to four digits. Taking the highest
  // code as text would have picked "9".
  EXPECT_EQ(box(*f, "규격코드")->text(), "0151");
  EXPECT_TRUE(focused(box(*f, "규격코드")));
  EXPECT_EQ(box(*f, "규격명")->text(), "");
  EXPECT_EQ(box(*f, "민수단가")->text(), "0");
  EXPECT_EQ(box(*f, "염화물")->text(), "0.2");  // the other boxes keep their values
  tick(*f, "신규입력");                         // unticking proposes too
  EXPECT_EQ(box(*f, "규격코드")->text(), "0151");

  auto* automatic = f->findChild<QCheckBox*>("자동번호부여");
  tick(*f, "자동번호부여");
  EXPECT_EQ(automatic->text(), "수동번호부여");
  // With manual numbering on, ticking the new-entry box must leave a typed code alone. 77 differs
  // from the proposal 0151, so an overwrite would show.
  box(*f, "규격코드")->setText("77");
  tick(*f, "신규입력");
  EXPECT_EQ(box(*f, "규격코드")->text(), "77");
  tick(*f, "자동번호부여");
  EXPECT_EQ(automatic->text(), "자동번호부여");
}

TEST_P(MixGradeMaster, RegistersTheTwelveColumnsAndRefusesATakenMixNumber) {
  grade("0010");
  grade("0020");
  auto f = open();
  fill(*f, "0015", "25-24-150");
  press(*f, "등록");
  EXPECT_TRUE(rig.shown().isEmpty());
  const QVariantMap r = row("0015");
  EXPECT_EQ(r["d14_name"].toString(), "25-24-150");
  EXPECT_EQ(r["d14_minsu0"].toDouble(), 65000.0);
  EXPECT_EQ(r["d14_goan0"].toDouble(), 61750.0);
  EXPECT_EQ(r["비고2"].toString(), "gol 1");
  EXPECT_EQ(r["honhwa"].toString(), "honhwa 2");
  EXPECT_EQ(r["시멘트종류"].toString(), "siment 1");
  EXPECT_EQ(r["비고1"].toString(), "fly 2");
  EXPECT_EQ(r["염화물"].toString(), "0.2");
  EXPECT_EQ(r["공기량1"].toString(), "5.0");
  EXPECT_EQ(r["공기량2"].toString(), "1.5");
  EXPECT_EQ(r["ks구분"].toInt(), 0);
  // The new row is highlighted, in the code order.
  EXPECT_EQ(listed(*f), QStringList({"0010", "0015", "0020"}));
  // 0015 sorts between 0010 and 0020, which makes it the second record: now_recno 2, list row 1.
  EXPECT_EQ(g.now_recno, 2);
  EXPECT_EQ(f->list()->currentRowIndex(), 1);
  EXPECT_TRUE(focused(f->list()));

  // "10" is the mix number of "0010"; a blank-padded "0020" is the listed one.
  for (const char* taken : {"10", "0010", " 20 "}) {
    fill(*f, taken, "중복");
    press(*f, "등록");
    EXPECT_EQ(rig.shown(), QStringList{Logic::k중복}) << taken;
  }
  EXPECT_EQ(codes(), QStringList({"0010", "0015", "0020"}));

  // An empty KS box stores 1 ("비KS"); an empty code is asked for.
  fill(*f, "30", "27-30-150");
  // Index -1 means that nothing is picked, unlike entry 0, which is "KS".
  f->combo("ks구분")->setCurrentIndex(-1);
  press(*f, "등록");
  EXPECT_EQ(row("30")["ks구분"].toInt(), 1);
  box(*f, "규격코드")->setText("");
  press(*f, "등록");
  EXPECT_EQ(rig.shown(), QStringList{Logic::k코드없음});
}

TEST_P(MixGradeMaster, TheDuplicateTestRunsOnTheServer) {
  grade("0150");
  auto f = open();
  // Another station registers 0151 after this list was loaded.
  grade("0151", "다른 PC");
  tick(*f, "신규입력");
  // The proposal is worked out from the loaded list, whose highest code is 0150. Had it looked at
  // the table, which already holds 0151, it would have been 0152. The collision is thus certain,
  // and only the test made at registration can catch it.
  ASSERT_EQ(box(*f, "규격코드")->text(), "0151");
  // The code is typed without its zero, so the server's test has to compare numbers: 151 must meet
  // the stored "0151".
  fill(*f, "151", "25-21-120");
  press(*f, "등록");
  EXPECT_EQ(rig.shown(), QStringList{Logic::k중복});
  EXPECT_EQ(codes(), QStringList({"0150", "0151"}));
  EXPECT_EQ(listed(*f), QStringList({"0150", "0151"}));  // the list shows what the table holds
  EXPECT_EQ(row("0151")["d14_name"].toString(), "다른 PC");
}

TEST_P(MixGradeMaster, AModifyChangesTheTwelveColumnsInPlace) {
  // The columns the form does not write get values that differ from one another, so a column that
  // was cleared or swapped with a neighbour shows up in the checks after the modify.
  rig.exec(handles::nhnd,
           "INSERT INTO pdmx140 (d14_code, d14_name, s_date, e_date, d14_minsu0, d14_minsu1, d14_minsu2, d14_minsu3, "
           "d14_goan1, d14_goan2, d14_goan3, d14_sang0, d14_imsan1, 관리코드, 저열, g1) "
           "VALUES ('0007', '25-21-120', ?, ?, 60000, 61000, 62000, 63000, 57000, 58000, 59000, 64000, 55000, 'M7', 1, "
           "980)",
           {QDate(2026, 3, 2), QDate(2026, 12, 31)});
  auto f = open();
  choose(*f, 0);
  EXPECT_EQ(box(*f, "규격코드")->text(), "0007");
  EXPECT_EQ(box(*f, "민수단가")->text(), "60,000");
  // The insert above names no ks구분, and the form shows such a row as "KS".
  EXPECT_EQ(f->combo("ks구분")->currentText(), "KS");
  box(*f, "규격명")->setText("25-24-120");
  box(*f, "민수단가")->setText("66,000");
  f->combo("ks구분")->setCurrentIndex(1);

  // One scripted answer covers one question. The next press has no entry left and must go through
  // as a yes.
  rig.dialogs.answers = {A::No};
  press(*f, "수정");
  ASSERT_EQ(rig.dialogs.shown.size(), 1u);
  EXPECT_EQ(rig.dialogs.shown[0].text, "0007를 수정 합니까?");
  EXPECT_EQ(rig.dialogs.shown[0].title, "삭제 확인");
  EXPECT_EQ(rig.dialogs.shown[0].icon, DialogService::Icon::Question);
  EXPECT_EQ(row("0007")["d14_name"].toString(), "25-21-120");
  // Reading the messages also empties them. Without this call the refused question would stand
  // first in the list compared at the end of the test, which would then hold four questions
  // instead of three.
  rig.shown();

  press(*f, "수정");
  QVariantMap r = row("0007");
  EXPECT_EQ(r["d14_name"].toString(), "25-24-120");
  EXPECT_EQ(r["d14_minsu0"].toDouble(), 66000.0);
  EXPECT_EQ(r["ks구분"].toInt(), 1);
  // What the form does not write stays as the other systems left it.
  EXPECT_EQ(r["s_date"].toDate(), QDate(2026, 3, 2));
  EXPECT_EQ(r["e_date"].toDate(), QDate(2026, 12, 31));
  for (auto [column, value] :
       {std::pair{"d14_minsu1", 61000.0}, std::pair{"d14_minsu2", 62000.0}, std::pair{"d14_minsu3", 63000.0},
        std::pair{"d14_goan1", 57000.0}, std::pair{"d14_goan2", 58000.0}, std::pair{"d14_goan3", 59000.0},
        std::pair{"d14_sang0", 64000.0}, std::pair{"d14_imsan1", 55000.0}, std::pair{"g1", 980.0}})
    EXPECT_EQ(r[column].toDouble(), value) << column;
  EXPECT_EQ(r["관리코드"].toString().trimmed(), "M7");
  EXPECT_EQ(r["저열"].toInt(), 1);
  EXPECT_EQ(codes(), QStringList{"0007"});
  EXPECT_EQ(g.now_recno, 1);

  // A code not stored yet is added after the question; another spelling of a
  // stored number is refused.
  fill(*f, "0008", "25-27-150");
  press(*f, "수정");
  EXPECT_EQ(codes(), QStringList({"0007", "0008"}));
  // 0008 sorts after 0007, so the added row is the second record.
  EXPECT_EQ(g.now_recno, 2);
  // 7 is the number of the stored "0007" but not its spelling, so it is neither an update of that
  // row nor a new code. The refusal comes after the question, which is why both messages are
  // expected.
  fill(*f, "7", "25-30-150");
  press(*f, "수정");
  EXPECT_EQ(rig.shown(), QStringList({"0007를 수정 합니까?", "0008를 수정 합니까?", "7를 수정 합니까?", Logic::k중복}));
  EXPECT_EQ(codes(), QStringList({"0007", "0008"}));
}

TEST_P(MixGradeMaster, AFailureInsideTheDatabaseKeepsTheStoredRow) {
  grade("0001", "25-21-120");
  auto f = open();
  // Both statements are refused because a modify may end in either one: an update for a stored
  // code, an insert for a new one.
  rig.refuse(handles::nhnd, "pdmx140", "UPDATE");
  rig.refuse(handles::nhnd, "pdmx140", "INSERT");
  choose(*f, 0);
  box(*f, "규격명")->setText("25-24-150");
  press(*f, "수정");
  // The failure says why in its message, not only in the log.
  auto saysWhy = [](const QString& shown, const QString& message) {
    return shown.startsWith(message + "\n") && shown.contains("refused");
  };
  QStringList shown = rig.shown();
  // The count is asserted before indexing, because shown[1] on a shorter list would be out of
  // range.
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0], "0001를 수정 합니까?");
  EXPECT_TRUE(saysWhy(shown[1], Logic::k수정실패)) << shown[1].toStdString();
  EXPECT_EQ(row("0001")["d14_name"].toString(), "25-21-120");
  EXPECT_EQ(box(*f, "규격명")->text(), "25-24-150");  // what was typed stays for another try

  fill(*f, "0002", "25-24-150");
  press(*f, "등록");
  shown = rig.shown();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(saysWhy(shown[0], Logic::k입력실패)) << shown[0].toStdString();
  // A modify of a code not stored inserts, and its failure keeps nothing half done.
  press(*f, "수정");
  shown = rig.shown();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0], "0002를 수정 합니까?");
  EXPECT_TRUE(saysWhy(shown[1], Logic::k수정실패)) << shown[1].toStdString();
  EXPECT_EQ(codes(), QStringList{"0001"});

  rig.allow(handles::nhnd, "pdmx140", "UPDATE");
  rig.refuse(handles::nhnd, "pdmx140", "DELETE");
  choose(*f, 0);
  press(*f, "삭제");
  // The delete message is compared whole, without a reason line, unlike the two messages checked
  // with saysWhy.
  EXPECT_EQ(rig.shown(), QStringList({"0001를 삭제 합니까?", Logic::k삭제실패}));
  EXPECT_EQ(listed(*f), QStringList{"0001"});

  // A list that cannot be read is said so and shows no rows that may be gone.
  rig.exec(handles::nhnd, "ALTER TABLE pdmx140 RENAME TO pdmx140_away");
  // A click on the name heading makes the form read the table again, which now fails because the
  // table has been renamed. The mouse event goes to the header's viewport, as that is the widget
  // that receives clicks on sections.
  QHeaderView* h = f->list()->horizontalHeader();
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
  EXPECT_EQ(rig.shown(), QStringList{Logic::k읽기실패});
  EXPECT_EQ(f->list()->rowCountShown(), 0);
}

TEST_P(MixGradeMaster, ADeleteHighlightsTheRowAboveAndNoneAfterTheFirst) {
  for (const char* c : {"0001", "0002", "0003", "0004"}) grade(c);
  auto f = open();
  // Row 2 is "0003". The refused question leaves the code in its box, so the second press deletes
  // the same row without another choice. The row above is 0002, which is now_recno 2 and list row
  // 1.
  choose(*f, 2);
  rig.dialogs.answers = {A::No};
  press(*f, "삭제");
  EXPECT_EQ(rig.dialogs.shown.back().text, "0003를 삭제 합니까?");
  EXPECT_EQ(rig.dialogs.shown.back().title, "삭제 확인");
  EXPECT_EQ(codes().size(), 4);
  press(*f, "삭제");
  EXPECT_EQ(codes(), QStringList({"0001", "0002", "0004"}));
  EXPECT_EQ(g.now_recno, 2);
  EXPECT_EQ(f->list()->currentRowIndex(), 1);
  EXPECT_EQ(f->list()->cellText(1, 0), "0002");

  choose(*f, 0);
  press(*f, "삭제");
  EXPECT_EQ(codes(), QStringList({"0002", "0004"}));
  // No row stands above the first, so the record number drops to 0 and the list has no current
  // row, even though two rows remain.
  EXPECT_EQ(g.now_recno, 0);
  EXPECT_EQ(f->list()->currentRowIndex(), -1);

  // A code that is not listed deletes nothing and asks nothing.
  rig.shown();
  box(*f, "규격코드")->setText("0099");
  press(*f, "삭제");
  EXPECT_TRUE(rig.shown().isEmpty());
  EXPECT_EQ(codes(), QStringList({"0002", "0004"}));
}

TEST_P(MixGradeMaster, TextsAreCutInCodePageBytesAndUnsafeValuesRefused) {
  auto f = open();
  // Seven syllables take 14 bytes and are kept; the eighth would need 16 and is cut off.
  fill(*f, "0001", "가나다라마바사아");                                        // eight syllables, 16 bytes
  // The stored part, up to "표준형", is 20 bytes: nine syllables at two bytes and "AE" at one each.
  f->combo("혼화제종류")->setEditText("고성능AE감수제표준형지연형");           // 26 bytes
  const QString long50 = QString("가나다라마바사아자차카타파하").repeated(2);  // 28 syllables
  f->combo("골재종류")->setEditText(long50);
  // The leading "A" shifts the syllables to odd offsets. "A" and 24 syllables make 49 bytes, and
  // one more would make 51, so the text stops at 49 instead of splitting a syllable at byte 50.
  // Without the "A", 25 syllables fill the 50 bytes exactly.
  f->combo("시멘트종류")->setEditText("A" + long50);
  f->combo("플라이애쉬")->setEditText(long50);
  press(*f, "등록");
  const QVariantMap r = row("0001");
  EXPECT_EQ(r["d14_name"].toString(), "가나다라마바사");
  EXPECT_EQ(r["honhwa"].toString(), "고성능AE감수제표준형");
  EXPECT_EQ(r["비고2"].toString(), long50.left(25));
  EXPECT_EQ(r["시멘트종류"].toString(), "A" + long50.left(24));
  EXPECT_EQ(r["비고1"].toString(), long50.left(25));

  const struct {
    const char* box;
    QString value;
    QString message;
  } refused[] = {
      {"규격코드", "12a", Logic::k코드형식},
      {"염화물", ".5", Logic::k소수},
      {"공기량2", " .7", Logic::k소수},
      {"민수단가", "1,2345", Logic::k단가},
      {"규격명", "25-24-\u0e01", Logic::k글자.arg("\u0e01")},
  };
  // The whole edit area is refilled with valid values before one box is spoiled, so the single
  // expected message can come from that box alone. Examples are a decimal without its leading zero
  // and a comma followed by four digits.
  for (const auto& c : refused) {
    fill(*f, "0002", "25-24-150");
    box(*f, c.box)->setText(c.value);
    press(*f, "등록");
    EXPECT_EQ(rig.shown(), QStringList{c.message}) << c.box;
  }
  EXPECT_EQ(codes(), QStringList{"0001"});

  // In view-only mode the three actions stop before their question: one message each, and no
  // question among them. Choosing a row still works.
  g.조회용 = "Y";
  fill(*f, "0003", "25-24-150");
  press(*f, "등록");
  press(*f, "수정");
  choose(*f, 0);
  press(*f, "삭제");
  EXPECT_EQ(rig.shown(), QStringList({Logic::k조회만, Logic::k조회만, Logic::k조회만}));
  EXPECT_EQ(codes(), QStringList{"0001"});
}

TEST_P(MixGradeMaster, TheHeadingsOrderTheListByNumberOrByName) {
  grade("100", "가-100");
  grade("0020", "다-20");
  grade("9", "나-9");
  grade("0010", "라-10");
  auto f = open();
  // By value this is 9, 10, 20, 100. As text, "0010" would be first and "9" last.
  EXPECT_EQ(listed(*f), QStringList({"9", "0010", "0020", "100"}));
  QHeaderView* h = f->list()->horizontalHeader();
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
  EXPECT_EQ(g.order_key, "D14_name");
  // The names start with 가, 나, 다 and 라, an order that matches neither the codes nor the order of
  // insertion, so only a sort by name gives this list.
  EXPECT_EQ(listed(*f), QStringList({"100", "9", "0020", "0010"}));
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(4) + 5, 5));
  EXPECT_EQ(listed(*f), QStringList({"100", "9", "0020", "0010"}));  // other headings change nothing
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, 5));
  EXPECT_EQ(g.order_key, "D14_CODE");
  EXPECT_EQ(listed(*f), QStringList({"9", "0010", "0020", "100"}));
}

TEST_P(MixGradeMaster, PrintsTheListInItsOrderToThePreviewOrThePrinter) {
  grade("0020", "25-24-150");
  grade("9", "25-21-120");
  // Gives one row a price and a KS mark that can be searched for in the printed text as "65,000"
  // and "비KS".
  rig.exec(handles::nhnd, "UPDATE pdmx140 SET d14_minsu0 = 65000, ks구분 = 1 WHERE d14_code = '9'");
  auto f = open();
  // A no to the print question must stop before any page is planned for the preview.
  rig.dialogs.answers = {A::No};
  press(*f, "인쇄");
  EXPECT_EQ(rig.dialogs.shown.back().text, Logic::k인쇄);
  EXPECT_EQ(rig.dialogs.shown.back().title, "인쇄 확인");
  EXPECT_TRUE(previews.empty());

  press(*f, "인쇄");
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_EQ(g.FINAME.toUpper(), "BAEHAP");
  QStringList texts;
  // Collects the texts of the first page in drawing order, so positions in this list stand for the
  // order of the printed rows.
  for (const DrawStep& s : previews[0].pages.at(0).steps) texts << s.text;
  const auto at = [&](const QString& t) { return texts.indexOf(t); };
  // indexOf gives -1 for a missing text, which would pass the less-than check below. Presence is
  // therefore asserted first.
  ASSERT_GE(at("25-21-120"), 0);
  EXPECT_LT(at("25-21-120"), at("25-24-150"));  // "9" before "0020"
  EXPECT_GE(at("65,000"), 0);
  EXPECT_GE(at("비KS"), 0);
  const QString pdf = rig.wf.root() + "/preview.pdf";
  QString why;
  ASSERT_TRUE(painteroutput::toPdf(previews[0], pdf, &why)) << why.toStdString();
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5).startsWith("%PDF"));

  // Unticked: straight to the station's printer, here its PDF file.
  const QString printed = rig.wf.root() + "/printed";
  // The setting is written while the form is already open and must still take effect at the next
  // print.
  rig.wf.write("print.ini", ("[printer]\npdf=" + printed + "\n").toUtf8());
  tick(*f, "미리보기");
  press(*f, "인쇄");
  // The count stays at the one preview from before, so this print went past the preview.
  EXPECT_EQ(previews.size(), 1u);
  EXPECT_EQ(printedPdfs(printed).size(), 1);

  // The right mouse button opens the layout file.
  QTest::mouseClick(f->findChild<QPushButton*>("인쇄"), Qt::RightButton);
  EXPECT_TRUE(edited.endsWith("PRINT/BAEHAP.json")) << edited.toStdString();
}

// The operator previews the list and presses the preview's own print button:
// the pages go where the station prints (here print.ini's PDF folder), and no
// platform print dialog asks for a file name.
TEST_P(MixGradeMaster, ThePreviewsPrintButtonPrintsWhereTheStationPrints) {
  grade("0020", "25-24-150");
  const QString printed = rig.wf.root() + "/printed";
  rig.wf.write("print.ini", ("[printer]\npdf=" + printed + "\n").toUtf8());
  auto f = open(/*realPreview=*/true);
  rig.dialogs.answers = {A::Yes};
  QString outcome;
  bool previewShown = false, platformDialog = false;
  // The preview runs modally inside press(), so the steps on it must come from a timer. The
  // function finds no modal widget until the dialog is up and then tries again after 20 ms. It
  // captures the test's locals by reference, which works because press() does not return while the
  // preview is open.
  std::function<void()> answer = [&] {
    auto* preview = qobject_cast<PlanPreviewDialog*>(QApplication::activeModalWidget());
    if (!preview) {
      QTimer::singleShot(20, answer);
      return;
    }
    previewShown = true;
    preview->findChild<QAction*>("print")->trigger();
    // trigger() has already run the print action by now, so a platform print dialog left open
    // would be among the visible top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QPrintDialog*>(w) && w->isVisible()) platformDialog = true;
    outcome = preview->printOutcome();
    // Closing the preview ends the modal wait and lets press() return.
    preview->findChild<QAction*>("close")->trigger();
  };
  // This has to be scheduled before the press, as nothing after the press runs until the preview
  // is gone.
  QTimer::singleShot(0, answer);
  press(*f, "인쇄");
  ASSERT_TRUE(previewShown);
  EXPECT_FALSE(platformDialog);
  EXPECT_TRUE(outcome.startsWith("인쇄했습니다: PDF " + printed)) << outcome.toStdString();
  EXPECT_EQ(printedPdfs(printed).size(), 1);
  EXPECT_FALSE(f->findChild<PlanPreviewDialog*>());  // closed, and the form is the operator's again
}

// The preview closes by Esc and by its close box, prints nothing then, and
// gives the form back.
TEST_P(MixGradeMaster, ThePreviewClosesByEscAndByItsCloseBox) {
  grade("0020", "25-24-150");
  const QString printed = rig.wf.root() + "/printed";
  rig.wf.write("print.ini", ("[printer]\npdf=" + printed + "\n").toUtf8());
  auto f = open(/*realPreview=*/true);
  // Both ways of closing run on the same form, so the second round also shows that the form can be
  // used again after the first. The answer and the flag are set anew for each round.
  for (const bool byEsc : {true, false}) {
    rig.dialogs.answers = {A::Yes};
    bool shown = false;
    std::function<void()> answer = [&] {
      auto* preview = qobject_cast<PlanPreviewDialog*>(QApplication::activeModalWidget());
      if (!preview) {
        QTimer::singleShot(20, answer);
        return;
      }
      shown = true;
      if (byEsc)
        QTest::keyClick(preview, Qt::Key_Escape);
      else
        preview->close();  // what the window's close box asks
    };
    QTimer::singleShot(0, answer);
    press(*f, "인쇄");  // returns once the preview is closed
    EXPECT_TRUE(shown) << (byEsc ? "Esc" : "close box");
    EXPECT_FALSE(QApplication::activeModalWidget()) << (byEsc ? "Esc" : "close box");
  }
  // print.ini names a PDF folder, so a print started by either way of closing would have left a
  // file there.
  EXPECT_TRUE(printedPdfs(printed).isEmpty());
}

// GoogleTest runs the TEST_P bodies above only once their suite is instantiated with parameters,
// here the backends.
ON_EACH_BACKEND(MixGradeMaster);

}  // namespace
