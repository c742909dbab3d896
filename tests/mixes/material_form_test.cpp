// The four material code forms driven as the operator drives them, on the
// shipping database on each backend: the code each member proposes (and when),
// Save with its question, Delete with the row above made current, the name
// limits in code page 949 bytes, the cement shares, failed statements, and the
// list cursors callers read after the form has closed.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/ui/controls/widgets/cursor_list.h"
#include "masters/materials/material_kinds.h"
#include "masters/materials/ui/material_code_form.h"
#include "tests/mixes/mixes_rig.h"

namespace {

using A = DialogService::Answer;

QStringList twoDigit(int from, int to) {
  QStringList out;
  for (int n = from; n <= to; ++n) out << QString::number(n).rightJustified(2, u'0');
  return out;
}

class MaterialForms : public OnEachBackend {
 protected:
  void put(const 자재정의& k, const QStringList& codes) {
    const QString table = k.테이블.toString();
    for (const QString& c : codes)
      rig.exec(handles::nhnd1, "INSERT INTO " + table + " (" + k.코드필드 + ", " + k.이름필드 + ") VALUES (?, ?)",
               {c, "자재" + c});
  }
  void clear(const 자재정의& k) { rig.exec(handles::nhnd1, "DELETE FROM " + k.테이블.toString()); }
  QStringList stored(const 자재정의& k, const QString& field) {
    return rig.column(handles::nhnd1, "SELECT " + field + " FROM " + k.테이블.toString() + " ORDER BY " + k.코드필드);
  }
  std::unique_ptr<MaterialCodeForm> open(const 자재정의& k) {
    auto f = std::make_unique<MaterialCodeForm>(k, 자재관리작업::환경{g, rig.dialogs, rig.router});
    f->show();
    return f;
  }
  // The member's own way to the next code: a click in the name box (the
  // cement form: in the slag box), Enter in the fly/slag form's code box; the
  // admixture form has none.
  void askForCode(const 자재정의& k, MaterialCodeForm& f) {
    switch (k.제안) {
      case 코드제안::이름칸: QTest::mouseClick(f.nameBox(), Qt::LeftButton); break;
      case 코드제안::이름칸슬래그칸: QTest::mouseClick(f.slagBox(), Qt::LeftButton); break;
      case 코드제안::코드칸엔터: QTest::keyClick(f.codeBox(), Qt::Key_Return); break;
      case 코드제안::없음:
        QTest::mouseClick(f.nameBox(), Qt::LeftButton);
        QTest::keyClick(f.codeBox(), Qt::Key_Return);
        break;
    }
  }
  void choose(MaterialCodeForm& f, int row) { clickRow(f.list(), row); }
  void press(MaterialCodeForm& f, const char* caption) {
    f.findChild<QPushButton*>(QString::fromUtf8(caption))->click();
  }
};

TEST_P(MaterialForms, EachMemberProposesTheNextCodeItsOwnWay) {
  const struct {
    const char* what;
    QStringList codes;
    QString next;  // empty: nothing proposed, and the operator is told
  } cases[] = {
      {"empty list", {}, "01"},
      {"after 07", {"01", "07"}, "08"},
      {"after 09", {"09"}, "10"},
      {"a typed 5 sorts last", twoDigit(1, 49) + QStringList{"5"}, "6"},
      {"after 99 with free codes", {"01", "02", "04", "99"}, "03"},
      {"after 99 without free codes", twoDigit(1, 99), ""},
  };
  for (const 자재정의* k : 자재::전부())
    for (const auto& c : cases) {
      SCOPED_TRACE(k->폼.toStdString() + ": " + c.what);
      clear(*k);
      put(*k, c.codes);
      auto f = open(*k);
      f->codeBox()->setText("33");  // a code of the operator's own is replaced
      rig.shown();
      askForCode(*k, *f);
      if (k->제안 == 코드제안::없음) {
        EXPECT_EQ(f->codeBox()->text(), "33");
        EXPECT_TRUE(rig.shown().isEmpty());
        continue;
      }
      EXPECT_EQ(f->codeBox()->text(), c.next);
      EXPECT_EQ(rig.shown(), c.next.isEmpty() ? QStringList{자재관리작업::k코드없슴} : QStringList{});
    }
}

TEST_P(MaterialForms, ReachingTheNameBoxByKeyboardKeepsTheRowsCode) {
  // A click in the name box replaces a chosen row's code, so Save adds a new row.
  const 자재정의& k = 자재::골재();
  put(k, {"01", "02"});
  auto f = open(k);
  choose(*f, 0);
  EXPECT_EQ(f->codeBox()->text(), "01");
  QTest::mouseClick(f->nameBox(), Qt::LeftButton);
  EXPECT_EQ(f->codeBox()->text(), "03");
  f->nameBox()->setText("부순모래");
  press(*f, "등록");
  EXPECT_EQ(stored(k, "gno"), QStringList({"01", "02", "03"}));
  EXPECT_TRUE(rig.shown().isEmpty());  // no question: a new row

  choose(*f, 1);
  f->nameBox()->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(f->codeBox()->text(), "02");
  f->nameBox()->setText("강모래");
  press(*f, "등록");
  EXPECT_EQ(rig.shown(), QStringList{자재관리작업::k수정});
  EXPECT_EQ(stored(k, "gol"), QStringList({"자재01", "강모래", "부순모래"}));
}

TEST_P(MaterialForms, SaveAddsAsksBeforeAChangeAndNoKeepsTheBoxes) {
  for (const 자재정의* k : 자재::전부()) {
    SCOPED_TRACE(k->폼.toStdString());
    auto f = open(*k);
    f->codeBox()->setText("01");
    f->nameBox()->setText("첫째");
    press(*f, "등록");
    EXPECT_EQ(stored(*k, k->이름필드), QStringList{"첫째"});
    EXPECT_TRUE(rig.shown().isEmpty());
    // After a Save the proposing members offer the next code; the others leave the box empty.
    const bool proposes = k->제안 == 코드제안::이름칸 || k->제안 == 코드제안::이름칸슬래그칸;
    EXPECT_EQ(f->codeBox()->text(), proposes ? "02" : "");
    EXPECT_EQ(f->nameBox()->text(), "");
    EXPECT_TRUE(focused(f->nameBox()));

    choose(*f, 0);
    f->nameBox()->setText("바뀐이름");
    rig.dialogs.answers = {A::No};
    press(*f, k->수정단추 ? "수정" : "등록");
    EXPECT_EQ(rig.dialogs.shown.back().title, "수정 확인");
    EXPECT_EQ(rig.shown(), QStringList{자재관리작업::k수정});
    EXPECT_EQ(stored(*k, k->이름필드), QStringList{"첫째"});
    EXPECT_EQ(f->codeBox()->text(), "01");
    EXPECT_EQ(f->nameBox()->text(), "바뀐이름");

    press(*f, "등록");  // Yes
    EXPECT_EQ(stored(*k, k->이름필드), QStringList{"바뀐이름"});
    EXPECT_EQ(stored(*k, k->코드필드), QStringList{"01"});

    // An empty code is refused; the admixture form's box is empty after a Save.
    f->codeBox()->setText("");
    rig.shown();
    press(*f, "등록");
    EXPECT_EQ(rig.shown(), QStringList{자재관리작업::k코드없음});
  }
}

TEST_P(MaterialForms, DeleteMakesTheRowAboveCurrentAndNoneAfterTheFirst) {
  for (const 자재정의* k : 자재::전부()) {
    SCOPED_TRACE(k->폼.toStdString());
    put(*k, {"01", "02", "03"});
    auto f = open(*k);
    choose(*f, 2);
    rig.dialogs.answers = {A::No};
    press(*f, "삭제");
    EXPECT_EQ(stored(*k, k->코드필드), QStringList({"01", "02", "03"}));
    press(*f, "삭제");
    EXPECT_EQ(rig.dialogs.shown.back().title, "삭제");
    EXPECT_EQ(rig.dialogs.shown.back().icon, DialogService::Icon::Stop);
    EXPECT_EQ(stored(*k, k->코드필드), QStringList({"01", "02"}));
    EXPECT_EQ(f->list()->currentRowIndex(), 1);
    EXPECT_EQ(f->codeBox()->text(), "03");  // the boxes are not cleared by a Delete

    choose(*f, 0);
    press(*f, "삭제");
    EXPECT_EQ(stored(*k, k->코드필드), QStringList{"02"});
    EXPECT_EQ(f->list()->currentRowIndex(), -1);
    press(*f, "삭제");  // no current row: nothing is deleted
    EXPECT_EQ(stored(*k, k->코드필드), QStringList{"02"});
    rig.shown();
    clear(*k);
  }
}

TEST_P(MaterialForms, NamesAreCutInCodePageBytesAndForeignLettersRefused) {
  for (const 자재정의* k : 자재::전부()) {
    SCOPED_TRACE(k->폼.toStdString());
    auto f = open(*k);
    // Hangul syllables of two bytes each, one more than the limit holds.
    const int syllables = k->이름길이 / 2 + 1;
    const QString name = QString("가나다라마바사아자차카타파하").repeated(4).left(syllables);
    f->codeBox()->setText("01");
    f->nameBox()->setText(name);
    press(*f, "등록");
    EXPECT_EQ(stored(*k, k->이름필드), QStringList{name.left(syllables - 1)});

    f->codeBox()->setText("02");
    f->nameBox()->setText("쇄석\u0e01");
    press(*f, "등록");
    EXPECT_EQ(rig.shown(), QStringList{자재관리작업::k글자.arg("\u0e01")});
    EXPECT_EQ(stored(*k, k->코드필드), QStringList{"01"});
    EXPECT_EQ(f->nameBox()->text(), "쇄석\u0e01");
  }
  // The aggregate form: nine syllables are stored as eight.
  EXPECT_EQ(stored(자재::골재(), "gol"), QStringList{"가나다라마바사아"});
}

TEST_P(MaterialForms, TheCementFormKeepsItsSharesAsWholePercentages) {
  const 자재정의& k = 자재::시멘트();
  auto f = open(k);
  f->codeBox()->setText("01");
  f->nameBox()->setText("1종 보통");
  f->flyBox()->setText("20");
  f->slagBox()->setText("101");
  press(*f, "등록");
  EXPECT_EQ(rig.shown(), QStringList{자재관리작업::k비율});
  EXPECT_TRUE(stored(k, "sno").isEmpty());
  EXPECT_EQ(f->slagBox()->text(), "101");
  f->slagBox()->setText("15");
  press(*f, "등록");
  const auto rows = rig.rows(handles::nhnd1, "SELECT sno, siment, fly, slag, sc, silc FROM siment");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["fly"].toString().trimmed(), "20");
  EXPECT_EQ(rows[0]["slag"].toString().trimmed(), "15");
  EXPECT_EQ(rows[0]["sc"].toDouble(), 0.0);
  EXPECT_EQ(f->flyBox()->text(), "");  // cleared after a Save, with the code proposed
  EXPECT_EQ(f->codeBox()->text(), "02");
  choose(*f, 0);
  EXPECT_EQ(f->flyBox()->text(), "20");
  EXPECT_EQ(f->slagBox()->text(), "15");
}

