/*
 * Turns the boxes of the production-entry panel into calls on 생산입력판 and lets that logic reach the
 * boxes in return. Each plant's EntryBoxes builds its line edits, keeps them in boxes_ by box id
 * and watches them through one event filter; focus, key and mouse events there become named,
 * guarded calls on logic_. The logic reads, writes and focuses boxes only through 값, 넣기 and 초점,
 * which hide that the mortar ratio is a combo box and the site tag a property.
 * ProductionEntryPanel owns one such set per plant and writes schedule and truck picks to both.
 */
#include "dispatch/ui/entry_panel_widget.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <utility>

#include "app/ui/controls/widgets/input_boxes.h"
#include "app/ui/start/action_guard.h"

namespace {

using 상자칸 = 생산입력상자::칸;

QString S(const char* s) { return QString::fromUtf8(s); }

// The site box carries a second text under this property, which 값 and 넣기 reach as 현장태그.
const char kTagProperty[] = "tag";

// Focus that comes or goes with another window (a message box, a pick list,
// the calendar) is not the dispatcher entering or leaving the box.
bool windowFocus(QEvent* e) {
  // The cast holds only for focus events, so call this from the FocusIn and FocusOut cases alone.
  const auto reason = static_cast<QFocusEvent*>(e)->reason();
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

bool isEnter(QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(e)->key();
  // Qt reports the main key as Key_Return and the keypad's as Key_Enter; both count.
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QValidator* pattern(const char* re, QObject* parent) {
  // A line edit does not take ownership of its validator, so the parent passed here is what
  // deletes it.
  return new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(re)), parent);
}

}  // namespace

EntryBoxes::EntryBoxes(Station& station, int plant, PickList& picks, 생산입력판::연결 hooks, QWidget* parent)
    : QWidget(parent), st_(station), plant_(plant) {
  setObjectName(QStringLiteral("생산입력%1").arg(plant));
  // The logic gets this object before build() has run: boxes_ is still empty and combo_ still
  // null, so its constructor must not ask for the mortar ratio.
  logic_ = std::make_unique<생산입력판>(station, plant, *this, picks, std::move(hooks));
  build();
}

EntryBoxes::~EntryBoxes() = default;

void EntryBoxes::run(const char* what, const std::function<void()>& body) {
  // The action name starts with the plant's schedule-number box whichever box raised the event;
  // the word after the dot tells what happened.
  guardedAction(상자이름(plant_, 상자칸::예정번호) + u'.' + QString::fromUtf8(what), body);
}

