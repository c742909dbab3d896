#pragma once
// The pages of the console's first page frame that the console itself fills:
// "출하현황" (the trips-per-truck chart), "송장관리" (the day's ticket list with
// the ticket keys), "물차현황" (the water trips) and "차량별출하현황" (the
// hourly list). Each leaves named slots for the parts that other pieces add.

#include <QPushButton>
#include <QWidget>
#include <functional>

#include "app/ui/controls/widgets/cursor_list.h"
#include "dispatch/console/console_model.h"
#include "dispatch/ui/trips_chart.h"

class ShipmentPage : public QWidget {
  Q_OBJECT
 public:
  ShipmentPage(ConsoleModel& model, QWidget* parent = nullptr);
  TripsChart* chart() const { return chart_; }
  // The schedule status group (hidden on this page).
  QWidget* statusSlot() const { return status_; }

 private:
  TripsChart* chart_;
  QWidget* status_;
};

// The ticket page "송장관리" is TicketListPage (ticket_list_page.h).
#include "dispatch/ticketpages/ui/ticket_list_page.h"

class WaterPage : public QWidget {
  Q_OBJECT
 public:
  WaterPage(ConsoleModel& model, QWidget* parent = nullptr);
  CursorList* list() const { return list_; }
  // The delete button "물차삭제 " and whatever the water-truck side adds.
  QWidget* actionSlot() const { return actions_; }
  // The trips as the list shows them (in the order a header chose).
  const 요약::목록& shown() const { return shown_; }

 private:
  CursorList* list_;
  QWidget* actions_;
  요약::목록 shown_;
};

// "차량별출하현황" of the first frame: the truck trip panel's slot, the hourly
// list "시간별 출하현황" and the empty "차량 귀착 정보", whose headers re-sort the
// hourly list.
class PerTruckPage : public QWidget {
  Q_OBJECT
 public:
  PerTruckPage(ConsoleModel& model, QWidget* parent = nullptr);
  QWidget* panelSlot() const { return panel_; }
  CursorList* hourly() const { return hourly_; }
  CursorList* arrivals() const { return arrivals_; }
  // The sort column of a header of the two lists; empty for a header that does not sort.
  static QString sortColumn(int section);

 private:
  QWidget* panel_;
  CursorList* hourly_;
  CursorList* arrivals_;
};
