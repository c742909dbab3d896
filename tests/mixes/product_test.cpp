// The product save routine `규격정보입력` and the product view `im_baehap` on
// each backend: a stored code replaced in one transaction after the question,
// a failure inside the database that keeps the stored row, and the local mix
// picker `look_bhap` reading the view under the mix master's column names.
#include <QLineEdit>
#include <QPushButton>

#include "app/ui/controls/logic/pick_list.h"
#include "app/ui/controls/logic/pickers.h"
#include "app/ui/controls/widgets/cursor_list.h"
#include "masters/mixes/product_mix_view.h"
#include "masters/mixes/product_save.h"
#include "tests/mixes/mixes_rig.h"
#include "tests/support/scripted_pick_list.h"
#include "tools/product_demo/product_form.h"

namespace {

using A = DialogService::Answer;

class ProductRows : public OnEachBackend {
 protected:
  void SetUp() override {
    OnEachBackend::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    rig.exec(handles::nhnd2,
             "INSERT INTO 제품정보 (제품코드, 품명, 규격, 민수단가, 관수단가, 특기사항, 비고) VALUES "
             "('1240', '25-24-150', '레미콘', 65000, 61750, '', '')");
    ASSERT_TRUE(view.새로읽기(nullptr));
  }
  QVariantMap stored(const QString& code) {
    const auto r = rig.rows(handles::nhnd2, "SELECT * FROM 제품정보 WHERE 제품코드 = ?", {code});
    return r.size() == 1 ? r.front() : QVariantMap();
  }
  제품저장 save(const 제품입력값& b) { return 규격정보입력(b, view.행(), g, rig.dialogs, rig.router); }

  제품배합뷰 view{rig.router};
};

TEST_P(ProductRows, ReplacesAStoredCodeAfterTheQuestionInOneTransaction) {
  const 제품입력값 changed{"1240", "25-24-150", "레미콘", "66,000", "62000", "고강도", "갱신"};
  rig.dialogs.answers = {A::No};
  EXPECT_EQ(save(changed), 제품저장::그만둠);
  EXPECT_EQ(rig.dialogs.shown.back().text, " 수정 합니까?");
  EXPECT_EQ(rig.dialogs.shown.back().title, "삭제 확인");
  EXPECT_EQ(stored("1240")["민수단가"].toDouble(), 65000.0);

  EXPECT_EQ(save(changed), 제품저장::저장됨);
  QVariantMap r = stored("1240");
  EXPECT_EQ(r["민수단가"].toDouble(), 66000.0);
  EXPECT_EQ(r["품명"].toString(), "25-24-150");
  EXPECT_EQ(r["규격"].toString(), "레미콘");
  EXPECT_EQ(r["특기사항"].toString(), "고강도");

  // The insert fails after the delete: the transaction keeps the old row.
  rig.refuse(handles::nhnd2, "제품정보", "INSERT");
  EXPECT_EQ(save({"1240", "25-27-150", "레미콘", "70000", "0", "", ""}), 제품저장::안됨);
  EXPECT_EQ(rig.dialogs.texts().back(), "저장하지 못했습니다. 저장된 자료는 그대로 있습니다.");
  r = stored("1240");
  EXPECT_EQ(r["품명"].toString(), "25-24-150");
  EXPECT_EQ(r["민수단가"].toDouble(), 66000.0);

  rig.allow(handles::nhnd2, "제품정보", "INSERT");
  rig.shown();
  EXPECT_EQ(save({"1300", "25-30-150", "레미콘", "", "", "", ""}), 제품저장::저장됨);
  EXPECT_TRUE(rig.shown().isEmpty());  // a new code asks nothing
  EXPECT_EQ(save({" ", "", "", "", "", "", ""}), 제품저장::안됨);
  EXPECT_EQ(rig.shown(), QStringList{"규격코드를 입력 하세요!"});
}

TEST_P(ProductRows, TheLocalMixPickerReadsTheViewUnderTheMixMastersNames) {
  rig.exec(handles::nhnd2, "INSERT INTO 제품정보 (제품코드, 규격, 민수단가) VALUES ('1210', '25-21-150', 63000)");
  rig.exec(handles::nhnd2, "INSERT INTO 제품정보 (제품코드, 규격, 민수단가) VALUES ('1270', '25-27-150', 68000)");
  rig.exec(handles::nhnd2, "INSERT INTO 제품정보 (제품코드, 규격) VALUES ('9001', '모르타르')");
  ScriptedPickList list;
  로컬선택 picks(rig.cursors, list);
  picks.im_baehap = &view;
  picks.look_bhap("", "25-2", keys::F2);
  ASSERT_EQ(list.shownRows.size(), 1u);  // read again from the server first
  EXPECT_EQ(list.shownRows[0].rowCount(), 2);
  const auto result = rig.cursors.get("Baehap_Search");
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->text("d14_Code"), "1210");  // by name
  EXPECT_EQ(result->value("d14_Minsu0").toDouble(), 63000.0);
  EXPECT_EQ(view.행().text("제품코드"), "1210");  // the view moved to the chosen mix

  // A removal goes to the table at once.
  ASSERT_TRUE(view.지우기("1210", nullptr));
  EXPECT_EQ(rig.column(handles::nhnd2, "SELECT 제품코드 FROM 제품정보 ORDER BY 제품코드"),
            QStringList({"1240", "1270", "9001"}));
}

// The demo host: the saved code is listed and highlighted.
TEST_P(ProductRows, TheDemoHostShowsTheSavedRow) {
  ProductDemoForm form(g, rig.dialogs, rig.router);
  form.show();
  ASSERT_EQ(form.list()->rowCountShown(), 1);
  form.box("규격코드")->setText("1180");
  form.box("규격명")->setText("25-18-80");
  form.box("제품종류")->setText("레미콘");
  form.box("민수단가")->setText("60,000");
  form.findChild<QPushButton*>("저장")->click();
  EXPECT_TRUE(rig.shown().isEmpty());
  ASSERT_EQ(form.list()->rowCountShown(), 2);
  EXPECT_EQ(form.list()->currentRowIndex(), 0);
  EXPECT_EQ(form.list()->cellText(0, 0), "1180");
  EXPECT_EQ(g.now_recno, 1);
  EXPECT_EQ(stored("1180")["민수단가"].toDouble(), 60000.0);
}

ON_EACH_BACKEND(ProductRows);

}  // namespace
