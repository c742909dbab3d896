/*
 * Shows the truck list with its edit and search boxes and turns what the operator does into steps
 * of 차량관리작업, which holds the state. Steps go through act(): pull() copies the boxes into the
 * logic, the step runs under guardedAction, and push() shows the result. Changes that push()
 * itself makes to the list must not count as operator choices, which is what syncing_ is for. The
 * icon button, Esc, a close event and Enter in the list in selection mode meet in runCloseSteps(),
 * which takes the pick from the logic once and hands it to onPicked.
 */
#include "masters/trucks/ui/truck_list_form.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "app/ui/controls/widgets/grid_tools.h"
#include "app/ui/controls/widgets/input_boxes.h"
#include "app/ui/start/action_guard.h"
#include "masters/customers/ui/master_list_model.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

const QString kHint = QStringLiteral("찾는번호의 일부 또는 전부를 입력 하고 엔터를 치십시오!!!");
// The list's first four columns: F2 and Enter act there, and management mode
// lets them be typed into.
constexpr int kModeColumns = 4;

// Writes only a changed text, because setText moves the cursor to the end and clears the selection
// and undo history even when the text is the same.
void setBox(QLineEdit* e, const QString& v) {
  if (e->text() != v) e->setText(v);
}

}  // namespace

// The order matters: the logic is given the ledger, so the ledger is made first, and build() must
// have made the boxes before push() looks them up. push() comes before the opening step because
// act() starts with pull(), which would otherwise overwrite the logic's starting values with those
// of the new widgets. The mode is applied last, on the state the opening step leaves.
TruckListForm::TruckListForm(TruckFormEnv env, QWidget* parent) : QDialog(parent), env_(env) {
  setObjectName(S("car"));
  setWindowTitle(S("차량관리"));
  setModal(true);
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                 ~(Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint));
  ledger_ = std::make_unique<차량원장>(env_.router);
  logic_ = std::make_unique<차량관리작업>(
      차량관리작업::환경{env_.g, env_.dialogs, *ledger_, env_.folder, env_.console, env_.log});
  build();
  push();
  act(S("car.열기"), [this] { logic_->열기(); });
  applyMode();
}

// Members are released in reverse order of declaration, so logic_ goes before the ledger_ and env_
// it was built on.
TruckListForm::~TruckListForm() = default;

// Finds the box by its object name, so the names set in build() are keys: renaming one there makes
// this return null, and pull() and push() use the result unchecked.
QLineEdit* TruckListForm::box(const char* name) const { return findChild<QLineEdit*>(S(name)); }
QPushButton* TruckListForm::button(const char* name) const { return findChild<QPushButton*>(S(name)); }

