/*
 * Builds the schedule entry page and carries the operator's clicks, keys and grid moves to the
 * logic object, which reads and changes the page through two small adapters. A day's list enters
 * through bindDay, is filtered if the operator asked for that, and goes to the grid and the shared
 * cursor `rye_disp` together, so a row number means the same schedule in both. Cursor and grid
 * count rows from 0, while now_recno1 counts from 1 and holds 0 for none.
 */
#include "dispatch/schedule/ui/schedule_page.h"

#include <QCheckBox>
#include <QDoubleValidator>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/dates.h"
#include "app/station.h"
#include "app/ui/controls/widgets/input_boxes.h"
#include "app/ui/controls/widgets/pick_list_dialog.h"
#include "app/ui/operator_focus.h"
#include "app/ui/start/action_guard.h"
#include "dispatch/schedule/ui/schedule_grid_view.h"
#include "schedules/master_import.h"
#include "tickets/schedule_view/ui/car_disp_dialog.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

using 상자 = 예정입력상자::칸;

// The captions are also lookup keys: build() wires each button through statusButton() with the
// same text. A caption changed only here would give connect a null sender, and its button would do
// nothing.
const char* kStatusButtons[] = {"완료", "대기", "시작", "취소", "예정삭제", "예정이월"};

// The page's boxes and grid as the logic sees them.
class PageBoxes final : public 예정입력상자 {
 public:
  explicit PageBoxes(SchedulePage& p) : p_(p) {}
  QString 값(칸 b) const override { return p_.boxText(b); }
  void 넣기(칸 b, const QString& t) override { p_.setBoxText(b, t); }
  void 초점(칸 b) override { p_.focusBox(b); }
  bool 수정모드() const override { return p_.editMode(); }

 private:
  // The page owns this adapter, so the reference stays valid for as long as the adapter is in use.
  SchedulePage& p_;
};

class PageScreen final : public 예정화면 {
 public:
  explicit PageScreen(SchedulePage& p) : p_(p) {}
  void 하루다시() override { p_.reloadDay(); }
  void grid2_ini() override { p_.grid2_ini(); }
  void 행으로(int code) override { p_.placeOn(code); }
  void 격자초점() override { p_.focusGrid(); }
  std::optional<예정> 현재예정() const override { return p_.currentSchedule(); }
  void 출하칸보임(bool shown) override { p_.showCounters(shown); }
  void 상태단추보임(bool shown) override { p_.showStatusGroup(shown); }
  void 예정송장(int code) override { p_.showScheduleTickets(code); }
  void 차량현황(int code) override { p_.openTicketView(code); }

 private:
  SchedulePage& p_;
};

}  // namespace

SchedulePage::SchedulePage(Station& st, Services services, QWidget* parent)
    : QWidget(parent), st_(st), services_(std::move(services)) {
  setObjectName(QStringLiteral("Page2"));
  // A pick list passed in stays the caller's; otherwise ownPickList_ owns the one made here and
  // services_ only borrows it. Either way the pointer is set before the logic dereferences it
  // below.
  if (!services_.pickList) {
    ownPickList_ = std::make_unique<WidgetPickList>(this);
    services_.pickList = ownPickList_.get();
  }
  // The logic takes references to both adapters, so they are made first. They are also declared
  // before logic_ in the header, which makes the logic the first of the three to be destroyed.
  boxesAdapter_ = std::make_unique<PageBoxes>(*this);
  screenAdapter_ = std::make_unique<PageScreen>(*this);
  logic_ = std::make_unique<예정관리>(st_, *boxesAdapter_, *screenAdapter_, *services_.pickList, services_.panel);
  // Until this call the boxes are missing and editMode_ and grid_ are null, so the logic's
  // constructor must not query the page through its adapters.
  build();
}

SchedulePage::~SchedulePage() = default;

void SchedulePage::run(const std::function<void()>& body) { guardedAction(S("dspch"), body); }

