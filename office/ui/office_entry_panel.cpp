/*
 * Builds the entry area and carries input both ways between its boxes and the entry logic. Clicks,
 * keys and focus changes pass through `run`, which does nothing until `setEntry` has supplied the
 * logic. In the other direction the logic reads and fills boxes through 사무입력상자, which turns a box
 * identifier into an object name and looks that up among the boxes made by `addBox`. Change mode
 * and the visibility of the status group belong to the model: its signals and `refresh` bring the
 * widgets into line with it.
 */
#include "office/ui/office_entry_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "app/ui/controls/widgets/input_boxes.h"
#include "app/ui/start/action_guard.h"
#include "office/console/office_entry.h"
#include "office/console/office_model.h"
#include "office/console/office_texts.h"
#include "schedules/yejung.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The strings must equal the names given to `addBox`, because they are the lookup keys. A box with
// a different or absent name here reads as empty text, and filling it has no effect.
const std::pair<예정입력상자::칸, const char*> kBoxes[] = {
    {예정입력상자::칸::거래처코드, "거래처코드"},
    {예정입력상자::칸::거래처명, "거래처명"},
    {예정입력상자::칸::현장코드, "현장코드"},
    {예정입력상자::칸::현장명, "현장명"},
    {예정입력상자::칸::규격코드, "규격코드"},
    {예정입력상자::칸::규격명, "규격명"},
    {예정입력상자::칸::예정량, "예정량"},
    {예정입력상자::칸::배합종류, "배합종류"},
    {예정입력상자::칸::비고, "비고"},
    {예정입력상자::칸::현장주소, "현장주소"},
    {예정입력상자::칸::Text6, "Text6"},
};

// An identifier that is not in the table gives an empty name, for which `box` finds nothing.
QString nameOf(예정입력상자::칸 box) {
  for (const auto& [b, name] : kBoxes)
    if (b == box) return S(name);
  return {};
}

// A window opening or closing over the console moves the focus without the
// operator entering or leaving a box.
bool operatorMove(const QEvent* e) {
  // The cast is unchecked, so callers must test for FocusIn or FocusOut first, as `eventFilter`
  // does on the left of its `&&`.
  const Qt::FocusReason r = static_cast<const QFocusEvent*>(e)->reason();
  return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

QLabel* caption(const char* text, QWidget* parent) {
  auto* l = new QLabel(S(text), parent);
  l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  return l;
}

}  // namespace

