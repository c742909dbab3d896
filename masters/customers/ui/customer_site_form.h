#pragma once
// `현장기초` ("거래처/현장등록"): the customer and site registration form. A thin
// shell over 현장기초작업: the boxes and lists carry the system's names, every
// event copies the boxes in, runs the step, and shows the boxes and lists
// again. The busy flag `work` is held while one of its actions runs (its
// questions and pick lists included) and given back as soon as the action
// ends, so an order registered beside the open form goes to plant 1 at the
// timer's next tick instead of waiting for the form to close or for a click.

#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/core/scoped_work.h"
#include "app/db/data_router.h"
#include "app/local/local_store.h"
#include "app/ui/controls/logic/pickers.h"
#include "masters/customers/customer_records.h"
#include "masters/customers/registration_logic.h"
#include "masters/customers/ui/zip_code_dialog.h"
#include "masters/customers/zip_codes.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class MasterListModel;

// What the form needs of its station.
struct 현장기초환경 {
  Globals& g;
  DialogService& dialogs;
  PickList& picks;
  DataRouter& router;
  LocalStore& local;  // the postal-code table
};

class CustomerSiteForm final : public QWidget {
  Q_OBJECT
 public:
  explicit CustomerSiteForm(현장기초환경 env, QWidget* parent = nullptr);
  ~CustomerSiteForm() override;

  현장기초작업& logic() { return *logic_; }
  QTableView* customerList() const { return grid1_; }
  QTableView* siteList() const { return grid2_; }
  // The postal-code lookup while it is open.
  ZipCodeDialog* zipDialog() const { return zip_; }

  // Copies the boxes into the logic / shows the logic's boxes and lists.
  void pull();
  void push();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void build();
  void wire();
  // Runs one step of the logic as an operator action.
  void act(const std::function<void()>& step);
  void openZip();
  QLineEdit* box(const char* name) const;

  현장기초환경 env_;
  std::unique_ptr<거래처원장> ledger_;
  std::unique_ptr<RouterCustomerSource> source_;
  std::unique_ptr<거래처선택> finder_;
  std::unique_ptr<우편번호부> zipBook_;
  std::unique_ptr<현장기초작업> logic_;
  MasterListModel *customers_ = nullptr, *sites_ = nullptr;
  QTableView *grid1_ = nullptr, *grid2_ = nullptr;
  QComboBox *구분코드_, *민관_, *현장구분_, *담당자_, *현장담당자_, *단가구분_, *현장구분1_;
  QCheckBox *거래처신규_, *거래처자동_, *현장신규_, *현장자동_, *출하현장_;
  QPointer<ZipCodeDialog> zip_;
  bool syncing_ = false;
};
