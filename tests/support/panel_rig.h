#pragma once
// Batch panels for the tests that run a plant link over real serial devices:
// for each plant a socat pty pair under "<folder>/tty" ("plantN" is the
// station's end, "panelN" the panel's) and the batch-panel simulator on the
// panel's end, its output collected as it comes. Everything it started is
// stopped by its own process when the rig goes.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

// Runs the event loop until the condition holds, at most ms; true when it held.
bool waitUntil(const std::function<bool()>& condition, int ms = 20000);

class SimulatedPanels {
 public:
  // panelsim: the simulator's executable; folder: where "tty" is made.
  SimulatedPanels(QString panelsim, QString folder);
  ~SimulatedPanels();
  SimulatedPanels(const SimulatedPanels&) = delete;
  SimulatedPanels& operator=(const SimulatedPanels&) = delete;

  // socat is installed (the tests that need it skip without).
  static bool available();

  // The pty pair and the simulator of one plant ("--plant N --device ..."
  // come first, then the extra arguments: "--auto", "--step-ms" ...); true
  // once the simulator has said it listens. False with the reason.
  bool start(int plant, const QStringList& extraArgs = {}, QString* why = nullptr);
  // Ends the plant's simulator and pty pair, as an adapter that is pulled
  // takes its device away; true once both link names are gone. start()
  // makes them again under the same names.
  bool end(int plant);

  // The station's end of a plant's line.
  QString device(int plant) const;
  // What the plant's simulator printed so far.
  QString output(int plant) const;
  // A line of commands for the simulator ("reply 01 03 1\n").
  void send(int plant, const QByteArray& commands);
  // "[serial]" with the station's device of each started plant, as
  // scripts/run writes it into "station.ini".
  QByteArray stationIni() const;

 private:
  struct Plant {
    QProcess socat, sim;
    QString out;
  };
  static void stop(QProcess& p);

  QString panelsim_, tty_;
  std::map<int, std::unique_ptr<Plant>> plants_;
};
