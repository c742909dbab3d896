/*
 * Decides where a report's data, layout editing and pages go: to a seam when one was passed in,
 * otherwise to the router, the desktop or the printer. The printer_ and pageChosen_ members carry
 * the operator's page set-up from pageSetup() to Output, which then fits the plan to that page
 * instead of drawing it at its own size.
 */
#include "reports/ui/report_environment.h"

#include <QDesktopServices>
#include <QPageSetupDialog>
#include <QUrl>

#include "app/print/painter_output.h"
#include "app/print/print_destination.h"
#include "app/print/print_settings.h"
#include "app/station.h"
#include "app/ui/plan_preview.h"

ReportEnvironment::ReportEnvironment(Station& station, ReportSeams seams)
    : station_(station), seams_(std::move(seams)) {}

std::unique_ptr<출하자료원> ReportEnvironment::makeSource() {
  if (seams_.source) return seams_.source(station_);
  return std::make_unique<RouterShippingSource>(station_.router);
}

void ReportEnvironment::editLayout(const QString& file) {
  if (file.isEmpty()) return;
  if (seams_.layoutEditor)
    seams_.layoutEditor(file);
  else
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

// print.ini is read anew on each call, so a changed printer name takes effect here. Cancelling
// leaves an earlier choice in force, as pageChosen_ is never set back.
void ReportEnvironment::pageSetup(QWidget* parent) {
  const PrintSettings settings = PrintSettings::load(station_.folder);
  if (!settings.printerName.isEmpty()) printer_.setPrinterName(settings.printerName);
  bool accepted = false;
  if (seams_.pageSetup) {
    accepted = seams_.pageSetup(printer_);
  } else {
    QPageSetupDialog dialog(&printer_, parent);
    accepted = dialog.exec() == QDialog::Accepted;
  }
  if (accepted) pageChosen_ = true;
}

bool ReportEnvironment::Output::미리보기(const PagePlan& plan, QString* error) {
  if (env_.seams_.previewer) {
    env_.seams_.previewer(plan);
    return true;
  }
  QPrinter printer(QPrinter::HighResolution);
  if (env_.pageChosen_)
    printer.setPageLayout(env_.printer_.pageLayout());
  else {
    printer.setFullPage(true);
    painteroutput::preparePage(printer, plan);
  }
  // The drawing callback holds the plan by reference, which works because exec() below does not
  // return until the preview is closed.
  const bool fitted = env_.pageChosen_;
  // The preview's print button prints as "인쇄" does: print.ini's printer or PDF folder.
  PlanPreviewDialog preview(
      plan, printer,
      [&plan, fitted](QPrinter& p, QString* why) {
        return fitted ? painteroutput::drawFitted(p, plan, why) : painteroutput::draw(p, plan, why);
      },
      [this](const PagePlan& shown, QString*, QString* why) { return 인쇄(shown, why); }, parent_);
  if (parent_) preview.resize(parent_->size() * 0.95);
  preview.exec();
  if (!preview.drawn() && error) *error = preview.drawError();
  return preview.drawn();
}

// The PDF folder is asked first and wins even over a chosen page set-up. Without it, an untouched
// set-up prints to the printer named in print.ini, and a chosen one prints on the run's own
// printer_. A blank FINAME gives the PDF the name "report".
bool ReportEnvironment::Output::인쇄(const PagePlan& plan, QString* error) {
  const PrintSettings settings = PrintSettings::load(env_.station_.folder);
  // A station that prints into PDFs keeps every report as a file of its own.
  if (!settings.pdfFolder.isEmpty()) {
    const QString report = env_.station_.g.FINAME.trimmed();
    return printdestination::print(plan, settings, report.isEmpty() ? QStringLiteral("report") : report,
                                   env_.station_.clock.now(), nullptr, error);
  }
  if (!env_.pageChosen_) return painteroutput::toPrinter(plan, settings.printerName, error);
  QPrinter& printer = env_.printer_;
  if (!printer.isValid()) {
    if (error) *error = QStringLiteral("프린터를 찾을 수 없습니다");
    return false;
  }
  return painteroutput::drawFitted(printer, plan, error);
}