TEST_P(MaterialForms, AFailedStatementIsReportedAndKeepsTheBoxes) {
  const 자재정의& k = 자재::혼화제();
  put(k, {"01"});
  rig.refuse(handles::nhnd1, "honhwa", "INSERT");
  rig.refuse(handles::nhnd1, "honhwa", "UPDATE");
  rig.refuse(handles::nhnd1, "honhwa", "DELETE");
  auto f = open(k);
  f->codeBox()->setText("02");
  f->nameBox()->setText("고성능감수제");
  press(*f, "등록");
  EXPECT_EQ(rig.shown(), QStringList{자재관리작업::k저장실패});
  EXPECT_EQ(f->codeBox()->text(), "02");
  EXPECT_EQ(f->nameBox()->text(), "고성능감수제");
  choose(*f, 0);
  f->nameBox()->setText("AE제");
  press(*f, "수정");
  EXPECT_EQ(rig.shown(), QStringList({자재관리작업::k수정, 자재관리작업::k저장실패}));
  EXPECT_EQ(f->nameBox()->text(), "AE제");
  press(*f, "삭제");
  EXPECT_EQ(rig.shown(), QStringList({자재관리작업::k지움, 자재관리작업::k삭제실패}));
  EXPECT_EQ(stored(k, "honhwa"), QStringList{"자재01"});
  EXPECT_EQ(f->list()->currentRowIndex(), 0);
}

