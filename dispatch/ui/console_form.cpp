/*
 * Builds the dispatch console window and carries the operator's actions between its pages, the
 * shared model and the plants. The model is loaded before any widget exists; build then creates
 * the pages and connects the model's signals, and start loads the day, so that this load already
 * reaches the lists. Pages and panels sit in places found by caption or name, which lets their
 * content be swapped. Ticket keys come back from the ticket page and go through the status
 * actions; after a change the day is reloaded and the same ticket selected again.
 */
#include "dispatch/ui/console_form.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "app/print/layout_folder.h"
#include "app/print/print_settings.h"
#include "app/ui/controls/widgets/cursor_list.h"
#include "app/ui/controls/widgets/pick_list_dialog.h"
#include "app/ui/controls/widgets/working_date_box.h"
#include "app/ui/plan_preview.h"
#include "app/ui/start/action_guard.h"
#include "app/ui/start/form_opener.h"
#include "dispatch/schedule/ui/schedule_grid_view.h"
#include "dispatch/schedule/ui/schedule_page.h"
#include "dispatch/ticketpages/ui/manual_ticket_page.h"
#include "dispatch/ticketpages/ui/ticket_list_page.h"
#include "dispatch/ui/console_panels.h"
#include "dispatch/ui/console_production.h"
#include "dispatch/ui/lower_pages.h"
#include "dispatch/ui/page_frame.h"
#include "dispatch/ui/settings_parts.h"
#include "dispatch/ui/shipment_pages.h"
#include "dispatch/ui/shipment_switches_panel.h"
#include "fleet/water/water_registration.h"
#include "plant/ui/plant_status_panel.h"
#include "tickets/issue/ui/unprinted_tickets_dialog.h"

namespace {

QLabel* boldLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment kCentre = Qt::AlignCenter;

// The preview of a ticket prints, from its print button, where the console's tickets print.
std::function<void(const PagePlan&)> previewDialog(QWidget* parent, const LayoutPrinter& printer) {
  // The printer is captured by reference, so it has to outlive the returned function; the console
  // passes its own member.
  return [parent, &printer](const PagePlan& plan) { previewPlan(plan, parent, printThrough(printer, QStringLiteral("미리보기"))); };
}

}  // namespace

ConsoleForm::ConsoleForm(Station& station, QWidget* parent) : ConsoleForm(station, Options{}, parent) {}

// Members are initialised in the order the class declares them, and later ones read earlier ones:
// options_ is filled first and then asked, model_ needs the pick list, plants_ the timers,
// reissue_ the printer and status_ the reissue. Another declaration order would hand out objects
// not yet built. A timer factory or pick list is made here only when the options bring none, so
// ownTimers_ and ownPicks_ may be null.
ConsoleForm::ConsoleForm(Station& station, Options options, QWidget* parent)
    : QWidget(parent),
      s_(station),
      options_(std::move(options)),
      ownTimers_(options_.timers ? nullptr : std::make_unique<QtTimerFactory>()),
      ownPicks_(options_.picks ? nullptr : std::make_unique<WidgetPickList>(parent)),
      model_(station, options_.picks ? *options_.picks : *ownPicks_),
      plants_(station, *this, options_.timers ? *options_.timers : *ownTimers_),
      printer_(LayoutPrinter::forTickets(station.folder, station.clock, runner_)),
      reissue_(station, printer_, options_.previewer ? options_.previewer : previewDialog(this, printer_)),
      status_(station, &reissue_) {
  setObjectName(QStringLiteral("DSPCH"));
  setFocusPolicy(Qt::StrongFocus);
  // The trip count of a cancelled or restored ticket moves in this console's table.
  status_.tripCounter = [this](const QString& cno, const QString& direction) { carupdw(cno, direction); };
  // A corrected issue opens the ticket editor beside the console.
  status_.correctionEditor = [this] {
    if (s_.forms) openRegisteredForm(*s_.forms, {QStringLiteral("zelk_song"), this, this, {}});
  };
  // Load: before any control exists.
  model_.로드(s_.clock.today());
  build();
  start();
}

