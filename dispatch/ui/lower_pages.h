#pragma once
// The pages of the console's second and third page frames that the console
// fills: the ticket list of one truck, "출하설정" (the work-date box, the exit
// button, the hidden newest-ticket list and the slot of the link switches),
// the month and year totals of "총출하현황" and the class totals of
// "세부출하현황".

#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QWidget>

#include "app/ui/controls/widgets/cursor_list.h"
#include "dispatch/console/console_model.h"

namespace gi_form2 {
class 시작일자;
}

class TruckTicketsPage : public QWidget {
  Q_OBJECT
 public:
  TruckTicketsPage(ConsoleModel& model, QWidget* parent = nullptr);
  CursorList* list() const { return list_; }

 private:
  CursorList* list_;
};

class DispatchSettingsPage : public QWidget {
  Q_OBJECT
 public:
  // exit: the exit button's question and what follows it.
  DispatchSettingsPage(ConsoleModel& model, Console& console, std::function<void()> exit, QWidget* parent = nullptr);
  gi_form2::시작일자* dateBox() const { return date_; }
  QToolButton* exitButton() const { return exit_; }
  CursorList* newest() const { return newest_; }
  // The link switches, the ticket print switch and the mix-set choice.
  QWidget* switchSlot() const { return switches_; }

 private:
  gi_form2::시작일자* date_;
  QToolButton* exit_;
  CursorList* newest_;
  QWidget* switches_;
};

// Rows "당월출하량" and "금년출하량" by class, and one line per month.
class YearTotalsPage : public QWidget {
  Q_OBJECT
 public:
  YearTotalsPage(ConsoleModel& model, QWidget* parent = nullptr);
  QTableWidget* table() const { return table_; }
  QPlainTextEdit* months() const { return months_; }
  void refresh();

 private:
  ConsoleModel& model_;
  QTableWidget* table_;
  QPlainTextEdit* months_;
};

// Rows "관수", "수의", "민수", "개인", "총계" by "총예정량", "총출하량", "출하잔량",
// "출하율(%)".
class ClassTotalsPage : public QWidget {
  Q_OBJECT
 public:
  ClassTotalsPage(ConsoleModel& model, QWidget* parent = nullptr);
  QTableWidget* table() const { return table_; }
  void refresh();

 private:
  ConsoleModel& model_;
  QTableWidget* table_;
};
