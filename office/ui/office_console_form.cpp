/*
 * Builds the office's main window and ties its panels to one model. Operator input goes from the
 * controls to the entry logic, the action runner or the model; the model answers with signals that
 * redraw the grids, the totals, the entry panel and the status line. Construction order matters:
 * model defaults, entry panel and action runner come first, then the controls and their
 * connections, and only then is the day loaded. The window also acts as the console that other
 * code uses to read or fill the order boxes, and it passes the operator's wish to end to a
 * replaceable function.
 */
#include "office/ui/office_console_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "app/print/layout_folder.h"
#include "app/print/print_settings.h"
#include "app/ui/controls/widgets/pick_list_dialog.h"
#include "app/ui/controls/widgets/working_date_box.h"
#include "app/ui/operator_focus.h"
#include "app/ui/start/action_guard.h"
#include "office/console/office_texts.h"
#include "office/ui/office_entry_panel.h"
#include "office/ui/office_form_opener.h"
#include "office/ui/office_panels.h"

namespace {

// A function here, so it also accepts names held in variables, as the order-entry lookups need.
QString S(const char* s) { return QString::fromUtf8(s); }

// Given to the model in the constructor, so that it can run its own work under the same guard as
// the button handlers.
void guard(const QString& program, const std::function<void()>& body) { guardedAction(program, body); }

}  // namespace

// Services the caller leaves out, such as timers, pick list and forms, are created and owned here.
// `options` has been moved from, so everything after that reads `options_`.
OfficeConsoleForm::OfficeConsoleForm(Station& station, Options options, QWidget* parent)
    : QWidget(parent),
      s_(station),
      options_(std::move(options)),
      ownTimers_(options_.timers ? nullptr : std::make_unique<QtTimerFactory>()),
      ownPicks_(options_.picks ? nullptr : std::make_unique<WidgetPickList>(parent)),
      printer_(LayoutPrinter::forTickets(station.folder, station.clock, runner_)),
      reissue_(station, printer_),
      ticketStatus_(station, &reissue_),
      ownForms_(options_.forms ? nullptr
                               : std::make_unique<RegistryFormOpener>(station, parent ? parent : this, &ticketStatus_)),
      pushes_(options_.tools.전송 ? options_.tools.전송(station) : nullptr),
      model_(station, options_.timers ? *options_.timers : *ownTimers_, guard) {
  setObjectName(S("zelk"));
  setWindowTitle(사무문구::제목);
  setFocusPolicy(Qt::StrongFocus);
  // The default ends the event loop with code 0 whatever the flag says.
  if (!options_.endProgram) options_.endProgram = [](bool) { QCoreApplication::exit(0); };
  PickList& picks = options_.picks ? *options_.picks : *ownPicks_;
  사무폼열기& forms = options_.forms ? *options_.forms : *ownForms_;

  // Load: the defaults, before any control exists.
  model_.로드();
  // The ticket forms read the mix series from the selector's first character.
  s_.g.mmsx = S("1");

  // The entry logic works on the panel's boxes, so the panel exists first and gets the logic
  // handed back afterwards; the model is then given the same boxes.
  entryPanel_ = new OfficeEntryPanel(model_, this);
  entry_ = std::make_unique<사무예정입력>(사무예정입력::환경{s_, model_, entryPanel_->boxes(), picks, *this});
  entryPanel_->setEntry(entry_.get());
  model_.set입력상자(&entryPanel_->boxes());
  // Must exist before `build()`, which asks it which list entries and tool buttons are usable.
  actions_ = std::make_unique<사무동작실행>(사무동작실행::환경{s_, model_, forms, picks, pushes_.get()});
  build();

  // Init: `work` 0, the date box in front (its calendar drops down over the
  // other controls), the day loaded.
  dateBox_->raise();
  // Runs after `build()`, so signals sent during the load already reach the panels.
  model_.시작();
  showDay();
}

