#include "process/control/print_run.h"

#include <QSaveFile>
#include <cmath>

#include "app/dbf/dbf_table.h"
#include "app/print/page_plan.h"
#include "app/print/text_output.h"

namespace process {

QString dayDis(const QDate& d) {
  return QStringLiteral("DATE  %1.%2.%3")
      .arg(d.year())
      .arg(d.month(), 2, 10, QChar(u' '))
      .arg(d.day(), 2, 10, QChar(u'0'));
}

HandOver handOverFor(const QDate& d, const PlantFolder& plant, int hhon) {
  HandOver h;
  h.ddate = d;
  h.lcymd = PlantFolder::yymmdd(d);
  h.REDAY = PlantFolder::reportName(d);
  h.DAY_DIS = dayDis(d);
  h.path_van = plant.pathVan();
  h.lcDSfname = plant.pdata(PlantFolder::batchDataName(d));
  h.YY = QString::number(d.year());
  h.MM = QStringLiteral("%1").arg(d.month(), 2, 10, QChar(u' '));
  h.DD = QStringLiteral("%1").arg(d.day(), 2, 10, QChar(u'0'));
  h.HOGI = plant.hogi();
  h.HHON = hhon;
  return h;
}

std::optional<QByteArray> renderDayReport(const Layout& layout, const HandOver& hand,
                                          const std::vector<QVariantMap>& batches, int linesPerPage,
                                          QString* error) {
  Layout l = layout;
  if (linesPerPage > 0)
    l.pageHeight =
        l.marginTop + l.marginBottom + l.pageHeader.height + l.pageFooter.height + linesPerPage * l.detail.height + 0.5;
  PrintData data = PrintData::ofRows(batches);
  data.side[QStringLiteral("hand")] = {
      {QStringLiteral("DAY_DIS"), hand.DAY_DIS},
      {QStringLiteral("PLANT"),
       QStringLiteral("%1 호기   표면수 보정: %2")
           .arg(hand.HOGI, hand.HHON == 2 ? QStringLiteral("습윤방법") : QStringLiteral("표건방법"))}};
  return textoutput::renderCp949(l, planLayout(l, data), error);
}

bool VantoPrintProgram::run(const PrintInputs& in, PrintOutputs* out, QString* error) {
  const BatchResult r = computeBatches(in.dayRows, in.hand.ddate, in.settings, in.mixOf);
  if (!r.ok()) {
    if (error) *error = r.error;
    return false;
  }
  // Only rows the file knows are written; the report keeps the grade names.
  // The report is laid out first, so a layout that cannot be printed leaves the
  // batch file of the day as it was.
  const std::optional<QByteArray> rendered = renderDayReport(in.report, in.hand, r.batches, in.linesPerPage, error);
  if (!rendered) return false;
  const QByteArray& report = *rendered;
  std::vector<QVariantMap> records = r.batches;
  if (!dbf::rewrite(in.hand.lcDSfname, records, error)) return false;
  QSaveFile f(in.reportPath);
  if (!f.open(QIODevice::WriteOnly) || f.write(report) != report.size() || !f.commit()) {
    if (error) *error = in.reportPath + QStringLiteral(": ") + f.errorString();
    return false;
  }
  if (out) {
    out->loads = r.loads;
    out->batches = int(r.batches.size());
    double v = 0;
    for (const QVariantMap& b : r.batches) v += b.value(QStringLiteral("xvol")).toDouble();
    out->volume = std::round(v * 100.0) / 100.0;
    out->records = r.batches;
    out->report = report;
  }
  return true;
}

std::unique_ptr<PrintProgram> printProgramFor(const QString& hogi) {
  // Every plant of this system computes the same way; a plant with its own
  // rules gets its own class here.
  if (hogi.isEmpty()) return nullptr;
  return std::make_unique<VantoPrintProgram>();
}

}  // namespace process
