#pragma once
// The customer picker `ger` ("거래처 관리") and the site picker `hyun`
// ("현장명관리"): modal, centred forms over the customer-site rows, thin shells
// over 거래처관리작업 and 현장관리작업. Callers set HEAD, isediting and the
// receiver of the choice before opening them.

#include <QDialog>
#include <memory>

#include "app/ui/controls/logic/pickers.h"
#include "masters/customers/customer_picker_logic.h"
#include "masters/customers/site_picker_logic.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class MasterListModel;

// What both pickers need of their station.
struct 선택폼환경 {
  Globals& g;
  DialogService& dialogs;
  PickList& picks;
  DataRouter& router;
  LocalStore& local;
  const WorkFolder& folder;
  Console* console;   // the running console (dspch)
  선택받는곳 caller;  // who takes the choice besides the console (FORM_chk)
};

class CustomerPickerForm final : public QDialog {
  Q_OBJECT
 public:
  explicit CustomerPickerForm(선택폼환경 env, QWidget* parent = nullptr);
  ~CustomerPickerForm() override;
  거래처관리작업& logic() { return *logic_; }
  QTableView* list() const { return list_; }
  // Where the exit button handed the choice.
  넘긴곳 handedTo() const { return handedTo_; }

  void pull();
  void push();

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void act(const std::function<void()>& step);
  void columns();
  QLineEdit* box(const char* name) const;

  선택폼환경 env_;
  std::unique_ptr<거래처정보자료> view_;
  std::unique_ptr<RouterCustomerSource> source_;
  std::unique_ptr<거래처선택> finder_;
  std::unique_ptr<거래처관리작업> logic_;
  MasterListModel* model_ = nullptr;
  QTableView* list_ = nullptr;
  QLabel* banner_ = nullptr;
  QComboBox* class_ = nullptr;
  넘긴곳 handedTo_ = 넘긴곳::없음;
  bool syncing_ = false;
  bool closed_ = false;
};

class SitePickerForm final : public QDialog {
  Q_OBJECT
 public:
  explicit SitePickerForm(선택폼환경 env, QWidget* parent = nullptr);
  ~SitePickerForm() override;
  현장관리작업& logic() { return *logic_; }
  QTableView* list() const { return list_; }
  넘긴곳 handedTo() const { return handedTo_; }

  void pull();
  void push();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void reject() override;  // no close box, and Esc does not close it either
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void act(const std::function<void()>& step);
  void columns();
  QLineEdit* box(const char* name) const;
  void cellKey(int row, int column, int key, const QString& text);

  선택폼환경 env_;
  std::unique_ptr<거래처정보자료> customers_;
  std::unique_ptr<현장자료> sites_;
  std::unique_ptr<거래처원장> ledger_;
  std::unique_ptr<RouterCustomerSource> source_;
  std::unique_ptr<거래처선택> finder_;
  std::unique_ptr<커서목록> imGer_;
  std::unique_ptr<로컬선택> local_;
  std::unique_ptr<현장관리작업> logic_;
  MasterListModel* model_ = nullptr;
  QTableView* list_ = nullptr;
  QLabel* banner_ = nullptr;
  QComboBox* class_ = nullptr;
  넘긴곳 handedTo_ = 넘긴곳::없음;
  bool syncing_ = false;
  bool closed_ = false;
  bool marks_ = false;
};