// Qt would otherwise delete the child widgets in QWidget's destructor, which runs only after this
// class's members, the model among them, are gone. Deleting the direct children is enough, since
// each takes its own children along.
ConsoleForm::~ConsoleForm() {
  plants_.close();
  // The pages and panels go while the model they show is still there.
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

// ------------------------------------------------------------------ frame

void ConsoleForm::build() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(4, 2, 4, 2);
  root->setSpacing(3);

  // Totals bar and clock.
  auto* top = new QHBoxLayout;
  totals_ = new TotalsBar(model_, this);
  clock_ = new ConsoleClock(s_.clock, this);
  top->addWidget(totals_, 1);
  top->addWidget(clock_);
  root->addLayout(top);

  // First page frame beside the truck box and the two lists.
  pf1_ = new PageFrame(1, 콘솔페이지::제목들(1), this);
  shipmentPage_ = new ShipmentPage(model_);
  production_ =
      new ConsoleProduction(*this, s_, picks(), options_.previewer ? options_.previewer : previewDialog(this, printer_));
  schedulePage_ = production_->schedulePage();
  PickList& pickList = picks();
  ticketPage_ = new TicketListPage(model_, *this, pickList, [this](int key) { del_input(key); });
  auto* manualPage = new ManualTicketPage(
      s_, *this,
      {&pickList, &printer_, options_.previewer ? options_.previewer : previewDialog(this, printer_), options_.layoutEditor});
  // Keys have two ways in: those of the ticket page go to del_input, which takes three actions,
  // and those pressed on the restore button go to 상태작업전체, which takes each action the key lookup
  // returns.
  ticketPage_->restoreButtonKeys = [this](int key) { 상태작업전체(key); };
  // The tickets stored but not printed, kept until their print is handed over.
  auto* unprinted = new QPushButton(QStringLiteral("미인쇄 송장"), ticketPage_);
  unprinted->setObjectName(QStringLiteral("미인쇄 송장"));
  ticketPage_->addButton(unprinted);
  connect(unprinted, &QPushButton::clicked, this,
          [this] { guardedAction(QStringLiteral("송장관리.미인쇄송장"), [this] { openUnprintedTickets(); }); });
  auto* waterPage = new WaterPage(model_);
  auto* perTruck = new PerTruckPage(model_);
  // Places are found by caption, so each name here has to match one of the frame's titles;
  // focusScheduleGrid and installPage rely on the same spelling.
  pf1_->installPage(QStringLiteral("출하현황"), shipmentPage_);
  pf1_->installPage(QStringLiteral("예정관리"), schedulePage_);
  pf1_->installPage(QStringLiteral("송장수동발행"), manualPage);
  pf1_->installPage(QStringLiteral("송장관리"), ticketPage_);
  connect(&model_, &ConsoleModel::manualTicketPageChosen, manualPage, [manualPage] { manualPage->enter(); });
  pf1_->installPage(QStringLiteral("물차현황"), waterPage);
  pf1_->installPage(QStringLiteral("차량별출하현황"), perTruck);
  panels_[QStringLiteral("예정상태")] = shipmentPage_->statusSlot();
  panels_[QStringLiteral("물차동작")] = waterPage->actionSlot();
  panels_[QStringLiteral("차량운행판")] = perTruck->panelSlot();

  auto* right = new QVBoxLayout;
  truckBox_ = new TruckBox(model_, this);
  scheduleTickets_ =
      new CursorList(QStringLiteral("Grid1"),
                     {{"거래처", "거래처", 100, {}, Qt::AlignLeft | Qt::AlignVCenter, false, true},
                      {"현장명", "현장명", 100, {}, Qt::AlignLeft | Qt::AlignVCenter, false, true},
                      {"대수", "번호", 40, listformat::integer, kRight},
                      {"차번호", "차번호", 55, {}, kCentre},
                      {"시간", "시  간", 55, {}, kCentre},
                      {"출하량", "출하량", 60, [](const QVariant& v) { return listformat::number(v, 2); }, kRight},
                      {"누적량", "누적량", 65, [](const QVariant& v) { return listformat::number(v, 2); }, kRight},
                      {"대수", "순번", 40, listformat::integer, kRight},
                      {"상태", "상 태", 45, {}, kCentre},
                      {"호기", "호기", 35, {}, kCentre}},
                     this);
  scheduleTickets_->tableModel().setColours(QColor(255, 0, 255), QColor(224, 255, 255));
  ownTrucks_ = new CursorList(QStringLiteral("Grid2"),
                              {{"cno", "차번호", 60, {}, kCentre},
                               {"회전", "회전", 45, listformat::integer, kRight},
                               {"운행현장", "운행현장", 170},
                               {"월회전", "월회전", 55, listformat::integer, kRight}},
                              this);
  right->addWidget(truckBox_);
  right->addWidget(boldLabel(QStringLiteral("예정별 송장발행내역"), this));
  right->addWidget(scheduleTickets_, 3);
  right->addWidget(boldLabel(QStringLiteral("자차운행내역"), this));
  right->addWidget(ownTrucks_, 2);

  auto* middle = new QHBoxLayout;
  middle->addWidget(pf1_, 5);
  middle->addLayout(right, 2);
  root->addLayout(middle, 5);

  // The production-entry panel's place, and beside it the plant strips over
  // the size and water-truck buttons: one band, so the console fits a screen
  // of 1000 pixels with all twelve queue lines in view.
  auto* production = new QHBoxLayout;
  sizeButton_ = new QPushButton(QStringLiteral("예정화면크기조절"), this);
  sizeButton_->setObjectName(QStringLiteral("예정화면크기조절"));
  connect(sizeButton_, &QPushButton::clicked, this,
          [this] { guardedAction(QStringLiteral("예정화면크기조절"), [this] { toggleGridHeight(); }); });
  auto* twin = new QPushButton(QStringLiteral("출하현황크기조절"), this);
  twin->setObjectName(QStringLiteral("출하현황크기조절"));
  twin->hide();
  connect(twin, &QPushButton::clicked, this,
          [this] { guardedAction(QStringLiteral("출하현황크기조절"), [this] { toggleGridHeight(); }); });
  auto* panelSend = new QPushButton(QStringLiteral("판넬전송"), this);
  panelSend->setObjectName(QStringLiteral("판넬전송"));
  panelSend->setEnabled(false);
  panelSend->setToolTip(QStringLiteral(
      "배치 판넬이 계량하여 기록한 자료는 증거입니다. 이 프로그램은 그 자료를 계산한 값으로 바꾸지 않습니다."));
  // Water-truck trips are plant 1's: the plant-2 copy of the button stays hidden.
  waterButton_ = new QPushButton(QStringLiteral("물차에 등록"), this);
  waterButton_->setObjectName(QStringLiteral("cmd물차1"));
  connect(waterButton_, &QPushButton::clicked, this, [this] { registerWaterTrip(); });
  auto* water2 = new QPushButton(QStringLiteral("물차에 등록"), this);
  water2->setObjectName(QStringLiteral("cmd물차2"));
  water2->hide();
  production->addStretch(1);
  production->addWidget(sizeButton_);
  production->addWidget(twin);
  production->addWidget(panelSend);
  production->addWidget(waterButton_);
  production->addWidget(water2);
  QWidget* entry = makeSlot(QStringLiteral("생산입력"), this);
  // entryText and setEntryTruck search this slot for boxes by object name, and find nothing until
  // the entry panel is in it.
  panels_[QStringLiteral("생산입력")] = entry;
  auto* band = new QHBoxLayout;
  band->addWidget(entry, 0, Qt::AlignTop);
  auto* beside = new QVBoxLayout;
  beside->setSpacing(2);
  // This call does more than layout: it also opens the plant links, before the day is loaded in
  // start.
  beside->addWidget(plantStrips());
  beside->addLayout(production);
  band->addLayout(beside, 1);
  root->addLayout(band);

  // Second and third page frames, and the place of the queue lists.
  pf2_ = new PageFrame(2, 콘솔페이지::제목들(2), this);
  pf3_ = new PageFrame(3, 콘솔페이지::제목들(3), this);
  pf2_->installPage(QStringLiteral("차량별출하현황"), new TruckTicketsPage(model_));
  settingsPage_ = new DispatchSettingsPage(model_, *this, [this] { askExit(true); });
  pf3_->installPage(QStringLiteral("출하설정"), settingsPage_);
  pf3_->installPage(QStringLiteral("총출하현황"), new YearTotalsPage(model_));
  pf3_->installPage(QStringLiteral("세부출하현황"), new ClassTotalsPage(model_));
  panels_[QStringLiteral("출하설정스위치")] = settingsPage_->switchSlot();
  QWidget* queues = makeSlot(QStringLiteral("대기열"), this);
  panels_[QStringLiteral("대기열")] = queues;
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(pf2_, 3);
  bottom->addWidget(pf3_, 3);
  bottom->addWidget(queues, 3);
  root->addLayout(bottom, 3);
  // The six slots are all entered in panels_ by now; installPanel refuses a name that is not
  // there, so panels cannot be placed any earlier.
  production_->placePanels();

  installSettingsParts(*this);

  // Frame 1 starts on its second page; showing it is not a choice.
  pf1_->showPage(2);
  // Connected after the first page is shown, so that the set-up cannot run choosePage.
  for (PageFrame* f : {pf1_, pf2_, pf3_})
    connect(f, &PageFrame::pageChosen, this, [this](int frame, int page) { choosePage(frame, page); });

  connect(scheduleTickets_, &CursorList::rowChosen, this,
          [this](int row) { guardedAction(QStringLiteral("Grid1"), [this, row] { model_.예정송장행(row); }); });
  connect(ownTrucks_, &CursorList::rowChosen, this,
          [this](int row) { guardedAction(QStringLiteral("Grid2"), [this, row] { model_.자차행(row); }); });
  // The model keeps the rows and the current row, and the list is bound to them again on each
  // signal. The own-truck list is bound with -1 in place of a current row.
  connect(&model_, &ConsoleModel::scheduleTicketsChanged, this,
          [this] { scheduleTickets_->bind(model_.예정별().rows, model_.예정별().current); });
  connect(&model_, &ConsoleModel::listsCleared, this, [this] { scheduleTickets_->clearRows(); });
  connect(&model_, &ConsoleModel::ownTrucksChanged, this, [this] { ownTrucks_->bind(model_.자차(), -1); });
}

