#pragma once
// The per-truck trip view `CAR_VIEW` ("차량별운행현황"): for the working date's
// tickets of the station's local ticket view, per truck the number of tickets
// (status 1 left out) and the volume, and the number of trucks.

#include <QDialog>
#include <vector>

#include "app/station.h"
#include "fleet/tripview/truck_trip_counts.h"

class QLabel;
class QLineEdit;
class QTableWidget;

class TruckTripView : public QDialog {
  Q_OBJECT
 public:
  enum Column { ColCode, ColName, ColTrips, ColVolume };

  explicit TruckTripView(Station& station, QWidget* parent = nullptr);

  // Reads the ticket view again and builds the list.
  void build();
  // A heading click on "코드" or "기사명": that column is marked and orders the list.
  void headingClicked(int column);
  // Opens the older truck form for a pick (the frame: browsing; the title: editing).
  void openTruckForm(bool editing);

  QTableWidget* grid() const { return grid_; }
  QLineEdit* countBox() const { return count_; }
  QLabel* title() const { return title_; }
  int orderColumn() const { return order_; }

 protected:
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fill();

  Station& station_;
  QLabel* title_;
  QLineEdit* count_;
  QTableWidget* grid_;
  std::vector<차량별운행> rows_;
  int order_ = ColCode;
};
