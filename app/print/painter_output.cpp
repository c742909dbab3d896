/*
 * Turns a page plan's millimetres into pixels on a Qt paged device and paints it page by page.
 * toPdf and toPrinter each build a QPrinter, set its page through preparePage and hand it to draw,
 * while drawFitted works with the page layout the device already has. The page has to be set
 * before painting starts, since beginning the painter opens the first page with the layout then in
 * force. Both drawing loops use drawPage, which knows nothing of paper or margins: shifting and
 * shrinking are left to the painter's transform.
 */
#include "app/print/painter_output.h"

#include <QFont>
#include <algorithm>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace painteroutput {

namespace {

// The page size of a key such as "A4"; invalid when no size has that key.
QPageSize pageSizeOf(const QString& key) {
  // Compares the key with every size Qt knows, ignoring case, so "a4" finds A4.
  for (int id = 0; id <= int(QPageSize::LastPageSize); ++id)
    if (QPageSize::key(QPageSize::PageSizeId(id)).compare(key, Qt::CaseInsensitive) == 0)
      return QPageSize(QPageSize::PageSizeId(id));
  return QPageSize();
}

// An unknown paper key gives an invalid layout, which preparePage takes as the sign to use the
// plan's own size.
QPageLayout chosenLayout(const PrintSettings::Page& c) {
  const QPageSize size = pageSizeOf(c.paper);
  if (!size.isValid()) return QPageLayout();
  return QPageLayout(size, c.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(c.marginLeft, c.marginTop, c.marginRight, c.marginBottom), QPageLayout::Millimeter);
}

}  // namespace

