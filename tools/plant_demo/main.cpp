// plant_demo: the plant link on its own, end to end against the batch-panel
// simulator, until the dispatch console holds it.
//   plant_demo --work DIR                 the station's working folder
//   plant_demo --order TRUCK [--plant N]  registers a load of the first line at
//   start
//                                         (repeat --order for more loads)
//   plant_demo --screenshot FILE          saves the window once the first of
//   those
//                                         loads has been issued and left the
//                                         queue
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include "message_box_dialogs.h"
#include "plant_demo_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCommandLineParser p;
  p.setApplicationDescription(QStringLiteral("Plant link demo host"));
  p.addHelpOption();
  p.addOption({"work", "Working folder of the station.", "dir", QDir::currentPath()});
  p.addOption({"order", "Register a load of the first schedule line with this truck at start.", "truck"});
  p.addOption({"plant", "Plant of that load (1 or 2).", "n", "1"});
  p.addOption({"screenshot", "Save the window once the first load has gone through, then end.", "file"});
  p.process(app);

  MessageBoxDialogs dialogs;
  PlantDemoStation station(QDir(p.value("work")).absolutePath(), dialogs);
  if (!station.start()) return 1;
  PlantDemoWindow window(station);
  dialogs.setParent(&window);
  window.resize(1380, 860);
  window.show();

  const int plant = p.value("plant") == QLatin1String("2") ? 2 : 1;
  const QStringList trucks = p.values("order");
  if (!trucks.isEmpty()) {
    // Through the entry row, as an operator would.
    QTimer::singleShot(300, &window, [&] {
      for (const QString& truck : trucks) {
        window.truckEdit()->setText(truck);
        if (plant == 2) window.quantityEdit()->setText(QStringLiteral("4.00"));
        window.plantBox()->setCurrentIndex(plant - 1);
        window.registerButton()->click();
      }
    });
  }
  QTimer shot;
  QElapsedTimer since;
  if (p.isSet("screenshot")) {
    since.start();
    shot.setInterval(200);
    QObject::connect(&shot, &QTimer::timeout, &window, [&] {
      const QueueRow head = station.queue(plant).row(1);
      const bool through = !station.issuer().issued().empty() &&
                           (head.isFree() || (!trucks.isEmpty() && head.cno.trimmed() != trucks.first()));
      const bool late = since.elapsed() > 60000;
      if (!through && !late) return;
      shot.stop();
      QTimer::singleShot(800, &window, [&, late] {
        window.followLog();
        window.grab().save(p.value("screenshot"));
        if (late) std::fputs("plant_demo: the load did not go through within 60 s\n", stderr);
        QCoreApplication::exit(late ? 1 : 0);
      });
    });
    shot.start();
  }
  const int code = app.exec();
  station.finish();
  return code;
}
