#pragma once
// Page 4 "계량값입력": the runs over the panel's own weighed values. This
// system has no panel-data read, so both choices only remind the operator.

#include <QWidget>

#include "process/control/process_session.h"

class QRadioButton;

class WeighedPage : public QWidget {
  Q_OBJECT
 public:
  explicit WeighedPage(process::ProcessSession& session);
  QRadioButton* actual() const { return actual_; }
  QRadioButton* arbitrary() const { return arbitrary_; }
  int SIL = 1;

 private:
  process::ProcessSession& s_;
  QRadioButton* actual_ = nullptr;
  QRadioButton* arbitrary_ = nullptr;
};