void TruckListForm::build() {
  auto* top = new QVBoxLayout(this);
  label1_ = new QLabel(S("차량 관리"), this);
  label1_->setObjectName(S("label1"));
  QFont big = label1_->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  label1_->setFont(big);
  label1_->setAlignment(Qt::AlignCenter);
  top->addWidget(label1_);

  std::vector<MasterListModel::Column> columns = {{S("차번호"), S("cno"), {}, true},
                                                  {S("기 사 명"), S("name"), {}, true},
                                                  {S("기사 휴대폰번호"), S("cellphone"), {}, true},
                                                  {S("차량소속"), S("belong"), {}, true},
                                                  {S("비고"), S("rem")}};
  model_ = new MasterListModel(std::move(columns), this);
  model_->onEdit = [this](int row, int column, const QString& text) {
    act(S("car.셀수정"), [&] { logic_->셀수정(row, column - 1, text); });
  };
  grid1_ = new QTableView(this);
  grid1_->setObjectName(S("Grid1"));
  grid1_->setModel(model_);
  grid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid1_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid1_->verticalHeader()->hide();
  grid1_->verticalHeader()->setDefaultSectionSize(22);
  const int widths[] = {70, 100, 140, 80, 140};
  for (int c = 0; c < 5; ++c) grid1_->setColumnWidth(c, widths[c]);
  grid1_->horizontalHeader()->setStretchLastSection(true);
  grid1_->setMinimumHeight(260);
  grid1_->installEventFilter(this);
  top->addWidget(grid1_, 1);
  // setCurrentIndex in push() fires this signal too. Without the syncing_ test it would start a
  // second act() inside push(), whose pull() would read boxes that are only partly refreshed.
  connect(grid1_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            if (!syncing_) act(S("car.행선택"), [&] { logic_->행선택(current.row()); });
          });

  auto* boxes = new QGridLayout;
  top->addLayout(boxes);
  struct Box {
    const char* name;
    const char* caption;
    bool latin;
  };
  const Box fields[] = {{"차번호", "차번호", true},
                        {"기사명", "기사명", false},
                        {"휴대폰번호", "휴대폰번호", true},
                        {"차량소속", "차량소속", false},
                        {"비고", "비고", false}};
  // Three caption and box pairs go on a grid row. The fifth field has row = 4, so it lands on grid
  // row 4 / 3 = 1 with its caption in column (4 % 3) * 2 = 2 and its box in column 3. Five fields
  // fill rows 0 and 1, which leaves row 2 for the search boxes; a seventh field would collide with
  // them.
  int row = 0;
  for (const Box& f : fields) {
    auto* e = new QLineEdit(this);
    e->setObjectName(S(f.name));
    e->setToolTip(kHint);
    f.latin ? 코드칸(e) : 이름칸(e);
    boxes->addWidget(new QLabel(S(f.caption), this), row / 3, (row % 3) * 2);
    boxes->addWidget(e, row / 3, (row % 3) * 2 + 1);
    ++row;
  }
  box("차번호")->setMaxLength(4);
  auto* number = new QLineEdit(this);
  number->setObjectName(S("찾는번호"));
  number->setToolTip(kHint);
  number->setMaxLength(4);
  // Accepts up to four digits; an empty text is valid as well, so the box can be cleared.
  number->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9]{0,4}")), number));
  코드칸(number);
  number->installEventFilter(this);
  auto* name = new QLineEdit(this);
  name->setObjectName(S("찾는이름"));
  이름칸(name);
  boxes->addWidget(new QLabel(S("찾는번호"), this), 2, 0);
  boxes->addWidget(number, 2, 1);
  boxes->addWidget(new QLabel(S("찾는이름"), this), 2, 2);
  boxes->addWidget(name, 2, 3);

  auto* buttons = new QHBoxLayout;
  top->addLayout(buttons);
  for (const char* b : {"추가", "삭제"}) {
    auto* p = new QPushButton(S(b), this);
    p->setObjectName(S(b));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a line edit would
    // then click one of them. Enter in 찾는이름 must only start the name search.
    p->setAutoDefault(false);
    buttons->addWidget(p);
  }
  auto* third = new QPushButton(S("수정"), this);  // its caption follows the mode; it has no action
  third->setObjectName(S("Command3"));
  third->setAutoDefault(false);
  buttons->addWidget(third);
  auto* quit = new QPushButton(this);
  quit->setObjectName(S("닫기"));
  quit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  quit->setToolTip(S("출하관리 프로그램을 끝냄니다."));
  quit->setAutoDefault(false);
  buttons->addWidget(quit);

  connect(button("추가"), &QPushButton::clicked, this, [this] { act(S("car.추가"), [this] { logic_->추가(); }); });
  connect(button("삭제"), &QPushButton::clicked, this, [this] { act(S("car.삭제"), [this] { logic_->삭제(); }); });
  connect(quit, &QPushButton::clicked, this, [this] { closeForm(); });
  connect(name, &QLineEdit::returnPressed, this, [this] { act(S("car.찾는이름"), [this] { logic_->이름찾기(); }); });
  resize(640, 520);
}

// Hands the title, the third button and the list to grid_color, which works on them for the mode
// columns. It has to run again after each mode change, as the F2 branch does.
void TruckListForm::applyMode() {
  목록폼 form;
  form.label1 = label1_;
  form.command3 = button("Command3");
  form.grid1 = grid1_;
  grid_color(kModeColumns, form, env_.g, S("CAR"));
}

