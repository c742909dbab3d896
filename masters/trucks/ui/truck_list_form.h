#pragma once
// The older truck form `car` ("차량관리"): a modal list over the console, a
// thin shell over 차량관리작업. The opener sets `isediting` (management or
// selection mode) and may set `CAR_RECNO`; F2 in the list flips the mode
// through `grid_color`, Enter in the list closes it in selection mode, and
// the pick is left in `CAR_retval` (and handed to onPicked) when it closes.

#include <QDialog>
#include <functional>
#include <memory>

#include "masters/trucks/truck_list_logic.h"
#include "masters/trucks/ui/truck_form_env.h"

class MasterListModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class TruckListForm final : public QDialog {
  Q_OBJECT
 public:
  explicit TruckListForm(TruckFormEnv env, QWidget* parent = nullptr);
  ~TruckListForm() override;

  차량관리작업& logic() { return *logic_; }
  QTableView* list() const { return grid1_; }
  QLineEdit* box(const char* name) const;
  QPushButton* button(const char* name) const;
  QLabel* title() const { return label1_; }

  // Called with the pick ("" without one) after the close steps ran.
  std::function<void(const QString& picked)> onPicked;

  void pull();
  void push();
  // The close steps and the release, as the icon button does them.
  void closeForm();

 protected:
  void reject() override;  // Esc closes through the close steps too
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void build();
  void act(const QString& what, const std::function<void()>& step);
  void applyMode();
  void runCloseSteps();

  TruckFormEnv env_;
  std::unique_ptr<차량원장> ledger_;
  std::unique_ptr<차량관리작업> logic_;
  MasterListModel* model_ = nullptr;
  QTableView* grid1_ = nullptr;
  QLabel* label1_ = nullptr;
  int shownVersion_ = -1;
  bool syncing_ = false;
  bool closed_ = false;
};