// Returns a box in each case, empty when the options leave the plants out or the opening fails, so
// build can place it without a test. A failure is reported with its reason and the console goes on
// without the strips.
QWidget* ConsoleForm::plantStrips() {
  auto* box = new QWidget(this);
  box->setObjectName(QStringLiteral("plantStrips"));
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  if (!options_.openPlants) return box;
  QString why;
  // The test handed to the plants searches the schedule rows as they are at the moment of the
  // call, so after a reload of the day it answers from the new rows.
  const bool open = plants_.open(
      [this](int code) {
        const Cursor& rows = model_.예정전체();
        for (int r = 0; r < rows.rowCount(); ++r)
          if (rows.value(r, QStringLiteral("code")).toInt() == code) return true;
        return false;
      },
      &why);
  if (!open) {
    s_.dialogs.stop(why);
    return box;
  }
  layout->addWidget(new PlantStatusPanel(plants_.plant1(), box));
  // Plant 2's status line follows its link like plant 1's, but like every
  // plant-2 control of the console it is never shown; its resend button is
  // there and does nothing.
  auto* line2 = new QWidget(box);
  line2->setObjectName(QStringLiteral("plant2Status"));
  auto* row = new QHBoxLayout(line2);
  row->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QLabel(QStringLiteral("2호기생산입력"), line2);
  caption->setObjectName(QStringLiteral("통신메세지2"));
  auto* warning = new QLabel(line2);
  warning->setStyleSheet(QStringLiteral("color: red"));
  auto* resend2 = new QPushButton(QStringLiteral("2호기 재전송"), line2);
  resend2->hide();
  row->addWidget(caption, 1);
  row->addWidget(warning, 1);
  row->addWidget(resend2);
  layout->addWidget(line2);
  line2->hide();
  // The functions are stored in the plant object and may still be called after the label is gone;
  // the guarded pointer turns such a call into nothing.
  plants_.plant2().onCaption = [label = QPointer<QLabel>(caption)](const QString& c) {
    if (label) label->setText(c);
  };
  plants_.plant2().onProblem = [label = QPointer<QLabel>(warning)](const QString& p) {
    if (label) label->setText(p);
  };
  // A port whose state does not end in "열림" gets a warning even though the opening as a whole
  // succeeded: plant 1's goes into its strip, plant 2's into the hidden line.
  for (int plant : {1, 2}) {
    const QString state = plants_.portState(plant);
    if (!state.endsWith(QStringLiteral("열림"))) {
      if (plant == 1) {
        if (auto* strip = box->findChild<PlantStatusPanel*>()) strip->warning()->setText(state);
      } else {
        warning->setText(state);
      }
    }
  }
  return box;
}

