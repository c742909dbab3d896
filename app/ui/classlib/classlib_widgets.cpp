/*
 * Builds the Qt widgets for the class library's containers, button bars and print dialog, and ties
 * their signals to logic objects that hold the actual rules. Entry boxes turn keys, typing and
 * focus changes into calls on the logic, and buttons turn clicks into commands. Nearly all of
 * these calls go through `guardedAction` with a program name made from object names, so a
 * container must set its own name before it creates its children. The widgets keep references to
 * the globals, host form, printer and pick lists they are given, and those must outlive them.
 */
#include "app/ui/classlib/classlib_widgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>

#include "app/core/text.h"
#include "app/ui/controls/widgets/input_boxes.h"
#include "app/ui/plan_preview.h"
#include "app/ui/start/action_guard.h"

// ---- EntryBox ------------------------------------------------------------------

EntryBox::EntryBox(const QString& name, bool korean, QWidget* parent) : QLineEdit(parent) {
  // The name is more than a label: the logic is told which box acted by this same text.
  setObjectName(name);
  // Code boxes prefer Latin input; name boxes leave the Korean input method on.
  setInputMethodHints(korean ? Qt::ImhNone : Qt::ImhPreferLatin);
  setStyleSheet(QStringLiteral("background: white;"));
}

void EntryBox::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  setStyleSheet(QStringLiteral("background: rgb(128,255,128);"));
  // Selecting is put off to the next turn of the event loop. When a click brings the focus, the
  // mouse press is handled after this event and would clear a selection made right away.
  QTimer::singleShot(0, this, &QLineEdit::selectAll);
  if (onEnter) onEnter();
}

// The colour goes back on any loss of focus, but `left` is held back for some reasons, so the
// checks tied to leaving do not run while the operator is still busy with this box.
void EntryBox::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  setStyleSheet(QStringLiteral("background: white;"));
  // A pick list or message box over the form does not leave the box.
  if (leavesTheBox(e->reason())) emit left();
}

// The numbers 0, 1 and 2 are the contract with `keyOf`, which turns them into Enter, F2 and F5.
// These keys are not passed on to QLineEdit, so its returnPressed signal does not fire for Enter.
void EntryBox::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      emit lookup(0);
      return;
    case Qt::Key_F2:
      emit lookup(1);
      return;
    case Qt::Key_F5:
      emit lookup(2);
      return;
    default:
      QLineEdit::keyPressEvent(e);
  }
}

void EntryBox::mouseDoubleClickEvent(QMouseEvent* e) {
  QLineEdit::mouseDoubleClickEvent(e);
  // A double click counts as F2 and opens the same lookup.
  emit lookup(1);
}

namespace {

// Any number other than 1 or 2 is taken as Enter.
조회키 keyOf(int k) { return k == 1 ? 조회키::F2 : k == 2 ? 조회키::F5 : 조회키::Enter; }

// A labelled box wired to a container's logic.
template <class Logic>
EntryBox* addBox(QWidget* owner, QGridLayout* grid, int row, int col, const QString& caption, const QString& name,
                 bool korean, Logic& logic, 호스트폼& host) {
  // The caption takes the given column and the box the one after it, so two pairs in a row start
  // at columns 0 and 2.
  grid->addWidget(new QLabel(caption, owner), row, col);
  auto* box = new EntryBox(name, korean, owner);
  grid->addWidget(box, row, col + 1);
  // Entering a box wipes the form's message line, if it has one, so a message about the previous
  // box does not linger.
  box->onEnter = [&host] {
    if (host.has(QStringLiteral("msg"))) host.setValue(QStringLiteral("msg"), QString());
  };
  // The owner's name is read here once, giving for example "거래처현장.현장코드". A name set on the owner
  // later would not reach it.
  const QString program = owner->objectName() + u'.' + name;
  QObject::connect(box, &EntryBox::lookup, owner,
                   [&logic, name, program](int k) { guardedAction(program, [&] { logic.key(name, keyOf(k)); }); });
  // textEdited fires when the operator types and not on setText, so texts filled in by the program
  // do not come back as typing.
  QObject::connect(box, &QLineEdit::textEdited, owner,
                   [&logic, name, program] { guardedAction(program, [&] { logic.typed(name); }); });
  QObject::connect(box, &EntryBox::left, owner,
                   [&logic, name, program] { guardedAction(program, [&] { logic.left(name); }); });
  return box;
}

}  // namespace

