/*
 * Draws named amounts as a bar chart, upright or sideways, and can read the drawn names and values
 * back. setData parses the text and replaces the whole chart; fitLabels then chooses the label
 * angle, and resizeEvent repeats that choice because the room for each bar changes with the width.
 */
#include "reports/ui/volume_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QHorizontalBarSeries>
#include <QFontMetrics>
#include <QValueAxis>
#include <algorithm>

#include "reports/frame/chart_text.h"

VolumeChartView::VolumeChartView(QWidget* parent) : QChartView(parent) {
  setObjectName(QStringLiteral("Oleboundcontrol1"));
  setRenderHint(QPainter::Antialiasing);
  setMinimumWidth(360);
}

void VolumeChartView::setData(const QString& dataText, const 차트설정& look) {
  const std::vector<차트자료::항목> items = 차트자료::읽기(dataText);
  auto* chart = new QChart;
  chart->setTitle(look.제목);
  chart->legend()->hide();
  auto* set = new QBarSet(look.제목);
  set->setColor(look.색);
  set->setLabelColor(Qt::black);
  QStringList labels;
  double most = 0;
  for (const 차트자료::항목& i : items) {
    // Blanks that trail a stored name are no part of the label as drawn.
    QString label = i.이름;
    while (label.endsWith(u' ')) label.chop(1);
    // The axis takes each label once; two mixes of one name keep a bar each.
    while (labels.contains(label)) label += QChar(0x200B);
    // Labels and values are added in step, so position n of one belongs to position n of the
    // other. A second "A" becomes "A" plus one zero-width space, a third gets two.
    labels << label;
    *set << i.값;
    most = std::max(most, i.값);
  }
  const bool horizontal = look.종류 == 차트설정::모양::가로막대;
  QAbstractBarSeries* series = horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                          : static_cast<QAbstractBarSeries*>(new QBarSeries);
  series->append(set);
  series->setLabelsVisible(look.값표시);
  series->setLabelsFormat(QStringLiteral("@value"));
  series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
  chart->addSeries(series);
  auto* categories = new QBarCategoryAxis;
  categories->append(labels);
  auto* amounts = new QValueAxis;
  // Leaves 15% beyond the longest bar for the value label outside its end: 200 gives 230 before
  // the rounding to nice numbers. With no positive value the range is 0 to 1 rather than empty.
  amounts->setRange(0, most > 0 ? most * 1.15 : 1);
  amounts->applyNiceNumbers();
  amounts->setLabelFormat(QStringLiteral("%.0f"));
  amounts->setTitleText(valueTitle_);
  chart->addAxis(categories, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
  chart->addAxis(amounts, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
  // The series and both axes must already belong to the chart when they are attached.
  series->attachAxis(categories);
  series->attachAxis(amounts);
  // setChart hands ownership of the previous chart back to the caller, so it is deleted here once
  // the view has let go of it.
  QChart* old = this->chart();
  setChart(chart);
  delete old;
  fitLabels();
}

void VolumeChartView::resizeEvent(QResizeEvent* e) {
  // The base resizes the chart first, since fitLabels measures its plot area.
  QChartView::resizeEvent(e);
  fitLabels();
}

void VolumeChartView::fitLabels() {
  // Labels wider than their bar's place stand upright rather than being cut
  // ("1…" for every truck of a narrow chart).
  for (QAbstractAxis* a : chart()->axes()) {
    auto* c = qobject_cast<QBarCategoryAxis*>(a);
    // Skips the category axis of sideways bars, and an empty one, whose count would be a zero
    // divisor below.
    if (!c || c->orientation() != Qt::Horizontal || c->count() == 0) continue;
    const QFontMetrics fm(c->labelsFont());
    int widest = 0;
    for (const QString& label : c->categories()) widest = std::max(widest, fm.horizontalAdvance(label));
    // A plot 300 wide with 10 bars gives 30 each: a label 26 wide plus 6 makes 32, so the labels
    // are turned. Without positive room they stay level.
    const qreal room = chart()->plotArea().width() / c->count();
    const int angle = room > 0 && widest + 6 > room ? -90 : 0;
    if (c->labelsAngle() != angle) c->setLabelsAngle(angle);
  }
}

QStringList VolumeChartView::categories() const {
  for (QAbstractAxis* a : chart()->axes())
    if (auto* c = qobject_cast<QBarCategoryAxis*>(a)) {
      QStringList out = c->categories();
      // Takes out the marks setData added, so equal names read equal again.
      for (QString& s : out) s.remove(QChar(0x200B));
      return out;
    }
  return {};
}

// Values come in bar order and match categories() by position; before the first setData the list
// is empty.
QList<qreal> VolumeChartView::values() const {
  QList<qreal> out;
  for (QAbstractSeries* s : chart()->series())
    if (auto* b = qobject_cast<QAbstractBarSeries*>(s))
      for (QBarSet* set : b->barSets())
        for (int i = 0; i < set->count(); ++i) out << set->at(i);
  return out;
}
