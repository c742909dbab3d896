/*
 * Builds a ticket entry window from a table of line edits, one per buffer field, and keeps them in
 * step with the editor object that holds the values. Typing goes straight into the editor, Enter
 * runs a look-up there, and refresh writes the editor's values back into the boxes. Before such a
 * look-up or a print, syncBoxes pushes the editable boxes down, since the refresh that follows
 * overwrites them. The field name ties the parts together: it is the key of the box map, the
 * object name the event filter reads and the name handed to the editor.
 */
#include "tickets/ui/zelk_song_form.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/core/dates.h"
#include "app/station.h"
#include "app/ui/controls/widgets/input_boxes.h"
#include "app/ui/start/action_guard.h"
#include "app/ui/start/form_opener.h"
#include "tickets/manage/ticket_rules.h"
#include "tickets/schedule_view/ui/car_disp_dialog.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

struct BoxDef {
  const char* field;
  const char* label;
  const char* allowed;  // what may be typed (a pattern), empty: anything
  int length;           // 0: no limit
  bool shownOnly;
  bool korean;
  const char* tip;
};

// The boxes in the order of the form, each over its buffer field.
const BoxDef kBoxes[] = {
    {"date", "일    자", "", 0, false, false, ""},
    {"code", "예정번호", "[0-9]{0,2}", 2, false, false, ""},
    {"cono", "송장번호", "", 4, true, false, ""},
    {"scode", "거래처코드", "", 0, false, true, ""},
    {"saho", "거래처명", "", 0, true, true, ""},
    {"hcode", "현장코드", "", 0, false, true, ""},
    {"hyun", "현장명", "", 0, true, true, ""},
    {"bcode", "규격코드", "", 0, false, false, ""},
    {"bhap", "규격명", "", 0, true, false, ""},
    {"cno", "차 번 호", "", 4, false, false, ""},
    {"carnum", "차량앞번호", "", 20, false, true, "차번호 앞에 인쇄되는 번호판 글자"},
    {"name", "기사명", "", 0, true, true, ""},
    {"time", "출하시간", "[0-9]{0,4}", 4, false, false, ""},
    {"lube", "출 하 량", "[0-9]{0,4}(\\.[0-9]{0,2})?", 7, false, false, ""},
    {"nuge2", "출하누계", "[0-9]{0,4}(\\.[0-9]{0,2})?", 7, false, false, ""},
    {"nuge1", "차대수", "[0-9]{0,4}", 4, false, false, ""},
    {"bno", "송장구분", "[0-9]?", 1, false, false, "1: 일반송장        3:몰탈송장 "},
    {"gno", "골재코드", "", 2, false, false, ""},
    {"gol", "골재명", "", 0, true, false, ""},
    {"sno", "시멘트코드", "", 2, false, false, ""},
    {"simen", "시멘트명", "", 0, true, false, ""},
    {"prt", "송장종류", "[0-9]?", 1, false, false, "(자사 송장 : 0      타사송장 : 1)"},
    {"moltal", "몰탈비율", "[0-9]?", 1, false, false, ""},
    {"m_bcode", "몰탈규격", "", 0, true, false, ""},
    {"m_bhap", "", "", 0, true, false, ""},
    {"mollube", "몰탈량", "[0-9]?(\\.[0-9]{0,2})?", 4, false, false, ""},
    {"출하자", "출하자", "", 20, false, true, ""},
};

// Formats a buffer value by field: a code of 3 becomes "03", a lube of 6 becomes "6.00", and null
// in a numeric field gives an empty box instead of 0.
QString shown(const QString& field, const QVariant& v) {
  if (field == QLatin1String("date")) {
    const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : dates::parse(v.toString());
    return d.isValid() ? dates::text(d) : v.toString().trimmed();
  }
  if (field == QLatin1String("lube") || field == QLatin1String("nuge2") || field == QLatin1String("mollube"))
    return v.isNull() || v.toString().trimmed().isEmpty() ? QString() : QString::number(v.toDouble(), 'f', 2);
  if (field == QLatin1String("code"))
    return v.isNull() ? QString() : QStringLiteral("%1").arg(v.toInt(), 2, 10, QChar(u'0'));
  if (field == QLatin1String("cono") || field == QLatin1String("nuge1") || field == QLatin1String("prt"))
    return v.isNull() ? QString() : QString::number(v.toInt());
  if (field == QLatin1String("m_bcode")) return 송장규칙::마스크표시(v, S("9-999"), false);
  return v.toString().trimmed();
}

}  // namespace

