/*
 * Builds a console widget around one truck store that the buttons, the timer and the forms all
 * work on. The constructor opens the truck database first, then makes the stamp watcher, the trips
 * object, the queue panel and the controls, and starts the timer only if the opening succeeded.
 * Button clicks and ticks run inside guardedAction, and the dispatch and water actions read the
 * text boxes at that moment. The queue is redrawn by listSetup: at the start, after a stamp
 * change, after a status save and when the credited-trips form finishes.
 */
#include "tools/fleet_demo/fleet_host.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/start/action_guard.h"
#include "fleet/standby/truck_connection.h"
#include "fleet/standby/ui/credited_trips_form.h"
#include "fleet/standby/ui/day_record_editor.h"
#include "fleet/standby/ui/standby_actions.h"
#include "fleet/standby/ui/standby_management_form.h"
#include "fleet/standby/ui/standby_panel.h"
#include "fleet/trips/trip_table.h"
#include "fleet/tripview/ui/truck_trip_view.h"

// Members are initialised in the header's order, so store_ must stay declared before env_, which
// is built from *store_.
FleetStandbyHost::FleetStandbyHost(Station& station, QWidget* parent)
    : QWidget(parent),
      s_(station),
      store_(std::make_unique<차량대기자료>(station.connections, station.clock, 차량대기연결::태그기록표(station))),
      env_{station, *store_, this} {
  setObjectName(QStringLiteral("dspch"));
  QString why;
  // A failed opening does not stop the construction: the reason is shown, every widget is still
  // made, and open_ keeps the panel and the timer off further down.
  open_ = 차량대기연결::열기(s_, &why);
  if (!open_) s_.dialogs.show({why, QStringLiteral("확인"), DialogService::Icon::Exclamation});
  watch_ = std::make_unique<대기변경감시>(*store_);
  trips_ = std::make_unique<차량일운행>(s_.router, s_.local, s_.areas, s_.g);
  QString tripsWhy;
  // A failure here is only logged. The host carries on, and trips_ is still handed to the
  // water-trip action.
  if (!trips_->총차량운행현황(&tripsWhy)) s_.log.editlog(QStringLiteral("fleet host 차량일운행: ") + tripsWhy);

  panel_ = new StandbyPanel(env_, this);
  panel_->setMinimumSize(panel_->size());
  panel_->openManagement = [this](const QString& carno) { openManagement(carno); };

  ready_ = new QLabel(QStringLiteral("자료를 읽는 중 입니다..."), this);
  ready_->setObjectName(QStringLiteral("CReady"));
  ready_->hide();
  text27_ = new QLineEdit(this);
  text27_->setObjectName(QStringLiteral("text27"));
  text27_->setReadOnly(true);

  truck_ = new QLineEdit(this);
  ticket_ = new QLineEdit(this);
  time_ = new QLineEdit(this);
  // The mask takes digits only, four at most: 0930 can be typed, the colon of 9:30 cannot.
  time_->setInputMask(QStringLiteral("9999"));
  auto* mark = new QPushButton(QStringLiteral("배차 표시"), this);
  auto* up = new QPushButton(QStringLiteral("물차 +1"), this);
  auto* down = new QPushButton(QStringLiteral("물차 -1"), this);
  auto* status = new QPushButton(QStringLiteral("상태 수정"), this);
  auto* credits = new QPushButton(QStringLiteral("가탕 현황"), this);
  auto* view = new QPushButton(QStringLiteral("차량별운행현황"), this);

  auto* box = new QGroupBox(QStringLiteral("배차 및 물차"), this);
  auto* grid = new QGridLayout(box);
  grid->addWidget(new QLabel(QStringLiteral("차번호"), box), 0, 0);
  grid->addWidget(truck_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("송장번호"), box), 1, 0);
  grid->addWidget(ticket_, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("시간"), box), 2, 0);
  grid->addWidget(time_, 2, 1);
  grid->addWidget(mark, 3, 0, 1, 2);
  grid->addWidget(up, 4, 0);
  grid->addWidget(down, 4, 1);
  grid->addWidget(status, 5, 0, 1, 2);

  // The editor gets a function instead of a text, so it can ask for the truck number that is in
  // the box at that time, not the empty one of now.
  status_ = new DayRecordEditor(
      env_, [this] { return truck_->text(); }, DayRecordEditor::Kind::StatusOnly, this);
  status_->hide();
  status_->onSaved = [this] { panel_->listSetup(); };

  auto* sideBox = new QWidget(this);
  sideBox->setMaximumWidth(380);
  auto* side = new QVBoxLayout(sideBox);
  side->setContentsMargins(0, 0, 0, 0);
  side->addWidget(box);
  side->addWidget(status_);
  side->addWidget(credits);
  side->addWidget(view);
  side->addStretch();
  auto* middle = new QHBoxLayout;
  middle->addWidget(panel_, 0, Qt::AlignTop);
  middle->addWidget(sideBox, 0, Qt::AlignTop);
  middle->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(middle, 1);
  layout->addWidget(ready_);
  layout->addWidget(text27_);

  // Wraps an action for a click or a tick under a name. fn is copied into the returned lambda, but
  // name is kept as a bare pointer, so pass string literals, which outlive the connection.
  auto act = [this](const char* name, auto fn) {
    return [this, name, fn] { guardedAction(QStringLiteral("fleet_host.") + QString::fromUtf8(name), [&] { fn(); }); };
  };
  connect(mark, &QPushButton::clicked, this, act("standbyupdate", [this] { markDispatch(); }));
  connect(up, &QPushButton::clicked, this, act("waterupdw", [this] { waterTrip(QStringLiteral("UP")); }));
  connect(down, &QPushButton::clicked, this, act("waterupdw", [this] { waterTrip(QStringLiteral("DW")); }));
  connect(status, &QPushButton::clicked, this, act("car_status", [this] { showStatusPanel(); }));
  connect(credits, &QPushButton::clicked, this, act("adjust", [this] { openCreditedTrips(); }));
  connect(view, &QPushButton::clicked, this, act("CAR_VIEW", [this] { openTripView(); }));
  timer_.setInterval(kStandbyTickMs);
  connect(&timer_, &QTimer::timeout, this, act("tmrStandby", [this] { standbyTick(); }));

  if (open_) {
    panel_->listSetup();
    panel_->panelSetup();
    watch_->바뀜();  // the stamp as it is now: the panel was just read
    timer_.start();
  } else {
    panel_->setEnabled(false);
  }
}

