#pragma once
// The demo host's one window: the day's schedule lines, an entry row that
// registers a load of the selected line on plant 1 or 2, both plant queues, the
// plant-1 status strip, the plant-2 controls (hidden in the real console) and
// the day's traffic log as it is written.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>

#include "demo_station.h"
#include "log_follower.h"
#include "plant_status_panel.h"

class PlantDemoWindow : public QWidget {
 public:
  explicit PlantDemoWindow(PlantDemoStation& station, QWidget* parent = nullptr);
  // Takes the window's hooks off the station, which may outlive it.
  ~PlantDemoWindow() override;

  QTableWidget* scheduleTable() const { return schedule_; }
  QLineEdit* truckEdit() const { return truck_; }
  QLineEdit* quantityEdit() const { return quantity_; }
  QLineEdit* mixEdit() const { return mix_; }
  QComboBox* plantBox() const { return plant_; }
  QPushButton* registerButton() const { return register_; }
  QTableWidget* queueTable(int plant) const { return plant == 2 ? queue2_ : queue1_; }
  PlantStatusPanel* statusPanel() const { return status1_; }
  QLabel* plant2Caption() const { return caption2_; }
  QLabel* plant2Warning() const { return warning2_; }
  QPushButton* plant2Resend() const { return resend2_; }
  QPlainTextEdit* logPane() const { return log_; }
  QPushButton* manualIssueButton(int plant) const { return plant == 2 ? manual2_ : manual1_; }

  // The schedule number of the selected line; 0 when none is selected.
  int selectedCode() const;
  void selectCode(int code);

  // "등록": a load of the selected line with the entry row's truck, quantity
  // and plant.
  void registerSelected();
  void refreshSchedule();
  void refreshQueues();
  // Reads the log lines written since the last time.
  void followLog();

  // `수동발행` of the queue list's selected line.
  void issueByHand(int plant);
  // The ticket preview of a switched-off print under "config.etc".
  void previewTicket(const PagePlan& plan);

  // Queue list columns.
  static QStringList queueColumns();

 protected:
  // The queue lists' Delete key.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fillQueue(QTableWidget* table, int plant);
  QTableWidget* makeQueueTable();

  PlantDemoStation& s_;
  QTableWidget* schedule_;
  QLineEdit* truck_;
  QLineEdit* quantity_;
  QLineEdit* mix_;
  QComboBox* plant_;
  QPushButton* register_;
  QTableWidget* queue1_;
  QTableWidget* queue2_;
  PlantStatusPanel* status1_;
  QLabel* caption2_;
  QLabel* warning2_;
  QPushButton* resend2_;
  QPlainTextEdit* log_;
  QPushButton* manual1_;
  QPushButton* manual2_;
  QLabel* ports_;
  LogFollower follower_;
  QTimer logTimer_;
};
