#pragma once
// The panels of the console outside its page frames: the totals bar, the
// running clock and the truck box with the driver, trip and volume boxes.

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include "app/core/clock.h"
#include "dispatch/console/console_model.h"

// "예정", "1호", "2호", "잔량", "차": read-only, written by the day load. The
// plant boxes show as far as the station's number of plants `bpan` reaches.
class TotalsBar : public QWidget {
  Q_OBJECT
 public:
  TotalsBar(ConsoleModel& model, QWidget* parent = nullptr);
  void refresh();
  QLineEdit* box(const QString& caption) const;  // "예정", "1호", "2호", "잔량", "차"

 private:
  ConsoleModel& model_;
  QLineEdit *ye_, *p1_, *p2_, *jan_, *trucks_;
  QLabel *p1Label_, *p2Label_, *p1Unit_, *p2Unit_;
};

// The running date and time, 24-hour clock with seconds.
class ConsoleClock : public QLabel {
  Q_OBJECT
 public:
  ConsoleClock(const Clock& clock, QWidget* parent = nullptr);
  void tick();

 private:
  const Clock& clock_;
  QTimer timer_;
};

// The truck box `차번호` ("차량번호"), the driver box `기사이름`, the trip box
// `기사탕수` ("회") and the volume box `기사총량` ("m3"). Leaving the truck box
// with text in it picks the truck.
class TruckBox : public QWidget {
  Q_OBJECT
 public:
  TruckBox(ConsoleModel& model, QWidget* parent = nullptr);
  QLineEdit* truck() const { return truck_; }
  QLineEdit* driver() const { return driver_; }
  QLineEdit* trips() const { return trips_; }
  QLineEdit* volume() const { return volume_; }
  void refresh();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  ConsoleModel& model_;
  QLineEdit *truck_, *driver_, *trips_, *volume_;
  bool typed_ = false;
};