// Defined here because the header only forward-declares 차량일운행, and unique_ptr needs the complete
// type to delete it.
FleetStandbyHost::~FleetStandbyHost() = default;

// The open_ test comes first, so the stamp is not read without a database. reloads_ counts only
// the reloads made here, not those after a save or a closed form.
void FleetStandbyHost::standbyTick() {
  if (!open_ || !watch_->바뀜()) return;
  ++reloads_;
  panel_->listSetup();
}

void FleetStandbyHost::setStandbyTimer(bool on) {
  // Switching on without an open database falls into the stop branch. Starting a running timer
  // begins its interval again: 7 s into a tick, the next one comes 10 s from now.
  if (on && open_)
    timer_.start();
  else
    timer_.stop();
}

void FleetStandbyHost::showLoading(bool on) { ready_->setVisible(on); }

void FleetStandbyHost::notice(const QString& text) { text27_->setText(text); }

void FleetStandbyHost::markDispatch() {
  // The ticket text fills two parameters in a row; the last argument is left at its empty value.
  대기동작::standbyupdate(env_, s_.g.yydate, truck_->text(), ticket_->text(), ticket_->text(), time_->text(), {});
}

void FleetStandbyHost::waterTrip(const QString& direction) {
  // The action only borrows trips_, which stays owned by the host. The buttons pass "UP" or "DW"
  // as direction.
  대기동작::waterupdw(env_, trips_.get(), truck_->text(), direction);
}

void FleetStandbyHost::showStatusPanel() {
  status_->show();
  // Runs on each call, so a panel that is already visible is set up again.
  status_->setup();
}

// The forms disable the host while they are open, so they must not be its
// children: they belong to the main window (or stand alone).
QWidget* FleetStandbyHost::formParent() { return window() != this ? window() : nullptr; }

void FleetStandbyHost::openCreditedTrips() {
  auto* form = new CreditedTripsForm(env_, formParent());
  form->setAttribute(Qt::WA_DeleteOnClose);
  // finished comes on accept and on reject alike, so the queue is reloaded either way. With panel_
  // as context the connection ends with the panel, even if the form, owned by another window,
  // lives longer.
  connect(form, &QDialog::finished, panel_, [this] { panel_->listSetup(); });
  form->open();
}

void FleetStandbyHost::openTripView() {
  auto* view = new TruckTripView(s_, formParent());
  view->setAttribute(Qt::WA_DeleteOnClose);
  // open() returns at once, so the view must live on the heap; closing it deletes it.
  view->open();
}

void FleetStandbyHost::openManagement(const QString& carno) {
  // One management form at a time: a second call while it is open is dropped together with its
  // carno.
  if (management_) return;
  management_ = new StandbyManagementForm(env_, carno, formParent());
  management_->setAttribute(Qt::WA_DeleteOnClose);
  // Clears the pointer when the form is gone; otherwise the test above would block every later
  // opening and managementForm() would hand out a dead object.
  connect(management_, &QObject::destroyed, this, [this] { management_ = nullptr; });
  management_->open();
}