// Members are initialised in the order the header declares them, and that order matters: editor_
// takes its picks and printing from kit_, and upkeep_ uses layouts_ and kit_. build must run
// before refresh, which dereferences the prt box.
ZelkSongForm::ZelkSongForm(Station& station, const TicketFormSeams& seams, QWidget* parent)
    : QWidget(parent, Qt::Window),
      s_(station),
      kit_(station, seams, this),
      editor_({station, kit_.picks(), kit_.printing()}),
      layouts_(station.folder),
      upkeep_(station.g, station.dialogs, layouts_, station.clock, kit_.layoutEditor()) {
  setObjectName(S("송장발행"));
  setWindowTitle(S("임의송장발행"));
  // Reloads the view only if openView returns one; otherwise the hook does nothing.
  editor_.차량현황새로고침 = [] {
    if (CarDispDialog* view = CarDispDialog::openView()) view->reload();
  };
  build();
  refresh();
  resize(900, 420);
}

void ZelkSongForm::showEvent(QShowEvent* e) {
  // Over the middle of the window that opened it.
  if (!placed_ && parentWidget()) {
    // Centred on the first show only, so a form hidden and shown again stays where the user moved
    // it.
    placed_ = true;
    const QRect over = parentWidget()->window()->frameGeometry();
    move(over.center() - rect().center());
  }
  QWidget::showEvent(e);
}

ZelkSongForm::~ZelkSongForm() = default;

// An unknown name gives null and, unlike with operator[], adds no entry to the map. Callers in
// this file dereference the result directly, so the names they pass must stay in kBoxes.
QLineEdit* ZelkSongForm::box(const QString& field) const {
  auto it = boxes_.find(field);
  return it == boxes_.end() ? nullptr : it->second;
}