// The boxes hold a reference to logic_, which works because they are children of this widget and
// their connections use it as context. The names given here are the ones the logic receives, so a
// box must not be renamed on its own.
CustomerSiteBox::CustomerSiteBox(컨테이너환경 env, QWidget* parent) : QWidget(parent), logic_(env) {
  setObjectName(QStringLiteral("거래처현장"));
  auto* g = new QGridLayout(this);
  g->setContentsMargins(0, 0, 0, 0);
  addBox(this, g, 0, 0, QStringLiteral("거래처코드"), QStringLiteral("거래처코드"), false, logic_, env.host);
  addBox(this, g, 0, 2, QStringLiteral("거래처명"), QStringLiteral("거래처명"), true, logic_, env.host);
  addBox(this, g, 1, 0, QStringLiteral("현 장 코 드"), QStringLiteral("현장코드"), false, logic_, env.host);
  addBox(this, g, 1, 2, QStringLiteral("현  장  명"), QStringLiteral("현장명"), true, logic_, env.host);
}

MixBox::MixBox(컨테이너환경 env, QWidget* parent) : QWidget(parent), logic_(env) {
  setObjectName(QStringLiteral("배합"));
  auto* g = new QGridLayout(this);
  g->setContentsMargins(0, 0, 0, 0);
  addBox(this, g, 0, 0, QStringLiteral("배 합 코 드"), QStringLiteral("배합코드"), false, logic_, env.host);
  addBox(this, g, 0, 2, QStringLiteral("배  합  명"), QStringLiteral("배합명"), false, logic_, env.host);
}

// ---- button bars -----------------------------------------------------------------

namespace {
// Returns the button unconnected: `command` ties it to a guarded action, while the print dialog
// connects its cancel button straight to `close`.
QPushButton* button(QWidget* owner, QLayout* l, const QString& name, const QString& caption, const QString& tip) {
  auto* b = new QPushButton(caption, owner);
  b->setObjectName(name);
  if (!tip.isEmpty()) b->setToolTip(tip);
  l->addWidget(b);
  return b;
}

// A bar button whose click runs its command as one guarded action named
// "<bar>.<button>".
template <class Command>
void command(QWidget* bar, QLayout* l, const QString& name, const QString& caption, const QString& tip, Command run) {
  // The program name is built from the bar's object name and the button's, not from its caption:
  // the delete button of the newer bar runs as "입력버튼.정리".
  const QString program = bar->objectName() + u'.' + name;
  QObject::connect(button(bar, l, name, caption, tip), &QPushButton::clicked, bar,
                   [program, run] { guardedAction(program, run); });
}
}  // namespace

// Object names and captions differ for several buttons: 작업 is shown as 저장 and 정리 as 삭제. The names
// follow the methods of the logic, the captions are for the operator.
InputButtonBar::InputButtonBar(버튼바환경 env, QWidget* parent) : QWidget(parent), logic_(std::move(env)) {
  setObjectName(QStringLiteral("입력버튼"));
  auto* l = new QHBoxLayout(this);
  command(this, l, QStringLiteral("작업"), QStringLiteral("저장"), QStringLiteral("이곳을 클릭 하면 신규 데이타가 입력 됩니다.!!!"),
          [this] { logic_.작업(); });
  command(this, l, QStringLiteral("결제"), QStringLiteral("결제"),
          QStringLiteral("이곳을 클릭 하면 결제란및 양식번호을 변경 할 수 있습니다"), [this] { logic_.결제(); });
  command(this, l, QStringLiteral("종료"), QStringLiteral("종료"), QStringLiteral("이곳을 클릭 하면 작업을 종료 합니다"),
          [this] { logic_.종료(); });
  command(this, l, QStringLiteral("인쇄"), QStringLiteral("인쇄"), QStringLiteral("이곳을 클릭 하면 인쇄를 시작 합니다"),
          [this] { logic_.인쇄(); });
  // The 0 or 1 that `정리` returns is dropped, as the logic has already shown its messages and
  // refreshed the form.
  command(this, l, QStringLiteral("정리"), QStringLiteral("삭제"),
          QStringLiteral("이곳을 클릭 하면 불필요한 데이타를 한꺼번에 여러개를 삭제 할수 있습니다"), [this] { logic_.정리(); });
  command(this, l, QStringLiteral("Command1"), QStringLiteral("수정"), QString(), [this] { logic_.Command1(); });
}

// The names here are English words while the methods are Korean: add runs `입력`, and edit runs
// `결재`.
PicInputButtonBar::PicInputButtonBar(버튼바환경 env, QWidget* parent) : QWidget(parent), logic_(std::move(env)) {
  setObjectName(QStringLiteral("pic_입력버튼"));
  auto* l = new QHBoxLayout(this);
  command(this, l, QStringLiteral("print"), QStringLiteral("인쇄"), {}, [this] { logic_.인쇄(); });
  command(this, l, QStringLiteral("exit"), QStringLiteral("종료"), {}, [this] { logic_.종료(); });
  command(this, l, QStringLiteral("add"), QStringLiteral("입력"), {}, [this] { logic_.입력(); });
  command(this, l, QStringLiteral("delete"), QStringLiteral("삭제"), {}, [this] { logic_.삭제(); });
  command(this, l, QStringLiteral("edit"), QStringLiteral("결재"), {}, [this] { logic_.결재(); });
}

