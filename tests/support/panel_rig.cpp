/*
 * Runs simulated plant panels as child processes: for each plant, socat joins two
 * pseudo-terminals, the station opens one end and the simulator the other. start() brings them up
 * in that order and waits for each stage, while end() and the destructor stop the simulator before
 * socat. The waits run the Qt event loop, which also collects the simulator's output.
 */
#include "tests/support/panel_rig.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

// Looks at once, then every 5 ms until the limit. Other Qt events are handled meanwhile, so
// callbacks may run inside this call.
bool waitUntil(const std::function<bool()>& condition, int ms) {
  if (condition()) return true;
  // The loop sleeps in the event dispatcher between looks; serial bytes and
  // process output wake it.
  QEventLoop loop;
  QTimer look, limit;
  QObject::connect(&look, &QTimer::timeout, &loop, [&] {
    if (condition()) loop.quit();
  });
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  look.start(5);
  limit.setSingleShot(true);
  limit.start(ms);
  loop.exec();
  // Asked once more, so a condition that came true right at the limit still counts.
  return condition();
}

SimulatedPanels::SimulatedPanels(QString panelsim, QString folder)
    : panelsim_(std::move(panelsim)), tty_(std::move(folder) + QStringLiteral("/tty")) {
  QDir().mkpath(tty_);
}

SimulatedPanels::~SimulatedPanels() {
  // The simulators first: they hold the panel ends open.
  for (auto& [n, p] : plants_) stop(p->sim);
  for (auto& [n, p] : plants_) stop(p->socat);
}

// Asks politely first and kills after three seconds; the last wait lets the process be reaped.
void SimulatedPanels::stop(QProcess& p) {
  if (p.state() == QProcess::NotRunning) return;
  p.terminate();
  if (!p.waitForFinished(3000)) p.kill();
  p.waitForFinished(3000);
}

bool SimulatedPanels::available() { return !QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty(); }

bool SimulatedPanels::end(int plant) {
  auto it = plants_.find(plant);
  if (it == plants_.end()) return false;
  stop(it->second->sim);
  stop(it->second->socat);
  plants_.erase(it);
  const QString panel = tty_ + QStringLiteral("/panel%1").arg(plant);
  // socat removes its links as it exits. Waiting for that keeps a following start() from taking
  // old links for new ones.
  return waitUntil([&] { return !QFileInfo::exists(device(plant)) && !QFileInfo::exists(panel); });
}

QString SimulatedPanels::device(int plant) const { return tty_ + QStringLiteral("/plant%1").arg(plant); }

QString SimulatedPanels::output(int plant) const {
  auto it = plants_.find(plant);
  return it == plants_.end() ? QString() : it->second->out;
}

void SimulatedPanels::send(int plant, const QByteArray& commands) {
  auto it = plants_.find(plant);
  if (it != plants_.end()) it->second->sim.write(commands);
}

bool SimulatedPanels::start(int plant, const QStringList& extraArgs, QString* why) {
  auto fail = [why](const QString& w) {
    if (why) *why = w;
    return false;
  };
  auto p = std::make_unique<Plant>();
  const QString panel = tty_ + QStringLiteral("/panel%1").arg(plant);
  p->socat.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + device(plant),
                                           QStringLiteral("pty,raw,echo=0,link=") + panel});
  if (!p->socat.waitForStarted(5000)) return fail(QStringLiteral("socat did not start"));
  // The Plant stays at the same address when its unique_ptr moves into the map, so the output
  // handler can keep this pointer.
  Plant* raw = p.get();
  // Stored before the remaining steps, so the destructor stops the processes even if one of those
  // steps fails.
  plants_[plant] = std::move(p);
  if (!waitUntil([&] { return QFileInfo::exists(device(plant)) && QFileInfo::exists(panel); }))
    return fail(QStringLiteral("the pty pair of plant %1 did not come up").arg(plant));
  QObject::connect(&raw->sim, &QProcess::readyReadStandardOutput,
                   [raw] { raw->out += QString::fromUtf8(raw->sim.readAllStandardOutput()); });
  raw->sim.start(
      panelsim_,
      QStringList{QStringLiteral("--plant"), QString::number(plant), QStringLiteral("--device"), panel} + extraArgs);
  if (!raw->sim.waitForStarted(5000)) return fail(QStringLiteral("the simulator did not start"));
  // A started process may not be ready yet; its greeting, such as "panelsim plant 2", shows that
  // it is.
  if (!waitUntil([&] { return raw->out.contains(QStringLiteral("panelsim plant %1").arg(plant)); }))
    return fail(QStringLiteral("the simulator did not answer: ") + raw->out);
  return true;
}

// Lists the plants now in the map, for example "device2=" followed by the path ending in
// /tty/plant2.
QByteArray SimulatedPanels::stationIni() const {
  QString ini = QStringLiteral("[serial]\n");
  for (const auto& [n, p] : plants_) ini += QStringLiteral("device%1=%2\n").arg(n).arg(device(n));
  return ini.toUtf8();
}