void ConsoleForm::start() {
  // Init: the main window's caption, the day load, the work-date box and the
  // schedule grid's focus.
  if (QWidget* w = parentWidget())
    w->setWindowTitle(kCaption + (s_.g.testMode ? QStringLiteral(" [TEST]") : QString()));
  // The day load has to follow build: only then are the lists connected to the signals that fill
  // them.
  model_.초기화();
  settingsPage_->dateBox()->show();
  settingsPage_->dateBox()->raise();
  focusScheduleGrid();
}

void ConsoleForm::toggleGridHeight() {
  // From 290 the next press gives 435, and from 435 it gives 290 again. The console only announces
  // the height; a listener has to apply it.
  gridHeight_ = gridHeight_ == 290 ? 435 : 290;
  emit scheduleGridHeightChanged(gridHeight_);
}

// ---------------------------------------------------------------- Console

void ConsoleForm::tot_yejung() {
  // The reloads here each run as a guarded action of their own, while del_input and 상태작업전체 call
  // the model directly, being inside a guard already.
  guardedAction(QStringLiteral("tot_yejung"), [this] { model_.tot_yejung(); });
}

void ConsoleForm::grid2_ini() {
  guardedAction(QStringLiteral("grid2_ini"), [this] { model_.grid2_ini(); });
}

