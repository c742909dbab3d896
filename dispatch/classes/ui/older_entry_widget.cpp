/*
 * Builds the entry panel's boxes from one table and turns their focus, key, click and list events
 * into calls on the panel's logic. The logic reads and fills the boxes back through the 구생산지시상자
 * interface, which this widget implements, so neither side keeps a second copy of the texts. Focus
 * and key events arrive through one event filter, the rest through signals, and both enter the
 * logic by way of `run`. The mortar ratio is a combo box outside the table and is handled apart.
 */
#include "dispatch/classes/ui/older_entry_widget.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

#include "app/ui/start/action_guard.h"

namespace {

using 상자칸 = 구생산지시상자::칸;

QString S(const char* s) { return QString::fromUtf8(s); }

struct 상자정의 {
  상자칸 box;
  const char* name;
  const char* caption;
  const char* prompt;  // the host's message line when the box gets the focus
  int width;
  bool readOnly;
};

// 몰탈비 has no entry here, so `box` returns null for it. An empty prompt leaves the host's message
// line as it is. A new box needs an entry here and a `place` call in the constructor.
const 상자정의 kBoxes[] = {
    {상자칸::차번호, "cno", "차번호", "차량번호 끝자리를 입력하세요", 56, false},
    {상자칸::기사, "name", "기사", "", 70, true},
    {상자칸::거래처, "saho", "거래처", "", 150, true},
    {상자칸::현장, "hyun", "현장", "", 150, true},
    {상자칸::배합코드, "bcode", "배합", "", 48, true},
    {상자칸::배합명, "bhap", "", "", 150, true},
    {상자칸::생산배합, "t_bcode", "생산배합", "생산 배합코드를 입력하세요 (+: 바로 등록)", 48, false},
    {상자칸::생산배합명, "t_bhap", "", "", 110, true},
    {상자칸::몰탈배합, "m_bcode", "몰탈배합", "", 48, true},
    {상자칸::몰탈규격, "m_bhap", "", "", 110, true},
    {상자칸::몰탈량, "m_lube", "몰탈량", "몰탈량을 입력하세요", 44, false},
    {상자칸::생산량, "lube", "생산", "생산량을 입력하세요", 50, false},
    {상자칸::인쇄량, "s_lube", "인쇄", "송장에 인쇄할 양을 입력하세요", 50, false},
    {상자칸::시간, "sotime", "시간", "시간을 입력하세요 (-: 자동)", 50, false},
    {상자칸::확인, "chk", "확인", "호기를 확인하세요 (1,3: 1호기 2,4: 2호기, Del: 취소)", 24, false},
    {상자칸::지시번호, "slmp", "지시번호", "", 30, true},
};

const char* captionOf(상자칸 b) {
  for (const 상자정의& d : kBoxes)
    if (d.box == b) return d.caption;
  return "";
}

// Finds the table entry by comparing widget pointers; null for the two combo boxes, which
// therefore show no prompt.
const 상자정의* def(QObject* box, const std::map<int, QLineEdit*>& boxes) {
  for (const 상자정의& d : kBoxes) {
    auto it = boxes.find(int(d.box));
    if (it != boxes.end() && it->second == box) return &d;
  }
  return nullptr;
}

}  // namespace

OlderEntryPanel::OlderEntryPanel(Station& station, PlantHost& plants, 구생산지시::연결 hooks, QWidget* parent)
    : QGroupBox(S("1호기 생산지시"), parent), hooks_(hooks) {
  setObjectName(QStringLiteral("chul_input1"));
  // The logic receives this widget before any box exists, so its constructor may keep the
  // reference but must not read or fill a box. `hooks_` was copied from `hooks` before this move,
  // and the event filter still needs that copy for the prompts.
  logic_ = std::make_unique<구생산지시>(station, plants, *this, std::move(hooks), title());
  auto* grid = new QGridLayout(this);
  int col = 0, row = 0;
  // A caption takes one column and its widget the next; an empty caption takes none. The row wraps
  // once twelve columns are used.
  auto place = [&](QWidget* w, const char* caption) {
    if (*caption) grid->addWidget(new QLabel(S(caption), this), row, col++, Qt::AlignRight);
    grid->addWidget(w, row, col++);
    if (col >= 12) {
      col = 0;
      ++row;
    }
  };
  for (const 상자정의& d : kBoxes) {
    auto* e = new QLineEdit(this);
    e->setObjectName(S(d.name));
    e->setFixedWidth(d.width);
    e->setReadOnly(d.readOnly);
    // Tab and mouse clicks pass over the boxes that only the logic fills.
    if (d.readOnly) e->setFocusPolicy(Qt::NoFocus);
    e->installEventFilter(this);
    boxes_[int(d.box)] = e;
  }
  schedules_ = new QComboBox(this);
  schedules_->setObjectName(QStringLiteral("yejung"));
  schedules_->setMinimumWidth(300);
  schedules_->installEventFilter(this);
  mortar_ = new QComboBox(this);
  mortar_->setObjectName(QStringLiteral("moltal"));
  mortar_->addItems({S("0"), S("1"), S("2"), S("3"), S("4"), S("5"), S("9")});
  volumeSupport_ = new QCheckBox(S("물량지원"), this);
  truckSupport_ = new QCheckBox(S("차량지원"), this);
  register_ = new QPushButton(S("등록"), this);
  cancel_ = new QPushButton(S("취소"), this);

  place(box(상자칸::차번호), "차번호");
  place(box(상자칸::기사), "");
  place(volumeSupport_, "");
  place(truckSupport_, "");
  col = 0;
  ++row;
  grid->addWidget(new QLabel(S("예정"), this), row, col++, Qt::AlignRight);
  grid->addWidget(schedules_, row, col, 1, 6);
  col = 0;
  ++row;
  for (상자칸 b : {상자칸::거래처, 상자칸::현장, 상자칸::배합코드, 상자칸::배합명}) place(box(b), captionOf(b));
  col = 0;
  ++row;
  place(box(상자칸::생산배합), "생산배합");
  place(box(상자칸::생산배합명), "");
  place(mortar_, "몰탈");
  place(box(상자칸::몰탈배합), "");
  place(box(상자칸::몰탈규격), "");
  place(box(상자칸::몰탈량), "몰탈량");
  col = 0;
  ++row;
  // Five captioned boxes take columns 0 to 9 and the two buttons 10 and 11, which just fills the
  // row.
  for (상자칸 b : {상자칸::생산량, 상자칸::인쇄량, 상자칸::시간, 상자칸::확인, 상자칸::지시번호})
    place(box(b), captionOf(b));
  place(register_, "");
  place(cancel_, "");
  // Column 13 lies beyond the last used one and takes the spare width, so the boxes stay packed to
  // the left.
  grid->setColumnStretch(13, 1);
  지원보임(false);

  // `activated` fires only on the user's choice, so refilling the list or setting the ratio from
  // the logic does not call back into it.
  connect(schedules_, &QComboBox::activated, this, [this](int) { run("yejung", [this] { logic_->예정선택(); }); });
  connect(mortar_, &QComboBox::activated, this, [this](int) {
    const QString d = mortar_->currentText();
    run("moltal", [this, d] { logic_->몰탈선택(d); });
  });
  connect(register_, &QPushButton::clicked, this, [this] { run("등록", [this] { logic_->등록(); }); });
  connect(cancel_, &QPushButton::clicked, this, [this] { run("취소", [this] { logic_->취소(); }); });
}