void preparePage(QPagedPaintDevice& device, const PagePlan& plan, const PrintSettings::Page* chosen) {
  if (chosen && chosen->chosen()) {
    const QPageLayout l = chosenLayout(*chosen);
    if (l.isValid()) {
      device.setPageLayout(l);
      return;
    }
  }
  // ExactMatch keeps a size that is merely close to a standard one from being replaced by it. The
  // orientation stays Portrait even for a wide plan, because Landscape would swap the sides: 297 x
  // 210 is passed as it is and stays 297 mm wide.
  const QPageSize size(QSizeF(plan.pageWidth, plan.pageHeight), QPageSize::Millimeter, QString(),
                       QPageSize::ExactMatch);
  device.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

namespace {

void drawPage(QPainter& p, const PlannedPage& page, double pxPerMm) {
  auto px = [pxPerMm](double mm) { return mm * pxPerMm; };
  for (const DrawStep& s : page.steps) {
    switch (s.kind) {
      case DrawStep::Kind::Line:
      case DrawStep::Kind::Box: {
        QPen pen(Qt::black);
        // Thin rules get at least one pixel: 0.25 mm is about 5.9 pixels at 600 dpi, but only 0.7
        // at 72 dpi, where it is raised to 1.
        pen.setWidthF(std::max(1.0, px(s.lineWidth)));
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        if (s.kind == DrawStep::Kind::Line) p.drawLine(QPointF(px(s.x), px(s.y)), QPointF(px(s.x2), px(s.y2)));
        else p.drawRect(QRectF(px(s.x), px(s.y), px(s.w), px(s.h)));
        break;
      }
      case DrawStep::Kind::Text: {
        if (s.text.isEmpty()) break;
        QFont f(s.font.family);
        // The size is in points, which Qt converts with the device's resolution, so text keeps its
        // proportion to the millimetre boxes without pxPerMm.
        f.setPointSizeF(s.font.size);
        f.setBold(s.font.bold > 0);
        p.setFont(f);
        p.setPen(Qt::black);
        // Text is centred vertically in its box; the text output relies on the same rule when it
        // picks a line from the box's middle.
        Qt::Alignment a = Qt::AlignVCenter;
        a |= s.align == ItemAlign::Center ? Qt::AlignHCenter : s.align == ItemAlign::Right ? Qt::AlignRight : Qt::AlignLeft;
        p.drawText(QRectF(px(s.x), px(s.y), px(s.w), px(s.h)), int(a) | Qt::TextSingleLine, s.text);
        break;
      }
    }
  }
}

}  // namespace

bool draw(QPagedPaintDevice& device, const PagePlan& plan, QString* error, const PrintSettings::Page* chosen) {
  // A plan not made from a checked layout may carry any page size.
  const auto sane = [](double mm) { return mm > 0 && mm <= layoutlimits::kMaxPageMm; };
  // A NaN fails the first comparison and an infinite size the second, so both are refused here,
  // before the device is opened and before the sizes are used as divisors.
  if (!sane(plan.pageWidth) || !sane(plan.pageHeight)) {
    if (error) *error = QStringLiteral("쪽 크기가 올바르지 않습니다");
    return false;
  }
  QPainter p;
  if (!p.begin(&device)) {
    if (error) *error = QStringLiteral("인쇄 장치를 열 수 없습니다");
    return false;
  }
  // Pixels per millimetre, from dots per inch: 600 dpi gives about 23.6.
  const double pxPerMm = device.logicalDpiX() / 25.4;
  if (chosen && chosen->chosen() && plan.pageWidth > 0 && plan.pageHeight > 0) {
    // The chosen page: the plan from its top left margin, shrunk to fit.
    const QRectF area = device.pageLayout().paintRect(QPageLayout::Millimeter);
    // The smaller ratio wins and 1.0 caps it, so a plan is never enlarged. A 210 x 297 plan in a
    // 190 x 277 area gives min(1, 0.905, 0.933) = 0.905.
    const double fit = std::min({1.0, area.width() / plan.pageWidth, area.height() / plan.pageHeight});
    // Shifting before scaling keeps the margin at its full width; the other way round it would
    // shrink with the plan. Set once, the transform holds for all pages.
    p.translate(area.left() * pxPerMm, area.top() * pxPerMm);
    p.scale(fit, fit);
  }
  for (size_t i = 0; i < plan.pages.size(); ++i) {
    // Beginning the painter has already opened the first page, so a new one is asked for only from
    // the second on; otherwise the output would start with a blank page.
    if (i > 0 && !device.newPage()) {
      if (error) *error = QStringLiteral("새 쪽을 시작할 수 없습니다");
      p.end();
      return false;
    }
    drawPage(p, plan.pages[i], pxPerMm);
  }
  return p.end();
}

bool drawFitted(QPagedPaintDevice& device, const PagePlan& plan, QString* error) {
  QPainter p;
  if (!p.begin(&device)) {
    if (error) *error = QStringLiteral("인쇄 장치를 열 수 없습니다");
    return false;
  }
  const double pxPerMm = device.logicalDpiX() / 25.4;
  const QRectF area = device.pageLayout().paintRectPixels(device.logicalDpiX());
  const double planW = plan.pageWidth * pxPerMm, planH = plan.pageHeight * pxPerMm;
  const double scale = std::min({1.0, area.width() / planW, area.height() / planH});
  // Half of the space left over goes on each side. A 210 x 297 mm plan in a 297 x 210 mm area is
  // scaled by 0.707 to 148.5 mm wide, leaving 74.25 mm left and right and nothing above or below.
  const QPointF origin((area.width() - planW * scale) / 2, (area.height() - planH * scale) / 2);
  for (size_t i = 0; i < plan.pages.size(); ++i) {
    if (i > 0 && !device.newPage()) {
      if (error) *error = QStringLiteral("새 쪽을 시작할 수 없습니다");
      p.end();
      return false;
    }
    // Each page starts again from the saved transform; without the restore, shift and scale would
    // pile up from page to page.
    p.save();
    p.translate(origin);
    p.scale(scale, scale);
    drawPage(p, plan.pages[i], pxPerMm);
    p.restore();
  }
  return p.end();
}

bool toPdf(const PagePlan& plan, const QString& path, QString* error, const PrintSettings::Page* chosen) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setFullPage(true);
  preparePage(printer, plan, chosen);
  if (!draw(printer, plan, error, chosen)) {
    // draw knows only a device, so the file's path is put before its reason here.
    if (error) *error = path + QStringLiteral(": ") + *error;
    return false;
  }
  return true;
}

bool toPrinter(const PagePlan& plan, const QString& printerName, QString* error, const PrintSettings::Page* chosen) {
  QPrinter printer(QPrinter::HighResolution);
  if (!printerName.isEmpty()) printer.setPrinterName(printerName);
  // Checked after the name is set, as validity depends on which printer is selected; with no name
  // it tells whether there is a default printer.
  if (!printer.isValid()) {
    if (error) *error = printerName.isEmpty() ? QStringLiteral("기본 프린터가 없습니다")
                                               : QStringLiteral("프린터 \"%1\"를 찾을 수 없습니다").arg(printerName);
    return false;
  }
  printer.setFullPage(true);
  preparePage(printer, plan, chosen);
  return draw(printer, plan, error, chosen);
}

}  // namespace painteroutput
