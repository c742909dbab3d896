#pragma once
// The console of the schedule host: page "예정관리" with the boxes of the
// production-entry panel that the dispatch pick fills, under the one console
// name `dspch`. Its day load is the page's schedule list.

#include <QGroupBox>
#include <QWidget>
#include <map>

#include "core/console.h"
#include "schedule_page.h"

class QLineEdit;
struct Station;

// The production-entry boxes as the pick leaves them, read only.
class PanelView final : public QGroupBox, public 생산입력대상 {
 public:
  explicit PanelView(QWidget* parent = nullptr);
  void 예정선택(const 생산입력값& v) override;

 private:
  std::map<QString, QLineEdit*> boxes_;
};

// Reissue only, without printing: enough for the ticket view's range reprint
// on this host. The consoles bind the one ticket status service instead.
class ReissueOnlyStatus final : public TicketStatusActions {
 public:
  explicit ReissueOnlyStatus(Station& st) : st_(st) {}
  상태작업결과 apply(상태작업 action, const 송장위치& ticket, const Options& options) override;

 private:
  Station& st_;
};

class ScheduleHostConsole final : public QWidget, public Console {
 public:
  ScheduleHostConsole(Station& station, QWidget* parent = nullptr);

  void setConsoleEnabled(bool e) override { setEnabled(e); }
  bool consoleEnabled() const override { return isEnabled(); }
  void tot_yejung() override { page_->grid2_ini(); }
  void setPollEnabled(bool e) override { poll_ = e; }
  bool pollEnabled() const override { return poll_; }
  void focusScheduleGrid() override { page_->focusGrid(); }
  void setOrderEntry(const OrderEntry& e) override { entry_ = e; }
  OrderEntry orderEntry() const override { return entry_; }

  SchedulePage* page() const { return page_; }

 private:
  ReissueOnlyStatus status_;
  PanelView* panel_;
  SchedulePage* page_;
  bool poll_ = true;
  OrderEntry entry_;
};
