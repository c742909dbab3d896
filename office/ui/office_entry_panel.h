#pragma once
// The office console's entry area: the boxes of one schedule being registered
// or changed with their labels, the change-mode check box `예정수정` and the
// number box `Text6`, the buttons "예정등록" and "예정수정", the status group
// `Commandgroup1` and the mix-set selector `Combo3`. The boxes' keys, clicks
// and focus changes go to the entry logic; the look-ups fill the boxes
// through the 예정입력상자 side.

#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "schedules/schedule_lookup.h"

class OfficeConsoleModel;
class 사무예정입력;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class OfficeEntryPanel;

// The panel's boxes as the look-ups and the entry logic read and fill them.
class 사무입력상자 final : public 예정입력상자 {
 public:
  explicit 사무입력상자(OfficeEntryPanel& panel) : panel_(panel) {}
  QString 값(칸 box) const override;
  void 넣기(칸 box, const QString& text) override;
  void 초점(칸 box) override;
  bool 수정모드() const override;

 private:
  OfficeEntryPanel& panel_;
};

class OfficeEntryPanel : public QWidget {
  Q_OBJECT
 public:
  OfficeEntryPanel(OfficeConsoleModel& model, QWidget* parent = nullptr);
  ~OfficeEntryPanel() override;
  // The logic the boxes' events run; set once both exist.
  void setEntry(사무예정입력* entry) { entry_ = entry; }
  // A mix set picked in `Combo3`.
  std::function<void(const QString& item)> onMixSet;
  예정입력상자& boxes() { return *boxes_; }
  OfficeConsoleModel& model() { return model_; }

  QLineEdit* box(const QString& name) const;
  void focusBox(const QString& name);
  QCheckBox* editMode() const { return editMode_; }
  QPushButton* registerButton() const { return register_; }
  QPushButton* saveButton() const { return save_; }
  QWidget* statusGroup() const { return group_; }
  QPushButton* statusButton(const QString& caption) const;
  QComboBox* mixSet() const { return mixSet_; }

  // Shows the entry controls as the day load left them.
  void refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QLineEdit* addBox(const char* name, int width);
  void run(const QString& program, const std::function<void(사무예정입력&)>& body);

  OfficeConsoleModel& model_;
  사무예정입력* entry_ = nullptr;
  std::unique_ptr<사무입력상자> boxes_;
  std::map<QString, QLineEdit*> named_;
  QCheckBox* editMode_;
  QPushButton* register_;
  QPushButton* save_;
  QWidget* group_;
  QComboBox* mixSet_;
};
