#pragma once
// Host of the production-slot panel `b_change1`, which no console form places:
// both plant queue lists over the station's queues (and its serial lines, the
// batch-panel simulator's in a demo), the button that puts the selected line
// into the panel, and the panel beside them. Its `_exe` is the slot move and
// delete on the running plant links.

#include <QPushButton>
#include <memory>

#include "app/core/plant_timers.h"
#include "app/station.h"
#include "app/ui/start/empty_console.h"
#include "dispatch/console/plant_host.h"
#include "dispatch/pastday/slot_move.h"
#include "dispatch/pastday/ui/slot_panel.h"
#include "dispatch/ui/queue_lists.h"

class SlotDemoHost : public EmptyConsole {
 public:
  explicit SlotDemoHost(Station& station, QWidget* parent = nullptr);
  ~SlotDemoHost() override;

  // The selected line of a plant's list goes into the panel, which shows.
  void pick(int plant);
  // `_exe`
  void exe(const QString& button);
  // Demo orders in queues that are both empty (five on plant 1, three on
  // plant 2, the second of each issued); false when a queue holds orders.
  bool fillDemoOrders();

  SlotPanel* panel() const { return panel_; }
  QueueListPanel* lists() const { return lists_; }
  PlantHost* plants() const { return plants_.get(); }
  const QString& openError() const { return openError_; }

 private:
  Station& s_;
  QtTimerFactory timers_;
  std::unique_ptr<PlantHost> plants_;
  std::unique_ptr<생산자리::자리이동> moves_;
  QueueListPanel* lists_ = nullptr;
  SlotPanel* panel_ = nullptr;
  QString openError_;
};
