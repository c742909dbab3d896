#pragma once
// `CAR_DISP` ("차량관리", "현장별 차량 현황"): the modal ticket view of one
// schedule. While it is open the console is disabled and the marker file
// "CARDISP.$$$" (content "Ye_R") stands in the working folder. The range
// reprint is on every station, the renumbering only on the dispatch station
// (`ch_zelk` "CHUL"). Closing it, by its button or by Esc, recounts the
// schedule and reloads the console's day.

#include <QDialog>

#include "tickets/schedule_view/schedule_tickets.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
struct Station;

class CarDispDialog final : public QDialog {
  Q_OBJECT
 public:
  // Shows the schedule `iSelectedPlanCode` of the working date.
  CarDispDialog(Station& station, TicketStatusActions* actions, QWidget* parent = nullptr);
  ~CarDispDialog() override;

  현장별차량현황& logic() { return logic_; }
  QTableView* grid() const { return grid_; }
  QLineEdit* headerBox(int i) const { return header_[i]; }  // 0 예정코드 .. 6 규격명
  QLabel* totalLabel() const { return total_; }
  QLabel* countLabel() const { return count_; }
  QLineEdit* fromBox() const { return from_; }
  QLineEdit* toBox() const { return to_; }
  QPushButton* printButton() const { return print_; }
  QPushButton* renumberButton() const { return renumber_; }
  QToolButton* closeButton() const { return close_; }
  int cnow_recno() const { return cnow_recno_; }

  // Reloads the list and shows it.
  void reload();
  // The view open now (the ticket editor's reload hook), or null.
  static CarDispDialog* openView();
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void show(int currentRow);
  void finish();

  Station& st_;
  현장별차량현황 logic_;
  QLineEdit* header_[7] = {};
  QTableView* grid_ = nullptr;
  QStandardItemModel* model_ = nullptr;
  QLabel* total_ = nullptr;
  QLabel* count_ = nullptr;
  QLineEdit* from_ = nullptr;
  QLineEdit* to_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* renumber_ = nullptr;
  QToolButton* close_ = nullptr;
  bool finished_ = false;
  int cnow_recno_ = 0;  // the list row last entered (1-based), highlighted
};

// Opens the view of `code` modally over the console (`iSelectedPlanCode` is
// set to it) and returns when it has closed. This is what the schedule grids
// of both consoles call.
void openCarDisp(Station& station, TicketStatusActions* actions, int code, QWidget* parent);
