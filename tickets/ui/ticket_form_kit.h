#pragma once
// What the ticket forms print and pick with: the pick list, the ticket
// printer over the station's layouts with the reissue print, the one status
// service (its corrected issue opens the ticket editor by name, its trip
// counts move on the running console), the print preview and the layout
// editor. Tests and tools give their own seams; the running program takes the
// widgets and the desktop's editor.

#include <QString>
#include <functional>
#include <memory>

#include "app/print/layout_printer.h"
#include "app/print/page_plan.h"
#include "app/print/raw_printer.h"
#include "tickets/status/reissue_print.h"
#include "tickets/status/ticket_status_service.h"

class PickList;
class QWidget;
struct Station;

struct TicketFormSeams {
  PickList* picks = nullptr;                              // the pick list window otherwise
  std::function<void(const PagePlan&)> previewer;         // the print preview dialog otherwise
  std::function<void(const QString& file)> layoutEditor;  // the desktop's editor otherwise
  CommandRunner* runner = nullptr;                        // outside programs (raw print queues)
};

class TicketFormKit {
 public:
  TicketFormKit(Station& station, const TicketFormSeams& seams, QWidget* parent);
  ~TicketFormKit();

  PickList& picks() { return *picks_; }
  LayoutPrinter& printer() { return *printer_; }
  재발행인쇄& printing() { return *printing_; }
  TicketStatusService& status() { return *status_; }
  const std::function<void(const QString&)>& layoutEditor() const { return editor_; }

  // Opens a registered form beside the opener; false when none is registered.
  static bool openForm(Station& station, const QString& name, QWidget* parent, bool offConsole);

 private:
  std::unique_ptr<PickList> ownPicks_;
  PickList* picks_ = nullptr;
  ProcessRunner ownRunner_;
  std::unique_ptr<LayoutPrinter> printer_;
  std::unique_ptr<재발행인쇄> printing_;
  std::unique_ptr<TicketStatusService> status_;
  std::function<void(const QString&)> editor_;
};
