#pragma once
// The report forms of the report menu's second half over the shared window:
// by truck, the truck ticket detail with its truck box and picker, the truck
// period with its totals row, by mix with its chart, by day and by month.
// Every heading and cell of their grids is bold.

#include "reports/forms/day_month_reports.h"
#include "reports/forms/mix_report.h"
#include "reports/forms/truck_detail_report.h"
#include "reports/forms/truck_period_report.h"
#include "reports/forms/truck_report.h"
#include "reports/ui/report_form.h"

class GridTotalsRow;
class VolumeChartView;

// "차 량 별 출 하 일보".
class TruckReportForm final : public ReportForm {
  Q_OBJECT
 public:
  TruckReportForm(ReportEnvironment& env, QWidget* parent = nullptr);
};

// "차량별출하상세일보": the truck box `검색차번호`; Enter in it picks a truck
// among those whose number contains the text and lists the trucks whose number
// begins with the pick.
class TruckDetailForm final : public ReportForm {
  Q_OBJECT
 public:
  TruckDetailForm(ReportEnvironment& env, QWidget* parent = nullptr);
  차량별출하상세일보& report() { return static_cast<차량별출하상세일보&>(frame().보고()); }

  QLineEdit* 검색차번호 = nullptr;

 protected:
  void beforeBuild() override;
};

// "차량별월별출하일보": the fourteen columns and the totals row under them.
class TruckPeriodForm final : public ReportForm {
  Q_OBJECT
 public:
  TruckPeriodForm(ReportEnvironment& env, QWidget* parent = nullptr);
  GridTotalsRow* totals() const { return totals_; }

 protected:
  void afterResult() override;

 private:
  GridTotalsRow* totals_ = nullptr;
};

// "규 격 별 출 하 일 보": the chart of the volumes beside the grid.
class MixReportForm final : public ReportForm {
  Q_OBJECT
 public:
  MixReportForm(ReportEnvironment& env, QWidget* parent = nullptr);
  규격별출하일보& report() { return static_cast<규격별출하일보&>(frame().보고()); }
  VolumeChartView* chart() const { return Oleboundcontrol1; }

  VolumeChartView* Oleboundcontrol1 = nullptr;

 protected:
  void afterResult() override;
};

// "일 자 별 출 하 일 보".
class DayReportForm final : public ReportForm {
  Q_OBJECT
 public:
  DayReportForm(ReportEnvironment& env, QWidget* parent = nullptr);
};

// "월별 출하 내역출력".
class MonthReportForm final : public ReportForm {
  Q_OBJECT
 public:
  MonthReportForm(ReportEnvironment& env, QWidget* parent = nullptr);
};
