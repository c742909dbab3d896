/*
 * Runs the ticket management window: a grid of tickets, edit boxes with the current ticket's
 * values, and buttons and keys that act on it. list_ holds the rows and the current position;
 * showRow() carries them into the grid and boxes, and boxes() collects the typed values for a save
 * or a lookup. Status actions pass through act(), which afterwards shows the row list_ has made
 * current. The constructor switches the console off and reads the day, and finish() undoes this
 * once, however the form is closed.
 */
#include "tickets/ui/sujung_form.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "app/station.h"
#include "app/ui/controls/widgets/cursor_list.h"
#include "app/ui/controls/widgets/input_boxes.h"
#include "app/ui/start/action_guard.h"
#include "tickets/manage/ticket_rules.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// A header click uses its section number as the index into this table to find the sort field, so
// the grid's columns must be built in the same order. The ticket keys and the tooltip depend on
// column 0.
struct GridColumn {
  const char* field;
  const char* header;
  const char* mask;
  bool numeric;
  int width;
};

const GridColumn kColumns[] = {
    {"cono", "송장No", "9999", true, 55},
    {"code", "예정No", "99", true, 45},
    {"scode", "거래처No", "999999", false, 65},
    {"saho", "거래처명", "", false, 130},
    {"hcode", "현장No", "9999", false, 50},
    {"hyun", "현장명", "", false, 150},
    {"bcode", "배합No", "9-999", false, 55},
    {"bhap", "배합명", "", false, 80},
    {"lube", "출하량", "99.99", true, 55},
    {"nuge2", "출하누계", "9999.99", true, 65},
    {"time", "시간", "9999", false, 45},
    {"cno", "차번", "9999", false, 45},
    {"name", "기사명", "", false, 60},
    {"nuge1", "대수", "9999", true, 40},
    {"bno", "호기", "9", false, 35},
    {"gol", "골 재", "", false, 70},
    {"simen", "시 멘 트", "", false, 70},
    {"moltal", "몰탈", "9", false, 35},
    {"m_bcode", "몰탈No", "9-999", false, 50},
    {"m_bhap", "몰탈배합", "99-999-99XXX", false, 80},
    {"mollube", "몰탈량", "9.99", true, 50},
    {"chek_cont", "구 분", "", false, 45},
    {"remk", "비 고", "", false, 120},
};

// A box that is not shown still exists and takes part in boxes() and setBoxes(), so 호기, 골재 and 시멘트
// travel with a save although the operator cannot see them.
struct Box {
  const char* name;
  const char* label;
  bool shown;
};

const Box kBoxes[] = {
    {"송장번호", "송장No", true},   {"예정번호", "예정No", true}, {"거래처코드", "코드", true},
    {"거래처명", "거래처명", true}, {"현장코드", "코드", true},   {"현장명", "현장명", true},
    {"규격코드", "코드", true},     {"규격명", "규격명", true},   {"출하량", "출하량", true},
    {"출하누계", "누계", true},     {"시간", "시간", true},       {"차번", "차번", true},
    {"기사명", "기사명", true},     {"대수", "대수", true},       {"호기", "호기", false},
    {"골재", "골재", false},        {"시멘트", "시멘트", false},
};

// The boxes that select their whole text when they get the focus.
const char* kSelectAll[] = {"거래처명", "현장명", "규격명", "출하량", "출하누계", "시간", "차번", "기사명", "대수"};

}  // namespace

SujungForm::SujungForm(Station& station, const TicketFormSeams& seams, QWidget* parent)
    : QDialog(parent), s_(station), kit_(station, seams, this), list_(station, kit_.status(), kit_.picks()) {
  setObjectName(QStringLiteral("sujung"));
  setWindowTitle(S("송장관리"));
  setModal(true);
  // list_ reaches the form through this callback and needs no widget code of its own. Where o_chul
  // is not registered, nothing opens.
  list_.waterTrucks = [this] { TicketFormKit::openForm(s_, QStringLiteral("o_chul"), this, true); };
  // Must come before the rest: button() returns null until build() has filled the map, and
  // reload() needs the grid and the boxes.
  build();
  // Opening: the console off, the sort by ticket number, the editing buttons
  // only where tickets may be edited, the day.
  if (s_.dspch) s_.dspch->setConsoleEnabled(false);
  // The sort key belongs to the station and not to the form, so it is set at each opening, ahead
  // of the read in reload().
  s_.g.order_key = QStringLiteral("CONO");
  if (!송장규칙::편집권한(s_.g))
    for (const char* c : {"수정발행(F4)", "삭제(Del)", "복구(Ins)", "호기수정(F5)"}) button(S(c))->hide();
  reload();
  resize(1180, 640);
}

