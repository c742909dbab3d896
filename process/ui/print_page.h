#pragma once
// Page 5 "인쇄작업": the day file of the work date in its grid (built by
// "송장데이타입력", edited in place, sorted by a heading click), the moisture
// correction method, and "인쇄", the print run.

#include <QWidget>

#include "process/control/process_session.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class RecordGrid;
class RecordModel;

class PrintPage : public QWidget {
  Q_OBJECT
 public:
  explicit PrintPage(process::ProcessSession& session);
  QPushButton* buildButton() const { return build_; }
  QPushButton* printButton() const { return print_; }
  QRadioButton* surfaceDry() const { return dry_; }
  QRadioButton* wet() const { return wet_; }
  QLineEdit* total() const { return total_; }
  RecordGrid* grid() const { return grid_; }
  RecordModel* model() const { return model_; }
  void build();
  // A heading click: columns 0, 2, 3, 4, 5, 6 sort by the day file's orders.
  void headingClicked(int column);

 private:
  void showTotal();

  process::ProcessSession& s_;
  QPushButton* build_ = nullptr;
  QPushButton* print_ = nullptr;
  QRadioButton* dry_ = nullptr;
  QRadioButton* wet_ = nullptr;
  QLineEdit* total_ = nullptr;
  RecordGrid* grid_ = nullptr;
  RecordModel* model_ = nullptr;
};
