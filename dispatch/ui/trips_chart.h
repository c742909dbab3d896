#pragma once
// The trips-per-truck chart of the page "출하현황": one bar per truck of the
// day's counted tickets, redrawn from the console's chart data.

#include <QChartView>

#include "console_model.h"

class TripsChart : public QChartView {
  Q_OBJECT
 public:
  TripsChart(ConsoleModel& model, QWidget* parent = nullptr);
  void redraw();
  // The bars as drawn: truck number and trips.
  QStringList categories() const;
  QList<qreal> values() const;

 private:
  ConsoleModel& model_;
};