void SchedulePage::build() {
  // The heading, the entry area, the grid and the status group, one above the
  // other. The entry area packs its boxes four to a row, so the page leaves
  // the console room for its other panels on a screen of 1000 pixels.
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(4, 2, 4, 2);
  page->setSpacing(3);
  auto* heading = new QLabel(S("출하예정입력작업"), this);
  QFont f = heading->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 3);
  heading->setFont(f);
  page->addWidget(heading);

  entryArea_ = new QWidget(this);
  entryArea_->setObjectName(QStringLiteral("예정입력칸"));
  auto* layout = new QGridLayout(entryArea_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setHorizontalSpacing(4);
  layout->setVerticalSpacing(2);
  page->addWidget(entryArea_);

  // Registers the box in boxes_ under its enum value, which is how box(), the logic and
  // eventFilter() find it. A box created any other way would be unknown to the logic and would get
  // no Enter lookup.
  auto makeBox = [&](상자 b, const char* name, bool korean) {
    auto* e = new gi_form::text(entryArea_);
    e->setObjectName(S(name));
    korean ? 이름칸(e) : 코드칸(e);
    e->installEventFilter(this);
    boxes_[int(b)] = e;
    return e;
  };
  auto* 거래처명 = makeBox(상자::거래처명, "거래처명", true);
  auto* 거래처코드 = makeBox(상자::거래처코드, "거래처코드", false);
  auto* 현장명 = makeBox(상자::현장명, "현장명", true);
  auto* 현장코드 = makeBox(상자::현장코드, "현장코드", false);
  auto* 규격명 = makeBox(상자::규격명, "규격명", false);
  auto* 규격코드 = makeBox(상자::규격코드, "규격코드", false);
  auto* 예정량 = makeBox(상자::예정량, "예정량", false);
  auto* 비고 = makeBox(상자::비고, "비고", true);
  auto* 현장주소 = makeBox(상자::현장주소, "현장주소", true);
  auto* 배합종류 = makeBox(상자::배합종류, "배합종류", false);
  auto* text6 = makeBox(상자::Text6, "Text6", false);
  auto* 출하량 = makeBox(상자::출하량, "출하량", false);
  auto* 차수 = makeBox(상자::차수, "차수", false);
  // With this policy a right click emits a signal instead of opening the edit menu; the two
  // connections below use it to clear the box.
  for (QLineEdit* name : {거래처명, 현장명}) name->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(거래처명, &QWidget::customContextMenuRequested, 거래처명, [거래처명] { 거래처명->clear(); });
  connect(현장명, &QWidget::customContextMenuRequested, 현장명, [현장명] { 현장명->clear(); });
  예정량->setText(S("0"));
  // The validator restrains typing only. Text put in by setBoxText() is not checked, and the
  // operator can still leave the box empty, so code reading the volume must expect an empty
  // string.
  예정량->setValidator(new QDoubleValidator(0, 9999.99, 2, 예정량));
  값바꿈칸(예정량);  // typing replaces the whole planned volume
  배합종류->setText(S("0"));
  text6->setReadOnly(true);
  text6->setMaximumWidth(40);
  // No box takes more than its column of the schedule table holds.
  const std::pair<QLineEdit*, const char*> columns[] = {
      {거래처명, "saho"}, {거래처코드, "scode"}, {현장명, "hyun"},   {현장코드, "hcode"},
      {규격명, "bhap"},   {규격코드, "bcode"},   {비고, "remk"},     {현장주소, "jagup"}};
  for (const auto& [b, column] : columns) 열폭제한(b, S("yejung"), S(column));
  for (QLineEdit* narrow : {거래처코드, 현장코드, 규격코드, 예정량, 배합종류}) narrow->setMaximumWidth(90);

  auto label = [&](const char* caption, int r, int c) { layout->addWidget(new QLabel(S(caption), entryArea_), r, c); };
  // The first label of each line advances row and the other calls on that line reuse it, so a new
  // line needs its ++row in its first call.
  int row = 0;
  label("거래처명", row, 0);
  layout->addWidget(거래처명, row, 1);
  label("코드", row, 2);
  layout->addWidget(거래처코드, row, 3);
  label("현장명", row, 4);
  layout->addWidget(현장명, row, 5);
  label("코드", row, 6);
  layout->addWidget(현장코드, row, 7);
  label("규격명", ++row, 0);
  layout->addWidget(규격명, row, 1);
  label("코드", row, 2);
  layout->addWidget(규격코드, row, 3);
  label("예정량", row, 4);
  layout->addWidget(예정량, row, 5, Qt::AlignLeft);
  label("배합종류", row, 6);
  layout->addWidget(배합종류, row, 7);
  label("예정시간/연락처", ++row, 0);
  // The grid has eight columns, 0 to 7: this box spans 1 to 3 and the next one 4 to 7. The button
  // row below spans all eight.
  layout->addWidget(비고, row, 1, 1, 3);
  layout->addWidget(현장주소, row, 4, 1, 4);
  // Spare width goes to the columns of the two name boxes in the ratio 2 to 3; the code columns
  // get none.
  layout->setColumnStretch(1, 2);
  layout->setColumnStretch(5, 3);

  auto* modRow = new QHBoxLayout;
  editMode_ = new QCheckBox(S("예정수정"), entryArea_);
  editMode_->setObjectName(QStringLiteral("예정수정"));
  modRow->addWidget(editMode_);
  modRow->addWidget(text6);
  shippedLabel_ = new QLabel(S("출하량"), entryArea_);
  tripsLabel_ = new QLabel(S("차수"), entryArea_);
  modRow->addWidget(shippedLabel_);
  modRow->addWidget(출하량);
  modRow->addWidget(tripsLabel_);
  modRow->addWidget(차수);
  showCounters(false);
  modRow->addStretch(1);

  command3_ = new QPushButton(S("예정등록"), entryArea_);
  command1_ = new QPushButton(S("예정수정"), entryArea_);
  command2_ = new QPushButton(S("예정삭제 "), entryArea_);
  command4_ = new QPushButton(S("배합"), entryArea_);
  command3_->setObjectName(QStringLiteral("Command3"));
  command1_->setObjectName(QStringLiteral("Command1"));
  command2_->setObjectName(QStringLiteral("Command2"));
  command4_->setObjectName(QStringLiteral("Command4"));
  check1_ = new QCheckBox(S("전체예정조회"), entryArea_);
  check1_->setObjectName(QStringLiteral("Check1"));
  for (QWidget* w :
       {static_cast<QWidget*>(command3_), static_cast<QWidget*>(command1_), static_cast<QWidget*>(command2_),
        static_cast<QWidget*>(command4_), static_cast<QWidget*>(check1_)})
    modRow->addWidget(w);
  // Never shown: the hidden deletion and the mix-design upload.
  command2_->hide();
  command4_->hide();
  layout->addLayout(modRow, ++row, 0, 1, 8);

  // 민관: four options nothing reads; never shown.
  mingwan_ = new QGroupBox(this);
  mingwan_->setObjectName(QStringLiteral("민관"));
  auto* mg = new QHBoxLayout(mingwan_);
  for (const char* o : {"민수", "관수", "개인", "수의"}) {
    auto* opt = new QRadioButton(S(o), mingwan_);
    mg->addWidget(opt);
    connect(opt, &QRadioButton::clicked, mingwan_, [this, opt] {
      for (auto* b : mingwan_->findChildren<QRadioButton*>())
        b->setStyleSheet(b == opt ? QStringLiteral("color: red") : QStringLiteral("color: black"));
    });
  }
  // setChecked() does not emit clicked, so the preselected option does not turn red here.
  mingwan_->findChildren<QRadioButton*>().value(0)->setChecked(true);
  mingwan_->hide();

  grid_ = new ScheduleGridView(this);
  grid_->setFixedHeight(kShortGrid);
  page->addWidget(grid_);

  // The status group keeps its place while hidden: showing it never moves the
  // grid nor grows the console.
  group_ = new QGroupBox(this);
  group_->setObjectName(QStringLiteral("Commandgroup1"));
  auto* g = new QHBoxLayout(group_);
  g->setContentsMargins(4, 2, 4, 2);
  for (const char* caption : kStatusButtons) {
    auto* b = new QPushButton(S(caption), group_);
    g->addWidget(b);
  }
  g->addStretch(1);
  QSizePolicy keep = group_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  group_->setSizePolicy(keep);
  page->addWidget(group_);
  group_->hide();
  page->addStretch(1);
  // The page is as tall as the taller of its two shapes (the short grid under
  // the entry area, the tall grid alone), so the size button never resizes it.
  auto shapeHeight = [this](int gridPixels) {
    setGridHeight(gridPixels);
    // The layout caches its sizes; without this the second measurement could return the height of
    // the first shape.
    this->layout()->invalidate();
    return this->layout()->minimumSize().height();
  };
  // Either shape can be the taller: the tall grid adds 435 - 290 = 145 pixels but drops the entry
  // area. The short shape is measured last because each measurement really changes the page, and
  // the page must start in the short one.
  const int tall = shapeHeight(kTallGrid);
  setMinimumHeight(std::max(tall, shapeHeight(kShortGrid)));

  // --- wiring
  connect(command3_, &QPushButton::clicked, this, [this] { run([this] { logic_->예정등록(); }); });
  connect(command1_, &QPushButton::clicked, this, [this] { run([this] { logic_->예정수정(); }); });
  connect(command2_, &QPushButton::clicked, this, [this] { run([this] { logic_->숨은예정삭제(); }); });
  // The import object is built anew on each click, so it gets the clock's date at that moment.
  // pickList cannot be null here, as the constructor has filled it in.
  connect(command4_, &QPushButton::clicked, this, [this] {
    run([this] {
      마스터가져오기 upload(
          {st_.connections, st_.g, st_.dialogs, *services_.pickList, st_.clock.today(), &st_.local, &st_.log});
      upload.배합업로드();
    });
  });
  // Connected to clicked and not toggled, so a setChecked() from code changes the box without
  // calling the logic.
  connect(editMode_, &QCheckBox::clicked, this, [this](bool on) { run([this, on] { logic_->수정모드(on); }); });
  connect(check1_, &QCheckBox::clicked, this, [this](bool on) {
    check1_->setText(on ? S("진행중인예정조회") : S("전체예정조회"));
    run([this, on] { logic_->진행중만(on); });
  });
  connect(statusButton(S("완료")), &QPushButton::clicked, this,
          [this] { run([this] { logic_->상태(예정상태::완료); }); });
  connect(statusButton(S("대기")), &QPushButton::clicked, this,
          [this] { run([this] { logic_->상태(예정상태::대기); }); });
  connect(statusButton(S("시작")), &QPushButton::clicked, this,
          [this] { run([this] { logic_->상태(예정상태::진행); }); });
  connect(statusButton(S("취소")), &QPushButton::clicked, this, [this] { run([this] { logic_->상태취소(); }); });
  connect(statusButton(S("예정삭제")), &QPushButton::clicked, this, [this] { run([this] { logic_->상태삭제(); }); });
  connect(statusButton(S("예정이월")), &QPushButton::clicked, this, [this] { run([this] { logic_->이월(); }); });

  // The shared cursor moves before the logic runs, so code that reads the current row of
  // `rye_disp`, such as the status group of the other page, acts on the picked schedule. Picking
  // the fourth row gives row 3: the cursor goes to 3 and the logic receives 4.
  grid_->onCurrentMoved = [this](int row, int) {
    run([this, row] {
      if (auto c = st_.cursors.get(S("rye_disp"))) c->go(row);
      logic_->선택(grid_->gridModel()->row(row), row + 1);
    });
  };
  grid_->onRightClick = [this](int, int column) {
    run([this, column] {
      if (column == 예정격자::번호열) showStatusGroup(true);
      if (column == 예정격자::차수열) logic_->차량현황열기();
    });
  };
  // Enter recalculates only in the planned volume column. The logic gets the schedule's code, not
  // the row, so the result does not depend on the order of the list.
  grid_->onEnter = [this](int row, int column) {
    if (column != 예정격자::예정량열) return;
    run([this, row] { logic_->재계산(grid_->gridModel()->row(row).code); });
  };
  grid_->onClick = [this] { run([this] { logic_->격자클릭(); }); };
}