void ConsoleForm::grid1_ini() {
  guardedAction(QStringLiteral("grid1_ini"), [this] { model_.grid1_ini(); });
}

void ConsoleForm::grid3_ini() {
  guardedAction(QStringLiteral("grid3_ini"), [this] { model_.차량별출하(); });
}

void ConsoleForm::거래처별출하현황1(int code) {
  guardedAction(QStringLiteral("거래처별출하현황1"), [this, code] { model_.거래처별출하현황1(code); });
}

// No guard here: the status actions call this through tripCounter while del_input or 상태작업전체 is
// already running under one.
void ConsoleForm::carupdw(const QString& cno, const QString& direction) { model_.carupdw(cno, direction); }

void ConsoleForm::focusScheduleGrid() {
  if (QWidget* c = pf1_->content(QStringLiteral("예정관리"))) c->setFocus();
}

void ConsoleForm::setOrderEntry(const OrderEntry& e) {
  // Stored before the signal, so a listener that asks for the entry gets the new one.
  entry_ = e;
  emit orderEntryChanged();
}

// For an unknown name f is not to be relied on; the && keeps it from being read, and the answer is
// false.
bool ConsoleForm::pageFlag(const QString& name) const {
  콘솔페이지::플래그 f;
  return 콘솔페이지::플래그of(name, &f) && model_.flag(f);
}

void ConsoleForm::closeConsole() { plants_.close(); }

