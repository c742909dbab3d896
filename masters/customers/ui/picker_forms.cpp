/*
 * Runs two modal picker dialogs, one for customers and one for sites, each a set of widgets around
 * a logic object that holds the box values, the rows and the current row. Nearly every event goes
 * through act(): pull() copies the boxes into the logic, one step runs, and push() shows the
 * outcome, including any focus the step asked for. syncing_ is up during push(), so signals raised
 * by its own writes start no further step. Each form opens with push() and then 열기(), and ends by
 * calling 닫힘() on the logic, with closed_ recording that it was done.
 */
#include "masters/customers/ui/picker_forms.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "app/ui/controls/widgets/input_boxes.h"
#include "app/ui/start/action_guard.h"
#include "masters/customers/customer_codes.h"
#include "masters/customers/ui/master_list_model.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The label takes column col and the box col + 1; with a null label, col stays empty. The object
// name matters, because box() finds the widget by it.
QLineEdit* addBox(QWidget* form, QGridLayout* l, const char* name, const char* label, int row, int col) {
  if (label) l->addWidget(new QLabel(S(label), form), row, col);
  auto* e = new QLineEdit(form);
  e->setObjectName(S(name));
  l->addWidget(e, row, col + 1);
  return e;
}

// Editable, so the text can be something other than a listed item; the forms read currentText()
// and have the logic check it when the focus leaves.
QComboBox* classBox(QWidget* form) {
  auto* c = new QComboBox(form);
  c->setObjectName(S("구분코드"));
  c->setEditable(true);
  c->addItems(customercodes::구분항목들());
  c->setToolTip(S("1=민수,2=관수,3=수의"));
  return c;
}

QPushButton* exitButton(QWidget* form) {
  auto* b = new QPushButton(form->style()->standardIcon(QStyle::SP_DialogCloseButton), QString(), form);
  b->setObjectName(S("나가기"));
  b->setToolTip(S("거래처 관리 나가기"));
  return b;
}

// setText() moves the cursor to the end and drops the selection and undo history, so a box that
// already shows the value is left alone.
void setBox(QLineEdit* e, const QString& v) {
  if (e->text() != v) e->setText(v);
}

}  // namespace

// =============================================================== ger

