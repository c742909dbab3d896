#pragma once
// The trips-per-truck chart of the page "출하현황": one bar per truck of the
// day's counted tickets, redrawn from the console's chart data. The chart
// itself is made when the page is first shown (or its bars are asked for), so
// a console that never shows the page never builds one.

#include <QWidget>

#include "dispatch/console/console_model.h"

class QChartView;

class TripsChart : public QWidget {
  Q_OBJECT
 public:
  TripsChart(ConsoleModel& model, QWidget* parent = nullptr);
  void redraw();
  // The bars as drawn: truck number and trips.
  QStringList categories() const;
  QList<qreal> values() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The chart's view, made and drawn on first use.
  QChartView* view() const;
  void draw() const;

  ConsoleModel& model_;
  mutable QChartView* view_ = nullptr;
};