void ZelkSongForm::build() {
  auto* root = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  auto* title = new QLabel(S("임의송장발행"), this);
  QFont big = title->font();
  big.setPointSize(big.pointSize() + 5);
  big.setBold(true);
  title->setFont(big);
  mode_ = new QLabel(editor_.모드(), this);
  mode_->setObjectName(S("모드"));
  QFont bold = mode_->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 3);
  mode_->setFont(bold);
  mode_->setStyleSheet(editor_.수정모드() ? S("color: red") : S("color: blue"));
  head->addWidget(title);
  head->addStretch(1);
  head->addWidget(mode_);
  root->addLayout(head);

  auto* grid = new QGridLayout;
  int i = 0;
  for (const BoxDef& b : kBoxes) {
    const QString field = S(b.field);
    auto* e = new QLineEdit(this);
    e->setObjectName(field);
    boxes_[field] = e;
    if (b.length > 0) e->setMaxLength(b.length);
    // The pattern must match the whole text, so lube takes up to "1234.56", the 7 characters its
    // length allows. An empty box passes each of these patterns.
    if (*b.allowed) e->setValidator(new QRegularExpressionValidator(QRegularExpression(S(b.allowed)), e));
    if (*b.tip) e->setToolTip(S(b.tip));
    e->setReadOnly(b.shownOnly);
    if (b.korean)
      이름칸(e);
    else
      코드칸(e);
    // Ten boxes to a column block, three grid columns to a block: caption, box, extra label. prt
    // has index 21, so it lands in row 1 with its caption in column 6, its box in 7 and formKind_
    // in 8.
    const int row = i % 10, col = (i / 10) * 3;
    if (field == QLatin1String("moltal")) {
      // The mortar ratio stands after a fixed "1" and ":".
      auto* ratio = new QHBoxLayout;
      ratio->addWidget(new QLabel(S("1 :"), this));
      ratio->addWidget(e);
      grid->addWidget(new QLabel(S(b.label), this), row, col);
      grid->addLayout(ratio, row, col + 1);
    } else {
      grid->addWidget(new QLabel(S(b.label), this), row, col);
      grid->addWidget(e, row, col + 1);
    }
    if (field == QLatin1String("prt")) {
      formKind_ = new QLabel(this);
      formKind_->setObjectName(S("송장종류표시"));
      grid->addWidget(formKind_, row, col + 2);
    }
    ++i;
    e->installEventFilter(this);
    if (field == QLatin1String("date")) e->setInputMask(S("9999.99.99"));
    // textEdited fires for the user's typing but not for setText, so refresh can fill the boxes
    // without writing back into the editor.
    connect(e, &QLineEdit::textEdited, this, [this, field](const QString& text) {
      // This name does not go through 설정; 출하자설정 takes it when the box is left or the ticket
      // prints.
      if (field == QStringLiteral("출하자")) return;
      if (field == QLatin1String("hcode")) {
        // A changed site code makes the customer and site name on show stale, so their boxes are
        // emptied until a look-up fills them again.
        editor_.현장코드입력();
        for (const char* f : {"scode", "saho", "hyun"}) box(S(f))->clear();
      }
      editor_.설정(field, text);
    });
    // Qt holds this signal back while the validator or input mask finds the text incomplete, so a
    // half-typed date starts no look-up.
    connect(e, &QLineEdit::returnPressed, this,
            [this, field] { guardedAction(S("zelk_song.") + field, [this, field] { onEnter(field); }); });
  }
  // A mix picker hands nothing back here; where none is built in the
  // double click on the mortar ratio has nothing to open.
  if (!formAvailable(s_.forms, S("bhap"))) box(S("moltal"))->setToolTip(S("배합 선택 화면이 없습니다"));
  root->addLayout(grid);
  root->addStretch(1);

  auto* buttons = new QHBoxLayout;
  print_ = new QPushButton(S("송장 인쇄"), this);
  print_->setObjectName(S("송장인쇄"));
  print_->setContextMenuPolicy(Qt::CustomContextMenu);
  quit_ = new QPushButton(S("종료"), this);
  quit_->setToolTip(S("임의 발행 종료"));
  buttons->addStretch(1);
  buttons->addWidget(print_);
  buttons->addWidget(quit_);
  root->addLayout(buttons);
  connect(print_, &QPushButton::clicked, this, [this] { guardedAction(S("zelk_song.인쇄"), [this] { print(); }); });
  connect(print_, &QWidget::customContextMenuRequested, this, [this] { layoutUpkeep(); });
  connect(quit_, &QPushButton::clicked, this, [this] { close(); });
}

void ZelkSongForm::refresh() {
  for (auto& [field, e] : boxes_) {
    if (field == QStringLiteral("출하자"))
      e->setText(editor_.출하자());
    else
      e->setText(shown(field, editor_.값(field)));
  }
  if (formKind_) formKind_->setText(editor_.송장종류정리());
  // Shown a second time because the loop filled this box before 송장종류정리 ran; now it has whatever
  // value that call left.
  box(S("prt"))->setText(shown(S("prt"), editor_.값(S("prt"))));
}

// Read-only boxes are left out: they show looked-up or formatted text, which must not replace the
// buffer's own values.
void ZelkSongForm::syncBoxes() {
  for (auto& [field, e] : boxes_)
    if (field != QStringLiteral("출하자") && !e->isReadOnly()) editor_.설정(field, e->text().trimmed());
}