OfficeEntryPanel::OfficeEntryPanel(OfficeConsoleModel& model, QWidget* parent)
    : QWidget(parent), model_(model), boxes_(std::make_unique<사무입력상자>(*this)) {
  setObjectName(S("entry"));
  // As wide as its boxes: the ticket list takes the rest of the row.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(2, 2, 2, 2);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(1);
  grid->addWidget(caption("코드", this), 0, 0);
  grid->addWidget(caption("거래처명", this), 0, 1);
  grid->addWidget(caption("코드", this), 0, 2);
  grid->addWidget(caption("현장명", this), 0, 3);
  grid->addWidget(addBox("거래처코드", 60), 1, 0);
  grid->addWidget(addBox("거래처명", 150), 1, 1);
  grid->addWidget(addBox("현장코드", 45), 1, 2);
  grid->addWidget(addBox("현장명", 170), 1, 3);
  grid->addWidget(caption("코드", this), 2, 0);
  grid->addWidget(caption("규격명", this), 2, 1);
  grid->addWidget(caption("예정량", this), 2, 2);
  grid->addWidget(caption("배합종류", this), 2, 3);
  grid->addWidget(addBox("규격코드", 60), 3, 0);
  grid->addWidget(addBox("규격명", 150), 3, 1);
  grid->addWidget(addBox("예정량", 60), 3, 2);
  grid->addWidget(addBox("배합종류", 50), 3, 3, Qt::AlignLeft);
  grid->addWidget(caption("예정시간/연락처", this), 4, 0, 1, 2);
  grid->addWidget(addBox("현장주소", 210), 5, 0, 1, 2);
  grid->addWidget(addBox("비고", 215), 5, 2, 1, 2);

  // Up to four digits and two decimals can be typed: 1234.56 fits, 12345 does not. Empty text also
  // matches, so code reading this box must cope with no amount.
  box(S("예정량"))
      ->setValidator(
          new QRegularExpressionValidator(QRegularExpression(S("^\\d{0,4}(\\.\\d{0,2})?$")), box(S("예정량"))));
  box(S("예정량"))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  box(S("예정량"))->setText(S("0.00"));
  // Typing replaces the whole amount.
  값바꿈칸(box(S("예정량")));
  box(S("배합종류"))->setValidator(new QIntValidator(0, 99, box(S("배합종류"))));
  // No box takes more than its column of the schedule table holds.
  const std::pair<const char*, const char*> columns[] = {
      {"거래처코드", "scode"}, {"거래처명", "saho"}, {"현장코드", "hcode"}, {"현장명", "hyun"},
      {"규격코드", "bcode"},   {"규격명", "bhap"},   {"비고", "remk"},     {"현장주소", "jagup"}};
  for (const auto& [name, column] : columns) 열폭제한(box(S(name)), S("yejung"), S(column));
  box(S("배합종류"))->setText(S("0"));

  // Change mode, the number, the two buttons and the mix set.
  auto* side = new QGridLayout;
  editMode_ = new QCheckBox(S("예정수정"), this);
  editMode_->setObjectName(S("예정수정"));
  side->addWidget(editMode_, 0, 0);
  // Made with `addBox`, so it can be found by name and Enter moves on from it as in the other
  // plain boxes.
  QLineEdit* number = addBox("Text6", 40);
  number->setValidator(new QIntValidator(0, 99, number));
  number->setFixedWidth(40);
  side->addWidget(number, 0, 1);
  register_ = new QPushButton(S("예정등록"), this);
  register_->setObjectName(S("Command3"));
  save_ = new QPushButton(S("예정수정"), this);
  save_->setObjectName(S("Command1"));
  side->addWidget(register_, 1, 0);
  side->addWidget(save_, 1, 1);
  mixSet_ = new QComboBox(this);
  mixSet_->setObjectName(S("Combo3"));
  mixSet_->addItems(사무문구::배합셋목록());
  mixSet_->setCurrentIndex(0);
  side->addWidget(mixSet_, 2, 0, 1, 2);
  // Column 4 is shared by height: this block spans rows 0 to 3 and the status group takes rows 4
  // and 5.
  grid->addLayout(side, 0, 4, 4, 1);

  // The status group: shown by a right click on the grid's number column.
  group_ = new QWidget(this);
  group_->setObjectName(S("Commandgroup1"));
  auto* row = new QHBoxLayout(group_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  // The second value matters just for the captions that end in `상태`; 취소 and 예정삭제 are told apart by
  // caption and ignore it.
  const std::pair<const char*, QString> commands[] = {
      {"완료", 예정상태::완료}, {"대기", 예정상태::대기}, {"시작", QString()}, {"취소", {}}, {"예정삭제", {}}};
  for (const auto& [text, sta] : commands) {
    auto* b = new QPushButton(S(text), group_);
    b->setObjectName(S(text));
    row->addWidget(b);
    // Copied for the click handler, which runs long after this loop and its table are gone.
    const QString caption = S(text), status = sta;
    connect(b, &QPushButton::clicked, this, [this, caption, status] {
      run(S("Commandgroup1"), [&](사무예정입력& e) {
        if (caption == QLatin1String("취소"))
          e.취소();
        else if (caption == S("예정삭제"))
          e.삭제();
        else
          e.상태(status);
      });
    });
  }
  // Its place is kept while it is hidden: showing it moves nothing else.
  QSizePolicy keep = group_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  group_->setSizePolicy(keep);
  group_->hide();
  grid->addWidget(group_, 4, 4, 2, 1);

  connect(register_, &QPushButton::clicked, this, [this] { run(S("Command3"), [](사무예정입력& e) { e.등록(); }); });
  connect(save_, &QPushButton::clicked, this, [this] { run(S("Command1"), [](사무예정입력& e) { e.수정저장(); }); });
  // `clicked` answers the operator alone. With `toggled`, the `setChecked` calls made from the
  // model's signal and from `refresh` would run the change-mode action again.
  connect(editMode_, &QCheckBox::clicked, this,
          [this](bool ticked) { run(S("예정수정"), [ticked](사무예정입력& e) { e.수정모드클릭(ticked); }); });
  // `activated` also fires when the operator picks the item already shown, and stays silent when
  // code sets the index.
  connect(mixSet_, &QComboBox::activated, this, [this](int i) {
    guardedAction(S("Combo3"), [&] {
      if (onMixSet) onMixSet(mixSet_->itemText(i));
    });
  });
  connect(&model_, &OfficeConsoleModel::editModeChanged, editMode_, [this](bool on) { editMode_->setChecked(on); });
  // Refreshing here sets the status buttons' enabled state for the day now loaded.
  connect(&model_, &OfficeConsoleModel::statusGroupChanged, group_, [this](bool shown) {
    group_->setVisible(shown);
    refresh();
  });
}

// The event filter and the entry in `named_` are what connect a box to the entry logic. Names must
// be unique, since a second box of the same name would replace the first in the map.
QLineEdit* OfficeEntryPanel::addBox(const char* name, int width) {
  auto* b = new QLineEdit(this);
  b->setObjectName(S(name));
  b->setFixedWidth(width);
  b->installEventFilter(this);
  named_[S(name)] = b;
  return b;
}

// Gives null for an unknown name. The constructor uses the result unchecked, so there each box has
// to be added before it is configured.
QLineEdit* OfficeEntryPanel::box(const QString& name) const {
  auto it = named_.find(name);
  return it == named_.end() ? nullptr : it->second;
}

// This focus reason counts as an operator's move in `operatorMove`, so focus set by code runs the
// same enter and leave actions as a Tab or a click.
void OfficeEntryPanel::focusBox(const QString& name) {
  if (QLineEdit* b = box(name)) b->setFocus(Qt::OtherFocusReason);
}

// The search stays inside the group because the object names there are the captions; null when no
// button has that caption.
QPushButton* OfficeEntryPanel::statusButton(const QString& caption) const {
  return group_->findChild<QPushButton*>(caption);
}

void OfficeEntryPanel::run(const QString& program, const std::function<void(사무예정입력&)>& body) {
  if (!entry_) return;
  guardedAction(program, [&] { body(*entry_); });
}

// Checking the box from here emits no `clicked`, so the model is followed without starting the
// change-mode action.
void OfficeEntryPanel::refresh() {
  const bool shown = model_.입력보임();
  register_->setVisible(shown);
  save_->setVisible(shown);
  editMode_->setVisible(shown);
  editMode_->setChecked(model_.수정모드());
  // The status commands act on the own database's schedules, which a legacy day does not show.
  for (QPushButton* b : group_->findChildren<QPushButton*>()) b->setEnabled(!model_.옛날자료());
}

// -------------------------------------------------------------- the boxes

OfficeEntryPanel::~OfficeEntryPanel() = default;

QString 사무입력상자::값(칸 b) const {
  const QLineEdit* e = panel_.box(nameOf(b));
  return e ? e->text() : QString();
}

void 사무입력상자::넣기(칸 b, const QString& text) {
  if (QLineEdit* e = panel_.box(nameOf(b))) e->setText(text);
}

void 사무입력상자::초점(칸 b) { panel_.focusBox(nameOf(b)); }

bool 사무입력상자::수정모드() const { return panel_.model().수정모드(); }

// Sees an event before the box does. Returning true swallows it; focus events fall through to the
// end so that the box still handles its cursor and selection.
bool OfficeEntryPanel::eventFilter(QObject* watched, QEvent* e) {
  auto* b = qobject_cast<QLineEdit*>(watched);
  // Until the entry logic is set, the boxes behave as ordinary line edits.
  if (!b || !entry_) return QWidget::eventFilter(watched, e);
  const QString name = b->objectName();
  const bool enter = e->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return ||
                                                       static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter);
  const bool dbl = e->type() == QEvent::MouseButtonDblClick;
  const bool in = e->type() == QEvent::FocusIn && operatorMove(e);
  const bool out = e->type() == QEvent::FocusOut && operatorMove(e);
  if (name == S("거래처명") || name == S("현장명")) {
    const bool customer = name == S("거래처명");
    // Swallowing the event also keeps the line edit's standard menu from opening.
    if (e->type() == QEvent::ContextMenu) {
      b->clear();  // a right click empties the name
      return true;
    }
    if (in) run(name, [customer](사무예정입력& x) { customer ? x.거래처명들어감() : x.현장명들어감(); });
    if (out) run(name, [](사무예정입력& x) { x.이름칸나감(); });
    // Enter in a name box looks the name up and leaves the focus to the look-up, so the general
    // Enter step below is not reached.
    if (enter) {
      run(name, [customer](사무예정입력& x) { customer ? x.거래처조회() : x.현장조회(); });
      return true;
    }
  } else if (name == S("규격명") || name == S("규격코드")) {
    const bool byCode = name == S("규격코드");
    // Just the code box acts on being entered; the name box beside it waits for Enter or a double
    // click.
    if (in && byCode) run(name, [](사무예정입력& x) { x.주문서목록(); });
    if (enter || dbl) {
      run(name, [byCode](사무예정입력& x) { byCode ? x.규격코드조회() : x.규격명조회(); });
      return true;
    }
  } else if (name == S("예정량")) {
    // Enter needs no case of its own here: the step below moves the focus, and the resulting
    // FocusOut runs this check.
    if (out) run(name, [](사무예정입력& x) { x.배정확인(); });
  }
  if (enter) {
    focusNextChild();
    return true;
  }
  return QWidget::eventFilter(watched, e);
}
