#include "dispatch/console/plant_host.h"

#include "app/core/dates.h"
#include "dispatch/console/ticket_issuer_factory.h"

PlantHost::PlantHost(Station& station, Console& console, TimerFactory& timers)
    : s_(station), console_(console), timers_(timers) {}

PlantHost::~PlantHost() { close(); }

void PlantHost::openPort(int plant, SerialByteLink& line) {
  QString& state = portState_[plant - 1];
  if (!plantports::shouldOpen(plant, s_.g)) {
    state = QStringLiteral("%1호기 포트를 열지 않습니다 (설정)").arg(plant);
    return;
  }
  QString why;
  if (plantports::open(plant, s_.g, s_.folder, line, &why)) {
    state = line.device() + QStringLiteral(" 열림");
    s_.log.editlog(QStringLiteral("%1호기 포트 ").arg(plant) + state);
  } else {
    state = why;
    s_.log.editlog(why);
  }
}

bool PlantHost::open(std::function<bool(int)> scheduleExists, QString* error) {
  Globals& g = s_.g;
  // The link switches start as the settings page's switches do.
  g.BP1_ON = plantports::linkSwitchStart(1, g, g.testMode);
  g.BP2_ON = plantports::linkSwitchStart(2, g, g.testMode);

  q1_ = std::make_unique<PlantQueue>(s_.local, 1, g.sj1_prt);
  q2_ = std::make_unique<PlantQueue>(s_.local, 2, g.sj2_prt);
  QString why;
  if (!q1_->open(&why, &s_.log) || !q2_->open(&why, &s_.log)) {
    if (error) *error = QStringLiteral("생산대기 자료를 열 수 없습니다: ") + why;
    q1_.reset();
    q2_.reset();
    return false;
  }
  openPort(1, line1_);
  openPort(2, line2_);

  const QSqlDatabase shipping = s_.connections.database(handles::nhnd1);
  const SqlDialect dialect = s_.connections.dialect(handles::nhnd1);
  numbers_ = std::make_unique<SongjangNumbers>(shipping, dialect);
  issue_ = makeTicketIssuer(s_, runner_, gate_);
  // A ticket left half issued or unprinted by the last run is settled before
  // any timer runs.
  for (PlantQueue* q : {q1_.get(), q2_.get()}) issue_.issuer->reconcile(q->plant(), *q);
  PlantContext ctx{g, s_.folder, s_.log, s_.dialogs, s_.clock, timers_, gate_, *issue_.issuer, &console_};
  p1_ = std::make_unique<Plant1Link>(ctx, *q1_, &line1_);
  p2_ = std::make_unique<Plant2Link>(ctx, *q2_, &line2_);
  reg_ = std::make_unique<ProductionRegistration>(ctx, *p1_, *p2_, *numbers_, std::move(scheduleExists));

  // The poll reads the sums of the work date the console shows.
  // A poll that cannot read asks the keeper whether the server is still there.
  poll_ = std::make_unique<SchedulePoll>(
      g, console_, timers_,
      [this, shipping, dialect](const QDate& day) {
        auto sums = SchedulePoll::read(shipping, dialect, day);
        if (!sums) s_.connections.verify(handles::nhnd1);
        return sums;
      },
      &gate_);
  // A ticket whose commit did not answer while the server was away is settled
  // by its token once the server is back, as at start.
  backListener_ = s_.keeper.whenBack([this](const QString& handle) {
    if (handle != handles::nhnd1) return;
    gate_.run([this] {
      if (!issue_.issuer) return;
      // The tickets it adopts are offered for printing; the others were at start.
      for (PlantQueue* q : {q1_.get(), q2_.get()})
        issue_.issuer->reconcile(q->plant(), *q, PlantTicketIssuer::Offer::Adopted);
    });
  });
  QDate day = dates::parse(g.yydate);
  if (!day.isValid()) day = g.ddate;
  if (const auto sums = SchedulePoll::read(shipping, dialect, day)) g.oho_tlastmodified = sums->hon;
  poll_->start();
  p1_->startTimer();
  p2_->startTimer();
  return true;
}

void PlantHost::close() {
  // Nothing may tick into closed tables or a closed connection.
  if (backListener_) s_.keeper.forgetBack(backListener_);
  backListener_ = 0;
  poll_.reset();
  reg_.reset();
  p1_.reset();
  p2_.reset();
  issue_ = {};
  numbers_.reset();
  line1_.close();
  line2_.close();
  q1_.reset();
  q2_.reset();
}
