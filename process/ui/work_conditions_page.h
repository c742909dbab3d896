#pragma once
// Page 1 "작업조건": the print conditions (tolerances and last digits of
// RAND), the batch volumes per load size (BATCH), and the current series'
// standard-mix file with the series choice, its order and the copy between series.
// A click on the free surface builds the series' file again, asking first when
// the file was edited since its last build.

#include <QWidget>

#include "process/control/process_session.h"

class QComboBox;
class QPushButton;
class RecordModel;
class RecordGrid;

class WorkConditionsPage : public QWidget {
  Q_OBJECT
 public:
  WorkConditionsPage(process::ProcessSession& session, QWidget* form);

  RecordGrid* tolerances() const { return grid2_; }
  RecordGrid* lastDigits() const { return grid1_; }
  RecordGrid* batches() const { return grid3_; }
  RecordGrid* standardMixes() const { return grid5_; }
  QComboBox* seriesChoice() const { return mdaCbo_; }
  QComboBox* copySource() const { return combo3_; }
  QComboBox* copyTarget() const { return combo1_; }
  QPushButton* orderButton() const { return command2_; }
  QPushButton* copyButton() const { return command1_; }
  QPushButton* settingsButton() const { return command3_; }
  // The grid build of a page click (asks first when the file was edited).
  void rebuild();
  // Shows the standard-mix file of the open series in its order.
  void showStandardMixes();
  // 1 by code, 2 by grade.
  int order() const { return order_; }
  void setOrder(int order);

 protected:
  void mousePressEvent(QMouseEvent* e) override;

 private:
  void pick(const QString& series);

  process::ProcessSession& s_;
  QWidget* form_;
  RecordGrid* grid2_ = nullptr;
  RecordGrid* grid1_ = nullptr;
  RecordGrid* grid3_ = nullptr;
  RecordGrid* grid5_ = nullptr;
  RecordModel* model5_ = nullptr;
  QComboBox* mdaCbo_ = nullptr;
  QComboBox* combo3_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command3_ = nullptr;
  int order_ = 1;
};