TEST_P(MaterialForms, TheListCursorsOutliveTheFormOnTheRowLeftCurrent) {
  for (const 자재정의* k : 자재::전부()) {
    SCOPED_TRACE(k->폼.toStdString());
    put(*k, {"01", "02", "03"});
    {
      auto f = open(*k);
      choose(*f, 1);
      f->close();
    }
    const auto list = rig.cursors.get(k->목록커서);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rowCount(), 3);
    EXPECT_EQ(list->text(k->코드필드).trimmed(), "02");
    EXPECT_NE(rig.cursors.get(k->읽는커서), nullptr);
  }
}

TEST_P(MaterialForms, F2FlipsPickModeAndTheViewOnlyStationWritesNothing) {
  const 자재정의& k = 자재::플라이애쉬();
  put(k, {"01"});
  g.isediting = false;
  auto f = open(k);
  EXPECT_TRUE(focused(f->list()));  // pick mode: the grid has the focus
  choose(*f, 0);
  QTest::keyClick(f->list(), Qt::Key_F2);
  EXPECT_TRUE(g.isediting);
  QTest::keyClick(f->list(), Qt::Key_F2);
  EXPECT_FALSE(g.isediting);

  g.조회용 = "Y";
  f->codeBox()->setText("02");
  f->nameBox()->setText("플라이애쉬");
  press(*f, "등록");
  press(*f, "삭제");
  EXPECT_EQ(rig.shown(), QStringList({자재관리작업::k조회만, 자재관리작업::k조회만}));
  EXPECT_EQ(stored(k, "fno"), QStringList{"01"});
}

ON_EACH_BACKEND(MaterialForms);

}  // namespace
