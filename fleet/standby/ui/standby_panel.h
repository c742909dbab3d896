#pragma once
// The standby queue panel `car_standby`: the working date's waiting trucks in
// queue order with their month's trips, the count, the start truck with the
// rotation button; a click on the start truck opens the management form.

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "fleet/standby/start_truck_read.h"
#include "fleet/standby/ui/standby_context.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class StandbyPanel : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kGrowBy = 350;

  StandbyPanel(대기환경& env, QWidget* parent = nullptr);

  // The list's set-up: reads the rows again and shows the day's queue.
  void listSetup();
  // The panel's set-up: reads the start truck into its box (retried).
  void panelSetup();
  // Runs one start-truck attempt; false while a retry is due.
  bool readStartTruckStep();
  // The row change: remembers the row and shows its truck as start truck.
  void rowChanged(int row);
  // After dispatch marking or a water trip: the first waiting truck current.
  void firstRowCurrent();

  void rotate();       // "시작차량정렬"
  void stampChange();  // double-click on the caption or the count
  void toggleSize();   // "확대" / "축소"
  void openRawWindow();
  // An edited order or clock-in time is stored at once and the queue re-read.
  void cellEdited(int row);

  // Opens the management form with the start truck's number.
  std::function<void(const QString& carno)> openManagement;

  QTableWidget* list() const { return list_; }
  QLineEdit* countBox() const { return count_; }
  QLineEdit* startBox() const { return start_; }
  QPushButton* enlargeButton() const { return enlarge_; }
  QPushButton* rotateButton() const { return rotate_; }
  QLabel* caption() const { return caption_; }
  const std::vector<대기작업행>& queue() const { return queue_; }
  int currentRecno() const { return recno_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showCount();

  대기환경& env_;
  QLabel* caption_;
  QTableWidget* list_;
  QLineEdit* count_;
  QPushButton* enlarge_;
  QLineEdit* start_;
  QPushButton* rotate_;
  std::vector<대기작업행> queue_;
  int recno_ = 0;
  std::unique_ptr<시작차량읽기> reader_;
  QTimer retry_;
};
