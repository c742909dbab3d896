#pragma once
// `차량` ("MT차량관리"): the truck and driver master, a thin shell over
// 차량등록작업. A modeless window inside the main window, without a close box
// or a maximise button, beside a console that stays enabled. Every event
// copies the boxes in, runs the step as an operator action, and shows the
// boxes and the list again.

#include <QWidget>
#include <functional>
#include <memory>

#include "masters/trucks/truck_master_logic.h"
#include "masters/trucks/ui/truck_form_env.h"

class CursorList;
class QComboBox;
class QLineEdit;
class QPushButton;

class TruckMasterForm final : public QWidget {
  Q_OBJECT
 public:
  explicit TruckMasterForm(TruckFormEnv env, QWidget* parent = nullptr);
  ~TruckMasterForm() override;

  차량등록작업& logic() { return *logic_; }
  CursorList* list() const { return grid1_; }
  QLineEdit* box(const char* name) const;
  QComboBox* classBox() const { return class_; }
  QPushButton* button(const char* name) const;

  void pull();
  void push();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void build();
  void act(const QString& what, const std::function<void()>& step);

  TruckFormEnv env_;
  std::unique_ptr<차량원장> ledger_;
  std::unique_ptr<차량등록작업> logic_;
  CursorList* grid1_ = nullptr;
  QComboBox* class_ = nullptr;
  QtDesktopFileOpener desktop_;
  int shownVersion_ = -1;
  bool syncing_ = false;
};
