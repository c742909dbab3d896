/*
 * Builds six report windows over ReportForm, all with bold grids and a close box. The truck detail
 * form hands its box text over in beforeBuild and can rerun the list alone for a picked truck. The
 * period and mix forms use afterResult, which runs once the grid shows the result, to fill a
 * totals row and a chart. The period form also recomputes its totals when a cell is edited.
 */
#include "reports/ui/truck_volume_forms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "app/print/value_format.h"
#include "app/station.h"
#include "reports/frame/report_rows.h"
#include "reports/ui/grid_totals_row.h"
#include "reports/ui/volume_chart.h"

namespace {
ReportForm::Options bold(const QString& title) { return {title, true, true}; }
}  // namespace

// ---- by truck ------------------------------------------------------------------------

TruckReportForm::TruckReportForm(ReportEnvironment& environment, QWidget* parent)
    : ReportForm(environment, std::make_unique<차량별출하일보>(), bold(QStringLiteral("차 량 별 출하일보")), parent) {}

// ---- truck ticket detail ---------------------------------------------------------------

TruckDetailForm::TruckDetailForm(ReportEnvironment& environment, QWidget* parent)
    : ReportForm(environment, std::make_unique<차량별출하상세일보>(), bold(QStringLiteral("차 량 별 출하 상세")),
                 parent) {
  extras()->addWidget(new QLabel(QStringLiteral("검색차번호"), this));
  검색차번호 = new QLineEdit(QStringLiteral(" "), this);
  검색차번호->setObjectName(QStringLiteral("검색차번호"));
  검색차번호->setMaximumWidth(90);
  extras()->addWidget(검색차번호);
  connect(검색차번호, &QLineEdit::returnPressed, this, [this] {
    act(QStringLiteral("검색차번호"), [this] {
      // The pick replaces the typed text, and beforeBuild then passes it to the report. 격자다시 must
      // come after that to work with the new number, and showResult last to show the new rows.
      검색차번호->setText(차량선택창::차량(env().station().cursors, env().pickList(), 검색차번호->text()));
      // The list again for the picked truck; the period totals stand.
      beforeBuild();
      frame().격자다시();
      showResult();
    });
  });
}

void TruckDetailForm::beforeBuild() { report().검색차번호 = 검색차번호->text(); }

// ---- truck period ----------------------------------------------------------------------

TruckPeriodForm::TruckPeriodForm(ReportEnvironment& environment, QWidget* parent)
    : ReportForm(environment, std::make_unique<차량별월별출하일보>(), bold(QStringLiteral("차량별 월별출하 일보")),
                 parent) {
  // The base constructor must have made grid1 and its model by now. The connection below is bound
  // to this model object, not to one the grid might be given later.
  totals_ = new GridTotalsRow(grid1, this);
  totals_->setObjectName(QStringLiteral("합계행"));
  belowGrid()->addWidget(totals_);
  // An edited cell changes the figures the totals add up.
  // (A moved highlight only repaints.)
  connect(grid1->model(), &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
            // setData names no roles, so an edit passes this test; highlightMoved names only
            // BackgroundRole and is skipped.
            if (roles.isEmpty() || roles.contains(Qt::EditRole) || roles.contains(Qt::DisplayRole))
              act(QStringLiteral("합계행"), [this] { afterResult(); });
          });
}

void TruckPeriodForm::afterResult() {
  const std::vector<일보열정의>& columns = 차량월별열표();
  const std::vector<double> sums = 열합계(columns, *frame().결과());
  // One text for each column, left blank where 합계() is false, so definitions, sums and texts share
  // an index.
  std::vector<QString> texts(columns.size());
  for (size_t c = 0; c < columns.size(); ++c)
    if (columns[c].합계()) texts[c] = valueformat::applyNumber(sums[c], 일보행::마스크그림(columns[c].합계마스크));
  totals_->setTotals(2, texts);
}

// ---- by mix ---------------------------------------------------------------------------

MixReportForm::MixReportForm(ReportEnvironment& environment, QWidget* parent)
    : ReportForm(environment, std::make_unique<규격별출하일보>(), bold(QStringLiteral("규 격 별 출하일보")), parent) {
  Oleboundcontrol1 = new VolumeChartView(this);
  // Stays hidden until afterResult has given it data.
  Oleboundcontrol1->setVisible(false);
  gridRow()->addWidget(Oleboundcontrol1, 1);
}

void MixReportForm::afterResult() {
  // The chart takes its new data with the redraw held, then shows.
  setUpdatesEnabled(false);
  // Text and look are both fetched anew from the report, as setData builds a complete new chart
  // from the two.
  Oleboundcontrol1->setData(report().차트자료문(), report().차트모양());
  Oleboundcontrol1->setVisible(true);
  setUpdatesEnabled(true);
  update();
}

// ---- by day and by month -----------------------------------------------------------------

DayReportForm::DayReportForm(ReportEnvironment& environment, QWidget* parent)
    : ReportForm(environment, std::make_unique<일자별출하일보>(), bold(QStringLiteral("일 자 별 출하일보")), parent) {}

// Adds no controls and overrides no hooks, so the base's empty beforeBuild and afterResult apply.
MonthReportForm::MonthReportForm(ReportEnvironment& environment, QWidget* parent)
    : ReportForm(environment, std::make_unique<월별출하내역일보>(), bold(QStringLiteral("월 별 출하내역")), parent) {}