SujungForm::~SujungForm() = default;

// Gives null for an unknown name. boxes(), setBoxes() and build() use the result unchecked, so the
// names they spell out must match kBoxes.
QLineEdit* SujungForm::box(const QString& name) const {
  auto it = boxes_.find(name);
  return it == boxes_.end() ? nullptr : it->second;
}

QPushButton* SujungForm::button(const QString& caption) const {
  auto it = buttons_.find(caption);
  return it == buttons_.end() ? nullptr : it->second;
}

void SujungForm::build() {
  auto* root = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* title = new QLabel(S("송장관리"), this);
  QFont big = title->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  title->setFont(big);
  top->addWidget(title);
  top->addSpacing(20);
  top->addWidget(new QLabel(S("제목을 마우스로 찍으면 그 순서데로 정렬 됩니다!!!"), this), 1);
  quit_ = new QToolButton(this);
  quit_->setObjectName(QStringLiteral("Command1"));
  quit_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  quit_->setToolTip(S("출하관리 프로그램을 끝냄니다."));
  top->addWidget(quit_);
  root->addLayout(top);

  std::vector<ListColumn> columns;
  for (const GridColumn& c : kColumns) {
    const QString mask = S(c.mask);
    const bool numeric = c.numeric;
    columns.emplace_back(
        S(c.field), S(c.header), c.width,
        [mask, numeric](const QVariant& v) { return 송장규칙::마스크표시(v, mask, numeric); },
        numeric ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
  }
  grid_ = new CursorList(QStringLiteral("Grid1"), std::move(columns), this);
  grid_->setToolTip(S("헤더를 클릭하면 그 순으로 정렬됩니다."));
  // Key presses arrive at the grid itself and tooltip requests at its viewport, so eventFilter()
  // has to watch both.
  grid_->installEventFilter(this);
  grid_->viewport()->installEventFilter(this);
  root->addWidget(grid_, 1);

  auto* boxes = new QGridLayout;
  int i = 0;
  for (const Box& b : kBoxes) {
    auto* e = new QLineEdit(this);
    e->setObjectName(S(b.name));
    boxes_[S(b.name)] = e;
    auto* label = new QLabel(S(b.label), this);
    label->setBuddy(e);
    if (!b.shown) {
      e->hide();
      label->hide();
      continue;
    }
    boxes->addWidget(label, i / 7, (i % 7) * 2);
    boxes->addWidget(e, i / 7, (i % 7) * 2 + 1);
    ++i;
  }
  // The ticket is the selected row's: its number is shown, never typed.
  box(S("송장번호"))->setReadOnly(true);
  for (auto& [name, e] : boxes_) {
    if (name == S("거래처명") || name == S("현장명") || name == S("기사명"))
      이름칸(e);
    else
      코드칸(e);
  }
  // eventFilter() selects the text of any line edit it watches, so this list alone decides which
  // boxes behave that way.
  for (const char* n : kSelectAll) box(S(n))->installEventFilter(this);
  root->addLayout(boxes);

  auto* buttons = new QHBoxLayout;
  const std::pair<const char*, int> actions[] = {{"수정", 0},         {"재발행(F3)", -2}, {"수정발행(F4)", -3},
                                                 {"삭제(Del)", 7},    {"복구(Ins)", 22},  {"호기수정(F5)", -4},
                                                 {"탕수수정(F6)", -5}};
  // Key 0 marks the button that saves the boxes; the other numbers go unchanged through act() to
  // the list's status action.
  for (const auto& [caption, key] : actions) {
    auto* b = new QPushButton(S(caption), this);
    // Enter in a name box starts a lookup, so no button may take it as the dialog's default.
    b->setAutoDefault(false);
    buttons_[S(caption)] = b;
    buttons->addWidget(b);
    // A lambda cannot capture a structured binding before C++20, hence the plain copy.
    const int k = key;
    if (k == 0)
      connect(b, &QPushButton::clicked, this, [this] { save(); });
    else
      connect(b, &QPushButton::clicked, this, [this, k] { act(k, false); });
  }
  button(S("탕수수정(F6)"))->hide();
  // A key on the focused restore button reaches every status action.
  button(S("복구(Ins)"))->installEventFilter(this);
  buttons->addStretch(1);
  root->addLayout(buttons);

  connect(quit_, &QToolButton::clicked, this, [this] { guardedAction(S("sujung.종료"), [this] { close(); }); });
  // list_ has to follow the grid's selection, because sorting and the fallbacks in act() and
  // save() ask it for the current ticket or row.
  connect(grid_, &CursorList::rowChosen, this, [this](int row) {
    guardedAction(S("sujung.Grid1"), [this, row] {
      list_.행선택(row);
      setBoxes(list_.상자(row));
    });
  });
  // Sorting moves the rows, so the ticket number is noted first and looked up again afterwards. A
  // false result without an error text leaves the display as it is; one with a text still redraws
  // it.
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    const QString field = S(kColumns[section].field).toUpper();
    guardedAction(S("sujung.Grid1"), [this, field] {
      const int cono = list_.현재송장();
      QString error;
      if (list_.정렬하기(field, &error) || !error.isEmpty()) showRow(list_.행찾기(cono));
    });
  });
  for (const char* n : {"거래처명", "현장명", "규격명", "차번", "기사명"}) {
    const QString name = S(n);
    connect(box(name), &QLineEdit::returnPressed, this,
            [this, name] { guardedAction(S("sujung.") + name, [this, name] { search(name); }); });
  }
}

