#pragma once
// A host form for the schedule entry panel `yej_input`, which no form of the
// station places: the check box `check4` that shows the panel, the day's
// schedule grid `grid3` and the day reload `tot_yejung`, under the one console
// name `dspch` of a dispatch station.

#include <QCheckBox>
#include <QWidget>

#include "app/core/console.h"
#include "app/ui/controls/widgets/cursor_list.h"
#include "dispatch/ticketpages/ui/schedule_panel_widget.h"

class PickList;
struct Station;

class SchedulePanelHost final : public QWidget, public Console, public 예정판호스트 {
 public:
  SchedulePanelHost(Station& station, PickList& picks, QWidget* parent = nullptr);

  yej_input* panel() const { return yej_input1_; }
  QCheckBox* check4() const { return check4_; }
  CursorList* grid3() const { return grid3_; }
  int reloads() const { return reloads_; }

  // 예정판호스트
  void tot_yejung() override;
  void grid3_refresh() override;
  void check4_untick() override;

  // Console
  void setConsoleEnabled(bool e) override { setEnabled(e); }
  bool consoleEnabled() const override { return isEnabled(); }
  void setPollEnabled(bool e) override { poll_ = e; }
  bool pollEnabled() const override { return poll_; }
  void focusScheduleGrid() override { grid3_->setFocus(); }
  void setOrderEntry(const OrderEntry& e) override { entry_ = e; }
  OrderEntry orderEntry() const override { return entry_; }

 private:
  Station& s_;
  QCheckBox* check4_;
  CursorList* grid3_;
  yej_input* yej_input1_;
  bool poll_ = true;
  OrderEntry entry_;
  int reloads_ = 0;
};
