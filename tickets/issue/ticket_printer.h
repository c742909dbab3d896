#pragma once
// Where a freshly issued ticket goes, by the station's switches:
//  - plant 2 under "test.txt": nowhere (plant 1 still prints);
//  - `송장인쇄` 1 and `prt_use` beginning with "DOS": raw code page 949 text of
//    the ticket layout to the ticket printer;
//  - `송장인쇄` 1 otherwise: the layout "SONG" + plant + ticket form to the
//    printer, without a dialog (or into a new PDF file where the station
//    prints into PDFs);
//  - `송장인쇄` not 1: a preview when "config.etc" exists, else nothing.
// The layout prints the buffer record with the side records "mde" (the mix
// design row), "hoching" (the ticket settings) and "station".

#include <QString>
#include <functional>

#include "app/core/work_folder.h"
#include "app/print/layout_printer.h"
#include "app/print/page_plan.h"

struct Globals;

class TicketPrinter {
 public:
  enum class Way { None, Printer, Raw, Preview };

  TicketPrinter(const WorkFolder& folder, const LayoutPrinter& printer) : folder_(folder), printer_(printer) {}

  static Way way(int plant, int 송장인쇄, const QString& prt_use, bool testTxt, bool configEtc);
  Way way(int plant, const Globals& g) const;
  // "SONG10", "SONG11", "SONG20", "SONG21".
  static QString layoutName(int plant, int prt);

  // Sends the ticket the way the switches say; false with the reason when the
  // way chosen failed (nothing printed), true when printed, previewed or when
  // nothing was to be printed. `where` names the printer, the PDF file or the
  // raw target the ticket went to (empty for a preview or no print).
  bool print(int plant, int prt, const PrintData& data, const Globals& g, Way* used, QString* error,
             QString* where = nullptr) const;

  // The preview of the widget layer; without one a preview shows nothing.
  std::function<void(const PagePlan&)> previewer;
  // When set, printer output goes into a new PDF file per print in this
  // folder ("<date>-<cono>-SONG10-<printed yyyyMMdd-HHmmss>.pdf") whatever the
  // station's settings say.
  QString pdfFolder;

 private:
  const WorkFolder& folder_;
  const LayoutPrinter& printer_;
};
