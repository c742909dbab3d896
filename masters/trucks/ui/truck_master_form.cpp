/*
 * Shows the truck and driver master in a window of its own and passes the operator's actions to
 * 차량등록작업, which holds the box values, the list and the current row. Button clicks, row choices and
 * searches run through act(), which reads the widgets with pull(), runs the step under
 * guardedAction and shows the outcome with push(). While push() works, syncing_ keeps the list's
 * own row signal from starting another step. Closing the window runs no step; the logic is told of
 * the end in the destructor.
 */
#include "masters/trucks/ui/truck_master_form.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/ui/controls/widgets/cursor_list.h"
#include "app/ui/controls/widgets/input_boxes.h"
#include "app/ui/start/action_guard.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

const QString kHint = QStringLiteral("찾는번호의 일부 또는 전부를 입력 하고 엔터를 치십시오!!!");

// Leaves an unchanged box alone, so a step that does not touch it keeps the operator's cursor,
// selection and undo history.
void setBox(QLineEdit* e, const QString& v) {
  if (e->text() != v) e->setText(v);
}

}  // namespace

// Qt::Window makes this a separate window even though it has a parent. An opener given in env
// takes the place of desktop_ for the spreadsheet. push() must run before the opening step: act()
// begins with pull(), which would otherwise replace the logic's starting values with what the
// fresh widgets hold, such as the first class of the combo box.
TruckMasterForm::TruckMasterForm(TruckFormEnv env, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint),
      env_(env) {
  setObjectName(S("CAR"));
  setWindowTitle(S("MT차량관리"));
  ledger_ = std::make_unique<차량원장>(env_.router);
  logic_ = std::make_unique<차량등록작업>(
      차량등록작업::환경{env_.g, env_.dialogs, *ledger_, env_.folder, env_.opener ? *env_.opener : desktop_});
  build();
  if (parent) {
    // Inside the main window, below its menu bar.
    const QRect inside = parent->geometry();
    // A parent at (100, 50) puts this window at (140, 120).
    move(inside.topLeft() + QPoint(40, 70));
  }
  push();
  act(S("차량.열기"), [this] { logic_->열기(); });
}

// Runs in the destructor body, while logic_, ledger_ and desktop_ still exist.
TruckMasterForm::~TruckMasterForm() { logic_->닫힘(); }

// Returns null for a name that build() did not set, and the callers here do not test for it, so
// names in build(), pull() and push() must change together.
QLineEdit* TruckMasterForm::box(const char* name) const { return findChild<QLineEdit*>(S(name)); }
QPushButton* TruckMasterForm::button(const char* name) const { return findChild<QPushButton*>(S(name)); }