CustomerPickerForm::CustomerPickerForm(선택폼환경 env, QWidget* parent) : QDialog(parent), env_(std::move(env)) {
  setObjectName(S("ger"));
  setWindowTitle(S("거래처 관리"));
  setModal(true);
  // Built in order of dependence: the finder needs source_, the logic needs view_ and finder_. The
  // members are declared in the same order, so logic_ is destroyed before the objects it was
  // given.
  view_ = std::make_unique<거래처정보자료>(env_.router);
  source_ = std::make_unique<RouterCustomerSource>(env_.router);
  finder_ = std::make_unique<거래처선택>(*source_, env_.router.cursors(), env_.picks, env_.dialogs);
  logic_ = std::make_unique<거래처관리작업>(거래처관리작업::환경{env_.g, env_.dialogs, *view_, env_.local, *finder_,
                                                                 env_.router.cursors(), env_.console, env_.caller});

  auto* l = new QGridLayout(this);
  banner_ = new QLabel(this);
  banner_->setObjectName(S("label1"));
  banner_->installEventFilter(this);
  l->addWidget(banner_, 0, 0, 1, 6);
  // Starts without columns; the first push() fills them in, as columns() finds a count of 0
  // instead of 5.
  model_ = new MasterListModel({}, this);
  model_->onEdit = [this](int row, int column, const QString& text) {
    act([this, row, column, text] { logic_->목록고침(row, column, text); });
  };
  list_ = new QTableView(this);
  list_->setObjectName(S("grid1"));
  list_->setModel(model_);
  list_->setToolTip(S("헤더를 클릭하면 그 순으로 정렬됩니다."));
  list_->horizontalHeader()->setStretchLastSection(true);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
  list_->installEventFilter(this);
  l->addWidget(list_, 1, 0, 1, 6);

  auto* number = addBox(this, l, "찾는번호", "찾는번호?", 2, 0);
  number->setMaxLength(7);
  number->setValidator(nullptr);
  number->setToolTip(S("찾는번호의 일부 또는 전부를 입력 하십시오!!!"));
  코드칸(number);
  이름칸(addBox(this, l, "찾는거래처", "찾는거래처?", 2, 2));
  이름칸(addBox(this, l, "찾는현장", "찾는현장?", 2, 4));
  l->addWidget(new QLabel(S("구분코드"), this), 3, 0);
  class_ = classBox(this);
  class_->installEventFilter(this);
  l->addWidget(class_, 3, 1);
  코드칸(addBox(this, l, "거래처코드", "거래처코드", 3, 2));
  auto* name = new LookupBox(this);
  // pull() and push() reach this box through box(), so it needs this object name like the plain
  // boxes.
  name->setObjectName(S("거래처명"));
  l->addWidget(name, 3, 4, 1, 2);
  코드칸(addBox(this, l, "현장코드", "현장코드", 4, 0));
  이름칸(addBox(this, l, "현장명", nullptr, 4, 2));
  이름칸(addBox(this, l, "현장주소", nullptr, 4, 4));
  auto* add = new QPushButton(S("추가"), this);
  add->setObjectName(S("추가"));
  auto* del = new QPushButton(S("삭제"), this);
  del->setObjectName(S("삭제"));
  auto* exit = exitButton(this);
  l->addWidget(add, 5, 3);
  l->addWidget(del, 5, 4);
  l->addWidget(exit, 5, 5);
  resize(900, 560);

  // Binds Enter in the named box to one logic step, passed as a member pointer and run through
  // act(), so the step sees the text just typed.
  auto enter = [this](const char* n, void (거래처관리작업::*step)()) {
    connect(box(n), &QLineEdit::returnPressed, this, [this, step] { act([this, step] { (logic_.get()->*step)(); }); });
  };
  enter("찾는번호", &거래처관리작업::번호찾기);
  enter("찾는거래처", &거래처관리작업::거래처찾기);
  enter("찾는현장", &거래처관리작업::현장찾기);
  name->setHandler([this](const QString&, int key) { act([this, key] { logic_->이름찾기(key); }); });
  connect(add, &QPushButton::clicked, this, [this] { act([this] { logic_->추가(); }); });
  connect(del, &QPushButton::clicked, this, [this] { act([this] { logic_->삭제(); }); });
  connect(exit, &QPushButton::clicked, this, [this] {
    // handedTo_ is set inside the step, before close() leads to closeEvent() and 닫힘(), so the
    // choice is handed over while the logic is still open.
    act([this] { handedTo_ = logic_->나가기(); });
    close();
  });
  connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int section) { act([this, section] { logic_->정렬(section + 1); }); });

  // Must come before the first act(): that begins with pull(), which would overwrite the logic's
  // opening values with empty boxes.
  push();  // the boxes' opening values
  act([this] { logic_->열기(); });
  // Rows move with the selection only after the first showing.
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
    if (i.isValid()) act([this, r = i.row()] { logic_->행변경(r); });
  });
}

// With closed_ still false the form is being deleted without a close event, for instance along
// with its parent. The logic then lets go of the console first and is told of the closing second;
// logic_ is still alive here, as members are destroyed after this body.
CustomerPickerForm::~CustomerPickerForm() {
  if (closed_) return;
  logic_->콘솔놓기();
  logic_->닫힘();
}

// Gives null for an unknown name, and the callers use the result unchecked, so names here and in
// the constructor must match exactly.
QLineEdit* CustomerPickerForm::box(const char* name) const { return findChild<QLineEdit*>(S(name)); }

void CustomerPickerForm::columns() {
  std::vector<MasterListModel::Column> c{{S("코드"), S("d11_code")},
                                          {S("거래처명"), S("d11_cname"), {}, true},
                                          {S("현장코드"), S("d16_code"), {}, true},
                                          {S("현 장 명"), S("d16_cname"), {}, true},
                                          {S("현장주소"), S("d16_juso"), {}, true}};
  if (logic_->삭제표시()) c.push_back({S("삭제"), S("삭제")});
  // Only the delete column comes and goes, so the count (5 or 6) is enough to tell the two layouts
  // apart. Setting equal columns again would only cost another model reset.
  if (model_->columnCount() != int(c.size())) model_->setColumns(std::move(c));
}

void CustomerPickerForm::act(const std::function<void()>& step) {
  // push() changes the current row, which fires currentRowChanged and comes back here; without
  // this test each showing would start another step from half-written boxes.
  if (syncing_) return;
  guardedAction(S("ger"), [&] {
    pull();
    step();
    push();
  });
}

void CustomerPickerForm::pull() {
  거래처관리상자& b = logic_->상자;
  b.찾는번호 = box("찾는번호")->text();
  b.찾는거래처 = box("찾는거래처")->text();
  b.찾는현장 = box("찾는현장")->text();
  b.구분코드 = class_->currentText();
  b.거래처코드 = box("거래처코드")->text();
  b.거래처명 = box("거래처명")->text();
  b.현장코드 = box("현장코드")->text();
  b.현장명 = box("현장명")->text();
  b.현장주소 = box("현장주소")->text();
}

