#pragma once
// The one renderer of layouts. It lays a layout over its data into pages of
// placed draw steps (millimetres on the page); the painter output and the
// fixed-width text output both draw the same pages, so a ticket on paper, in
// the preview, in a PDF and on a raw printer shows the same things.

#include <QString>
#include <QVariantMap>
#include <map>
#include <vector>

#include "app/print/layout.h"

// What a layout prints: one record (tickets) or rows (lists), and side records
// that fields reach as "name.field" (the settings record "hoching", the mix
// design row "mde").
struct PrintData {
  QVariantMap record;
  std::vector<QVariantMap> rows;
  std::map<QString, QVariantMap> side;

  static PrintData ofRecord(QVariantMap r) {
    PrintData d;
    d.record = std::move(r);
    return d;
  }
  static PrintData ofRows(std::vector<QVariantMap> rows) {
    PrintData d;
    d.rows = std::move(rows);
    return d;
  }
};

// A field of a row by name without regard to case (tables keep their legacy,
// mixed-case field names); "side.field" reads a side record.
QVariant fieldValue(const PrintData& data, const QVariantMap& row, const QString& name);

struct DrawStep {
  enum class Kind { Text, Line, Box } kind = Kind::Text;
  double x = 0, y = 0, w = 0, h = 0;  // mm on the page (line: x,y to x2,y2)
  double x2 = 0, y2 = 0;
  double lineWidth = 0.25;
  QString text;
  LayoutFont font;  // resolved: family, size and bold always set
  ItemAlign align = ItemAlign::Left;
  bool rawText = true;
};

struct PlannedPage {
  std::vector<DrawStep> steps;
};

struct PagePlan {
  double pageWidth = 210, pageHeight = 297;
  std::vector<PlannedPage> pages;
};

// Pages first..last (1-based) of the laid-out layout; 0 for "all".
PagePlan planLayout(const Layout& layout, const PrintData& data, int firstPage = 0, int lastPage = 0);
