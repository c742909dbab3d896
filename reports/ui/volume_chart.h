#pragma once
// The chart control beside the by-mix grid (`Oleboundcontrol1`): a bar chart
// drawn from a chart data text (category labels and one series of values, as
// the chart objects were fed) in the look of the chart's settings record. The
// general viewer's charts can take the same control.

#include <QChartView>

#include "reports/frame/chart_settings.h"

class VolumeChartView final : public QChartView {
 public:
  explicit VolumeChartView(QWidget* parent = nullptr);

  // Redraws with the text's data in the given look.
  void setData(const QString& dataText, const 차트설정& look);

  // The value axis' title ("㎥" unless set; a chart of trip counts has its own).
  void setValueTitle(const QString& title) { valueTitle_ = title; }

  // The bars as drawn: labels and values.
  QStringList categories() const;
  QList<qreal> values() const;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void fitLabels();

  QString valueTitle_ = QStringLiteral("㎥");
};
