// Demo host of the class-library components: entry containers, button bars and
// the master-list print dialog on small forms, with in-memory master tables.
// "--ticket-pdf <file>" and "--ticket-raw <file>" render the sample ticket
// through the station's layouts instead (the README's ticket picture).
#include <QApplication>
#include <QFile>
#include <cstdio>

#include "app/print/layout_printer.h"
#include "app/print/text_output.h"
#include "tools/classlib_demo/sample_ticket.h"

namespace {

int renderTicket(const QString& mode, const QString& out, const QString& printFolder, const QString& layout) {
  ProcessRunner runner;
  LayoutPrinter printer(LayoutFolder::at(printFolder), PrintSettings{}, runner);
  QString error;
  bool ok = false;
  if (mode == QLatin1String("--ticket-pdf")) {
    ok = printer.toPdf(layout, sampleTicket(), out, &error);
  } else {
    auto bytes = printer.rawText(layout, sampleTicket(), &error);
    QFile f(out);
    ok = bytes && f.open(QIODevice::WriteOnly) && f.write(*bytes) == bytes->size();
  }
  if (!ok) std::fprintf(stderr, "%s\n", qUtf8Printable(error));
  return ok ? 0 : 1;
}

}  // namespace

int runDemoForms(QApplication& app);

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() >= 3 && (args[1] == QLatin1String("--ticket-pdf") || args[1] == QLatin1String("--ticket-raw"))) {
    const QString folder = args.size() >= 4 ? args[3] : QStringLiteral(CHULHA_PRINT_FOLDER);
    const QString layout = args.size() >= 5 ? args[4] : QStringLiteral("SONG10");
    return renderTicket(args[1], args[2], folder, layout);
  }
  return runDemoForms(app);
}
