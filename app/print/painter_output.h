#pragma once
// Draws planned pages with QPainter on a paged device: a QPrinter (the
// station's printer or the preview's), or a PDF file.

#include <QString>

#include "app/print/page_plan.h"
#include "app/print/print_settings.h"

class QPagedPaintDevice;
class QPrinter;

namespace painteroutput {

// Sets the device's page to the plan's size (no margins: the plan holds them),
// or to the page chosen in the station's page setup when one was chosen.
void preparePage(QPagedPaintDevice& device, const PagePlan& plan, const PrintSettings::Page* chosen = nullptr);

// Draws every page, starting a new device page between them. On a chosen page
// the plan sits inside its margins, shrunk to fit when it is larger. False
// with the reason when the device cannot be painted on.
bool draw(QPagedPaintDevice& device, const PagePlan& plan, QString* error, const PrintSettings::Page* chosen = nullptr);

// Draws every page into the device's own page (the paper and orientation an
// operator set up), scaled down evenly when the plan's page is larger and
// centred; the device's page layout is left as it is.
bool drawFitted(QPagedPaintDevice& device, const PagePlan& plan, QString* error);

// The plan as a PDF file.
bool toPdf(const PagePlan& plan, const QString& path, QString* error, const PrintSettings::Page* chosen = nullptr);

// The plan on a printer: the named one, or the system's default printer when
// the name is empty; no dialog.
bool toPrinter(const PagePlan& plan, const QString& printerName, QString* error,
               const PrintSettings::Page* chosen = nullptr);

}  // namespace painteroutput
