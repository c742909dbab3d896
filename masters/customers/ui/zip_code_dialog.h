#pragma once
// `zipcode` ("우편번호부"): finds a postal code by district name or by code and,
// on "확 인", writes the address and the postal code into the calling form,
// which stays disabled while the lookup is open.

#include <QDialog>
#include <QPointer>
#include <functional>

#include "app/core/dialogs.h"
#include "masters/customers/zip_codes.h"

class QLineEdit;
class QPushButton;
class QTableView;
class MasterListModel;
class QStandardItemModel;

// The form the lookup serves (the legacy `ffname`): its boxes 주소 and 우편번호.
struct 주소받는곳 {
  QPointer<QWidget> form;
  std::function<void(const QString& 주소, const QString& 우편번호)> take;
};

class ZipCodeDialog final : public QDialog {
  Q_OBJECT
 public:
  ZipCodeDialog(우편번호부& book, DialogService& dialogs, 주소받는곳 caller, QWidget* parent = nullptr);
  ~ZipCodeDialog() override;

  // Opens over the caller, which is disabled until the lookup closes by any way.
  void start();
  우편번호찾기& logic() { return logic_; }
  QTableView* list() const { return list_; }

 private:
  void searchByDistrict();
  void searchByCode();
  void rowChanged(int row);
  void confirm();
  void showRows();
  void reenableCaller();

  우편번호찾기 logic_;
  DialogService& dialogs_;
  주소받는곳 caller_;
  QLineEdit *text6_, *text1_, *zip_, *text2_;
  QPushButton* ok_;
  QTableView* list_;
  QStandardItemModel* model_;
  bool filling_ = false;
};
