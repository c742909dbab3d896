#pragma once
// `car_disp1` ("차량관리", "차량별 현장 현황"): the modal, read-only view of the
// loads one truck carried on the working date. It opens for the truck in
// focus (`ccno`, put there by the per-truck panel's truck box), disables the
// console while it is open, and closes with its button or Enter in the list's
// first column. A failed read shows a message over an empty list.

#include <QDialog>

#include "tickets/manage/truck_tickets.h"

class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;
struct Station;

class CarDisp1Dialog final : public QDialog {
  Q_OBJECT
 public:
  CarDisp1Dialog(Station& station, QWidget* parent = nullptr);
  ~CarDisp1Dialog() override;

  차량별현장현황& logic() { return view_; }
  QLineEdit* truckBox() const { return truck_; }
  QLineEdit* tripBox() const { return trips_; }
  QLineEdit* totalBox() const { return total_; }
  QTableView* list() const { return list_; }
  QToolButton* closeButton() const { return close_; }
  int c1NOW_RECNO() const { return current_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void finish();

  Station& s_;
  차량별현장현황 view_;
  QLineEdit* truck_ = nullptr;
  QLineEdit* trips_ = nullptr;
  QLineEdit* total_ = nullptr;
  QTableView* list_ = nullptr;
  QStandardItemModel* model_ = nullptr;
  QToolButton* close_ = nullptr;
  int current_ = 0;
  bool finished_ = false;
};
