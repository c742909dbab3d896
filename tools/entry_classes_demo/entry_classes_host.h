#pragma once
// The host form of the classes that no console places: the schedule entry
// panel `yej_input` (customer, site, the hidden pouring location and
// "등록"), the order picker `주문` over the day's imported orders, the older
// production-entry panel `chul_input1` with both plants' queue lists, and the
// host's message line. It runs under the one console name `dspch` and holds
// the plant side as a console does.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "app/core/console.h"
#include "app/core/plant_timers.h"
#include "app/ui/controls/widgets/pick_list_dialog.h"
#include "dispatch/classes/order_picker.h"
#include "dispatch/console/plant_host.h"

class OrderPickerBox;
class OlderEntryPanel;
class QueueListPanel;
struct Station;

// `yej_input1`: Text18 customer code, Text19 customer name, Text20 site code,
// Text21 site name, the hidden pouring-location box and "등록".
class ScheduleEntryInput final : public QGroupBox, public 예정입력판대상 {
 public:
  ScheduleEntryInput(Globals& g, QLabel* messages, QWidget* parent = nullptr);
  void 타설위치(const QString& name) override { location_->setText(name); }
  void 등록초점() override { register_->setFocus(); }
  QLineEdit* location() const { return location_; }
  QPushButton* registerButton() const { return register_; }

 private:
  Globals& g_;
  QLineEdit* location_;
  QPushButton* register_;
};

class EntryClassesHost final : public QWidget, public Console {
 public:
  EntryClassesHost(Station& station, QWidget* parent = nullptr, PickList* picks = nullptr);
  ~EntryClassesHost() override;

  void setConsoleEnabled(bool e) override { setEnabled(e); }
  bool consoleEnabled() const override { return isEnabled(); }
  void tot_yejung() override;
  void setPollEnabled(bool e) override { poll_ = e; }
  bool pollEnabled() const override { return poll_; }
  void focusScheduleGrid() override {}
  void setOrderEntry(const OrderEntry& e) override { entry_ = e; }
  OrderEntry orderEntry() const override { return entry_; }
  void closeConsole() override { plants_.close(); }

  PlantHost& plants() { return plants_; }
  OrderPickerBox* orderPicker() const { return orders_; }
  OlderEntryPanel* entryPanel() const { return entry_panel_; }
  ScheduleEntryInput* scheduleEntry() const { return yej_; }
  QueueListPanel* queues() const { return queues_; }
  QLabel* messageLine() const { return messages_; }

 private:
  Station& st_;
  QtTimerFactory timers_;
  std::unique_ptr<WidgetPickList> ownPicks_;
  PickList& picks_;
  PlantHost plants_;
  QLabel* messages_ = nullptr;
  ScheduleEntryInput* yej_ = nullptr;
  OrderPickerBox* orders_ = nullptr;
  OlderEntryPanel* entry_panel_ = nullptr;
  QueueListPanel* queues_ = nullptr;
  bool poll_ = true;
  OrderEntry entry_;
};