// Stops the poll and withdraws the box pointer and the callback first, because both lead to
// widgets about to go. The children are then deleted by hand: the QWidget base would do it only
// after the members, the model among them, are destroyed.
OfficeConsoleForm::~OfficeConsoleForm() {
  model_.setPollEnabled(false);
  model_.set입력상자(nullptr);
  model_.operatorBusy = nullptr;
  // The panels go while the model they show is still there.
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

// ------------------------------------------------------------------ frame

void OfficeConsoleForm::build() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(6, 4, 6, 4);
  root->setSpacing(4);

  // The work-date box stands outside the layout so that its calendar drops
  // over the controls below; the top row keeps its place.
  dateBox_ = new gi_form2::끝일자(s_.g, *this, s_.dialogs, s_.clock, this);
  dateBox_->setFixedWidth(300);
  dateBox_->move(6, 4);
  auto* top = new QHBoxLayout;
  // Keeps the space under the floating date box free: the box spans x = 6 to 306, and with the
  // margin of 6 this row's contents start no earlier than 312.
  top->addSpacing(306);
  clock_ = new QLabel(this);
  clock_->setObjectName(S("_clock12"));
  QFont big = clock_->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 2);
  clock_->setFont(big);
  clockTimer_ = new QTimer(this);
  connect(clockTimer_, &QTimer::timeout, this, [this] { clock_->setText(s_.clock.now().toString(S("HH:mm:ss"))); });
  clockTimer_->start(1000);
  // Fills the label at once; the timer's first tick comes a second later.
  clock_->setText(s_.clock.now().toString(S("HH:mm:ss")));
  top->addWidget(clock_);
  top->addStretch(1);
  auto* title = new QLabel(사무문구::표제, this);
  title->setObjectName(S("Label44"));
  QFont titleFont = title->font();
  titleFont.setBold(true);
  titleFont.setPointSize(titleFont.pointSize() + 8);
  title->setFont(titleFont);
  top->addWidget(title);
  top->addStretch(1);
  combo1_ = new QComboBox(this);
  combo1_->setObjectName(S("Combo1"));
  combo1_->setMinimumWidth(130);
  // Entries are disabled through the item model, so an unusable action stays visible but cannot be
  // picked. The added item is the last one, hence `count() - 1`.
  auto* items = qobject_cast<QStandardItemModel*>(combo1_->model());
  for (const 사무동작::항목& item : 사무동작::목록(s_.g)) {
    combo1_->addItem(item.글);
    if (items && !actions_->쓸수있음(item)) items->item(combo1_->count() - 1)->setEnabled(false);
  }
  // Adding to an empty combo box selects its first entry; -1 undoes that and lets the placeholder
  // show.
  combo1_->setCurrentIndex(-1);
  combo1_->setPlaceholderText(S("작업 선택"));
  // `activated` comes only from the operator, and also when the same entry is picked again, so an
  // action can be repeated.
  connect(combo1_, &QComboBox::activated, this, [this](int i) { chooseAction(combo1_->itemText(i)); });
  top->addWidget(combo1_);
  exit_ = new QPushButton(S("종료"), this);
  exit_->setObjectName(S("Command12"));
  exit_->setToolTip(S("나가기"));
  connect(exit_, &QPushButton::clicked, this, [this] { askExit(); });
  top->addWidget(exit_);
  // The top row, the summary and the two check boxes, with the month list
  // standing beside all three.
  auto* head = new QHBoxLayout;
  auto* headLeft = new QVBoxLayout;
  head->addLayout(headLeft, 1);
  headLeft->addLayout(top);
  totals_ = new OfficeTotalsPanel(model_, this);
  headLeft->addWidget(totals_);
  head->addWidget(totals_->months(), 0, Qt::AlignTop);
  root->addLayout(head);

  auto* marks = new QHBoxLayout;
  shown_ = new QCheckBox(S("완료표시"), this);
  shown_->setObjectName(S("표시"));
  shown_->setChecked(true);
  hidden_ = new QCheckBox(S("완료미표시"), this);
  hidden_->setObjectName(S("미표시"));
  for (QCheckBox* box : {shown_, hidden_}) {
    // Each box clears the other. The handler listens to `clicked`, which `setChecked` does not
    // emit, so clearing the partner does not trigger its handler in turn.
    QCheckBox* other = box == shown_ ? hidden_ : shown_;
    connect(box, &QCheckBox::clicked, this, [this, other] {
      guardedAction(S("표시"), [&] {
        other->setChecked(false);
        model_.grid3_ini();
      });
    });
    marks->addWidget(box);
  }
  status_ = new QLabel(this);
  status_->setObjectName(S("status"));
  status_->setStyleSheet(S("color: rgb(200, 0, 0); font-weight: bold"));
  marks->addSpacing(20);
  marks->addWidget(status_, 1);
  headLeft->addLayout(marks);
  headLeft->addStretch(1);

  grid3_ = new OfficeScheduleGrid(model_, this);
  OfficeScheduleGrid::Handlers h;
  // The grid only reports what was done; the model handles the row and the status group, the
  // action runner opens the forms.
  h.rowChanged = [this](int row) { model_.예정행변경(row); };
  h.statusGroup = [this] { model_.set상태단추(true); };
  h.ticketView = [this](int row) { actions_->차량관리(row); };
  h.customers = [this] { actions_->거래처폼(); };
  h.mixes = [this] { actions_->배합폼(); };
  grid3_->setHandlers(std::move(h));
  root->addWidget(grid3_, 5);

  auto* lower = new QHBoxLayout;
  grid1_ = new OfficeTicketGrid(model_, this);
  // Every column of the ticket list in view, "대수" and "누계" too.
  grid1_->setShowsAllColumns(true);
  lower->addWidget(grid1_, 1);
  lower->addWidget(entryPanel_, 0);
  root->addLayout(lower, 3);
  entryPanel_->onMixSet = [this](const QString& item) {
    // Set before the call so that the action already sees the new series: an item starting with
    // "2" gives "2".
    s_.g.mmsx = item.left(1);
    actions_->배합셋(item);
    // The set stays the one chosen for the ticket forms.
    s_.g.mmsx = item.left(1);
  };

  root->addWidget(buildToolBar());

  connect(&model_, &OfficeConsoleModel::dayShown, this, [this] { showDay(); });
  // Each grid is the context object of its own connections, so they end with the grid. Changed
  // content leads to `rebind`, a mere repaint to `redraw`.
  connect(&model_, &OfficeConsoleModel::scheduleGridChanged, grid3_, [this] { grid3_->rebind(); });
  connect(&model_, &OfficeConsoleModel::scheduleGridRedraw, grid3_, [this] { grid3_->redraw(); });
  connect(&model_, &OfficeConsoleModel::ticketListChanged, grid1_, [this] { grid1_->rebind(); });
  connect(&model_, &OfficeConsoleModel::ticketListRedraw, grid1_, [this] { grid1_->redraw(); });
  connect(&model_, &OfficeConsoleModel::statusChanged, status_, [this] { status_->setText(model_.상태글()); });
  connect(&model_, &OfficeConsoleModel::focusScheduleGridRequested, this, [this] { focusScheduleGrid(); });
  // A reload leaves the focus with an operator who types into a box (here or
  // on a form over the console).
  model_.operatorBusy = [this] { return !reloadMayFocus(grid3_); };
}

