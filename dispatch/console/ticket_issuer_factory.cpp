#include "ticket_issuer_factory.h"

#include <QPrinterInfo>

#include "print_settings.h"
#include "station.h"

TicketIssue makeTicketIssuer(Station& station, CommandRunner& runner, PlantOperationGate& gate) {
  TicketIssue t;
  const bool ownSettings = station.folder.exists(QString::fromLatin1(PrintSettings::kFileName));
  t.printer = std::make_unique<LayoutPrinter>(LayoutFolder(station.folder), PrintSettings::load(station.folder), runner);
  t.issuer = std::make_unique<PlantTicketIssuer>(station, *t.printer, &gate);
  if (!ownSettings && QPrinterInfo::defaultPrinter().isNull()) {
    t.issuer->printer().pdfFolder = station.folder.ensureFolder(QStringLiteral("TICKETS"));
    station.log.editlog(QStringLiteral("프린터가 없어 송장을 TICKETS 폴더에 PDF로 남깁니다"));
  }
  return t;
}
