/*
 * Builds the picker dialog and ties it to 배합선택작업. Operator actions go through act(), which copies
 * the boxes into logic_->상자, runs one step and shows the logic's state again. Searches start when
 * a search box loses the focus, and Enter or F2 in the list is passed on with its key code. The
 * ways of closing meet in done(), where closed_ keeps the logic's closing from running twice.
 */
#include "masters/mixes/ui/mix_picker_form.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/ui/controls/logic/pickers.h"
#include "app/ui/controls/widgets/cursor_list.h"
#include "app/ui/controls/widgets/input_boxes.h"
#include "app/ui/start/action_guard.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// An unchanged box is not set again, because setText would move its cursor to the end.
void setBox(QLineEdit* e, const QString& v) {
  if (e->text() != v) e->setText(v);
}

}  // namespace

MixPickerForm::MixPickerForm(배합선택환경 env, QWidget* parent) : QDialog(parent), env_(env) {
  setObjectName(S("bhap"));
  setWindowTitle(S("배합관리"));
  setModal(true);
  // No close box: the close button makes the pick, Esc leaves without one.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // The logic is given *view_, so the view is made first. It is also declared first and therefore
  // outlives the logic.
  view_ = std::make_unique<제품배합뷰>(env_.router);
  logic_ = std::make_unique<배합선택작업>(
      배합선택작업::환경{env_.g, env_.dialogs, *view_, env_.router.cursors(), env_.folder, env_.console});
  build();
  act([this] { logic_->열기(); });
}

MixPickerForm::~MixPickerForm() {
  // Destroyed without closing (the program ends): the console may be gone.
  if (!closed_) logic_->콘솔놓기();
}

// Finds a box by the object name set in build(). An unknown name gives null, which pull() and
// push() do not test.
QLineEdit* MixPickerForm::box(const QString& name) const { return findChild<QLineEdit*>(name); }

void MixPickerForm::build() {
  auto* top = new QVBoxLayout(this);
  title_ = new QLabel(this);
  title_->setObjectName(S("label1"));
  QFont f = title_->font();
  f.setPointSize(f.pointSize() + 4);
  f.setBold(true);
  title_->setFont(f);
  title_->setAlignment(Qt::AlignCenter);
  top->addWidget(title_);

  auto* find = new QHBoxLayout;
  top->addLayout(find);
  auto line = [this](const char* name, int maxLength) {
    auto* e = new QLineEdit(this);
    e->setObjectName(S(name));
    if (maxLength) e->setMaxLength(maxLength);
    // The filter sits on all the line edits, but eventFilter() acts on the focus only for the two
    // search boxes.
    e->installEventFilter(this);
    return e;
  };
  find->addWidget(new QLabel(S("찾는번호?"), this));
  auto* number = line("찾는번호", 4);
  코드칸(number);
  find->addWidget(number);
  find->addWidget(new QLabel(S("찾는규격?"), this));
  // The pattern of a mix name ("XX-XX.X-XXX") as a hint; any part of a name is searched.
  auto* spec = line("찾는규격", 11);
  spec->setPlaceholderText(S("XX-XX.X-XXX"));
  find->addWidget(spec);

  // The positions matter elsewhere: 0 is the code, 1 the name, 2 the admixture. push(),
  // eventFilter() and the current-cell handler below use these numbers.
  grid_ = new CursorList(
      S("Grid1"), {{S("d14_code"), S("코드"), 60}, {S("d14_name"), S("규격명"), 150}, {S("HONHWA"), S("혼화제"), 120}},
      this);
  grid_->setMinimumHeight(300);
  grid_->installEventFilter(this);
  top->addWidget(grid_, 1);
  connect(grid_, &CursorList::rowChosen, this, [this](int row) { act([this, row] { logic_->행변경(row); }); });
  // A click on the row that is current already copies it too.
  connect(grid_, &QAbstractItemView::clicked, this,
          [this](const QModelIndex& i) { act([this, row = i.row()] { logic_->행변경(row); }); });
  // The code column takes no focus: the cursor stays in the name column.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
    // Moving the cell raises currentChanged again, this time with column 1, so the handler stops
    // after one move.
    if (i.isValid() && i.column() == 0) grid_->setCurrentIndex(grid_->model()->index(i.row(), 1));
  });

  auto* entry = new QGridLayout;
  top->addLayout(entry);
  entry->addWidget(new QLabel(S("배합종류"), this), 0, 0);
  msx_ = new QComboBox(this);
  msx_->setObjectName(S("msx"));
  for (int i = 0; i <= 9; ++i) msx_->addItem(QString::number(i));
  // activated comes only from the operator's choice; setCurrentIndex in push() does not raise it.
  connect(msx_, &QComboBox::activated, this, [this](int i) {
    const QString item = msx_->itemText(i);
    act([this, item] { logic_->종류선택(item); });
  });
  entry->addWidget(msx_, 0, 1);
  entry->addWidget(new QLabel(S("배합코드(3자리로 입력 하세요!)"), this), 0, 2);
  auto* code = line("코드", 4);
  코드칸(code);
  entry->addWidget(code, 0, 3);
  auto* name = line("이름", 30);
  이름칸(name);
  entry->addWidget(name, 1, 0, 1, 3);
  auto* admixture = line("혼화제", 20);
  이름칸(admixture);
  entry->addWidget(admixture, 1, 3);

  auto* bar = new QHBoxLayout;
  top->addLayout(bar);
  auto button = [&](const char* caption, std::function<void()> step) {
    auto* b = new QPushButton(S(caption), this);
    b->setObjectName(S(caption));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a box would
    // then press one of them.
    b->setAutoDefault(false);
    bar->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, step] { act(step); });
    return b;
  };
  button("추가", [this] { logic_->추가(); });
  // The button and the list's keys share 삭제(); the key code passed tells it which one was used.
  button("삭제", [this] { logic_->삭제(kKeyDelete); });
  bar->addStretch(1);
  auto* quit = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QString(), this);
  quit->setObjectName(S("나가기"));
  quit->setToolTip(S("출하관리 프로그램을 끝냄니다."));
  quit->setAutoDefault(false);
  bar->addWidget(quit);
  // act() runs the step before it returns, so the reference to close stays valid. If the step did
  // not run, close is still false and the dialog stays open. accept() waits until act() has
  // finished its push().
  connect(quit, &QPushButton::clicked, this, [this] {
    bool close = false;
    act([this, &close] { close = logic_->나가기(); });
    if (close) accept();
  });
  resize(440, 520);
}

