#pragma once
// Page 3 "송장입력": the work date's tickets into the panel ticket table
// VANPAN, its grid (edited in place) and the read's total.

#include <QWidget>

#include "process/control/process_session.h"

class QLineEdit;
class QPushButton;
class RecordGrid;
class RecordModel;

class TicketsPage : public QWidget {
  Q_OBJECT
 public:
  explicit TicketsPage(process::ProcessSession& session);
  QPushButton* readButton() const { return read_; }
  QPushButton* hourlyButton() const { return hourly_; }
  RecordModel* model() const { return model_; }
  QLineEdit* total() const { return total_; }
  void read();

 private:
  process::ProcessSession& s_;
  QPushButton* read_ = nullptr;
  QPushButton* hourly_ = nullptr;
  RecordGrid* grid_ = nullptr;
  RecordModel* model_ = nullptr;
  QLineEdit* total_ = nullptr;
};
