/*
 * Brings up a dispatch station with both plants attached and takes it down again. start() hands
 * control to the start sequence, for which this object is the StartHost, and openConsole() is the
 * hook that builds queues, ports, ticket issue, links, registration and poll, each on top of the
 * ones before. They all work on the one Globals held by the station. finish() releases them in the
 * opposite direction. Between the two, registerLoad() turns a schedule line and the entry row into
 * a registration.
 */
#include "demo_station.h"

#include "core/dates.h"
#include "core/text.h"
#include "layout_folder.h"
#include "print_settings.h"

PlantDemoStation::PlantDemoStation(const QString& workFolder, DialogService& dialogs, const Clock& clock)
    : dialogs_(dialogs), clock_(clock) {
  station_ = std::make_unique<Station>(workFolder, Globals::forDispatch(clock.today()), clock, dialogs);
  sequence_ = std::make_unique<StartSequence>(*station_, static_cast<StartHost&>(*this), opener_);
  console_.reload = [this] {
    if (reloadSchedule() && onScheduleChanged) onScheduleChanged();
  };
}

PlantDemoStation::~PlantDemoStation() { finish(); }

bool PlantDemoStation::start() {
  started_ = sequence_->start();
  return started_;
}

// Runs once: main calls it after the event loop and the destructor calls it again, so the second
// call must do nothing.
void PlantDemoStation::finish() {
  if (finished_) return;
  finished_ = true;
  // Nothing may tick into closed tables.
  poll_.reset();
  // The registration was built on the links, and the links on issuer, lines and queues, so each
  // goes before what it was given.
  reg_.reset();
  p1_.reset();
  p2_.reset();
  issuer_.reset();
  printer_.reset();
  numbers_.reset();  // holds the shipping connection, which the exit steps close
  line1_.close();
  line2_.close();
  q1_.reset();
  q2_.reset();
  if (started_) sequence_->exitSteps();
}

QString PlantDemoStation::logPath() const { return station_->folder.path(station_->log.fileName()); }

QString PlantDemoStation::ticketFolder() const { return station_->folder.path(QStringLiteral("TICKETS")); }

void PlantDemoStation::openPort(int plant, SerialByteLink& line) {
  Globals& g = station_->g;
  // Plants count from 1 and the array from 0, so plant 2 uses entry 1. A port that stays closed
  // does not end the start; the reason is only kept for display.
  QString& state = portState_[plant - 1];
  if (!plantports::shouldOpen(plant, g)) {
    state = QStringLiteral("%1호기 포트를 열지 않습니다 (설정)").arg(plant);
    return;
  }
  QString why;
  if (plantports::open(plant, g, station_->folder, line, &why)) {
    state = line.device() + QStringLiteral(" 열림");
    station_->log.editlog(QStringLiteral("%1호기 포트 ").arg(plant) + state);
  } else {
    state = why;
    station_->log.editlog(why);
  }
}

bool PlantDemoStation::openConsole() {
  Station& s = *station_;
  Globals& g = s.g;
  s.dspch = &console_;
  QString why;

  // The demo runs both plants; the demo folder's settings name one.
  if (text::leadingNumber(g.bpan.trimmed()) < 2) {
    // Raises "1" to "2" in the running settings, before the link switches and ports below are
    // worked out from the same g.
    s.log.editlog(QStringLiteral("데모: 두 호기를 모두 씁니다 (bpan ") + g.bpan.trimmed() + QStringLiteral(" -> 2)"));
    g.bpan = QStringLiteral("2");
  }
  g.BP1_ON = plantports::linkSwitchStart(1, g, g.testMode);
  g.BP2_ON = plantports::linkSwitchStart(2, g, g.testMode);

  q1_ = std::make_unique<PlantQueue>(s.local, 1, g.sj1_prt);
  q2_ = std::make_unique<PlantQueue>(s.local, 2, g.sj2_prt);
  if (!q1_->open(&why, &s.log) || !q2_->open(&why, &s.log)) {
    dialogs_.stop(QStringLiteral("생산대기 자료를 열 수 없습니다: ") + why);
    return false;
  }
  openPort(1, line1_);
  openPort(2, line2_);

  // The poll's callback keeps a copy of this handle as well, so poll_ must also be gone before the
  // exit steps.
  const QSqlDatabase shipping = s.connections.database(handles::nhnd1);
  const SqlDialect dialect = s.connections.dialect(handles::nhnd1);
  numbers_ = std::make_unique<SongjangNumbers>(shipping, dialect);
  const bool ownSettings = s.folder.exists(QString::fromLatin1(PrintSettings::kFileName));
  printer_ = std::make_unique<LayoutPrinter>(LayoutFolder(s.folder), PrintSettings::load(s.folder), runner_);
  issuer_ = std::make_unique<PlantTicketIssuer>(s, *printer_, &gate_);
  if (!ownSettings) issuer_->printer().pdfFolder = ticketFolder();
  // A ticket left half issued or unprinted by the last run is settled first.
  for (PlantQueue* q : {q1_.get(), q2_.get()}) issuer_->reconcile(q->plant(), *q);
  PlantContext ctx{g, s.folder, s.log, s.dialogs, clock_, timers_, gate_, *issuer_, &console_};
  p1_ = std::make_unique<Plant1Link>(ctx, *q1_, &line1_);
  p2_ = std::make_unique<Plant2Link>(ctx, *q2_, &line2_);
  reg_ = std::make_unique<ProductionRegistration>(ctx, *p1_, *p2_, *numbers_,
                                                  [this](int code) { return line(code) != nullptr; });
  // A failed read is only logged: the console opens with no lines.
  if (!reloadSchedule(&why)) s.log.editlog(QStringLiteral("예정 자료 읽기 실패: ") + why);

  poll_ = std::make_unique<SchedulePoll>(
      g, console_, timers_,
      [shipping, dialect](const QDate& day) { return SchedulePoll::read(shipping, dialect, day); }, &gate_);
  // Stores the current sums before the poll starts, so that it does not begin from whatever g
  // held.
  if (const auto sums = SchedulePoll::read(shipping, dialect, g.ddate)) {
    g.oye_tlastmodified = sums->ye;
    g.oho_tlastmodified = sums->hon;
  }
  // Timers start last, when every object their work may reach exists.
  poll_->start();
  p1_->startTimer();
  p2_->startTimer();
  return true;
}

// The pointer leads into lines_ and is valid only until the next successful reloadSchedule(). Null
// when no line has the code.
const ScheduleLine* PlantDemoStation::line(int code) const {
  for (const ScheduleLine& l : lines_)
    if (l.code == code) return &l;
  return nullptr;
}

// Falls back to ddate when yydate is no valid date. On failure the lines read earlier stay in
// place.
bool PlantDemoStation::reloadSchedule(QString* error) {
  QDate day = dates::parse(station_->g.yydate);
  if (!day.isValid()) day = station_->g.ddate;
  auto read = readScheduleDay(station_->router, day, error);
  if (!read) return false;
  lines_ = std::move(*read);
  return true;
}

// An unknown code is still passed on, with empty names and a blank line.
RegistrationResult PlantDemoStation::registerLoad(int plant, int code, const DemoEntry& entry) {
  ScheduleLine none;
  const ScheduleLine* l = line(code);
  DemoEntry e = entry;
  if (e.driver.isEmpty()) e.driver = driverOf(station_->router, e.truck);
  const 송장입력 in = boxesFor(l ? *l : none, e);
  return reg_->송장등록(QString::number(plant), l ? l->saho : QString(), l ? l->hyun : QString(), in);
}
