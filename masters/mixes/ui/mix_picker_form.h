#pragma once
// `bhap` ("배합관리"): the older mix list as a modal dialog over the main
// window. A thin shell over 배합선택작업; whichever way it goes (the close
// button's pick, Esc, the window closing) the logic's closing runs once.

#include <QDialog>
#include <functional>
#include <memory>

#include "masters/mixes/mix_picker_logic.h"

class CursorList;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the picker needs of its station.
struct 배합선택환경 {
  Globals& g;
  DialogService& dialogs;
  DataRouter& router;
  const WorkFolder& folder;
  Console* console;  // dspch
};

class MixPickerForm final : public QDialog {
  Q_OBJECT
 public:
  explicit MixPickerForm(배합선택환경 env, QWidget* parent = nullptr);
  ~MixPickerForm() override;

  배합선택작업& logic() { return *logic_; }
  제품배합뷰& view() { return *view_; }
  CursorList* list() const { return grid_; }
  QLineEdit* box(const QString& name) const;
  QComboBox* series() const { return msx_; }

  void done(int r) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void build();
  void act(const std::function<void()>& step);
  void pull();
  void push();

  배합선택환경 env_;
  std::unique_ptr<제품배합뷰> view_;
  std::unique_ptr<배합선택작업> logic_;
  CursorList* grid_ = nullptr;
  QLabel* title_ = nullptr;
  QComboBox* msx_ = nullptr;
  bool syncing_ = false;
  bool closed_ = false;
};