void EntryBoxes::build() {
  auto make = [&](상자칸 b, int width) {
    auto* e = new QLineEdit(this);
    e->setObjectName(상자이름(plant_, b));
    e->setFixedWidth(width);
    // Every line edit made here reports to eventFilter. The combo box is not made here and uses
    // its signal instead.
    e->installEventFilter(this);
    boxes_[int(b)] = e;
    return e;
  };
  QLineEdit* code = make(상자칸::예정번호, 34);
  QLineEdit* mix = make(상자칸::생산배합, 48);
  // Plant 2 has one mix box, which both codes read.
  QLineEdit* ticketMix = plant_ == 1 ? make(상자칸::송장배합, 48) : mix;
  // For plant 2 both ids lead to the same edit, so writing either mix code replaces the other.
  boxes_[int(상자칸::송장배합)] = ticketMix;
  QLineEdit* spec = make(상자칸::규격, 90);
  QLineEdit* lube = make(상자칸::생산량, 50);
  QLineEdit* s_lube = make(상자칸::송장량, 50);
  QLineEdit* truck = make(상자칸::차번호, 56);
  QLineEdit* driver = make(상자칸::기사, 70);
  QLineEdit* time = make(상자칸::시간, 50);
  QLineEdit* site = make(상자칸::현장, 150);
  QLineEdit* mortarCode = make(상자칸::몰탈배합, 48);
  QLineEdit* mortarName = make(상자칸::몰탈규격, 90);
  QLineEdit* mortar = make(상자칸::몰탈량, 44);

  code->setValidator(pattern("^\\d{0,2}$", code));
  for (QLineEdit* m : {mix, ticketMix}) m->setValidator(pattern("^\\d{0,4}$", m));
  for (QLineEdit* q : {lube, s_lube}) {
    // Up to three digits and two decimals: "120.25" and ".5" pass, "1234" is refused. The empty
    // box passes too, so it can be cleared.
    q->setValidator(pattern("^\\d{0,3}(\\.\\d{0,2})?$", q));
    q->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  // One digit before the point, so 9.99 is the largest amount that can be typed.
  mortar->setValidator(pattern("^\\d?(\\.\\d{0,2})?$", mortar));
  mortar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  time->setMaxLength(5);
  // Entering a number box selects its value; typing replaces it.
  for (QLineEdit* b : {code, mix, ticketMix, lube, s_lube, mortar, time}) 값바꿈칸(b);
  truck->setInputMethodHints(Qt::ImhPreferLatin);
  // Shown, never typed: the grade box is skipped by Tab, the site box only
  // takes Enter, the driver and the mortar mix come from their lookups.
  spec->setReadOnly(true);
  spec->setFocusPolicy(Qt::ClickFocus);
  site->setReadOnly(true);
  for (QLineEdit* shown : {driver, mortarCode, mortarName}) {
    shown->setReadOnly(true);
    shown->setFocusPolicy(Qt::NoFocus);
  }

  combo_ = new QComboBox(this);
  combo_->setObjectName(plant_ == 2 ? QStringLiteral("Combo2") : QStringLiteral("Combo1"));
  combo_->addItems(생산입력판::몰탈비목록());
  combo_->setMaxVisibleItems(7);
  combo_->setEditable(true);
  combo_->lineEdit()->setValidator(pattern("^\\d?$", combo_));
  combo_->setCurrentIndex(int(생산입력판::몰탈비목록().indexOf(생산입력판::kMortarStart)));
  combo_->setFixedWidth(44);
  // activated comes from the operator's choice, not from setCurrentText, so a ratio written by 넣기
  // does not call the logic again.
  connect(combo_, &QComboBox::activated, this, [this](int) {
    const QString entry = combo_->currentText();
    run("Combo1", [this, entry] { logic_->몰탈선택(entry); });
  });

  setStyleSheet(QStringLiteral("QLineEdit:focus { background: #fff5b0; }"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(2, 2, 2, 2);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  auto label = [&](const char* text, int row, int col) {
    auto* l = new QLabel(S(text), this);
    grid->addWidget(l, row, col, Qt::AlignRight);
  };
  label("예정", 0, 0);
  grid->addWidget(code, 0, 1);
  label("생산", 0, 2);
  grid->addWidget(mix, 0, 3);
  // Plant 2 has no ticket mix box of its own, so its columns 4 and 5 stay empty in this row.
  if (plant_ == 1) {
    label("송장", 0, 4);
    grid->addWidget(ticketMix, 0, 5);
  }
  label("규격", 0, 6);
  grid->addWidget(spec, 0, 7);
  label("생산", 0, 8);
  grid->addWidget(lube, 0, 9);
  label("송장", 0, 10);
  grid->addWidget(s_lube, 0, 11);
  label("차번", 1, 0);
  grid->addWidget(truck, 1, 1, 1, 2);
  grid->addWidget(driver, 1, 3, 1, 2);
  grid->addWidget(time, 1, 5);
  label("현장명", 1, 6);
  grid->addWidget(site, 1, 7, 1, 5);
  auto* mortarGroup = new QGroupBox(S("몰탈"), this);
  auto* m = new QHBoxLayout(mortarGroup);
  m->setContentsMargins(4, 2, 4, 2);
  m->addWidget(combo_);
  m->addWidget(mortarCode);
  m->addWidget(mortarName);
  m->addWidget(mortar);
  grid->addWidget(mortarGroup, 0, 12, 2, 1);
  // The empty column 13 takes the spare width and keeps the boxes together on the left.
  grid->setColumnStretch(13, 1);

  // Each pair must start where the last one ended, or the chain breaks. It ends at the time box,
  // where Enter registers the entry.
  setTabOrder(code, mix);
  setTabOrder(mix, ticketMix);
  setTabOrder(ticketMix, lube);
  setTabOrder(lube, s_lube);
  setTabOrder(s_lube, combo_);
  setTabOrder(combo_, mortar);
  setTabOrder(mortar, truck);
  setTabOrder(truck, time);
  // At start the boxes are empty and the mortar ratio shows "5".
  if (plant_ == 2) time->setText(S("-"));
}

QLineEdit* EntryBoxes::box(상자칸 b) const {
  // The mortar ratio and the site tag have no entry in boxes_, so asking for them gives null.
  auto it = boxes_.find(int(b));
  return it == boxes_.end() ? nullptr : it->second;
}

QLineEdit* EntryBoxes::box(const QString& name) const {
  for (const auto& [b, e] : boxes_)
    if (e->objectName() == name) return e;
  return nullptr;
}

QString EntryBoxes::값(상자칸 b) const {
  if (b == 상자칸::몰탈비) return combo_->currentText();
  // The tag lives on the site box, so its id is mapped to that box before the lookup.
  QLineEdit* e = box(b == 상자칸::현장태그 ? 상자칸::현장 : b);
  if (!e) return {};
  return b == 상자칸::현장태그 ? e->property(kTagProperty).toString() : e->text();
}

void EntryBoxes::넣기(상자칸 b, const QString& text) {
  if (b == 상자칸::몰탈비) {
    combo_->setCurrentText(text);
    return;
  }
  QLineEdit* e = box(b == 상자칸::현장태그 ? 상자칸::현장 : b);
  if (!e) return;
  if (b == 상자칸::현장태그) {
    e->setProperty(kTagProperty, text);
    e->setToolTip(text);
  } else {
    e->setText(text);
    // setText leaves the cursor at the end; moving it back shows the beginning of a text longer
    // than the box.
    e->setCursorPosition(0);
  }
}

void EntryBoxes::초점(상자칸 b) {
  if (b == 상자칸::몰탈비) {
    combo_->setFocus();
    return;
  }
  if (QLineEdit* e = box(b)) e->setFocus();
}

bool EntryBoxes::eventFilter(QObject* watched, QEvent* e) {
  // The filter sees an event before the box does. Returning true keeps it from the box; the cases
  // that break let the box handle it as usual.
  auto is = [&](상자칸 b) { return watched == box(b); };
  switch (e->type()) {
    case QEvent::FocusIn:
      if (windowFocus(e)) break;
      if (is(상자칸::차번호)) run("GotFocus", [this] { logic_->차번호초점(); });
      break;
    case QEvent::FocusOut:
      if (windowFocus(e)) break;
      if (is(상자칸::예정번호)) run("LostFocus", [this] { logic_->예정조회(); });
      if (is(상자칸::몰탈량)) run("LostFocus", [this] { logic_->몰탈량나감(); });
      break;
    case QEvent::KeyPress:
      if (!isEnter(e)) break;
      // The comma runs the action first and then returns true, so the box never receives this
      // Enter.
      if (is(상자칸::차번호)) return run("KeyPress", [this] { logic_->차번호엔터(); }), true;
      if (is(상자칸::시간)) return run("KeyPress", [this] { logic_->등록(); }), true;
      if (is(상자칸::현장)) return run("KeyPress", [this] { logic_->현장엔터(); }), true;
      break;
    case QEvent::MouseButtonPress:
      if (is(상자칸::차번호)) {
        // Qt sends a double-click as press, release, double-click, release, with no second press.
        // The texts saved here therefore survive the first click: "12" is saved, the click empties
        // the box, and the double-click puts "12" back. Clearing the flag drops one left over from
        // a double-click whose release never arrived.
        afterDoubleClick_ = false;
        beforeClick_ = 값(상자칸::차번호);
        driverBeforeClick_ = 값(상자칸::기사);
      }
      break;
    case QEvent::MouseButtonRelease:
      // The release that ends a double-click is not another click.
      if (is(상자칸::차번호) && !std::exchange(afterDoubleClick_, false))
        run("Click", [this] { logic_->차번호클릭(); });
      break;
    case QEvent::MouseButtonDblClick:
      if (is(상자칸::차번호)) {
        // Set before the action runs, because the release that must be ignored comes after this
        // event.
        afterDoubleClick_ = true;
        // The click that began the double-click emptied the box; the picker
        // takes what the box held before it.
        if (값(상자칸::차번호).isEmpty()) {
          넣기(상자칸::차번호, beforeClick_);
          넣기(상자칸::기사, driverBeforeClick_);
        }
        run("DblClick", [this] { logic_->차번호더블클릭(); });
        return true;
      }
      if (is(상자칸::시간)) return run("DblClick", [this] { logic_->등록(); }), true;
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, e);
}

// ------------------------------------------------------------------ panel

ProductionEntryPanel::ProductionEntryPanel(Station& station, PickList& picks,
                                           const std::function<생산입력판::연결(int)>& hooks, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("생산입력"));
  // hooks is called once per plant, so each logic object holds its own set of services.
  plant1_ = new EntryBoxes(station, 1, picks, hooks(1), this);
  plant2_ = new EntryBoxes(station, 2, picks, hooks(2), this);
  // The console registers for plant 1 only; plant 2's twin is there and hidden.
  plant2_->hide();
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(plant1_);
  layout->addWidget(plant2_);
}

void ProductionEntryPanel::예정선택(const 생산입력값& values) {
  // The hidden plant 2 is filled as well, so both sets hold the same pick.
  plant1_->logic().예정선택(values);
  plant2_->logic().예정선택(values);
}

void ProductionEntryPanel::setTruck(const QString& cno, const QString& name) {
  for (EntryBoxes* p : {plant1_, plant2_}) {
    // Writes the boxes directly; the filter reacts to focus, keys and the mouse, not to text, so
    // no truck-box action runs.
    p->넣기(생산입력상자::칸::차번호, cno);
    p->넣기(생산입력상자::칸::기사, name);
  }
}
