/*
 * Builds the dialog from the member's description and routes its events through one cycle: pull
 * copies the boxes into the logic, a step runs, push shows the result. The logic decides what the
 * boxes, the current row and the focus become; the dialog only carries that out. The flag syncing_
 * is set while push runs, so signals caused by refilling the widgets do not start another step.
 * The widgets must exist before the first step, which is why build comes before 열기.
 */
#include "masters/materials/ui/material_code_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/controls/widgets/cursor_list.h"
#include "app/ui/controls/widgets/grid_tools.h"
#include "app/ui/controls/widgets/input_boxes.h"
#include "app/ui/start/action_guard.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The shares add a third and fourth column only when 비율칸 is set. A heading missing from the
// description becomes an empty one, because value(i) tolerates an index past the end.
std::vector<ListColumn> columnsOf(const 자재정의& k) {
  std::vector<ListColumn> out;
  const QStringList fields =
      k.비율칸 ? QStringList{k.코드필드, k.이름필드, S("fly"), S("slag")} : QStringList{k.코드필드, k.이름필드};
  const int widths[] = {50, k.이름길이 >= 50 ? 320 : 180, 60, 60};
  for (int i = 0; i < fields.size(); ++i) out.emplace_back(fields.at(i), k.머리글.value(i), widths[i]);
  return out;
}

// Accepts a null box, since fly_ and slag_ exist only with 비율칸. Equal text is left alone because
// setText would move the text cursor to the end and clear the undo history.
void setBox(QLineEdit* e, const QString& v) {
  if (e && e->text() != v) e->setText(v);
}

}  // namespace

MaterialCodeForm::MaterialCodeForm(const 자재정의& kind, 자재관리작업::환경 env, QWidget* parent)
    : QDialog(parent), kind_(kind), env_(env) {
  setObjectName(kind.폼);
  setWindowTitle(kind.캡션);
  setModal(true);
  // No close box and no maximise button: "닫기" closes the form.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  logic_ = std::make_unique<자재관리작업>(kind, env);
  build();
  act([this] { logic_->열기(); });
}

MaterialCodeForm::~MaterialCodeForm() = default;

void MaterialCodeForm::build() {
  auto* top = new QVBoxLayout(this);
  if (!kind_.제목라벨.isEmpty()) {
    auto* title = new QLabel(kind_.제목라벨, this);
    title->setObjectName(S("label1"));
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    top->addWidget(title);
  }
  grid_ = new CursorList(S("Grid1"), columnsOf(kind_), this);
  // The filter sees Enter and F2 before the grid handles them itself.
  grid_->installEventFilter(this);
  grid_->setMinimumHeight(300);
  top->addWidget(grid_, 1);
  // Binding the list in push can move the current row; act ignores a signal raised then, so only a
  // row change from outside push reaches the logic.
  connect(grid_, &CursorList::rowChosen, this, [this](int row) { act([this, row] { logic_->행변경(row); }); });
  // A click on the row that is current already copies it too.
  connect(grid_, &QAbstractItemView::clicked, this,
          [this](const QModelIndex& i) { act([this, row = i.row()] { logic_->행변경(row); }); });

  auto* boxes = new QHBoxLayout;
  top->addLayout(boxes);
  boxes->addWidget(new QLabel(kind_.코드라벨, this));
  code_ = new QLineEdit(this);
  code_->setObjectName(S("code"));
  // Each 0 in the mask permits a digit without requiring it, so the box takes at most two digits
  // and may stay empty or hold one.
  code_->setInputMask(S("00"));
  code_->setMaximumWidth(50);
  코드칸(code_);
  code_->installEventFilter(this);
  boxes->addWidget(code_);
  name_ = new QLineEdit(this);
  name_->setObjectName(S("name"));
  이름칸(name_);
  name_->installEventFilter(this);
  boxes->addWidget(name_, 1);
  if (kind_.비율칸) {
    // The pairs hold the addresses of the member pointers, so the loop creates the boxes directly
    // into fly_ and slag_.
    for (auto [box, object] : {std::pair{&fly_, "fly"}, std::pair{&slag_, "slag"}}) {
      *box = new QLineEdit(this);
      (*box)->setObjectName(S(object));
      (*box)->setMaxLength(3);
      (*box)->setMaximumWidth(50);
      이름칸(*box);
      (*box)->installEventFilter(this);
      boxes->addWidget(*box);
    }
  }

  auto* buttons = new QHBoxLayout;
  top->addLayout(buttons);
  auto button = [&](const char* caption, std::function<void()> step) {
    auto* b = new QPushButton(S(caption), this);
    b->setObjectName(S(caption));
    // In a dialog, Enter would otherwise press an auto-default button, and Enter in the code box
    // or the list has its own step here.
    b->setAutoDefault(false);
    buttons->addWidget(b);
    // The step is captured by value because the parameter is gone by the time the button is
    // clicked.
    connect(b, &QPushButton::clicked, this, [this, step] { act(step); });
    return b;
  };
  button("등록", [this] { logic_->저장(); });
  if (kind_.수정단추) button("수정", [this] { logic_->저장(); });
  button("삭제", [this] { logic_->삭제(); });
  auto* close = new QPushButton(S("닫기"), this);
  close->setObjectName(S("닫기"));
  close->setAutoDefault(false);
  buttons->addWidget(close);
  // Closing bypasses act: the boxes are not pulled and no step runs, so text typed but not saved
  // is dropped.
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  resize(kind_.이름길이 >= 50 ? 520 : 420, 460);
}