// With cono 0, or a ticket that is not found, the row list_ holds as current after the read is
// shown. A failed read is reported and the display is refreshed all the same.
void SujungForm::reload(int cono) {
  QString error;
  if (!list_.불러오기(&error))
    s_.dialogs.show({S("송장 자료를 읽을 수 없습니다.\n") + error, S("확인"), DialogService::Icon::Exclamation,
                     DialogService::Buttons::Ok});
  const int row = cono > 0 ? list_.행찾기(cono) : -1;
  showRow(row >= 0 ? row : list_.현재());
}

// A negative row means the last one: with 12 tickets -1 becomes 11, and with none it stays -1. The
// row is chosen in list_ first, and the grid and boxes then follow 현재(), so they agree with the
// list's own choice.
void SujungForm::showRow(int row) {
  if (row < 0) row = list_.목록().rowCount() - 1;
  list_.행선택(row);
  grid_->bind(list_.목록(), list_.현재());
  setBoxes(list_.상자(list_.현재()));
}

// The grid's row is used if it has one, otherwise the list's. Focus goes back to the grid so that
// the next ticket key works without a click. full is true only for keys caught on the restore
// button.
void SujungForm::act(int nkey, bool full) {
  guardedAction(S("sujung.del_input"), [this, nkey, full] {
    const int row = grid_->currentRowIndex() >= 0 ? grid_->currentRowIndex() : list_.현재();
    list_.상태작업(nkey, row, full);
    showRow(list_.현재());
    grid_->setFocus();
  });
}

// The ticket number is read before the save, as the ticket may be on another row afterwards. On
// any result but 완료 nothing is redrawn and the boxes keep what was typed.
void SujungForm::save() {
  guardedAction(S("sujung.수정"), [this] {
    const int row = grid_->currentRowIndex() >= 0 ? grid_->currentRowIndex() : list_.현재();
    const int cono = list_.목록().value(row, S("cono")).toInt();
    if (list_.수정(row, boxes()) == 송장관리목록::결과::완료) {
      showRow(list_.행찾기(cono));
      grid_->setFocus();
    }
  });
}

// A field added here needs its line in setBoxes() as well, or a save would send a value that was
// never loaded from the ticket.
송장관리목록::입력 SujungForm::boxes() const {
  송장관리목록::입력 in;
  auto t = [&](const char* n) { return box(S(n))->text(); };
  in.송장번호 = t("송장번호");
  in.예정번호 = t("예정번호");
  in.거래처코드 = t("거래처코드");
  in.거래처명 = t("거래처명");
  in.현장코드 = t("현장코드");
  in.현장명 = t("현장명");
  in.규격코드 = t("규격코드");
  in.규격명 = t("규격명");
  in.출하량 = t("출하량");
  in.출하누계 = t("출하누계");
  in.시간 = t("시간");
  in.차번 = t("차번");
  in.기사명 = t("기사명");
  in.대수 = t("대수");
  in.호기 = t("호기");
  in.골재 = t("골재");
  in.시멘트 = t("시멘트");
  return in;
}

