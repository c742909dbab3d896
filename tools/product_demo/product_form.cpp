/*
 * Shows the product list beside a column of edit boxes and saves the boxes as one product.
 * Choosing a grid row copies it into the boxes; the save button hands their text to the save
 * routine, and a successful save reads the list again and highlights the saved code. The list
 * lives in the router's cursor "baehap", with its rows also put under "disp_bhap", and the
 * highlighted row is kept in the shared now_recno.
 */
#include "tools/product_demo/product_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/controls/widgets/cursor_list.h"
#include "app/ui/start/action_guard.h"
#include "masters/mixes/product_save.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// These names serve as form labels, as object names that box() looks up, and as the order in which
// save() fills its fields.
const char* const kBoxes[] = {"규격코드", "규격명", "제품종류", "민수단가", "관수단가", "특기사항", "비고"};

}  // namespace

ProductDemoForm::ProductDemoForm(Globals& g, DialogService& dialogs, DataRouter& router, QWidget* parent)
    : QWidget(parent, Qt::Window), g_(g), dialogs_(dialogs), router_(router) {
  setObjectName(S("규격정보입력"));
  setWindowTitle(S("제품 정보 입력"));
  auto* top = new QHBoxLayout(this);
  auto* boxes = new QFormLayout;
  for (const char* name : kBoxes) {
    auto* e = new QLineEdit(this);
    e->setObjectName(S(name));
    boxes->addRow(S(name), e);
  }
  auto* save = new QPushButton(S("저장"), this);
  save->setObjectName(S("저장"));
  boxes->addRow(save);
  connect(save, &QPushButton::clicked, this, [this] { guardedAction(S("규격정보입력"), [this] { this->save(); }); });
  top->addLayout(boxes);
  grid_ = new CursorList(S("Grid1"),
                         {{S("제품코드"), S("제품코드"), 70},
                          {S("품명"), S("품명"), 120},
                          {S("규격"), S("규격"), 90},
                          {S("민수단가"), S("민수단가"), 80, [](const QVariant& v) { return listformat::integer(v); },
                           Qt::AlignRight | Qt::AlignVCenter},
                          {S("관수단가"), S("관수단가"), 80, [](const QVariant& v) { return listformat::integer(v); },
                           Qt::AlignRight | Qt::AlignVCenter},
                          {S("특기사항"), S("특기사항"), 120}},
                         this);
  top->addWidget(grid_, 1);
  connect(grid_, &CursorList::rowChosen, this, [this](int row) {
    const auto rows = router_.cursors().get(S("baehap"));
    // The grid row indexes the cursor directly, so a row outside the cursor's present range is
    // ignored.
    if (!rows || row < 0 || row >= rows->rowCount()) return;
    // Box and column names differ: 규격명 takes the column 품명, and 제품종류 takes 규격.
    for (const auto& [box, field] :
         {std::pair{"규격코드", "제품코드"}, std::pair{"규격명", "품명"}, std::pair{"제품종류", "규격"},
          std::pair{"민수단가", "민수단가"}, std::pair{"관수단가", "관수단가"}, std::pair{"특기사항", "특기사항"},
          std::pair{"비고", "비고"}})
      this->box(S(box))->setText(rows->value(row, S(field)).toString().trimmed());
  });
  resize(900, 420);
  guardedAction(S("규격정보입력"), [this] { fill(); });
}

QLineEdit* ProductDemoForm::box(const QString& name) const { return findChild<QLineEdit*>(name); }

void ProductDemoForm::fill() {
  const 처리결과 r = router_.데이타처리("*", "제품정보", "", OrderBy("제품코드"), S("baehap"), S("R"));
  if (!r) dialogs_.stop(S("제품 목록을 읽지 못했습니다."));
  const auto rows = router_.cursors().get(S("baehap"));
  router_.cursors().put(S("disp_bhap"), *rows);
  // now_recno counts from 1 and the grid from 0: record 3 highlights row 2, and 0 becomes -1,
  // which matches no row.
  grid_->bind(*rows, g_.now_recno - 1);
}

void ProductDemoForm::save() {
  제품입력값 b;
  // Must stay in the order of kBoxes, since the loop pairs the two arrays by index; a swap would
  // put a text into the wrong field.
  QString* fields[] = {&b.규격코드, &b.규격명, &b.제품종류, &b.민수단가, &b.관수단가, &b.특기사항, &b.비고};
  for (size_t i = 0; i < std::size(kBoxes); ++i) *fields[i] = box(S(kBoxes[i]))->text();
  const auto list = router_.cursors().get(S("baehap"));
  // Any result other than 저장됨 leaves the list, the highlight and the boxes as they are.
  if (규격정보입력(b, list ? *list : Cursor(), g_, dialogs_, router_) != 제품저장::저장됨) return;
  fill();
  // The saved code becomes the highlighted row.
  const auto rows = router_.cursors().get(S("disp_bhap"));
  g_.now_recno = 0;
  // Codes are compared trimmed on both sides. The loop runs to the end, so the last of several
  // equal codes wins, and no match leaves 0.
  for (int r = 0; rows && r < rows->rowCount(); ++r)
    if (rows->value(r, S("제품코드")).toString().trimmed() == b.규격코드.trimmed()) g_.now_recno = r + 1;
  grid_->bind(*rows, g_.now_recno - 1);
  grid_->setFocus();
}
