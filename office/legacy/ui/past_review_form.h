#pragma once
// The form `o_zelk` ("송장관리"): range boxes, the range's totals, the
// schedule list and the editable ticket list over 지난출하조회, the button
// "일보 인쇄" and the close button. Modeless; the console stays usable.

#include <QWidget>
#include <array>
#include <memory>

#include "office/legacy/past_review.h"

class QLineEdit;
class QTableWidget;
class QPushButton;
class QToolButton;
class 사무폼열기;
struct Station;

class PastReviewForm final : public QWidget {
  Q_OBJECT
 public:
  // forms: how the master forms and the viewer open; null for the registry.
  PastReviewForm(Station& station, QWidget* parent = nullptr, 사무폼열기* forms = nullptr);
  ~PastReviewForm() override;

  지난출하조회& review() { return review_; }
  // The boxes: 0-2 start year, month, day; 3-5 end year, month, day.
  QLineEdit* dateBox(int i) const { return boxes_[size_t(i)]; }
  QLineEdit* totalBox(int i) const { return totals_[size_t(i)]; }
  QLineEdit* statusLine() const { return status_; }
  QTableWidget* scheduleList() const { return schedules_; }
  QTableWidget* ticketList() const { return tickets_; }
  QPushButton* reportButton() const { return report_; }
  QToolButton* closeButton() const { return close_; }

  // What the mouse does on the lists, for the handlers and tests.
  void leaveStartBox(int unit);
  void leaveEndBox();
  void headerClicked(int column);  // 1..20
  void copyRow(int row);           // right click on column 1
  void openTicketMaster(int row, int column);
  void openScheduleMaster(int column);

 private:
  void showAll();
  void showTickets();
  void showTotals();
  void markHeader();

  Station& s_;
  지난출하조회 review_;
  std::unique_ptr<사무폼열기> ownForms_;
  사무폼열기* forms_ = nullptr;
  std::array<QLineEdit*, 6> boxes_{};
  std::array<QLineEdit*, 4> totals_{};
  QLineEdit* status_ = nullptr;
  QTableWidget* schedules_ = nullptr;
  QTableWidget* tickets_ = nullptr;
  QPushButton* report_ = nullptr;
  QToolButton* close_ = nullptr;
  bool filling_ = false;
};