// The number search runs when the box loses focus, for the reasons leavesTheBox accepts; that
// event is still passed on, so the line edit finishes its own focus handling. Keys used up in the
// list return true, which keeps the table from also acting on them: F2 is its usual key for
// starting a cell edit.
bool TruckListForm::eventFilter(QObject* watched, QEvent* e) {
  if (watched == box("찾는번호") && e->type() == QEvent::FocusOut &&
      leavesTheBox(static_cast<QFocusEvent*>(e)->reason()))
    act(S("car.찾는번호"), [this] { logic_->번호찾기(); });
  if (watched == grid1_ && e->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(e);
    // With no current cell the column is -1, which also counts as a mode column, so F2 and Enter
    // work on an empty list.
    const bool modeColumn = grid1_->currentIndex().column() < kModeColumns;
    if (key->key() == Qt::Key_F2 && modeColumn) {
      act(S("car.F2"), [this] { logic_->모드전환(); });
      applyMode();
      return true;
    }
    // In management mode Enter is not taken here and goes on to the table.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modeColumn && !logic_->관리모드()) {
      closeForm();
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

void TruckListForm::act(const QString& what, const std::function<void()>& step) {
  pull();
  guardedAction(what, step);
  push();
}

void TruckListForm::pull() {
  차량관리상자& b = logic_->상자;
  b.차번호 = box("차번호")->text();
  b.기사명 = box("기사명")->text();
  b.휴대폰번호 = box("휴대폰번호")->text();
  b.차량소속 = box("차량소속")->text();
  b.비고 = box("비고")->text();
  b.찾는번호 = box("찾는번호")->text();
  b.찾는이름 = box("찾는이름")->text();
}

// Brings the widgets in line with the logic. syncing_ stays set throughout, so moving the current
// row is not taken for a choice by the operator.
void TruckListForm::push() {
  syncing_ = true;
  const 차량관리상자& b = logic_->상자;
  setBox(box("차번호"), b.차번호);
  setBox(box("기사명"), b.기사명);
  setBox(box("휴대폰번호"), b.휴대폰번호);
  setBox(box("차량소속"), b.차량소속);
  setBox(box("비고"), b.비고);
  setBox(box("찾는번호"), b.찾는번호);
  setBox(box("찾는이름"), b.찾는이름);
  // The rows are set again only when the logic's list version differs from the one shown; a step
  // that changes only the boxes leaves the table's rows alone.
  if (shownVersion_ != logic_->목록판()) {
    shownVersion_ = logic_->목록판();
    model_->setRows(&logic_->목록());
  }
  const int row = logic_->현재행();
  model_->highlighted = row;
  // Moves the current cell only when the row differs, and keeps the column the operator was in.
  // Without a current cell the column is -1, which max raises to 0.
  if (row >= 0 && row != grid1_->currentIndex().row()) {
    const int column = std::max(grid1_->currentIndex().column(), 0);
    grid1_->setCurrentIndex(model_->index(row, column));
  }
  grid1_->viewport()->update();
  if (logic_->목록초점()) grid1_->setFocus();
  syncing_ = false;
}

// closed_ is set before the step runs, so a second way of closing that arrives meanwhile returns
// at once and the pick is delivered once per form object. picked starts empty, so onPicked gets ""
// if the step ends without assigning it.
void TruckListForm::runCloseSteps() {
  if (closed_) return;
  closed_ = true;
  QString picked;
  act(S("car.닫기"), [&] { picked = logic_->닫기(); });
  if (onPicked) onPicked(picked);
}

void TruckListForm::closeForm() {
  runCloseSteps();
  done(QDialog::Accepted);
}

// Accepts the event itself and does not call QDialog::closeEvent, which would go through reject().
void TruckListForm::closeEvent(QCloseEvent* e) {
  runCloseSteps();
  e->accept();
}

void TruckListForm::reject() {
  runCloseSteps();
  QDialog::reject();
}