// Sends Enter in one box to its look-up. When the look-up returns false the boxes are not redrawn;
// a box with no look-up, such as lube, only gets the sync.
void ZelkSongForm::onEnter(const QString& field) {
  // What the other boxes hold now stays when a look-up redraws them.
  syncBoxes();
  bool changed = false;
  const QString text = box(field)->text();
  if (field == QLatin1String("date")) changed = editor_.예정찾기(text);
  if (field == QLatin1String("scode") || field == QLatin1String("hcode")) {
    changed = editor_.거래처현장찾기(text);
    // Focus moves on only after a hit, so a failed look-up leaves the cursor in the box to be
    // corrected.
    if (changed && field == QLatin1String("scode")) box(S("bcode"))->setFocus();
  }
  if (field == QLatin1String("bcode")) {
    changed = editor_.규격찾기(text);
    if (changed) box(S("cno"))->setFocus();
  }
  if (field == QLatin1String("cno")) changed = editor_.차량찾기(text);
  if (field == QLatin1String("gno")) changed = editor_.골재찾기();
  if (field == QLatin1String("sno")) changed = editor_.시멘트찾기();
  if (changed) refresh();
}

void ZelkSongForm::print() {
  // What is in the boxes now is what prints.
  syncBoxes();
  QString error;
  // A failure here is only logged, and the print goes on.
  if (!editor_.출하자설정(box(S("출하자"))->text().trimmed(), &error)) s_.log.editlog(S("출하자 저장 실패: ") + error);
  editor_.송장종류정리();
  editor_.인쇄();
  refresh();
}

void ZelkSongForm::layoutUpkeep() {
  guardedAction(S("zelk_song.양식"), [this] { upkeep_.실행(); });
}

bool ZelkSongForm::eventFilter(QObject* watched, QEvent* e) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (!edit) return QWidget::eventFilter(watched, e);
  const QString field = edit->objectName();
  if (e->type() == QEvent::MouseButtonDblClick) {
    if (field == QLatin1String("time")) {
      editor_.출하시간지금();
      edit->setText(editor_.글(S("time")));
      return true;
    }
    if (field == QLatin1String("moltal")) {
      // The mix picker in its mortar mode: its choice is written nowhere.
      guardedAction(S("zelk_song.moltal"), [this] {
        s_.g.HEAD = 1;
        s_.g.moltal1 = 1;
        TicketFormKit::openForm(s_, S("bhap"), this, false);
      });
      return true;
    }
  }
  if (e->type() == QEvent::FocusIn) {
    // The box entered last decides moltal1: 1 after the ratio box, 0 after mollube.
    if (field == QLatin1String("moltal")) s_.g.moltal1 = 1;
    if (field == QLatin1String("mollube")) s_.g.moltal1 = 0;
  }
  // Qt also reports a focus loss for causes such as a popup menu or a switch of window, so
  // leavesTheBox judges the reason first.
  if (e->type() == QEvent::FocusOut && leavesTheBox(static_cast<QFocusEvent*>(e)->reason())) {
    if (field == QLatin1String("prt")) {
      editor_.설정(field, edit->text().trimmed());
      formKind_->setText(editor_.송장종류정리());
      edit->setText(shown(field, editor_.값(field)));
    }
    if (field == QStringLiteral("출하자")) {
      QString error;
      if (!editor_.출하자설정(edit->text().trimmed(), &error)) s_.log.editlog(S("출하자 저장 실패: ") + error);
    }
    // No syncBoxes is needed before this refresh, as textEdited has already passed typed buffer
    // fields to the editor.
    if (field == QLatin1String("hcode"))
      guardedAction(S("zelk_song.hcode"), [this] {
        if (editor_.거래처현장찾기(box(S("hcode"))->text())) refresh();
      });
  }
  return QWidget::eventFilter(watched, e);
}

void ZelkSongForm::keyPressEvent(QKeyEvent* e) {
  // A QLineEdit leaves Esc unhandled, so the key reaches the form from whichever box has the
  // focus.
  if (e->key() == Qt::Key_Escape) {
    guardedAction(S("zelk_song.Esc"), [this] {
      if (s_.dialogs.yes(S(" 종료하시겠습니까?"), S("종료 확인"))) close();
    });
    return;
  }
  QWidget::keyPressEvent(e);
}

void ZelkSongForm::closeEvent(QCloseEvent* e) {
  // closed_ keeps 닫기 to a single run, as Qt can deliver more than one close event to the same
  // widget.
  if (!closed_) {
    closed_ = true;
    editor_.닫기();
  }
  QWidget::closeEvent(e);
}
