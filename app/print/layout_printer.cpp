/*
 * Takes a layout's name and its data through loading and page planning to a printer, a PDF file or
 * raw text. The printer and PDF paths share plan(), while rawText() loads the layout itself
 * because the text renderer needs both the layout and its pages. Each step runs only if the one
 * before succeeded, so the error text is that of the step that failed.
 */
#include "app/print/layout_printer.h"

#include <QPrinterInfo>

#include "app/print/painter_output.h"
#include "app/print/print_destination.h"
#include "app/print/text_output.h"

PrintJob PrintJob::ticket(const QVariantMap& record, const QString& layout) {
  // Matches the key without regard to case. A missing field gives an invalid QVariant, which
  // becomes an empty date or the number 0 below.
  auto value = [&](const char* name) {
    for (auto it = record.constBegin(); it != record.constEnd(); ++it)
      if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return it.value();
    return QVariant();
  };
  PrintJob job;
  // A record dated 5 March 2024 with cono 12 and layout SONG10 gives "20240305-0012-SONG10". The
  // width of 4 only pads: 12345 keeps its five digits.
  job.document = QStringLiteral("%1-%2-%3")
                     .arg(value("date").toDate().toString(QStringLiteral("yyyyMMdd")))
                     .arg(value("cono").toLongLong(), 4, 10, QChar(u'0'))
                     .arg(layout);
  return job;
}

LayoutPrinter LayoutPrinter::forTickets(const WorkFolder& station, const Clock& clock, CommandRunner& runner) {
  LayoutPrinter p(LayoutFolder(station), station, runner);
  p.noPrinterFolder = kNoPrinterFolder;
  // Only the address is kept, so the clock must outlive the printer, as must the runner held by
  // reference.
  p.clock = &clock;
  return p;
}

PrintSettings LayoutPrinter::settings() const {
  if (!station_) return settings_;
  PrintSettings s = PrintSettings::load(*station_);
  // A station that was never set up for printing and has no printer keeps its
  // tickets as files rather than losing them.
  if (s.pdfFolder.isEmpty() && !noPrinterFolder.isEmpty() &&
      !station_->exists(QString::fromLatin1(PrintSettings::kFileName)) && QPrinterInfo::defaultPrinter().isNull())
    s.pdfFolder = station_->path(noPrinterFolder);
  return s;
}

QDateTime LayoutPrinter::now() const { return (clock ? *clock : SystemClock::instance()).now(); }

std::optional<Layout> LayoutPrinter::layout(const QString& name, QString* error) const {
  LayoutError e;
  auto l = folder_.load(name, &e);
  if (!l && error) *error = e.message();
  return l;
}

std::optional<PagePlan> LayoutPrinter::plan(const QString& name, const PrintData& data, QString* error,
                                            int firstPage, int lastPage) const {
  auto l = layout(name, error);
  if (!l) return std::nullopt;
  return planLayout(*l, data, firstPage, lastPage);
}

bool LayoutPrinter::toPrinter(const QString& name, const PrintData& data, QString* error, const PrintJob& job,
                              QString* where) const {
  // The page range is applied while planning, so the destination receives just the wanted pages.
  auto p = plan(name, data, error, job.firstPage, job.lastPage);
  if (!p) return false;
  // The printer and the page the station chose in its page setup.
  const PrintSettings s = settings();
  return printdestination::print(*p, s, job.document.isEmpty() ? name : job.document, now(), where, error,
                                 &s.page);
}

bool LayoutPrinter::printPlan(const PagePlan& plan, const QString& document, QString* error,
                              QString* where) const {
  const PrintSettings s = settings();
  return printdestination::print(plan, s, document, now(), where, error, &s.page);
}

bool LayoutPrinter::toPdf(const QString& name, const PrintData& data, const QString& path, QString* error) const {
  auto p = plan(name, data, error);
  // The test of p comes first, so a failed plan writes no file and its reason stays in error.
  return p && painteroutput::toPdf(*p, path, error);
}

bool LayoutPrinter::toPdfIn(const QString& folder, const QString& name, const PrintData& data,
                            const QString& document, QString* error, QString* where) const {
  auto p = plan(name, data, error);
  if (!p) return false;
  // Starts from default settings with just the folder filled in, so the station's own printer and
  // page setup play no part here.
  PrintSettings s;
  s.pdfFolder = folder;
  return printdestination::print(*p, s, document.isEmpty() ? name : document, now(), where, error);
}

std::optional<QByteArray> LayoutPrinter::rawText(const QString& name, const PrintData& data, QString* error) const {
  auto l = layout(name, error);
  if (!l) return std::nullopt;
  return textoutput::renderCp949(*l, planLayout(*l, data), error);
}

bool LayoutPrinter::toRaw(const QString& name, const PrintData& data, QString* error, QString* where) const {
  // The whole text is rendered before anything is sent, so a layout or conversion error leaves the
  // raw target untouched.
  auto bytes = rawText(name, data, error);
  if (!bytes) return false;
  const PrintSettings s = settings();
  RawPrinter raw(s.rawTarget, s.reportFile, runner_);
  if (!raw.send(*bytes, error)) return false;
  if (where) *where = QStringLiteral("텍스트 인쇄 ") + s.rawTarget;
  return true;
}
