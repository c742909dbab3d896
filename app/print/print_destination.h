#pragma once
// Where a print on paper goes: the station's printer, or, where the station
// prints into PDF files (`pdf=` of print.ini, or a station without any printer),
// a new file for every print in that folder. A file is named after what was
// printed and when ("20261221-0041-SONG10-20261221-093015.pdf",
// "ger_song-20261221-101500.pdf"); a name already taken gets "-2", "-3", ...,
// so no print ever replaces another.

#include <QDateTime>
#include <QString>

#include "app/print/page_plan.h"
#include "app/print/print_settings.h"

namespace printdestination {

// A document name that is safe as a file name: path separators, reserved
// characters and control characters become "_", leading dots are dropped;
// "print" when nothing is left.
QString safeName(const QString& document);

// Creates, exclusively, the new PDF file of a document printed at `now` in the
// folder (made when missing) and returns its path; empty with the reason when
// the folder cannot be made or no free name is found.
QString newPdfFile(const QString& folder, const QString& document, const QDateTime& now, QString* error);

// The plan on the printer the settings name, or into a new PDF file in their
// PDF folder. `where` tells the log where it went: "프린터 <name>" ("기본
// 프린터" for the system's default) or "PDF <path>". A failed PDF leaves no
// empty file behind.
bool print(const PagePlan& plan, const PrintSettings& settings, const QString& document, const QDateTime& now,
           QString* where, QString* error, const PrintSettings::Page* chosen = nullptr);

// "프린터 <name>" for a printer name (empty: the system's default printer).
QString printerText(const QString& printerName);

}  // namespace printdestination