// Matches the exact caption among the status group's own buttons and returns null if there is
// none. The hidden delete button in the entry area is outside the group and cannot be found here.
QPushButton* SchedulePage::statusButton(const QString& caption) const {
  for (auto* b : group_->findChildren<QPushButton*>())
    if (b->text() == caption) return b;
  return nullptr;
}

// Returns null for a box that makeBox has not registered. The callers below rely on this: reading
// then gives an empty string, and setting or focusing does nothing.
QLineEdit* SchedulePage::box(예정입력상자::칸 b) const {
  auto it = boxes_.find(int(b));
  return it == boxes_.end() ? nullptr : it->second;
}

// ------------------------------------------------------------ entry boxes

QString SchedulePage::boxText(칸 b) const {
  QLineEdit* e = box(b);
  return e ? e->text() : QString();
}

void SchedulePage::setBoxText(칸 b, const QString& text) {
  if (QLineEdit* e = box(b)) e->setText(text);
}

void SchedulePage::focusBox(칸 b) {
  if (QLineEdit* e = box(b)) e->setFocus();
}

bool SchedulePage::editMode() const { return editMode_->isChecked(); }

// Sees the events of every box before the box does, because makeBox installs it on each. Returning
// true after a lookup consumes the event; whatever breaks out of the switch goes on to the box as
// usual.
bool SchedulePage::eventFilter(QObject* watched, QEvent* e) {
  auto is = [&](상자 b) { return watched == box(b); };
  switch (e->type()) {
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(e)->key();
      // Return is the main key and Enter the one on the number pad; both must start a lookup.
      if (key != Qt::Key_Return && key != Qt::Key_Enter) break;
      if (is(상자::거래처명)) return run([this] { logic_->거래처조회(); }), true;
      if (is(상자::현장명)) return run([this] { logic_->현장조회(); }), true;
      // The argument tells the logic which box started the lookup: false for the mix name, true
      // for the mix code.
      if (is(상자::규격명)) return run([this] { logic_->규격조회(false); }), true;
      if (is(상자::규격코드)) return run([this] { logic_->규격조회(true); }), true;
      break;
    }
    // Consumed for the two mix boxes, so the double click opens the lookup without also selecting
    // a word in the box.
    case QEvent::MouseButtonDblClick:
      if (is(상자::규격명)) return run([this] { logic_->규격조회(false); }), true;
      if (is(상자::규격코드)) return run([this] { logic_->규격조회(true); }), true;
      break;
    case QEvent::FocusIn:
      // Focus changes are reported but not consumed; the box still needs them for its caret and
      // selection.
      if (is(상자::거래처명) || is(상자::현장명)) logic_->이름칸초점(true);
      break;
    case QEvent::FocusOut:
      if (is(상자::거래처명) || is(상자::현장명)) logic_->이름칸초점(false);
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, e);
}

