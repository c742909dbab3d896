#pragma once
// The dialog service shown as QMessageBox, with the system's Korean button texts.

#include "app/core/dialogs.h"

class QWidget;

class MessageBoxDialogs final : public DialogService {
 public:
  explicit MessageBoxDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  Answer show(const Message& m) override;
  void setParent(QWidget* parent) { parent_ = parent; }

 private:
  QWidget* parent_;
};
