/*
 * Builds a bar chart from the model's truck rows and replaces it whole when the data changes. The
 * first show, or a first call of categories() or values(), reaches view(), which makes the chart
 * view and fills it through draw(). Later chartChanged signals pass through redraw() to the same
 * draw().
 */
#include "dispatch/ui/trips_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

TripsChart::TripsChart(ConsoleModel& model, QWidget* parent) : QWidget(parent), model_(model) {
  setObjectName(QStringLiteral("차량별출하"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  connect(&model_, &ConsoleModel::chartChanged, this, [this] { redraw(); });
}

void TripsChart::showEvent(QShowEvent* event) {
  view();
  QWidget::showEvent(event);
}

QChartView* TripsChart::view() const {
  if (!view_) {
    auto* self = const_cast<TripsChart*>(this);
    view_ = new QChartView(self);
    view_->setRenderHint(QPainter::Antialiasing);
    self->layout()->addWidget(view_);
    // view_ has to be set by now, because draw() puts the chart into it.
    draw();
  }
  return view_;
}

void TripsChart::redraw() {
  // Before the chart is made there is nothing to draw: it takes the data then.
  if (view_) draw();
}

void TripsChart::draw() const {
  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("차량별 운행 회전수"));
  chart->legend()->hide();
  auto* set = new QBarSet(QStringLiteral("회전수"));
  set->setColor(QColor(40, 110, 200));
  set->setLabelColor(Qt::black);
  QStringList trucks;
  int most = 0;
  for (const 요약::회전& r : model_.회전()) {
    trucks << r.cno.trimmed();
    *set << r.회전수;
    most = std::max(most, r.회전수);
  }
  auto* series = new QBarSeries;
  series->append(set);
  series->setLabelsVisible(true);
  series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
  chart->addSeries(series);
  auto* x = new QBarCategoryAxis;
  x->append(trucks);
  x->setTitleText(QStringLiteral("차번"));
  auto* y = new QValueAxis;
  // The axis leaves room above the tallest bar: 7 trips give 0 to 8 with 9 ticks, one per trip,
  // and no trips give 0 to 5 with 6. The tick count stops at 11.
  y->setRange(0, std::max(most + 1, 5));
  y->setLabelFormat(QStringLiteral("%d"));
  y->setTickCount(std::min(std::max(most + 2, 6), 11));
  y->setTitleText(QStringLiteral("회"));
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  // A series can take an axis only after both were added to the chart.
  series->attachAxis(x);
  series->attachAxis(y);
  // setChart() hands the previous chart back to the caller, so it is fetched first and deleted
  // here.
  QChart* old = view_->chart();
  view_->setChart(chart);
  delete old;
}

QStringList TripsChart::categories() const {
  for (QAbstractAxis* a : view()->chart()->axes(Qt::Horizontal))
    if (auto* c = qobject_cast<QBarCategoryAxis*>(a)) return c->categories();
  return {};
}

QList<qreal> TripsChart::values() const {
  QList<qreal> out;
  for (QAbstractSeries* s : view()->chart()->series())
    if (auto* b = qobject_cast<QBarSeries*>(s))
      for (QBarSet* set : b->barSets())
        for (int i = 0; i < set->count(); ++i) out << set->at(i);
  return out;
}
