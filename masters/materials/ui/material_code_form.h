#pragma once
// The material code forms `gol`, `siment`, `honhwa` and `FLY`: one modal
// dialog class, built from the member's description. A thin shell over
// 자재관리작업: every event copies the boxes in, runs the step as a guarded
// action and shows the boxes and the list again.

#include <QDialog>
#include <functional>
#include <memory>

#include "masters/materials/material_form_logic.h"

class CursorList;
class QLineEdit;
class QPushButton;

class MaterialCodeForm final : public QDialog {
  Q_OBJECT
 public:
  MaterialCodeForm(const 자재정의& kind, 자재관리작업::환경 env, QWidget* parent = nullptr);
  ~MaterialCodeForm() override;

  자재관리작업& logic() { return *logic_; }
  CursorList* list() const { return grid_; }
  QLineEdit* codeBox() const { return code_; }
  QLineEdit* nameBox() const { return name_; }
  QLineEdit* flyBox() const { return fly_; }
  QLineEdit* slagBox() const { return slag_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void build();
  void act(const std::function<void()>& step);
  void pull();
  void push();
  void restyle();

  const 자재정의& kind_;
  자재관리작업::환경 env_;
  std::unique_ptr<자재관리작업> logic_;
  CursorList* grid_ = nullptr;
  QLineEdit *code_ = nullptr, *name_ = nullptr, *fly_ = nullptr, *slag_ = nullptr;
  bool syncing_ = false;
};
