/*
 * Decides where a delivery ticket goes and sends it there. way weighs the plant, the print setting
 * and two marker files, layoutName picks the layout, and print carries out the result: raw output,
 * printer or PDF, preview, or nothing.
 */
#include "ticket_printer.h"

#include <QDir>

#include "core/globals.h"
#include "print_settings.h"

TicketPrinter::Way TicketPrinter::way(int plant, int 송장인쇄, const QString& prt_use, bool testTxt, bool configEtc) {
  // Tested first, so the test marker silences plant 2 even when 송장인쇄 is 1. It has no effect on
  // plant 1.
  if (plant == 2 && testTxt) return Way::None;
  if (송장인쇄 == 1) return rawPrinting(prt_use) ? Way::Raw : Way::Printer;
  return configEtc ? Way::Preview : Way::None;
}

TicketPrinter::Way TicketPrinter::way(int plant, const Globals& g) const {
  return way(plant, g.송장인쇄, g.prt_use, folder_.exists(QString::fromLatin1(markers::kTest)),
             folder_.exists(QString::fromLatin1(markers::kConfigEtc)));
}

QString TicketPrinter::layoutName(int plant, int prt) {
  // Plant 2 with prt 1 gives "SONG21", plant 1 with prt 0 "SONG10". Any other plant counts as 1
  // and any other prt as 0.
  return QStringLiteral("SONG%1%2").arg(plant == 2 ? 2 : 1).arg(prt == 1 ? 1 : 0);
}

bool TicketPrinter::print(int plant, int prt, const PrintData& data, const Globals& g, Way* used,
                          QString* error) const {
  const Way w = way(plant, g);
  if (used) *used = w;
  const QString layout = layoutName(plant, prt);
  switch (w) {
    case Way::None:
      // Printing nothing counts as success; a caller that must know the difference reads used.
      return true;
    case Way::Raw:
      return printer_.toRaw(layout, data, error);
    case Way::Printer: {
      if (pdfFolder.isEmpty()) return printer_.toPrinter(layout, data, error);
      // A set pdfFolder replaces the printer only, not raw output or preview. The ticket number is
      // padded to four places, 12 becoming "0012", and a longer one is kept whole.
      QDir().mkpath(pdfFolder);
      const QString file = QStringLiteral("%1-%2-%3.pdf")
                               .arg(data.record.value("date").toDate().toString(QStringLiteral("yyyyMMdd")))
                               .arg(data.record.value("cono").toLongLong(), 4, 10, QChar(u'0'))
                               .arg(layout);
      return printer_.toPdf(layout, data, QDir(pdfFolder).filePath(file), error);
    }
    case Way::Preview: {
      // The plan is made even when no previewer is set, so a failure in it is still reported.
      const auto plan = printer_.plan(layout, data, error);
      if (!plan) return false;
      if (previewer) previewer(*plan);
      return true;
    }
  }
  return true;
}