// ---- print dialog ----------------------------------------------------------------

PrintDialog::PrintDialog(Globals& g, const LayoutPrinter& printer, DialogService& dialogs,
                         std::function<작업테이블*()> selected, QWidget* parent)
    : QDialog(parent), logic_(g, printer, dialogs, std::move(selected)) {
  setObjectName(QStringLiteral("Print"));
  setWindowTitle(QStringLiteral("인쇄대화상자"));
  // The dialog does not block the form behind it, so the operator can go on choosing there. The
  // selection is therefore passed as a function and not as a fixed table.
  setModal(false);
  // With the customize hint Qt draws just the parts listed, here a title bar without a close
  // button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* l = new QHBoxLayout(this);
  command(this, l, QStringLiteral("Command2"), QStringLiteral("인 쇄"), {}, [this] { logic_.인쇄(); });
  command(this, l, QStringLiteral("Command4"), QStringLiteral("미리보기"), {}, [this] {
    // Without a plan nothing is opened. The previewer is read at the click, so one put in place
    // after construction is used instead of the default set below.
    if (auto plan = logic_.미리보기(); plan && previewer) previewer(*plan);
  });
  connect(button(this, l, QStringLiteral("Command3"), QStringLiteral("취  소"), {}), &QPushButton::clicked, this,
          &QDialog::close);
  // The default preview can also print, through the same printer, under the layout file's name
  // without its last extension: "list.a.txt" gives "list.a". The file is asked for at preview
  // time.
  previewer = [this, &printer](const PagePlan& plan) {
    previewPlan(plan, this, printThrough(printer, QFileInfo(logic_.layoutFile()).completeBaseName()));
  };
  // Opens the layout in whatever program the desktop has assigned to its file type. An empty file
  // name does nothing.
  layoutEditor = [](const QString& file) {
    if (!file.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(file));
  };
}

// A right-click is used up by the layout editor. Other buttons, or a dialog whose editor was
// cleared, get the normal handling.
void PrintDialog::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton && layoutEditor) {
    guardedAction(QStringLiteral("Print.layout"), [this] { layoutEditor(logic_.layoutFile()); });
    return;
  }
  QDialog::mousePressEvent(e);
}

// ---- print containers --------------------------------------------------------------

PrintRangeBox::PrintRangeBox(Globals& g, DialogService& dialogs, QWidget* parent) : QWidget(parent), logic_(g, dialogs) {
  setObjectName(QStringLiteral("인쇄범위"));
  auto* l = new QHBoxLayout(this);
  // The group makes the two choices exclude each other.
  auto* group = new QButtonGroup(this);
  group->setObjectName(QStringLiteral("Optiongroup3"));
  auto* all = new QRadioButton(QStringLiteral("모두인쇄"), this);
  auto* part = new QRadioButton(QStringLiteral("일부인쇄"), this);
  all->setObjectName(QStringLiteral("Option1"));
  part->setObjectName(QStringLiteral("Option2"));
  all->setChecked(true);  // shows as chosen; a_pri is set only by a click
  group->addButton(all);
  group->addButton(part);
  l->addWidget(all);
  l->addWidget(part);
  // Connected to clicked and not to toggled, since toggled would also fire when the program
  // changes the choice.
  connect(all, &QRadioButton::clicked, this, [this] { guardedAction(QStringLiteral("인쇄범위.모두인쇄"), [this] { logic_.모두인쇄(); }); });
  connect(part, &QRadioButton::clicked, this, [this] { guardedAction(QStringLiteral("인쇄범위.일부인쇄"), [this] { logic_.일부인쇄(); }); });
  auto* start = new EntryBox(QStringLiteral("Text38"), false, this);
  auto* end = new EntryBox(QStringLiteral("Text37"), false, this);
  start->setText(QStringLiteral("0"));
  end->setText(QStringLiteral("0"));
  l->addWidget(start);
  l->addWidget(end);
  // The page numbers reach the logic when their box is left, as raw text; the "0" set above is not
  // sent by itself.
  connect(start, &EntryBox::left, this,
          [this, start] { guardedAction(QStringLiteral("인쇄범위.Text38"), [&] { logic_.시작쪽(start->text()); }); });
  connect(end, &EntryBox::left, this,
          [this, end] { guardedAction(QStringLiteral("인쇄범위.Text37"), [&] { logic_.끝쪽(end->text()); }); });
}

