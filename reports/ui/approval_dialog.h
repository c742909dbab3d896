#pragma once
// `결재난대화상자`: the dialog "결재" over the current report key's approval
// row: seven titles and the box count. It edits a copy; "완 료" stores it,
// "취  소" leaves the row as it was. Modal, kept on top, no close box.

#include <QDialog>
#include <array>
#include <functional>

#include "reports/frame/approval_boxes.h"

class QLineEdit;

class ApprovalDialog final : public QDialog {
  Q_OBJECT
 public:
  ApprovalDialog(결재난& boxes, DialogService& dialogs, QWidget* parent = nullptr);
  // False when the row could not be read (the message was shown).
  bool ready() const { return ready_; }
  결재난대화상자로직& logic() { return logic_; }

  std::array<QLineEdit*, 8> 결재{};  // 결재[1] .. 결재[7]
  QLineEdit* 칸수 = nullptr;
  // A right-click on the dialog itself (the layout of the key, for the editor).
  std::function<void()> onRightClick;

 protected:
  void mousePressEvent(QMouseEvent* e) override;

 private:
  결재난대화상자로직 logic_;
  bool ready_ = false;
};