void CustomerPickerForm::push() {
  syncing_ = true;
  const 거래처관리상자& b = logic_->상자;
  setBox(box("찾는번호"), b.찾는번호);
  setBox(box("찾는거래처"), b.찾는거래처);
  setBox(box("찾는현장"), b.찾는현장);
  class_->setCurrentText(b.구분코드);
  setBox(box("거래처코드"), b.거래처코드);
  setBox(box("거래처명"), b.거래처명);
  setBox(box("현장코드"), b.현장코드);
  setBox(box("현장명"), b.현장명);
  setBox(box("현장주소"), b.현장주소);
  banner_->setText(logic_->제목());
  // Columns go first, then the rows, then the current cell: both model calls may reset the view,
  // and a reset drops a current cell set earlier.
  columns();
  model_->highlighted = logic_->현재행();
  model_->setRows(&logic_->목록());
  if (logic_->현재행() >= 0)
    list_->setCurrentIndex(model_->index(logic_->현재행(), 0));
  else
    list_->clearSelection();
  // Still under syncing_, so if this takes the focus from the class box, its FocusOut does not
  // start the class check.
  switch (logic_->초점요청) {
    case 거래처관리작업::초점::목록:
      list_->setFocus();
      break;
    case 거래처관리작업::초점::거래처명:
      box("거래처명")->setFocus();
      break;
    case 거래처관리작업::초점::찾는거래처:
      box("찾는거래처")->setFocus();
      break;
    case 거래처관리작업::초점::그대로:
      break;
  }
  // A focus request counts once; left standing, it would pull the focus away again at the next
  // push().
  logic_->초점요청 = 거래처관리작업::초점::그대로;
  syncing_ = false;
}

