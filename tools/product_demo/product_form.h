#pragma once
// The product form of the demo host: the boxes 규격정보입력 reads, the product
// list `baehap` of the quality database's 제품정보 (its rows also as the cursor
// `disp_bhap`), and "저장", which runs the save and then shows the list again
// with the saved code highlighted.

#include <QWidget>

#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/db/data_router.h"

class CursorList;
class QLineEdit;

class ProductDemoForm final : public QWidget {
 public:
  ProductDemoForm(Globals& g, DialogService& dialogs, DataRouter& router, QWidget* parent = nullptr);

  QLineEdit* box(const QString& name) const;
  CursorList* list() const { return grid_; }
  void save();

 private:
  void fill();

  Globals& g_;
  DialogService& dialogs_;
  DataRouter& router_;
  CursorList* grid_ = nullptr;
};
