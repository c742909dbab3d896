#pragma once
// `O_CHUL1` ("지난 출하"): one past day as the console showed it. The form is
// thin: the day, its work tables and totals are `지난출하`'s; the grids are
// laid out by `grid_ini`; the statistics panel sits on the form and lists a
// truck's tickets in the ticket grid. The console is switched off while the
// viewer is open.

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QWidget>
#include <map>

#include "dispatch/pastday/past_day.h"
#include "dispatch/pastday/ui/past_day_grid.h"
#include "dispatch/pastday/ui/truck_stats_panel.h"

class QColorDialog;

class PastDayViewer : public QWidget {
  Q_OBJECT
 public:
  explicit PastDayViewer(Station& s, QWidget* parent = nullptr);
  ~PastDayViewer() override;

  // Picks a colour for the schedule grid's back colour; the platform's colour
  // dialog unless a test answers.
  std::function<QColor(QColor)> pickColour;

  // The schedule grid is added 200 ms after opening (the start timer); this is
  // what the timer runs, callable once the form is up. Idempotent.
  void createScheduleGrid();

  // The date box is left with this text.
  void chooseDate(const QString& text);
  void chooseSchedule(int row);
  void chooseView(int row, int position);
  void scheduleViewRightClick(int row);
  void ticketHeaderClicked(int column);
  void scheduleRightClick();

  지난출하& day() { return day_; }
  QLineEdit* dateBox() const { return date_; }
  QTableView* scheduleGrid() const { return grid3_; }
  PastDayGridModel* scheduleModel() const { return model3_; }
  QTableView* ticketGrid() const { return grid1_; }
  PastDayGridModel* ticketModel() const { return model1_; }
  QWidget* ticketFrame() const { return container4_; }
  TruckStatsPanel* statsPanel() const { return panel_; }
  // The summary box of a caption's box name ("Text5" = "출하1", ...).
  QString box(const QString& name) const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void layTickets();
  void layScheduleGrid();
  void showTotals();
  void onTruckTickets(const QString& cno);
  void log(const QString& text);
  void keepGridsInView();

  static constexpr int kWidth = 1024;  // the form's width unless its grids need more

  Station& s_;
  지난출하 day_;
  QLineEdit* date_;
  QWidget* container1_;
  QTableView* grid3_ = nullptr;
  PastDayGridModel* model3_ = nullptr;
  QWidget* container4_;
  QTableView* grid1_;
  PastDayGridModel* model1_;
  TruckStatsPanel* panel_;
  QPushButton* hide_;
  std::map<QString, QLineEdit*> boxes_;
  bool consoleSwitched_ = false;
};

QWidget* createPastDayViewer(Station& s, QWidget* parent);