void MixPickerForm::pull() {
  배합선택상자& b = logic_->상자;
  b.찾는번호 = box(S("찾는번호"))->text();
  b.찾는규격 = box(S("찾는규격"))->text();
  b.배합종류 = msx_->currentText();
  b.코드 = box(S("코드"))->text();
  b.이름 = box(S("이름"))->text();
  b.혼화제 = box(S("혼화제"))->text();
}

void MixPickerForm::push() {
  syncing_ = true;
  const 배합선택상자& b = logic_->상자;
  title_->setText(logic_->제목());
  setBox(box(S("찾는번호")), b.찾는번호);
  setBox(box(S("찾는규격")), b.찾는규격);
  // A series that is not among the items 0 to 9 gives -1 and leaves the combo without a choice.
  if (msx_->currentText() != b.배합종류) msx_->setCurrentIndex(msx_->findText(b.배합종류));
  setBox(box(S("코드")), b.코드);
  setBox(box(S("이름")), b.이름);
  setBox(box(S("혼화제")), b.혼화제);
  const int row = logic_->현재행();
  grid_->bind(logic_->목록(), row);
  switch (logic_->초점요청) {
    case 배합선택작업::초점::목록첫칸:
      // Sets the name column, not the code column, which would be left again at once. A negative
      // row means there is no cell to set, and the list only takes the focus.
      if (row >= 0) grid_->setCurrentIndex(grid_->model()->index(row, 1));
      grid_->setFocus();
      break;
    case 배합선택작업::초점::목록: grid_->setFocus(); break;
    case 배합선택작업::초점::그대로: break;
  }
  // The request is used once; left standing, it would move the focus again after the next step.
  logic_->초점요청 = 배합선택작업::초점::그대로;
  syncing_ = false;
}

void MixPickerForm::act(const std::function<void()>& step) {
  // push() may move the focus to the list, and the search box then reports that it lost it. This
  // test keeps that from starting a search in the middle of push().
  if (syncing_) return;
  guardedAction(S("bhap"), [&] {
    pull();
    step();
    push();
  });
}

// accept(), Esc and closing the window all arrive here. closed_ is set before the logic is called,
// so a second call skips the closing, and the destructor then leaves the console alone.
void MixPickerForm::done(int r) {
  if (!closed_) {
    closed_ = true;
    guardedAction(S("bhap"), [this] { logic_->닫힘(); });
  }
  QDialog::done(r);
}

bool MixPickerForm::eventFilter(QObject* watched, QEvent* e) {
  // leavesTheBox() judges the reason for the focus loss, so not each loss starts a search. The
  // event still goes on to the base class, and the box handles its own focus change.
  if (e->type() == QEvent::FocusOut && leavesTheBox(static_cast<QFocusEvent*>(e)->reason())) {
    if (watched == box(S("찾는번호"))) act([this] { logic_->번호찾기(); });
    if (watched == box(S("찾는규격"))) act([this] { logic_->규격찾기(); });
  } else if (watched == grid_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const int column = grid_->currentIndex().column();
    // With no current cell the column is -1 and the key goes its normal way. A key handled here is
    // consumed, so neither the list nor the dialog sees it.
    if ((enter || k->key() == Qt::Key_F2) && (column == 1 || column == 2)) {
      const int key = enter ? keys::Enter : keys::F2;
      act([this, key] { logic_->삭제(key); });
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}
