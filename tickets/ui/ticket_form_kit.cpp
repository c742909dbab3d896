/*
 * Assembles what a ticket form prints and picks with, in order of need: the pick list, the
 * printer, the reissue print on that printer, and the status service on that print. A seam that is
 * set replaces the matching default.
 */
#include "tickets/ui/ticket_form_kit.h"

#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

#include "app/print/layout_folder.h"
#include "app/print/print_settings.h"
#include "app/station.h"
#include "app/ui/controls/widgets/pick_list_dialog.h"
#include "app/ui/plan_preview.h"
#include "app/ui/start/form_opener.h"

namespace {

// The preview's print button prints where the forms' tickets print.
std::function<void(const PagePlan&)> previewDialog(QWidget* parent, const LayoutPrinter& printer) {
  // The callback refers to the kit's printer and parent, so it must not run after either is gone.
  return [parent, &printer](const PagePlan& plan) { previewPlan(plan, parent, printThrough(printer, QStringLiteral("미리보기"))); };
}

}  // namespace

TicketFormKit::TicketFormKit(Station& station, const TicketFormSeams& seams, QWidget* parent) {
  // A pick list from the seams stays the caller's; only the default one is owned here.
  if (seams.picks) {
    picks_ = seams.picks;
  } else {
    ownPicks_ = std::make_unique<WidgetPickList>(parent);
    picks_ = ownPicks_.get();
  }
  printer_ = std::make_unique<LayoutPrinter>(
      LayoutPrinter::forTickets(station.folder, station.clock, seams.runner ? *seams.runner : ownRunner_));
  printing_ =
      std::make_unique<재발행인쇄>(station, *printer_, seams.previewer ? seams.previewer : previewDialog(parent, *printer_));
  status_ = std::make_unique<TicketStatusService>(station, printing_.get());
  // A corrected issue continues in the ticket editor, beside the opener.
  status_->correctionEditor = [&station, parent] { openForm(station, QStringLiteral("zelk_song"), parent, false); };
  editor_ = seams.layoutEditor ? seams.layoutEditor
                               : [](const QString& file) { QDesktopServices::openUrl(QUrl::fromLocalFile(file)); };
}

// Defined here because the header merely declares PickList, and unique_ptr needs the full type to
// delete it.
TicketFormKit::~TicketFormKit() = default;

bool TicketFormKit::openForm(Station& station, const QString& name, QWidget* parent, bool offConsole) {
  if (!formAvailable(station.forms, name)) return false;
  return openRegisteredForm(*station.forms, {name, parent, offConsole ? station.dspch : nullptr, {}}) != nullptr;
}
