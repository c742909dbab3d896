#pragma once
// Prints named layouts the way the station is set up: to its printer without a
// dialog (or into a new PDF file per print where its settings ask for PDFs),
// to a PDF file, or as raw code page 949 text to its ticket printer. The
// preview lives in the widget layer and draws the same plan
// (painteroutput::draw on the preview's printer).
//
// A printer made for a station reads the station's print.ini at every print,
// so a setting changed while the station runs counts from the next print. A
// ticket printer may also name a folder for the station that has neither
// print.ini nor any printer: its tickets are kept there as PDFs instead of not
// being printed at all.

#include <QString>
#include <optional>

#include "app/core/clock.h"
#include "app/core/work_folder.h"
#include "app/print/layout.h"
#include "app/print/layout_folder.h"
#include "app/print/page_plan.h"
#include "app/print/print_settings.h"
#include "app/print/raw_printer.h"

// One print to the station's printer: the name of what is printed (the PDF
// file's name where the station prints into PDFs; the layout's name when
// empty) and the pages (first..last, 0 = all).
struct PrintJob {
  QString document;
  int firstPage = 0, lastPage = 0;
  // A ticket record's document: "<date yyyyMMdd>-<cono 4 digits>-<layout>".
  static PrintJob ticket(const QVariantMap& record, const QString& layout);
};

class LayoutPrinter {
 public:
  // Fixed settings (tools, tests).
  LayoutPrinter(LayoutFolder folder, PrintSettings settings, CommandRunner& runner)
      : folder_(std::move(folder)), settings_(std::move(settings)), runner_(runner) {}
  // The station's settings, read at every print.
  LayoutPrinter(LayoutFolder folder, const WorkFolder& station, CommandRunner& runner)
      : folder_(std::move(folder)), station_(station), runner_(runner) {}

  // A station's ticket printer: the station's layouts and settings, read at
  // every print; its tickets go into "TICKETS" as PDFs while the station has
  // neither print.ini nor a printer; the station's clock names the files.
  static inline const QString kNoPrinterFolder = QStringLiteral("TICKETS");
  static LayoutPrinter forTickets(const WorkFolder& station, const Clock& clock, CommandRunner& runner);

  const LayoutFolder& folder() const { return folder_; }
  // The settings as they stand now.
  PrintSettings settings() const;

  // The folder (beneath the station's working folder) that takes printer
  // output as PDFs while the station has neither print.ini nor a printer;
  // empty: such a print fails with the reason.
  QString noPrinterFolder;
  // The clock that names PDF files; the PC's when not set.
  const Clock* clock = nullptr;

  std::optional<Layout> layout(const QString& name, QString* error) const;

  // The laid-out pages of a named layout (pages first..last, 0 = all).
  std::optional<PagePlan> plan(const QString& name, const PrintData& data, QString* error, int firstPage = 0,
                               int lastPage = 0) const;

  // To the station's printer, or a new PDF file where the station prints into
  // PDFs. `where` says where the print went ("프린터 …" or "PDF <file>").
  bool toPrinter(const QString& name, const PrintData& data, QString* error, const PrintJob& job = {},
                 QString* where = nullptr) const;
  // Pages already laid out (a preview's), the same way as toPrinter; the
  // document names the PDF file.
  bool printPlan(const PagePlan& plan, const QString& document, QString* error, QString* where = nullptr) const;
  bool toPdf(const QString& name, const PrintData& data, const QString& path, QString* error) const;
  // A new PDF file of the document in the folder (see printdestination).
  bool toPdfIn(const QString& folder, const QString& name, const PrintData& data, const QString& document,
               QString* error, QString* where = nullptr) const;
  // The raw text of the layout in code page 949, sent to the raw target.
  bool toRaw(const QString& name, const PrintData& data, QString* error, QString* where = nullptr) const;
  std::optional<QByteArray> rawText(const QString& name, const PrintData& data, QString* error) const;

 private:
  QDateTime now() const;
  LayoutFolder folder_;
  std::optional<WorkFolder> station_;
  PrintSettings settings_;
  CommandRunner& runner_;
};
