#include "layout_printer.h"

#include "painter_output.h"
#include "text_output.h"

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

bool LayoutPrinter::toPrinter(const QString& name, const PrintData& data, QString* error, int firstPage,
                              int lastPage) const {
  auto p = plan(name, data, error, firstPage, lastPage);
  if (!p) return false;
  // The printer and the page the station chose in its page setup.
  if (!settings_.printerPdf.isEmpty()) return painteroutput::toPdf(*p, settings_.printerPdf, error, &settings_.page);
  return painteroutput::toPrinter(*p, settings_.printerName, error, &settings_.page);
}

bool LayoutPrinter::toPdf(const QString& name, const PrintData& data, const QString& path, QString* error) const {
  auto p = plan(name, data, error);
  return p && painteroutput::toPdf(*p, path, error);
}

std::optional<QByteArray> LayoutPrinter::rawText(const QString& name, const PrintData& data, QString* error) const {
  auto l = layout(name, error);
  if (!l) return std::nullopt;
  return textoutput::renderCp949(*l, planLayout(*l, data), error);
}

bool LayoutPrinter::toRaw(const QString& name, const PrintData& data, QString* error) const {
  auto bytes = rawText(name, data, error);
  if (!bytes) return false;
  RawPrinter raw(settings_.rawTarget, settings_.reportFile, runner_);
  return raw.send(*bytes, error);
}
