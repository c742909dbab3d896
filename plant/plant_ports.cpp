/*
 * Settles at start which plant lines get a device and how their link switches begin, then watches
 * the schedule for changes by timer. A timeout passes through the operation gate when there is
 * one, and tick() then compares freshly read sums with the last ones kept in Globals. A difference
 * is stored there and makes the console reload the day.
 */
#include "plant/plant_ports.h"

#include <QSqlQuery>

#include "app/core/dates.h"
#include "app/core/text.h"

namespace plantports {

bool shouldOpen(int plant, const Globals& g) {
  if (g.viewOnly()) return false;
  const QString& use = plant == 1 ? g.com1_use : g.com2_use;
  // With `bpan` "1" only plant 1 can pass, with "2" both can.
  return text::leadingNumber(g.bpan.trimmed()) >= plant && use == QLatin1String("1");
}

bool open(int plant, const Globals& g, const WorkFolder& folder, SerialByteLink& link, QString* why) {
  // A port that is not meant to open counts as success, so true alone does not mean the link is
  // open.
  if (!shouldOpen(plant, g)) return true;
  const settings::SerialSettings line = settings::serialSettings(g, plant);
  if (const QString p = line.problem(plant); !p.isEmpty()) {
    if (why) *why = p;
    return false;
  }
  QString err;
  if (!link.open(SerialByteLink::devicePath(folder, line.port), line, &err)) {
    if (why) *why = QStringLiteral("%1호기 포트를 열 수 없습니다: ").arg(plant) + err;
    return false;
  }
  return true;
}

int linkSwitchStart(int plant, const Globals& g, bool testMode) {
  if (plant == 1) return testMode ? (g.com1_use == QLatin1String("1") ? 1 : 0) : 1;
  return testMode ? 1 : (g.com2_use == QLatin1String("1") ? 1 : 0);
}

}  // namespace plantports

SchedulePoll::SchedulePoll(Globals& g, Console& console, TimerFactory& timers, Reader reader, PlantOperationGate* gate)
    : g_(g), console_(console), timer_(timers.create(false)), reader_(std::move(reader)), gate_(gate) {
  timer_->timeout = [this] {
    if (!gate_) return tick();
    if (tickWaiting_) return;  // one waiting tick is enough
    // busy() is read before run(), because a job that runs at once clears the flag itself.
    tickWaiting_ = gate_->busy();
    gate_->run([this] {
      tickWaiting_ = false;
      tick();
    });
  };
}

QDate SchedulePoll::workDate() const {
  const QDate d = dates::parse(g_.yydate);
  return d.isValid() ? d : g_.ddate;
}

void SchedulePoll::tick() {
  if (g_.work == 1 || g_.poll_hold > 0 || !console_.pollEnabled()) return;
  const auto sums = reader_ ? reader_(workDate()) : std::nullopt;
  // A failed read leaves the remembered sums alone, so the next tick compares against the same
  // values.
  if (!sums) return;
  if (sums->ye != g_.oye_tlastmodified) {
    g_.oye_tlastmodified = sums->ye;
    console_.tot_yejung();
  }
  if (sums->hon != g_.oho_tlastmodified) {
    g_.oho_tlastmodified = sums->hon;
    console_.tot_yejung();
  }
}

std::optional<SchedulePoll::Sums> SchedulePoll::read(QSqlDatabase db, const SqlDialect& d, const QDate& date) {
  QSqlQuery q(db);
  q.prepare(QStringLiteral("SELECT ") + d.quote("date") + ", " + d.quote("ye") + ", " + d.quote("hon") +
            QStringLiteral(" FROM ") + d.quote("yejung") + QStringLiteral(" WHERE ") + d.quote("date") +
            QStringLiteral(" = ?"));
  q.addBindValue(date);
  if (!q.exec()) return std::nullopt;
  // A date without rows gives sums of 0 and 0, not nullopt, so emptying a day still counts as a
  // change.
  Sums s;
  while (q.next()) {
    s.ye += q.value(1).toDouble();
    s.hon += q.value(2).toDouble();
  }
  return s;
}
