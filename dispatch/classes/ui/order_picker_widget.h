#pragma once
// The order picker `주문` as a host form places it: the list of imported
// orders (`jumun`) with the buttons "등   록" and "취   소".

#include <QGroupBox>
#include <QPushButton>
#include <memory>

#include "app/ui/controls/widgets/cursor_list.h"
#include "dispatch/classes/order_picker.h"

class OrderPickerBox final : public QGroupBox {
  Q_OBJECT
 public:
  OrderPickerBox(Globals& g, 예정입력판대상& panel, QWidget* parent = nullptr);
  ~OrderPickerBox() override;

  void bind(const Cursor& jumun);
  CursorList* list() const { return list_; }
  QPushButton* registerButton() const { return register_; }
  QPushButton* cancelButton() const { return cancel_; }

 private:
  std::unique_ptr<주문선택> logic_;
  CursorList* list_;
  QPushButton* register_;
  QPushButton* cancel_;
};
