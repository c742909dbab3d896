#pragma once
// The credited-trips form `adjust` ("가탕 현황"): per truck the credited extra
// trips of the working date and of the month up to and including it, with the
// day's credit editable. The list is a working copy "TEMP\CarWork0" in the
// local store, written afresh each time the list is built.

#include <QDialog>
#include <vector>

#include "app/local/local_store.h"
#include "fleet/standby/ui/standby_context.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

class CreditedTripsForm : public QDialog {
  Q_OBJECT
 public:
  static inline const QString kCopy = QStringLiteral("TEMP\\CarWork0");
  static const LocalTableDef& copyDefinition();

  explicit CreditedTripsForm(대기환경& env, QWidget* parent = nullptr);
  ~CreditedTripsForm() override;

  bool listSetup();
  void rowChanged(int row);
  bool save();  // "수정저장"

  QTableWidget* list() const { return list_; }
  QLineEdit* carBox() const { return car_; }
  QLineEdit* nameBox() const { return name_; }
  QLineEdit* creditBox() const { return credit_; }
  QLineEdit* monthBox() const { return month_; }
  QPushButton* saveButton() const { return save_; }

 private:
  대기환경& env_;
  QTableWidget* list_;
  QLineEdit *car_, *name_, *credit_, *month_;
  QPushButton* save_;
  std::vector<int> recnos_;
  std::vector<QVariantMap> copy_;
};
