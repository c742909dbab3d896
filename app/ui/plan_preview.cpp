/*
 * Shows a laid-out plan in a modal preview and lets the operator print it from there. The preview
 * widget asks for its pages when it needs them, the draw callback paints them onto the printer,
 * and the result is kept for the caller to read after the window closes. Printing takes a separate
 * path: the print callback gets the plan itself, not the pages drawn for the screen.
 */
#include "app/ui/plan_preview.h"

#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/print/layout_printer.h"
#include "app/print/page_plan.h"
#include "app/print/painter_output.h"

// The printer is captured by reference and must outlive the returned function; the document name
// is copied. The two string pointers swap places on the way to printPlan, and since both have the
// same type, a mix-up would still compile.
PreviewPrint printThrough(const LayoutPrinter& printer, const QString& document) {
  return [&printer, document](const PagePlan& plan, QString* where, QString* error) {
    return printer.printPlan(plan, document, error, where);
  };
}

PlanPreviewDialog::PlanPreviewDialog(const PagePlan& plan, QPrinter& printer, Draw draw, PreviewPrint print,
                                     QWidget* parent)
    : QDialog(parent), plan_(plan), draw_(std::move(draw)), print_(std::move(print)) {
  setObjectName(QStringLiteral("PlanPreview"));
  setWindowTitle(QStringLiteral("미리보기"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QToolBar(this);
  layout->addWidget(bar);
  view_ = new QPrintPreviewWidget(&printer, this);
  layout->addWidget(view_, 1);
  outcome_ = new QLabel(this);
  outcome_->setObjectName(QStringLiteral("printOutcome"));
  outcome_->setContentsMargins(6, 2, 6, 2);
  layout->addWidget(outcome_);

  if (print_) {
    QAction* p = bar->addAction(QStringLiteral("인쇄"), this, [this] { printPlan(); });
    p->setObjectName(QStringLiteral("print"));
    bar->addSeparator();
  }
  bar->addAction(QStringLiteral("확대"), view_, [this] { view_->zoomIn(); });
  bar->addAction(QStringLiteral("축소"), view_, [this] { view_->zoomOut(); });
  bar->addAction(QStringLiteral("쪽 맞춤"), view_, [this] { view_->fitInView(); });
  bar->addSeparator();
  bar->addAction(QStringLiteral("앞 쪽"), view_, [this] { view_->setCurrentPage(view_->currentPage() - 1); });
  bar->addAction(QStringLiteral("다음 쪽"), view_, [this] { view_->setCurrentPage(view_->currentPage() + 1); });
  bar->addSeparator();
  QAction* close = bar->addAction(QStringLiteral("닫기"), this, &QDialog::reject);
  close->setObjectName(QStringLiteral("close"));

  // Runs at each repaint request, so drawn_ holds the result of the latest pass.
  connect(view_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
    QString why;
    drawn_ = draw_(*p, &why);
    if (!drawn_) drawError_ = why;
  });
  // Over a 1500 by 850 window the preview opens at 1350 by 765.
  if (parent) resize(parent->window()->size() * 0.9);
}

QString PlanPreviewDialog::printOutcome() const { return outcome_->text(); }

void PlanPreviewDialog::printPlan() {
  QString where;
  QString error;
  if (print_(plan_, &where, &error))
    outcome_->setText(QStringLiteral("인쇄했습니다: ") + where);
  else
    outcome_->setText(QStringLiteral("인쇄하지 못했습니다: ") + error);
}

bool previewPlan(const PagePlan& plan, QWidget* parent, const PreviewPrint& print, QString* error,
                 const QString& title) {
  // Declared before the dialog so that it is destroyed after it: the preview widget keeps a
  // pointer to this printer.
  QPrinter printer(QPrinter::HighResolution);
  printer.setFullPage(true);
  painteroutput::preparePage(printer, plan);
  PlanPreviewDialog preview(
      plan, printer, [&plan](QPrinter& p, QString* why) { return painteroutput::draw(p, plan, why); }, print,
      parent);
  if (!title.isEmpty()) preview.setWindowTitle(title);
  preview.exec();
  if (!preview.drawn() && error) *error = preview.drawError();
  return preview.drawn();
}
