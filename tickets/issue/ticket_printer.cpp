/*
 * Chooses a ticket's destination from the station's switches and marker files, then lets the
 * layout printer do the work. print() evaluates way() on each call and reports the choice through
 * `used` before acting, so the caller knows it even when printing fails.
 */
#include "tickets/issue/ticket_printer.h"

#include "app/core/globals.h"
#include "app/print/print_settings.h"

TicketPrinter::Way TicketPrinter::way(int plant, int 송장인쇄, const QString& prt_use, bool testTxt, bool configEtc) {
  // Tested first, so it overrides both the print switch and the preview for plant 2.
  if (plant == 2 && testTxt) return Way::None;
  if (송장인쇄 == 1) return rawPrinting(prt_use) ? Way::Raw : Way::Printer;
  return configEtc ? Way::Preview : Way::None;
}

TicketPrinter::Way TicketPrinter::way(int plant, const Globals& g) const {
  return way(plant, g.송장인쇄, g.prt_use, folder_.exists(QString::fromLatin1(markers::kTest)),
             folder_.exists(QString::fromLatin1(markers::kConfigEtc)));
}

QString TicketPrinter::layoutName(int plant, int prt) {
  // Plants other than 2 count as 1 and forms other than 1 as 0: plant 2 with form 3 gives
  // "SONG20".
  return QStringLiteral("SONG%1%2").arg(plant == 2 ? 2 : 1).arg(prt == 1 ? 1 : 0);
}

bool TicketPrinter::print(int plant, int prt, const PrintData& data, const Globals& g, Way* used, QString* error,
                          QString* where) const {
  const Way w = way(plant, g);
  if (used) *used = w;
  if (where) where->clear();
  const QString layout = layoutName(plant, prt);
  switch (w) {
    case Way::None:
      return true;
    case Way::Raw:
      return printer_.toRaw(layout, data, error, where);
    case Way::Printer: {
      const PrintJob job = PrintJob::ticket(data.record, layout);
      if (pdfFolder.isEmpty()) return printer_.toPrinter(layout, data, error, job, where);
      return printer_.toPdfIn(pdfFolder, layout, data, job.document, error, where);
    }
    case Way::Preview: {
      const auto plan = printer_.plan(layout, data, error);
      if (!plan) return false;
      // Without a previewer the plan is still built, so a layout error is reported either way.
      if (previewer) previewer(*plan);
      if (where) *where = QStringLiteral("미리보기");
      return true;
    }
  }
  return true;
}
