#pragma once
#include <optional>
// The print run of a work date: what the form hands the plant's print program
// and the print program itself, our own module for each plant (nothing is
// loaded from the data folders). It computes the day's batches into the
// batch-data file DS<yymmdd>.DBF and writes the day report RE<yymmdd>.TXT, a
// layout of the PRINT folder rendered as code page 949 text for the
// character printer.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <memory>
#include <vector>

#include "app/print/layout.h"
#include "process/control/batch_computation.h"
#include "process/control/plant_folder.h"

namespace process {

struct HandOver {
  QString REDAY;      // "RE150305.TXT"
  QString DAY_DIS;    // "DATE  2015. 3.05"
  QString path_van;   // "VANTO1\DATA\"
  QString lcymd;      // "150305"
  QString lcDSfname;  // absolute path of DS150305.DBF
  QDate ddate;
  QString YY, MM, DD;  // "2015", " 3", "05"
  QString HOGI;
  int HHON = 1;
};

// "DATE  " + year + "." + month right-aligned in 2 + "." + two-digit day.
QString dayDis(const QDate& d);
HandOver handOverFor(const QDate& d, const PlantFolder& plant, int hhon);

struct PrintInputs {
  HandOver hand;
  std::vector<QVariantMap> dayRows;  // the day file in the order chosen on the page
  BatchSettings settings;
  MixLookup mixOf;
  QString reportPath;    // RE<yymmdd>.TXT
  Layout report;         // the day report's layout
  int linesPerPage = 0;  // RAND.KAN; 0 keeps the layout's page
};

struct PrintOutputs {
  int loads = 0;
  int batches = 0;
  double volume = 0;
  std::vector<QVariantMap> records;  // the batch records written
  QByteArray report;                 // the report's bytes as written
};

// A plant's print program; the form runs it to its end.
class PrintProgram {
 public:
  virtual ~PrintProgram() = default;
  virtual bool run(const PrintInputs& in, PrintOutputs* out, QString* error) = 0;
};

// The day report's bytes: one line per batch with its set amounts, KAN lines
// a page, and the day's "D.TOTAL" line; nothing, with the reason, when the
// layout cannot be laid out as text.
std::optional<QByteArray> renderDayReport(const Layout& layout, const HandOver& hand,
                                          const std::vector<QVariantMap>& batches, int linesPerPage,
                                          QString* error = nullptr);

// The print program of plant n: batches into the batch-data file (emptied
// first), then the day report. The batch-data file must exist (the form copies
// it from its template).
class VantoPrintProgram final : public PrintProgram {
 public:
  bool run(const PrintInputs& in, PrintOutputs* out, QString* error) override;
};

// The print program built in for a plant number; nullptr for a plant without one.
std::unique_ptr<PrintProgram> printProgramFor(const QString& hogi);

}  // namespace process
