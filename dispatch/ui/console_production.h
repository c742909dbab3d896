#pragma once
// What the console places of the schedule and production side: the schedule
// page "예정관리" with its pick into the production-entry panel, the status
// group of page "출하현황", the production-entry panel ("생산입력") and the
// queue lists ("대기열"); and the hooks that keep them in step with the day
// load and the plant links (queue lists after every change, the ticket
// preview of a switched-off print).

#include <QObject>
#include <functional>

#include "app/print/page_plan.h"
#include "app/ui/controls/logic/pick_list.h"

class ConsoleForm;
class SchedulePage;
class StatusPageGroup;
class ProductionEntryPanel;
class QueueListPanel;
struct Station;

class ConsoleProduction final : public QObject {
  Q_OBJECT
 public:
  using Previewer = std::function<void(const PagePlan&)>;
  ConsoleProduction(ConsoleForm& console, Station& station, PickList& picks, Previewer previewer);

  // The schedule page, to be installed as "예정관리" before the day loads.
  SchedulePage* schedulePage() const { return schedulePage_; }
  // Once the plant side is open: the panels go into their places and the
  // plant side's hooks are set.
  void placePanels();

  ProductionEntryPanel* entryPanel() const { return entry_; }
  QueueListPanel* queuePanel() const { return queues_; }
  StatusPageGroup* statusGroup() const { return statusGroup_; }

 private:
  void bindSchedules();
  bool scheduleExists(int code) const;

  ConsoleForm& console_;
  Station& st_;
  PickList& picks_;
  Previewer previewer_;
  ProductionEntryPanel* entry_ = nullptr;
  SchedulePage* schedulePage_ = nullptr;
  StatusPageGroup* statusGroup_ = nullptr;
  QueueListPanel* queues_ = nullptr;
};
