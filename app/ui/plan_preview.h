#pragma once
// The print preview every form offers before printing: the laid-out pages on a
// printer prepared for their page, with zoom and page buttons, and a print
// button that prints the way the station prints (print.ini's printer, or a new
// PDF file of its PDF folder) instead of asking the platform's print dialog.

#include <QDialog>
#include <QString>
#include <functional>

struct PagePlan;
class LayoutPrinter;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;

// What the preview's print button does with the pages it shows; `where` says
// where they went ("프린터 …", "PDF <file>").
using PreviewPrint = std::function<bool(const PagePlan& plan, QString* where, QString* error)>;

// The station's own way out for a previewed plan, named `document` in its PDF
// folder; print.ini is read when the button is pressed.
PreviewPrint printThrough(const LayoutPrinter& printer, const QString& document);

// The preview window. Without a print action it only shows the pages.
class PlanPreviewDialog : public QDialog {
  Q_OBJECT

 public:
  // Draws the pages onto the printer the preview shows; false with the reason.
  using Draw = std::function<bool(QPrinter& printer, QString* error)>;

  PlanPreviewDialog(const PagePlan& plan, QPrinter& printer, Draw draw, PreviewPrint print, QWidget* parent);

  // False when a page could not be drawn (the reason in `drawError`).
  bool drawn() const { return drawn_; }
  QString drawError() const { return drawError_; }
  // What the last press of the print button did, as the window says it.
  QString printOutcome() const;

 private:
  void printPlan();

  const PagePlan& plan_;
  Draw draw_;
  PreviewPrint print_;
  QPrintPreviewWidget* view_ = nullptr;
  QLabel* outcome_ = nullptr;
  bool drawn_ = true;
  QString drawError_;
};

// Shows the plan until the operator closes the preview; false when a page
// could not be drawn (the reason in error).
bool previewPlan(const PagePlan& plan, QWidget* parent, const PreviewPrint& print, QString* error = nullptr,
                 const QString& title = {});