QWidget* OfficeConsoleForm::buildToolBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName(S("tools"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  for (const 사무동작::도구단추& t : 사무동작::도구들(s_.folder)) {
    auto* b = new QPushButton(t.글, bar);
    b->setObjectName(t.이름);
    // Hidden buttons are created too, so `toolButton` finds them as well.
    b->setVisible(t.보임);
    b->setEnabled(actions_->쓸수있음(t.종류));
    // The kind and the name are copied into the handlers, which outlive the loop variable `t`.
    const 사무동작::도구 kind = t.종류;
    connect(b, &QPushButton::clicked, this,
            [this, kind, name = t.이름] { guardedAction(name, [&] { actions_->도구실행(kind); }); });
    if (kind == 사무동작::도구::규격) {
      // A right click refreshes only the KS flag.
      b->setContextMenuPolicy(Qt::CustomContextMenu);
      connect(b, &QWidget::customContextMenuRequested, this,
              [this, name = t.이름] { guardedAction(name, [&] { actions_->KS갱신(); }); });
    }
    tools_.emplace_back(t.글, b);
    row->addWidget(b);
  }
  row->addStretch(1);
  return bar;
}

// The two grids are left out because they follow their own model signals.
void OfficeConsoleForm::showDay() {
  totals_->refresh();
  entryPanel_->refresh();
}

// Returns the first button with exactly this caption, or null.
QPushButton* OfficeConsoleForm::toolButton(const QString& caption) const {
  for (const auto& [c, b] : tools_)
    if (c == caption) return b;
  return nullptr;
}

// ---------------------------------------------------------------- Console

void OfficeConsoleForm::tot_yejung() {
  guardedAction(S("tot_yejung"), [this] { model_.tot_yejung(); });
}

void OfficeConsoleForm::focusScheduleGrid() { grid3_->setFocus(Qt::OtherFocusReason); }

void OfficeConsoleForm::setOrderEntry(const OrderEntry& e) {
  // Pairs each box name with its field; a name the panel does not have is skipped. `orderEntry`
  // reads the same seven boxes back.
  const std::pair<const char*, const QString*> boxes[] = {
      {"거래처코드", &e.거래처코드}, {"거래처명", &e.거래처명}, {"현장코드", &e.현장코드}, {"현장명", &e.현장명},
      {"현장주소", &e.현장주소},     {"비고", &e.비고},         {"배합종류", &e.배합종류}};
  for (const auto& [name, value] : boxes)
    if (QLineEdit* b = entryPanel_->box(S(name))) b->setText(*value);
}

OrderEntry OfficeConsoleForm::orderEntry() const {
  auto t = [this](const char* name) {
    QLineEdit* b = entryPanel_->box(S(name));
    // A missing box reads as empty text.
    return b ? b->text() : QString();
  };
  // The values are assigned by position, so their order must follow the members of `OrderEntry`.
  return {t("거래처코드"), t("거래처명"), t("현장코드"), t("현장명"), t("현장주소"), t("비고"), t("배합종류")};
}

void OfficeConsoleForm::focusOrderEntry(const QString& box) { entryPanel_->focusBox(box); }

// The full text of the selector, while `mmsx` holds just its first character.
QString OfficeConsoleForm::mixSetValue() const { return entryPanel_->mixSet()->currentText(); }

void OfficeConsoleForm::refreshScheduleGrid() { grid3_->redraw(); }

QString OfficeConsoleForm::workDateText() const { return s_.g.yydate; }

// Stops the model's polling and leaves the window itself alone.
void OfficeConsoleForm::closeConsole() { model_.setPollEnabled(false); }

// --------------------------------------------------------------- actions

void OfficeConsoleForm::chooseAction(const QString& text) {
  // Usability is checked again at the moment of choice, since the combo box was greyed out only
  // once, while being built. Text that matches no entry still goes on to the action runner.
  for (const 사무동작::항목& item : 사무동작::목록(s_.g))
    if (item.글 == text && !actions_->쓸수있음(item)) return;
  guardedAction(S("Combo1"), [&] { actions_->선택(text); });
}

void OfficeConsoleForm::askExit() {
  guardedAction(S("Command12"), [this] { end(actions_->종료단추()); });
}

void OfficeConsoleForm::end(사무동작::끝 how) {
  // A refusal ends here; otherwise the flag is true for `끝내기` and false for any other answer.
  if (how == 사무동작::끝::아니오) return;
  options_.endProgram(how == 사무동작::끝::끝내기);
}

void OfficeConsoleForm::keyPressEvent(QKeyEvent* e) {
  // Keys typed into a control stay there; Esc that reaches the form itself asks to end.
  if (e->key() == Qt::Key_Escape && (!focusWidget() || focusWidget() == this)) {
    // An Esc that a focused child leaves unhandled also travels up to this form, but
    // `focusWidget()` is then that child, so the key goes to the base class instead.
    guardedAction(S("zelk"), [this] { end(actions_->Esc()); });
    return;
  }
  QWidget::keyPressEvent(e);
}

// ---------------------------------------------------------------- factory

StartProgram::ConsoleParts officeConsole(Station& station, QWidget* parent, 사무도구 tools) {
  OfficeConsoleForm::Options o;
  o.tools = std::move(tools);
  auto* form = new OfficeConsoleForm(station, std::move(o), parent);
  // The same object fills both parts.
  return {form, form};
}