namespace {

// A code box of `표시방법`: the base `text` box with a five-character mask of
// any characters. Every key first hands the text before it to onKey; Enter,
// F2 and F5 then ask for the customer pick; leaving hands the text to onLeft.
class CodeRangeBox final : public gi_form::text {
 public:
  // The callbacks are empty until the owner sets them, and each is tested before its call.
  CodeRangeBox(const QString& name, const QString& start, const QString& tip, QWidget* parent) : gi_form::text(parent) {
    setObjectName(name);
    setInputMask(QStringLiteral("xxxxx"));
    setText(start);
    setToolTip(tip);
    코드칸(this);
  }
  std::function<void(const QString& before)> onKey;
  std::function<void(조회키)> onLookup;
  std::function<void()> onLeft;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // The key has not been applied yet, so the text is the one from before it. The getter is
    // written as QLineEdit::text because the plain name means the base class gi_form::text here.
    if (onKey) guardedAction(objectName(), [&] { onKey(QLineEdit::text()); });
    const int k = e->key();
    // Without a lookup function these four keys fall through to the base box like any other key.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_F2 || k == Qt::Key_F5) && onLookup) {
      const 조회키 key = k == Qt::Key_F2 ? 조회키::F2 : k == Qt::Key_F5 ? 조회키::F5 : 조회키::Enter;
      guardedAction(objectName(), [&] { onLookup(key); });
      return;
    }
    gi_form::text::keyPressEvent(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    // The base class handles the loss of focus first. The same reason test as in EntryBox then
    // decides whether the box was really left.
    gi_form::text::focusOutEvent(e);
    if (onLeft && leavesTheBox(e->reason())) guardedAction(objectName(), [&] { onLeft(); });
  }
};

}  // namespace

DisplayChoiceBox::DisplayChoiceBox(Globals& g, 조회목록& picks, QWidget* parent) : QWidget(parent), logic_(g) {
  setObjectName(QStringLiteral("표시방법"));
  auto* l = new QGridLayout(this);
  l->addWidget(new QLabel(QStringLiteral("집계조건"), this), 0, 0);
  l->addWidget(new QLabel(QStringLiteral("표시조건"), this), 1, 0);
  l->addWidget(new QLabel(QStringLiteral("담당자명"), this), 2, 0);
  l->addWidget(new QLabel(QStringLiteral("거래처코드범위"), this), 3, 0);
  l->addWidget(new QLabel(QStringLiteral("~"), this), 3, 2);
  auto* combo1 = new QComboBox(this);
  combo1->setObjectName(QStringLiteral("Combo1"));
  combo1->addItems({QStringLiteral("거래처별"), QStringLiteral("현 장 별"), QStringLiteral("담당자별"), QStringLiteral("규 격 별")});
  auto* combo2 = new QComboBox(this);
  combo2->setObjectName(QStringLiteral("Combo2"));
  combo2->addItems({QStringLiteral("전체"), QStringLiteral("민수별"), QStringLiteral("관수별"), QStringLiteral("수의별"), QStringLiteral("개인별")});
  auto* text1 = new QLineEdit(this);
  text1->setObjectName(QStringLiteral("Text1"));
  l->addWidget(combo1, 0, 1);
  l->addWidget(combo2, 1, 1);
  l->addWidget(text1, 2, 1);
  // Makes one end of the customer code range. The flag tells start from end and is copied into the
  // callback, since this helper's locals are gone by the time the box is used.
  auto codeBox = [&](const char* name, const char* start, const char* tip, int col, bool first) {
    auto* b = new CodeRangeBox(QString::fromUtf8(name), QString::fromUtf8(start), QString::fromUtf8(tip), this);
    l->addWidget(b, 3, col);
    b->onKey = [this](const QString& before) { logic_.키(before); };
    b->onLookup = [&picks, b](조회키 key) {
      // The text in the box, without blanks, narrows the customer pick. If no row comes back, an
      // empty one is read in its place, so the box text is replaced in that case too.
      const auto row = picks.거래처(QString(), ::text::withoutBlanks(b->QLineEdit::text()), QString(), key);
      b->setText(rowText(row.value_or(QVariantMap()), QStringLiteral("d11_code")));
    };
    // A picked code is put into the box alone; the logic learns of it here, when the box is left.
    b->onLeft = [this, b, first] {
      if (first) logic_.시작코드(b->QLineEdit::text());
      else logic_.끝코드(b->QLineEdit::text());
    };
  };
  // The starting texts "00000" and "99999" are the two ends of the five-digit codes, so an
  // untouched range shows as all customers.
  codeBox("Text2", "00000", "'F2키 혹은 인쇄시작코드를 입력 하세요'", 1, true);
  codeBox("Text9", "99999", "'F2키 인쇄종료코드를 입력 하세요'", 3, false);
}