void MaterialCodeForm::pull() {
  자재상자& b = logic_->상자;
  b.코드 = code_->text();
  b.이름 = name_->text();
  if (fly_) b.fly = fly_->text();
  if (slag_) b.slag = slag_->text();
}

void MaterialCodeForm::push() {
  syncing_ = true;
  const 자재상자& b = logic_->상자;
  setBox(code_, b.코드);
  setBox(name_, b.이름);
  setBox(fly_, b.fly);
  setBox(slag_, b.slag);
  // The list is bound before the focus is placed, so a focus request meets the rows and the
  // current row as the step left them.
  grid_->bind(logic_->목록(), logic_->현재행());
  switch (logic_->초점요청) {
    case 자재관리작업::초점::목록: grid_->setFocus(); break;
    case 자재관리작업::초점::목록코드칸:
      // Column 0 is the code column; without a current row only the grid gets the focus.
      if (const int row = logic_->현재행(); row >= 0) grid_->setCurrentIndex(grid_->model()->index(row, 0));
      grid_->setFocus();
      break;
    case 자재관리작업::초점::이름칸: name_->setFocus(); break;
    case 자재관리작업::초점::그대로: break;
  }
  // A focus request counts once; left standing, it would pull the focus back after every later
  // step.
  logic_->초점요청 = 자재관리작업::초점::그대로;
  syncing_ = false;
}

void MaterialCodeForm::act(const std::function<void()>& step) {
  if (syncing_) return;
  guardedAction(kind_.폼, [&] {
    // The step works on the logic's copy of the boxes, so they are pulled first; otherwise it
    // would use values from before the operator's last typing.
    pull();
    step();
    push();
  });
}

void MaterialCodeForm::restyle() {
  목록폼 form{nullptr, nullptr, grid_};
  grid_color(int(grid_->model()->columnCount()), form, env_.g);
}

bool MaterialCodeForm::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress) {
    // Only a click proposes a code: reaching the box by Tab keeps the row's code.
    if (watched == name_) act([this] { logic_->이름칸클릭(); });
    // Without 비율칸 slag_ is null and cannot equal a watched object. The press is not consumed, so
    // the box still receives its click.
    if (watched == slag_) act([this] { logic_->슬래그칸클릭(); });
  } else if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (watched == code_ && enter) {
      act([this] { logic_->코드칸엔터(); });
      // Consuming the key keeps the dialog and the box from handling the same Enter a second time.
      return true;
    }
    if (watched == grid_ && enter) {
      act([this] { logic_->목록엔터(); });
      return true;
    }
    if (watched == grid_ && k->key() == Qt::Key_F2) {
      // The cell is read before the step starts, so the step gets the cell that was current when
      // the key was pressed, even if it changes the list.
      const QModelIndex i = grid_->currentIndex();
      const bool codeColumn = i.isValid() && i.column() == 0;
      const QString cell = i.isValid() ? grid_->cellText(i.row(), i.column()) : QString();
      act([this, codeColumn, cell] {
        logic_->F2(codeColumn, cell);
        restyle();
      });
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}
