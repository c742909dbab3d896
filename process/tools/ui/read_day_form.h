#pragma once
// READ_DAY: a past date's tickets of the plant into VANPAN of the running
// process-control form, shown in a list the operator may correct, re-order and
// extend by a copied row. It disables the process-control form while open.

#include <QWidget>

#include "process/control/process_session.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RecordGrid;
class RecordModel;

class ReadDayForm : public QWidget {
  Q_OBJECT
 public:
  // The session of the running process-control form; `over` is that form.
  ReadDayForm(process::ProcessSession& session, QWidget* over, QWidget* parent = nullptr);
  ~ReadDayForm() override;

  QLineEdit* dateBox() const { return date_; }
  QRadioButton* readOption() const { return read_; }
  RecordModel* list() const { return model_; }
  RecordGrid* grid() const { return grid_; }
  QLineEdit* totalBox() const { return total_; }
  QLabel* totalLabel() const { return totalLabel_; }
  QPushButton* addButton() const { return add_; }
  QPushButton* orderButton() const { return order_; }
  QPushButton* closeButton() const { return close_; }
  // 1 "생산(실제인쇄자료)", 0 "생산(임의인쇄자료)".
  int runKind() const { return sil_; }
  QRadioButton* realPrintOption() const { return real_; }
  QRadioButton* madePrintOption() const { return made_; }

 public slots:
  void readDay();
  void addRow();
  void toggleOrder();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void applyOrder();

  process::ProcessSession& s_;
  QWidget* over_ = nullptr;
  bool byMix_ = false;
  int sil_ = 1;
  QLineEdit* date_ = nullptr;
  QRadioButton* read_ = nullptr;
  QRadioButton* real_ = nullptr;
  QRadioButton* made_ = nullptr;
  RecordModel* model_ = nullptr;
  RecordGrid* grid_ = nullptr;
  QLineEdit* total_ = nullptr;
  QLabel* totalLabel_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* order_ = nullptr;
  QPushButton* close_ = nullptr;
};