bool CustomerPickerForm::eventFilter(QObject* watched, QEvent* e) {
  if (watched == banner_ && e->type() == QEvent::MouseButtonDblClick) {
    act([this] { logic_->제목더블클릭(); });
    return true;
  }
  // Does not return true: the combo box still has to handle its own loss of focus.
  if (watched == class_ && e->type() == QEvent::FocusOut && !syncing_) {
    act([this] { logic_->구분코드확인(); });
  }
  if (watched == list_ && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Columns count from 0 here, so 0 to 3 (code to site name) take the key as a choice, while in
    // the address column, 4, it goes on to the table. Returning true also keeps Enter from
    // reaching the dialog, where it could press a default button.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2) && list_->currentIndex().column() < 4) {
      act([this] { logic_->목록키(); });
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

void CustomerPickerForm::closeEvent(QCloseEvent* e) {
  // Guarded so that a second close event does not report the closing again; the destructor tests
  // the same flag.
  if (!closed_) logic_->닫힘();
  closed_ = true;
  QDialog::closeEvent(e);
}

// =============================================================== hyun

SitePickerForm::SitePickerForm(선택폼환경 env, QWidget* parent) : QDialog(parent), env_(std::move(env)) {
  setObjectName(S("hyun"));
  setWindowTitle(S("현장명관리"));
  setModal(true);
  // Keeps the title bar but takes the close button off it; reject() and closeEvent() block the
  // other ways out.
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint);
  customers_ = std::make_unique<거래처정보자료>(env_.router);
  sites_ = std::make_unique<현장자료>(env_.router);
  ledger_ = std::make_unique<거래처원장>(env_.router);
  source_ = std::make_unique<RouterCustomerSource>(env_.router);
  finder_ = std::make_unique<거래처선택>(*source_, env_.router.cursors(), env_.picks, env_.dialogs);
  // The list gets a loader that reads through customers_, which is declared earlier and so
  // outlives it.
  imGer_ = std::make_unique<커서목록>(env_.router.cursors(), S("im_ger"),
                                        [this](Cursor& c, QString* why) { return customers_->읽기(&c, why); });
  local_ = std::make_unique<로컬선택>(env_.router.cursors(), env_.picks);
  // A borrowed pointer: imGer_ is declared before local_ and is therefore destroyed after it.
  local_->im_ger = imGer_.get();
  logic_ = std::make_unique<현장관리작업>(현장관리작업::환경{env_.g, env_.dialogs, env_.picks, *customers_, *sites_,
                                                             *ledger_, *finder_, *local_, env_.router.cursors(),
                                                             env_.folder, env_.console});

  auto* l = new QGridLayout(this);
  banner_ = new QLabel(this);
  banner_->setObjectName(S("label1"));
  banner_->installEventFilter(this);
  l->addWidget(banner_, 0, 0, 1, 6);
  model_ = new MasterListModel({}, this);
  model_->onEdit = [this](int row, int column, const QString& text) {
    // A finished cell edit arrives as the key kLeave with the typed text, so edits and key presses
    // share the routing in cellKey().
    act([this, row, column, text] { cellKey(row, column, 현장관리작업::kLeave, text); });
  };
  list_ = new QTableView(this);
  list_->setObjectName(S("Grid1"));
  list_->setModel(model_);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Double-click is not an edit trigger here, because it is connected below as F2.
  list_->setEditTriggers(QAbstractItemView::AnyKeyPressed);
  list_->horizontalHeader()->setStretchLastSection(true);
  list_->installEventFilter(this);
  l->addWidget(list_, 1, 0, 1, 6);
  auto* number = addBox(this, l, "찾는번호", "찾는번호?", 2, 0);
  number->setMaxLength(6);
  코드칸(number);
  number->installEventFilter(this);
  이름칸(addBox(this, l, "현장명1", "찾는현장명?", 2, 2));
  l->addWidget(new QLabel(S("구분코드"), this), 3, 0);
  class_ = classBox(this);
  class_->installEventFilter(this);
  l->addWidget(class_, 3, 1);
  코드칸(addBox(this, l, "거래처코드", "거래처코드", 3, 2));
  auto* name = new LookupBox(this);
  name->setObjectName(S("거래처명"));
  l->addWidget(new QLabel(S("거래처명"), this), 3, 4);
  l->addWidget(name, 3, 5);
  auto* site = addBox(this, l, "현장코드", "현장코드", 4, 0);
  site->setMaxLength(4);
  코드칸(site);
  이름칸(addBox(this, l, "현장명", "현장명", 4, 2));
  l->addWidget(new QLabel(S("※ 거래처코드에서 거래처명을 검색할 수 있읍니다."), this), 5, 0, 1, 4);
  l->addWidget(new QLabel(S("   - 거래처명 항목은 입력할 수 없습니다."), this), 6, 0, 1, 4);
  auto* add = new QPushButton(S("추가"), this);
  add->setObjectName(S("추가"));
  auto* exit = exitButton(this);
  l->addWidget(add, 5, 4);
  l->addWidget(exit, 5, 5);
  resize(980, 580);

  // Enter only moves the focus; the search itself runs from the FocusOut that this causes, so
  // Enter and Tab take the same path.
  connect(number, &QLineEdit::returnPressed, this, [this] { list_->setFocus(); });
  connect(box("현장명1"), &QLineEdit::returnPressed, this, [this] { act([this] { logic_->현장명찾기(); }); });
  name->setHandler([this](const QString&, int key) { act([this, key] { logic_->이름찾기(key); }); });
  connect(add, &QPushButton::clicked, this, [this] { act([this] { logic_->추가(); }); });
  connect(exit, &QPushButton::clicked, this, [this] {
    act([this] { handedTo_ = logic_->나가기(); });
    // Set before done(), so that closeEvent() lets a close through and the destructor does not
    // call 닫힘() a second time.
    closed_ = true;
    logic_->닫힘();
    QDialog::done(Accepted);
  });
  connect(list_, &QTableView::doubleClicked, this,
          [this](const QModelIndex& i) { act([this, i] { cellKey(i.row(), i.column() + 1, keys::F2, {}); }); });
  // As in the customer picker, shown before the first act() so that its pull() does not read empty
  // boxes.
  push();  // the boxes' opening values
  act([this] { logic_->열기(); });
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
    if (i.isValid()) act([this, r = i.row()] { logic_->행변경(r); });
  });
}

SitePickerForm::~SitePickerForm() {
  if (closed_) return;
  logic_->콘솔놓기();
  logic_->닫힘();
}

QLineEdit* SitePickerForm::box(const char* name) const { return findChild<QLineEdit*>(S(name)); }

void SitePickerForm::columns() {
  std::vector<MasterListModel::Column> c{{S("코드"), S("d16_code")},           {S("현  장   명"), S("d16_cname")},
                                          {S("코드"), S("d11_code"), {}, true}, {S("거래처명"), S("d11_cname")},
                                          {S("코드"), S("d15_code"), {}, true}, {S("담당자"), S("d16_15name")},
                                          {S("전화번호"), S("d16_tele")},       {S("비    고"), S("d16_remk")}};
  // The delete-mark column belongs to this list only; its rows are never marked.
  if (marks_) c.push_back({S("삭제"), S("삭제")});
  // Eight columns, or nine with the delete column, so comparing counts is enough.
  if (model_->columnCount() != int(c.size())) model_->setColumns(std::move(c));
}

