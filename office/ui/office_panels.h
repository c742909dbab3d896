#pragma once
// The office console's display panels: the summary block with the month list,
// the schedule grid `Grid3` and the ticket list `Grid1`. Each shows what the
// model holds and hands the operator's row changes and clicks back to it.

#include <QWidget>
#include <functional>

#include "app/ui/controls/widgets/cursor_list.h"

class OfficeConsoleModel;
class QLineEdit;
class QTextEdit;
class QCheckBox;

// "총예정량", "총출하량", "출하잔량", "출하율(%)", "당월출하량", "금년출하량" by
// "관수", "민수", "총계", and the month list `Edit1`.
class OfficeTotalsPanel : public QWidget {
  Q_OBJECT
 public:
  OfficeTotalsPanel(OfficeConsoleModel& model, QWidget* parent = nullptr);
  // A box by its name (`관수_예정량` ...).
  QLineEdit* box(const QString& name) const;
  QTextEdit* months() const { return months_; }
  void refresh();

 private:
  OfficeConsoleModel& model_;
  QTextEdit* months_;
};

// `Grid3`: the day's schedules, 19 columns (five of them of no width), the row
// at `grid3_rec` grey. What its clicks ask for is handed to the handlers.
class OfficeScheduleGrid : public CursorList {
  Q_OBJECT
 public:
  struct Handlers {
    std::function<void(int row)> rowChanged;
    std::function<void()> statusGroup;        // right click on "No"
    std::function<void(int row)> ticketView;  // right click on "차수"
    std::function<void()> customers;          // double click on the header "거 래 처"
    std::function<void()> mixes;              // double click on "SNO" or "규격명"
  };
  OfficeScheduleGrid(OfficeConsoleModel& model, QWidget* parent = nullptr);
  void setHandlers(Handlers h) { handlers_ = std::move(h); }
  void rebind();
  void redraw();
  // The schedule grid's columns (0-based) the handlers answer.
  enum Column { No = 0, Customer = 2, Site = 4, GradeCode = 6, GradeName = 7, Trucks = 13 };

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  OfficeConsoleModel& model_;
  Handlers handlers_;
};

// `Grid1`: the counted tickets of the chosen schedule, the row at
// `now_recno1` cyan.
class OfficeTicketGrid : public CursorList {
  Q_OBJECT
 public:
  OfficeTicketGrid(OfficeConsoleModel& model, QWidget* parent = nullptr);
  void rebind();
  void redraw();

 private:
  OfficeConsoleModel& model_;
};
