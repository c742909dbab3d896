#include "plan_preview.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

#include "page_plan.h"
#include "painter_output.h"

bool previewPlan(const PagePlan& plan, QWidget* parent, QString* error, const QString& title) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setFullPage(true);
  painteroutput::preparePage(printer, plan);
  QPrintPreviewDialog preview(&printer, parent);
  if (!title.isEmpty()) preview.setWindowTitle(title);
  bool drawn = true;
  QString why;
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&](QPrinter* p) { drawn = painteroutput::draw(*p, plan, &why); });
  preview.exec();
  if (!drawn && error) *error = why;
  return drawn;
}