// ------------------------------------------------------------------- grid

void SchedulePage::showDay(const Cursor& rows) {
  // reloadDay() compares this count before and after the console's load to learn whether the load
  // reached this page.
  ++binds_;
  // Entry is the legacy program's up to the cut-over date: its buttons hide.
  const QDate day = dates::parse(st_.g.yydate);
  // No valid cut-over date means the buttons are always shown. Otherwise the day must be strictly
  // later: with a cut-over on the 10th they are hidden on the 10th and appear on the 11th.
  const bool own = !st_.g.최초사용일자.isValid() || day > st_.g.최초사용일자;
  command3_->setVisible(own);
  command1_->setVisible(own);
  editMode_->setVisible(own);
  // Binding the grid raises no pick, so the shared cursor and now_recno1 are set to the first row
  // by hand, in step with the grid.
  Cursor& rye = st_.cursors.put(S("rye_disp"), rows);
  rye.goTop();
  grid_->bind(rows);
  st_.g.now_recno1 = rows.isEmpty() ? 0 : 1;
  // A reload between the operator's keystrokes leaves the focus where it is.
  if (reloadMayFocus(grid_)) grid_->setFocus();
}

// The filter is applied before the list is split between grid and cursor. Filtering only one of
// them would make the same row number point at different schedules.
void SchedulePage::bindDay(const Cursor& rye_disp) { showDay(logic_->v_ye_chk() == 1 ? 진행중만(rye_disp) : rye_disp); }