OlderEntryPanel::~OlderEntryPanel() = default;

void OlderEntryPanel::run(const char* what, const std::function<void()>& body) {
  guardedAction(QStringLiteral("chul_input1.") + S(what), body);
}

QLineEdit* OlderEntryPanel::box(칸 b) const {
  auto it = boxes_.find(int(b));
  return it == boxes_.end() ? nullptr : it->second;
}

QString OlderEntryPanel::값(칸 b) const {
  if (b == 상자칸::몰탈비) return mortar_->currentText();
  QLineEdit* e = box(b);
  return e ? e->text() : QString();
}

void OlderEntryPanel::넣기(칸 b, const QString& text) {
  if (b == 상자칸::몰탈비) {
    // The combo is not editable: a text that is not among its items leaves the ratio unchanged.
    mortar_->setCurrentText(text);
    return;
  }
  if (QLineEdit* e = box(b)) e->setText(text);
}

void OlderEntryPanel::초점(칸 b) {
  if (QLineEdit* e = box(b)) e->setFocus();
}

// `filling_` keeps a focus event during the refill from starting another one. The index is cleared
// last because adding items to an empty combo selects the first; without it 예정선택 would report
// entry 0 instead of -1.
void OlderEntryPanel::예정목록(const QStringList& entries) {
  filling_ = true;
  schedules_->clear();
  schedules_->addItems(entries);
  schedules_->setCurrentIndex(-1);
  filling_ = false;
}

// Both ticks are cleared on showing as well as hiding, so a support kind ticked for one load does
// not carry over to the next.
void OlderEntryPanel::지원보임(bool shown) {
  volumeSupport_->setChecked(false);
  truckSupport_->setChecked(false);
  volumeSupport_->setVisible(shown);
  truckSupport_->setVisible(shown);
}

bool OlderEntryPanel::eventFilter(QObject* watched, QEvent* e) {
  // Switching windows or opening a popup is not entering or leaving a box. Without this test,
  // returning to the program with the focus in the truck number box would reset the panel.
  const bool window = (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) &&
                      (static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason ||
                       static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason);
  if (window) return QGroupBox::eventFilter(watched, e);
  auto is = [&](상자칸 b) { return watched == box(b); };
  if (e->type() == QEvent::FocusIn) {
    if (watched == schedules_ && !filling_) run("yejung.GotFocus", [this] { logic_->예정목록초점(); });
    // The prompt goes out before the logic runs, so a message from the logic comes after it.
    if (const 상자정의* d = def(watched, boxes_); d && *d->prompt && hooks_.안내) hooks_.안내(S(d->prompt));
    if (is(상자칸::차번호)) run("cno.GotFocus", [this] { logic_->차번호초점(); });
    if (is(상자칸::생산량)) run("lube.GotFocus", [this] { logic_->생산량초점(); });
    if (is(상자칸::인쇄량)) run("s_lube.GotFocus", [this] { logic_->인쇄량초점(); });
  } else if (e->type() == QEvent::FocusOut) {
    if (is(상자칸::차번호)) run("cno.LostFocus", [this] { logic_->차번호나감(); });
    if (is(상자칸::생산배합)) run("t_bcode.LostFocus", [this] { logic_->생산배합나감(); });
  } else if (e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    // Returning true swallows the key, so the "+" is not typed into the mix code; Del in the
    // confirmation box is consumed the same way.
    if (is(상자칸::생산배합) && k->text() == QLatin1String("+"))
      return run("t_bcode.KeyPress", [this] { logic_->등록(); }), true;
    if (is(상자칸::확인) && k->key() == Qt::Key_Delete) return run("chk.KeyPress", [this] { logic_->취소(); }), true;
  }
  return QGroupBox::eventFilter(watched, e);
}
