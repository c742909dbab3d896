#pragma once
// `_grid_car`: the per-truck figures of a past day and its month in a grid of
// 16 columns with the totals row "합   계" under it. A double-click reloads
// for the host's date; a right-click on a truck number asks the host to list
// that truck's tickets; the headers "코드" and "기사명" sort; the left button
// drags the panel about its form.

#include <QDate>
#include <QLineEdit>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <vector>

#include "dispatch/pastday/truck_stats.h"
#include "dispatch/pastday/ui/past_day_grid.h"

class DataRouter;

class TruckStatsPanel : public QWidget {
  Q_OBJECT
 public:
  TruckStatsPanel(DataRouter& router, std::function<QDate()> hostDate, QWidget* parent = nullptr);

  // Reads the month up to the host's date; false when the read failed (the
  // panel then shows no rows and zero totals, and the reason is logged).
  bool reload();
  const 차량통계& stats() const { return stats_; }
  QTableView* grid() const { return grid_; }
  PastDayGridModel* model() const { return model_; }
  int currentRow() const { return model_->current(); }
  void setCurrentRow(int row);
  // The totals boxes of columns 3..16, as shown.
  QStringList totalsShown() const;
  // Header clicks of "코드" (column 0) and "기사명" (column 1).
  void sortBy(int column);
  // The right-click on a truck number of a row.
  void truckClicked(int row);

  std::function<void(const QString&)> log;

 signals:
  void truckTickets(const QString& cno);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void show_();

  DataRouter& router_;
  std::function<QDate()> hostDate_;
  차량통계 stats_;
  QTableView* grid_;
  PastDayGridModel* model_;
  std::vector<QLineEdit*> totals_;
  QPoint dragFrom_;
  bool dragging_ = false;
};