// Columns count from 1. Customer code (3) and manager code (5) receive every key, including kLeave
// and F5; columns 1, 2 and 4 react to Enter and F2 only, and 6 upwards to nothing. A double-click
// on model column 2 arrives as column 3 with F2 and empty text, and so runs 거래처열().
void SitePickerForm::cellKey(int row, int column, int key, const QString& text) {
  if (column == 3)
    logic_->거래처열(row, key, text);
  else if (column == 5)
    logic_->담당열(row, key, text);
  else if (column <= 4 && (key == keys::Enter || key == keys::F2))
    logic_->목록키();
}

void SitePickerForm::act(const std::function<void()>& step) {
  if (syncing_) return;
  guardedAction(S("hyun"), [&] {
    pull();
    step();
    push();
  });
}

void SitePickerForm::pull() {
  현장관리상자& b = logic_->상자;
  b.찾는번호 = box("찾는번호")->text();
  // The names differ: the box 현장명1 is the search text, while 현장명 further down is the site's own
  // name.
  b.찾는현장명 = box("현장명1")->text();
  b.구분코드 = class_->currentText();
  b.거래처코드 = box("거래처코드")->text();
  b.거래처명 = box("거래처명")->text();
  b.현장코드 = box("현장코드")->text();
  b.현장명 = box("현장명")->text();
}

void SitePickerForm::push() {
  syncing_ = true;
  const 현장관리상자& b = logic_->상자;
  setBox(box("찾는번호"), b.찾는번호);
  setBox(box("현장명1"), b.찾는현장명);
  class_->setCurrentText(b.구분코드);
  setBox(box("거래처코드"), b.거래처코드);
  setBox(box("거래처명"), b.거래처명);
  setBox(box("현장코드"), b.현장코드);
  setBox(box("현장명"), b.현장명);
  banner_->setText(logic_->제목());
  columns();
  model_->highlighted = logic_->현재행();
  model_->setRows(&logic_->목록());
  // With no current row nothing needs clearing, as the reset in setRows() has already dropped the
  // selection.
  if (logic_->현재행() >= 0) list_->setCurrentIndex(model_->index(logic_->현재행(), 0));
  switch (logic_->초점요청) {
    case 현장관리작업::초점::목록:
      list_->setFocus();
      break;
    case 현장관리작업::초점::현장코드:
      box("현장코드")->setFocus();
      break;
    case 현장관리작업::초점::그대로:
      break;
  }
  logic_->초점요청 = 현장관리작업::초점::그대로;
  syncing_ = false;
}

bool SitePickerForm::eventFilter(QObject* watched, QEvent* e) {
  if (watched == banner_ && e->type() == QEvent::MouseButtonDblClick) {
    // Bypasses act(): only the layout changes, and the logic is not told.
    marks_ = !marks_;
    columns();
    return true;
  }
  // push() can move the focus itself; the FocusOut this sends must not start a search or a class
  // check.
  if (syncing_) return QDialog::eventFilter(watched, e);
  if (watched == class_ && e->type() == QEvent::FocusOut) act([this] { logic_->구분코드확인(); });
  if (watched == box("찾는번호") && e->type() == QEvent::FocusOut) act([this] { logic_->번호찾기떠남(); });
  if (watched == list_ && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    const QModelIndex i = list_->currentIndex();
    // Key 0 stands for a key that is not handled here; it goes on to the table, where typing can
    // open an editor.
    const int key = (k == Qt::Key_Return || k == Qt::Key_Enter) ? keys::Enter
                    : k == Qt::Key_F2                           ? keys::F2
                    : k == Qt::Key_F5                           ? keys::F5
                                                                : 0;
    if (key != 0 && i.isValid()) {
      // Takes the cell's text as shown, so the logic gets the present value along with the key.
      const QString text = model_->data(i, Qt::DisplayRole).toString();
      act([this, i, key, text] { cellKey(i.row(), i.column() + 1, key, text); });
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

// QDialog turns Esc into reject(), so the empty body keeps the form open. The exit button
// therefore calls done() directly.
void SitePickerForm::reject() {}

void SitePickerForm::closeEvent(QCloseEvent* e) {
  // Only the exit button closes the form.
  if (!closed_) {
    // Also catches closes that need no button, such as Alt+F4 or a close() call.
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}