void TruckMasterForm::build() {
  auto* top = new QVBoxLayout(this);
  auto* title = new QLabel(S("MT차량등록"), this);
  title->setObjectName(S("label1"));
  QFont big = title->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  title->setFont(big);
  title->setAlignment(Qt::AlignCenter);
  top->addWidget(title);

  // The gubun column holds a class code; the function in its entry turns it into the class name
  // for display only.
  grid1_ =
      new CursorList(S("Grid1"),
                     {{S("cno"), S("코드"), 70},
                      {S("name"), S("기 사 명"), 110},
                      {S("cellphone"), S("휴대폰번호"), 140},
                      {S("gubun"), S("차량소속"), 80, [](const QVariant& v) { return trucks::구분명(v.toString()); }},
                      {S("rem"), S("비고"), 140}},
                     this);
  grid1_->setMinimumHeight(260);
  top->addWidget(grid1_, 1);

  auto* boxes = new QGridLayout;
  top->addLayout(boxes);
  int row = 0, col = 0;
  // Puts a caption and its widget side by side, two pairs to a grid row, so the order of the calls
  // is the layout. The first two take columns 0 and 2 of row 0; then col reaches 4, and the third
  // starts row 1 at column 0.
  auto place = [&](QWidget* w, const char* caption) {
    boxes->addWidget(new QLabel(S(caption), this), row, col);
    boxes->addWidget(w, row, col + 1);
    col += 2;
    if (col >= 4) {
      col = 0;
      ++row;
    }
  };
  auto edit = [&](const char* name, const char* caption, int length, bool latin) {
    auto* e = new QLineEdit(this);
    e->setObjectName(S(name));
    e->setMaxLength(length);
    e->setToolTip(kHint);
    latin ? 코드칸(e) : 이름칸(e);
    place(e, caption);
    return e;
  };
  edit("차량코드", "차량코드", 4, true);
  edit("기사명", "기사명", 8, false);
  edit("휴대폰번호", "휴대폰번호", 16, true);
  class_ = new QComboBox(this);
  class_->setObjectName(S("차량소속"));
  class_->setEditable(true);  // a text typed here that is no class is saved as "5"
  class_->addItems(trucks::구분항목());
  class_->setCurrentIndex(0);
  place(class_, "차량소속");
  // This box's object name differs from its meaning: its caption is the remark, and pull() and
  // push() tie it to the logic's 비고.
  edit("타공장지원", "비    고", 8, false);
  QLineEdit* number = edit("찾는번호", "찾는번호", 4, true);
  number->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9]{0,4}")), number));
  auto* name = new QLineEdit(this);
  name->setObjectName(S("찾는이름"));
  이름칸(name);
  place(name, "찾는이름");

  auto* buttons = new QHBoxLayout;
  top->addLayout(buttons);
  for (const char* b : {"등록", "삭제", "닫기", "엑셀"}) {
    auto* p = new QPushButton(S(b), this);
    p->setObjectName(S(b));
    buttons->addWidget(p);
  }
  button("엑셀")->setToolTip(S("클릭하면 엑셀 파일을 만들고, 마우스 우측클릭하면 그 파일을 엽니다."));
  // With this policy a right click arrives as customContextMenuRequested, which is connected below
  // to opening the spreadsheet; the left click makes it.
  button("엑셀")->setContextMenuPolicy(Qt::CustomContextMenu);

  // bind() and selectRow() in push() may move the list's row, so a row reported while syncing_ is
  // set does not start a step.
  connect(grid1_, &CursorList::rowChosen, this, [this](int r) {
    if (!syncing_) act(S("차량.행선택"), [this, r] { logic_->행선택(r); });
  });
  connect(button("등록"), &QPushButton::clicked, this,
          [this] { act(S("차량.등록"), [this] { logic_->차량정보입력(); }); });
  connect(button("삭제"), &QPushButton::clicked, this, [this] { act(S("차량.삭제"), [this] { logic_->삭제(); }); });
  connect(button("엑셀"), &QPushButton::clicked, this, [this] { act(S("차량.엑셀"), [this] { logic_->엑셀(); }); });
  connect(button("엑셀"), &QPushButton::customContextMenuRequested, this,
          [this] { act(S("차량.엑셀열기"), [this] { logic_->엑셀열기(); }); });
  connect(button("닫기"), &QPushButton::clicked, this, [this] { close(); });
  connect(name, &QLineEdit::returnPressed, this, [this] { act(S("차량.찾는이름"), [this] { logic_->이름찾기(); }); });
  number->installEventFilter(this);
  resize(640, 560);
}

// Starts the number search when the box loses focus for a reason leavesTheBox accepts. The event
// then goes on to the base class, so the box still handles its own loss of focus.
bool TruckMasterForm::eventFilter(QObject* watched, QEvent* e) {
  if (watched == box("찾는번호") && e->type() == QEvent::FocusOut &&
      leavesTheBox(static_cast<QFocusEvent*>(e)->reason()))
    act(S("차량.찾는번호"), [this] { logic_->번호찾기(); });
  return QWidget::eventFilter(watched, e);
}

void TruckMasterForm::act(const QString& what, const std::function<void()>& step) {
  pull();
  guardedAction(what, step);
  push();
}

// Each step sees the boxes as they stand now, so values the logic kept from before are
// overwritten. currentText also returns a class typed by hand.
void TruckMasterForm::pull() {
  차량등록상자& b = logic_->상자;
  b.차량코드 = box("차량코드")->text();
  b.기사명 = box("기사명")->text();
  b.휴대폰번호 = box("휴대폰번호")->text();
  b.차량소속 = class_->currentText();
  b.비고 = box("타공장지원")->text();
  b.찾는번호 = box("찾는번호")->text();
  b.찾는이름 = box("찾는이름")->text();
}

void TruckMasterForm::push() {
  syncing_ = true;
  const 차량등록상자& b = logic_->상자;
  setBox(box("차량코드"), b.차량코드);
  setBox(box("기사명"), b.기사명);
  setBox(box("휴대폰번호"), b.휴대폰번호);
  // A text found among the classes selects its item. For another text findText gives -1, and the
  // text goes into the edit field as it is, so the next pull() reads the same value back.
  const int item = class_->findText(b.차량소속);
  if (item >= 0)
    class_->setCurrentIndex(item);
  else
    class_->setEditText(b.차량소속);
  setBox(box("타공장지원"), b.비고);
  setBox(box("찾는번호"), b.찾는번호);
  setBox(box("찾는이름"), b.찾는이름);
  // A new list version binds the list again together with its current row. With the same version
  // only the row is moved, and only if the logic has one (0 or above) and the list stands
  // elsewhere.
  if (shownVersion_ != logic_->목록판()) {
    shownVersion_ = logic_->목록판();
    grid1_->bind(logic_->목록(), logic_->현재행());
  } else if (logic_->현재행() >= 0 && logic_->현재행() != grid1_->currentRowIndex()) {
    grid1_->selectRow(logic_->현재행());
  }
  if (logic_->목록초점()) grid1_->setFocus();
  syncing_ = false;
}
