#pragma once
// The print preview every form offers before printing: a page plan shown in
// Qt's preview dialog on a printer prepared for the plan's page.

#include <QString>

struct PagePlan;
class QWidget;

// Shows the plan until the operator closes the preview; false when a page
// could not be drawn (the reason in error).
bool previewPlan(const PagePlan& plan, QWidget* parent, QString* error = nullptr, const QString& title = {});
