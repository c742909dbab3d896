#pragma once
// Where this station prints: the settings file "print.ini" in the working
// folder, read again for every print so that a change made while a station
// runs counts from the next print. Section [printer]: `name` (empty = the
// system's default printer), `pdf` (when set, printer output goes into a new
// PDF file per print in this folder instead: stations without a printer,
// tests; a value that names a ".pdf" file, as older settings did, means the
// folder that file is in). Section [page]: the page chosen in "Page
// Setup...": `paper` (a page size key such as "A4"; empty = each layout's own
// page), `orientation` (portrait or landscape) and `margins` (left, top,
// right, bottom in mm). Section [raw]: `target`, the raw ticket printer: a
// device or file path ("/dev/usb/lp0") or "lp:<queue>" for a raw print queue;
// `report_file`, the copy of the last raw text ("REPORT.txt").

#include <QString>

#include "app/core/work_folder.h"

struct PrintSettings {
  static constexpr const char* kFileName = "print.ini";

  QString printerName;
  QString pdfFolder;
  QString rawTarget;
  QString reportFile = QStringLiteral("REPORT.txt");

  // The chosen page for printer output; paper empty: the layout's own page.
  struct Page {
    QString paper;
    bool landscape = false;
    double marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    bool chosen() const { return !paper.isEmpty(); }
  } page;

  // Reads the file; a missing file gives the defaults (default printer, no raw
  // target). Relative paths are taken beneath the working folder.
  static PrintSettings load(const WorkFolder& folder);
  bool save(const WorkFolder& folder, QString* error) const;
};

// True when the station's print setting `prt_use` asks for raw text printing
// (it begins with "DOS").
bool rawPrinting(const QString& prt_use);
