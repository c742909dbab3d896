#pragma once
// The settings form `SS` ("자료 조건"): the first PP row's column numbers of
// the materials, the W1:W2 ratio, the batch interval and the two water
// choices. It has no title bar and closes only through its exit button; the
// process-control form is disabled while it is open. Grid and boxes write at
// once; the option groups are written on exit.

#include <QWidget>

#include "process/control/process_session.h"

class QButtonGroup;
class QLineEdit;
class QRadioButton;
class QToolButton;
class RecordGrid;
class RecordModel;

class SettingsForm : public QWidget {
  Q_OBJECT
 public:
  SettingsForm(process::ProcessSession& session, QWidget* processForm);
  ~SettingsForm() override;

  RecordGrid* grid() const { return grid6_; }
  QRadioButton* water1() const { return water1_; }
  QRadioButton* qc() const { return qc_; }
  QRadioButton* w1w2() const { return optW1W2_; }
  QRadioButton* w1() const { return optW1_; }
  QRadioButton* w2() const { return optW2_; }
  QLineEdit* lq1() const { return lq1_; }
  QLineEdit* lq2() const { return lq2_; }
  QLineEdit* interval() const { return spc_; }
  QToolButton* exitButton() const { return command6_; }
  // The exit: the option groups into the first row, then close.
  void exitForm();

 private:
  int firstRow();
  void bindBox(QLineEdit* box, const char* field);

  process::ProcessSession& s_;
  QWidget* processForm_;
  RecordGrid* grid6_ = nullptr;
  RecordModel* model_ = nullptr;
  QRadioButton *water1_, *qc_, *optW1W2_, *optW1_, *optW2_;
  QButtonGroup* water_ = nullptr;
  QButtonGroup* option1_ = nullptr;
  QLineEdit *lq1_, *lq2_, *spc_;
  QToolButton* command6_ = nullptr;
};