// The dialog works on the issuer and the queues of plants_, so it is refused while the plants are
// closed. open() does not block: the dialog deletes itself on closing and, as a child, goes with
// the console if that is destroyed first.
void ConsoleForm::openUnprintedTickets() {
  if (!plants_.isOpen()) {
    s_.dialogs.show({QStringLiteral("생산대기가 열려 있지 않아 미인쇄 송장을 인쇄할 수 없습니다"), QString(),
                     DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return;
  }
  auto* dialog = new UnprintedTicketsDialog(
      plants_.issuer(), [this](int plant) { return &plants_.queue(plant); }, s_.dialogs, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

QString ConsoleForm::mixSetValue() const {
  // The mix-set choice `combo3` sits among the switches of "출하설정"; until
  // that panel is filled the set is the station's series.
  if (QWidget* switches = panel(QStringLiteral("출하설정스위치")))
    if (auto* combo = switches->findChild<QComboBox*>(QStringLiteral("combo3"))) return combo->currentText();
  // With a series of "2" this gives "2 번배합".
  return s_.g.mmsx + QStringLiteral(" 번배합");
}

void ConsoleForm::refreshScheduleGrid() {
  // Repaints the rows as they are; nothing is loaded. After installPage has replaced the schedule
  // page the pointer is null and this does nothing.
  if (schedulePage_) schedulePage_->grid()->viewport()->update();
}

QString ConsoleForm::workDateText() const { return s_.g.yydate; }

void ConsoleForm::showTicketPrintSwitch(int) {
  if (QWidget* slot = panel(QStringLiteral("출하설정스위치")))
    if (auto* p = slot->findChild<ShipmentSwitchPanel*>()) p->showPrint();
}

// A missing panel, a missing box and an empty box all give an empty text, so a caller cannot tell
// them apart.
QString ConsoleForm::entryText(const QString& box) const {
  QWidget* entry = panel(QStringLiteral("생산입력"));
  auto* edit = entry ? entry->findChild<QLineEdit*>(box) : nullptr;
  return edit ? edit->text() : QString();
}

void ConsoleForm::setEntryTruck(const QString& cno, const QString& name) {
  QWidget* entry = panel(QStringLiteral("생산입력"));
  if (!entry) return;
  const std::pair<const char*, const QString*> boxes[] = {
      {"Text22", &cno}, {"Text30", &cno}, {"Text35", &name}, {"Text36", &name}};
  for (const auto& [box, value] : boxes)
    if (auto* edit = entry->findChild<QLineEdit*>(QString::fromUtf8(box))) edit->setText(*value);
}

void ConsoleForm::registerWaterTrip() {
  // The trip's data come from the entry boxes as they stand at the click, the trip rows and the
  // schedules from the model. The water-truck page is refreshed only while its flag is on.
  guardedAction(QStringLiteral("cmd물차1"), [this] {
    물차기록 store(s_.router);
    물차등록 registration(store, s_.g, s_.dialogs, s_.clock);
    registration.실행(
        {entryText(QStringLiteral("Text22")), entryText(QStringLiteral("Text8")), entryText(QStringLiteral("Text23"))},
        model_.운행표().allRows(), model_.예정전체(), [this] {
          // The water-truck page shows the new trip before the closing message.
          if (model_.flag(콘솔페이지::플래그::물차현황)) model_.물차_grid();
        });
  });
}

// --------------------------------------------------------------- actions

void ConsoleForm::choosePage(int frame, int page) {
  guardedAction(QStringLiteral("page"), [this, frame, page] { model_.페이지선택({frame, page}); });
}

// The key is turned into an action and the list's current row gives the ticket. Unknown keys,
// other actions and a missing row end the call silently, before the ticket is touched.
void ConsoleForm::del_input(int nkey) {
  guardedAction(QStringLiteral("del_input"), [this, nkey] {
    // Capital M on the restore button: the water-truck register.
    if (nkey == 77) {
      if (formAvailable(s_.forms, QStringLiteral("o_chul")))
        openRegisteredForm(*s_.forms, {QStringLiteral("o_chul"), window(), this, {}});
      return;
    }
    const auto action = 상태작업_키(nkey);
    // This console's keys: delete, restore and reissue.
    if (!action || (*action != 상태작업::삭제 && *action != 상태작업::복구 && *action != 상태작업::재발행)) return;
    // The current ticket: the list's current row (the ticket page that
    // replaces the console's list keeps the model's current row).
    const int row = ticketPage_ ? ticketPage_->grid()->currentRowIndex() : model_.송장목록현재();
    const Cursor& list = model_.송장목록();
    if (row < 0 || row >= list.rowCount()) return;
    // The number is read before the action, because the reload afterwards can put the ticket in
    // another row and the index would then point elsewhere.
    const int cono = list.value(row, QStringLiteral("cono")).toInt();
    TicketStatusActions::Options o;
    o.restoreFromFive = true;
    o.adjustTrips = true;
    // The console reissues on its own firm's form, whatever the ticket's.
    o.reissueForm = kReissueForm;
    const 상태작업결과 r = status_.apply(*action, {s_.g.yydate, cono}, o);
    // Reloads after a change, and also when nothing changed but nothing was refused or failed
    // either. A refusal or an error without a change leaves the lists as they stand.
    if (r.변경 || (!r.거절 && r.오류.isEmpty())) {
      // The day follows the change (counters, totals, trips); the ticket list
      // comes back on the same ticket.
      model_.tot_yejung();
      if (!model_.flag(콘솔페이지::플래그::송장관리)) model_.grid1_ini();
      // Selecting comes last, since a reload after it could move the current row again.
      model_.송장선택(cono);
    }
    // The focus returns to the list even after a refusal, so the next key reaches the ticket list
    // again.
    if (ticketPage_) ticketPage_->grid()->setFocus();
  });
}

// The wider counterpart of del_input for the restore button: it does not narrow the actions to
// three, does not set restoreFromFive, and reloads the day only when the result reports a change.
// The focus stays where it is.
void ConsoleForm::상태작업전체(int nkey) {
  guardedAction(QStringLiteral("del_input"), [this, nkey] {
    if (nkey == 77) {
      if (s_.forms) openRegisteredForm(*s_.forms, {QStringLiteral("o_chul"), this, this, {}});
      return;
    }
    const auto action = 상태작업_키(nkey);
    if (!action) return;
    const int row = ticketPage_ ? ticketPage_->grid()->currentRowIndex() : model_.송장목록현재();
    const Cursor& list = model_.송장목록();
    if (row < 0 || row >= list.rowCount()) return;
    const int cono = list.value(row, QStringLiteral("cono")).toInt();
    TicketStatusActions::Options o;
    o.adjustTrips = true;
    o.reissueForm = kReissueForm;
    o.reissuePreview = false;  // with the print switch off this reissue shows nothing
    const 상태작업결과 r = status_.apply(*action, {s_.g.yydate, cono}, o);
    if (r.변경) {
      model_.tot_yejung();
      if (!model_.flag(콘솔페이지::플래그::송장관리)) model_.grid1_ini();
      model_.송장선택(cono);
    }
  });
}

// QCoreApplication::exit only asks the event loop to end, so true still reaches the caller before
// the program closes. The exit button clears look_code first; Escape leaves it as it is.
bool ConsoleForm::askExit(bool fromButton) {
  if (!s_.dialogs.yes(kExitQuestion, kExitTitle)) return false;
  if (fromButton) s_.g.look_code.clear();
  QCoreApplication::exit(0);
  return true;
}

void ConsoleForm::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    guardedAction(QStringLiteral("DSPCH"), [this] { askExit(false); });
    return;
  }
  QWidget::keyPressEvent(e);
}

// ----------------------------------------------------------------- places

PageFrame* ConsoleForm::frame(int n) const { return n == 1 ? pf1_ : n == 2 ? pf2_ : n == 3 ? pf3_ : nullptr; }

// An unknown frame or caption is turned down before anything changes. For the two remembered pages
// the pointer is cleared before the swap, so it cannot be left pointing at a removed page; from
// then on del_input takes the row from the model and refreshScheduleGrid does nothing.
bool ConsoleForm::installPage(int n, const QString& caption, QWidget* content) {
  PageFrame* f = frame(n);
  if (!f || !f->slot(caption)) return false;
  // A replaced default page is no longer the console's to reach.
  if (n == 1 && caption == QStringLiteral("예정관리")) schedulePage_ = nullptr;
  if (n == 1 && caption == QStringLiteral("송장관리")) ticketPage_ = nullptr;
  return f->installPage(caption, content);
}

// For an unknown name the content is not touched and stays the caller's. The slot "예정상태" is hidden
// again once it is filled.
bool ConsoleForm::installPanel(const QString& name, QWidget* content) {
  auto it = panels_.find(name);
  if (it == panels_.end()) return false;
  fillSlot(it->second, content);
  if (name == QStringLiteral("예정상태")) it->second->setVisible(false);
  return true;
}

QWidget* ConsoleForm::panel(const QString& name) const {
  auto it = panels_.find(name);
  return it == panels_.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- factory

StartProgram::ConsoleParts dispatchConsole(Station& station, QWidget* parent) {
  // One object serves as both parts, so deleting the widget also ends the console; the parent, if
  // given, owns it.
  auto* form = new ConsoleForm(station, parent);
  return {form, form};
}
