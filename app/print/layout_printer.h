#pragma once
// Prints named layouts the way the station is set up: to its printer without a
// dialog (or the PDF file its settings name instead), to a PDF file, or as raw
// code page 949 text to its ticket printer. The preview lives in the widget
// layer and draws the same plan (painteroutput::draw on the preview's printer).

#include <QString>
#include <optional>

#include "layout.h"
#include "layout_folder.h"
#include "page_plan.h"
#include "print_settings.h"
#include "raw_printer.h"

class LayoutPrinter {
 public:
  LayoutPrinter(LayoutFolder folder, PrintSettings settings, CommandRunner& runner)
      : folder_(std::move(folder)), settings_(std::move(settings)), runner_(runner) {}

  const LayoutFolder& folder() const { return folder_; }
  const PrintSettings& settings() const { return settings_; }

  std::optional<Layout> layout(const QString& name, QString* error) const;

  // The laid-out pages of a named layout (pages first..last, 0 = all).
  std::optional<PagePlan> plan(const QString& name, const PrintData& data, QString* error, int firstPage = 0,
                               int lastPage = 0) const;

  bool toPrinter(const QString& name, const PrintData& data, QString* error, int firstPage = 0, int lastPage = 0) const;
  bool toPdf(const QString& name, const PrintData& data, const QString& path, QString* error) const;
  // The raw text of the layout in code page 949, sent to the raw target.
  bool toRaw(const QString& name, const PrintData& data, QString* error) const;
  std::optional<QByteArray> rawText(const QString& name, const PrintData& data, QString* error) const;

 private:
  LayoutFolder folder_;
  PrintSettings settings_;
  CommandRunner& runner_;
};
