#pragma once
// `_grid_ini`: a panel with a ticket grid of its own, laid out by `grid_ini`
// as the panel ticket list over the tickets of a past day. Its configurator
// sizes the panel's own frame; the current row is painted as the viewer's
// truck lists are, and the column-1 header sorts by ticket number.

#include <QTableView>
#include <QWidget>

#include "dispatch/pastday/past_day.h"
#include "dispatch/pastday/ui/past_day_grid.h"

class TicketGridPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TicketGridPanel(Station& s, QWidget* parent = nullptr);
  // Shows the tickets of a day (refused today as the viewer refuses it).
  void showDay(const QDate& day);
  QTableView* grid() const { return grid_; }
  PastDayGridModel* model() const { return model_; }
  QWidget* frame() const { return frame_; }

 private:
  Station& s_;
  지난출하 day_;
  QWidget* frame_;
  QTableView* grid_;
  PastDayGridModel* model_;
};