// Reads the list for the date in yydate, through the caller's dayRows if one was given, otherwise
// from the database. It ends in bindDay(), so the in-progress filter applies here as well.
void SchedulePage::grid2_ini() {
  const QDate day = dates::parse(st_.g.yydate);
  Cursor rows;
  QString why;
  const bool ok =
      services_.dayRows ? services_.dayRows(day, &rows, &why) : 예정하루읽기(st_.router, day, false, &rows, &why);
  if (!ok) {
    st_.dialogs.show(
        {S("예정 자료를 읽을 수 없습니다."), S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    // Anything a failed read left behind is dropped, and the empty list is still bound, so the
    // grid does not go on showing an earlier list.
    rows = Cursor();
  }
  bindDay(rows);
}

void SchedulePage::reloadDay() {
  // If the console's load binds this page, the count goes from, say, 4 to 5 and no second read is
  // made. If it stays at 4, or there is no console, the page reads the list itself.
  const int before = binds_;
  if (st_.dspch) st_.dspch->tot_yejung();
  // A console whose day load did not bind this page leaves the grid to it.
  if (binds_ == before) grid2_ini();
}

// Raises no pick, so the row number and cursor are updated here. A code found in row 2 gives
// now_recno1 = 3 and cursor row 2; a code not listed gives -1, hence now_recno1 = 0, and the
// cursor stays where it was.
void SchedulePage::placeOn(int code) {
  grid_->placeOn(code);
  const int r = grid_->gridModel()->rowOf(code);
  st_.g.now_recno1 = r + 1;
  if (auto c = st_.cursors.get(S("rye_disp")); c && r >= 0) c->go(r);
}

void SchedulePage::focusGrid() { grid_->setFocus(); }

// Returns a copy, which stays usable after a reload replaces the model's rows. An empty grid or
// one without a current cell gives nullopt.
std::optional<예정> SchedulePage::currentSchedule() const {
  const QModelIndex i = grid_->currentIndex();
  if (!i.isValid() || i.row() >= grid_->gridModel()->rowCount()) return std::nullopt;
  return grid_->gridModel()->row(i.row());
}

void SchedulePage::showCounters(bool shown) {
  for (QWidget* w : {static_cast<QWidget*>(box(상자::출하량)), static_cast<QWidget*>(box(상자::차수)),
                     static_cast<QWidget*>(shippedLabel_), static_cast<QWidget*>(tripsLabel_)})
    if (w) w->setVisible(shown);
}

void SchedulePage::showStatusGroup(bool shown) { group_->setVisible(shown); }

void SchedulePage::setGridHeight(int pixels) {
  // The tall grid takes the place of the entry area above it.
  const bool tall = pixels > kShortGrid;
  entryArea_->setVisible(!tall);
  grid_->setFixedHeight(pixels);
}


void SchedulePage::showScheduleTickets(int code) {
  if (services_.showScheduleTickets) services_.showScheduleTickets(code);
}

// Without a handler from the caller the ticket view is opened directly, with this page's top-level
// window as its parent. showScheduleTickets() has no such fallback and does nothing.
void SchedulePage::openTicketView(int code) {
  if (services_.openTicketView)
    services_.openTicketView(code);
  else
    openCarDisp(st_, services_.statusActions, code, window());
}