// Overwrites anything typed but not saved. setText() does not emit returnPressed, so filling a
// name box starts no lookup.
void SujungForm::setBoxes(const 송장관리목록::입력& in) {
  auto set = [&](const char* n, const QString& v) { box(S(n))->setText(v); };
  set("송장번호", in.송장번호);
  set("예정번호", in.예정번호);
  set("거래처코드", in.거래처코드);
  set("거래처명", in.거래처명);
  set("현장코드", in.현장코드);
  set("현장명", in.현장명);
  set("규격코드", in.규격코드);
  set("규격명", in.규격명);
  set("출하량", in.출하량);
  set("출하누계", in.출하누계);
  set("시간", in.시간);
  set("차번", in.차번);
  set("기사명", in.기사명);
  set("대수", in.대수);
  set("호기", in.호기);
  set("골재", in.골재);
  set("시멘트", in.시멘트);
}

// The lookup gets the contents of all boxes and returns a full set to put back; an empty result
// leaves them untouched. Customer and site share one lookup, told apart by "ger" and "hyun".
void SujungForm::search(const QString& name) {
  const 송장관리목록::입력 in = boxes();
  std::optional<송장관리목록::입력> out;
  if (name == S("거래처명")) out = list_.거래처찾기(in, S("ger"));
  if (name == S("현장명")) out = list_.거래처찾기(in, S("hyun"));
  if (name == S("규격명")) out = list_.배합찾기(in);
  if (name == S("차번")) out = list_.차량찾기(in, false);
  if (name == S("기사명")) out = list_.차량찾기(in, true);
  if (out) setBoxes(*out);
}

bool SujungForm::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (watched == grid_ && grid_->currentIndex().column() == 0) {
      // The ticket keys act only in the first column; F2 presses "수정".
      if (k->key() == Qt::Key_F2) {
        save();
        return true;
      }
      // The typed text is left out here, so the key alone decides. Codes 0 and -1 fall through to
      // the grid's normal handling.
      const int code = 키코드(k->key(), QString());
      if (code != 0 && code != -1) {
        act(code, false);
        return true;
      }
    }
    if (watched == button(S("복구(Ins)"))) {
      // On this button the typed text counts too, and only code 0 lets the key through; -1 is
      // acted on, unlike in the grid.
      if (const int code = 키코드(k->key(), k->text())) {
        act(code, true);
        return true;
      }
    }
  }
  if (watched == grid_->viewport() && e->type() == QEvent::ToolTip) {
    // The first column has its own hint.
    auto* help = static_cast<QHelpEvent*>(e);
    // The event comes from the viewport, so its position is already in the coordinates columnAt()
    // expects.
    if (grid_->columnAt(help->pos().x()) == 0) {
      QToolTip::showText(help->globalPos(), S("추가 하려면 오른쪽 마우스를 클릭하세요"), grid_);
      return true;
    }
  }
  // Selection waits for the event loop, because a mouse press that gives the focus goes on to
  // place the cursor and would clear it. With edit as the context, the call is dropped if the box
  // is destroyed first.
  if (e->type() == QEvent::FocusIn)
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
  return QDialog::eventFilter(watched, e);
}

// Every way out ends here once: the quit button and the close box through
// closeEvent, Esc through reject.
void SujungForm::finish() {
  if (!closed_) {
    closed_ = true;
    s_.g.수정발행 = 0;
    s_.g.임의발행 = 0;
    if (s_.dspch) {
      // The console is switched on before the guarded reload, so a failure there cannot leave it
      // off.
      s_.dspch->setConsoleEnabled(true);
      guardedAction(S("sujung.닫기"), [this] { s_.dspch->tot_yejung(); });
    }
  }
}

void SujungForm::done(int result) {
  // Needed for Esc, which sends no close event; after the close box closed_ is already set and
  // this call does nothing.
  finish();
  QDialog::done(result);
}

void SujungForm::closeEvent(QCloseEvent* e) {
  finish();
  QDialog::closeEvent(e);
}
