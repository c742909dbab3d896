#pragma once
// The button-choice dialog `Form1`: a black, always-on-top window without a
// close box, a yellow message line and groups of equal buttons; a click
// returns "<group tab order>/<button number>".

#include <QDialog>

#include "app/ui/controls/logic/yesno_layout.h"

class QLineEdit;
class QPushButton;

class YesNoDialog final : public QDialog {
 public:
  // Builds the dialog of `yesno`(message, title, groups, width, captions,
  // buttons per group); the seventh value of the call is not used.
  YesNoDialog(const QString& message, const QString& title, int groups, int w, const QString& captions, int k,
              QWidget* parent = nullptr);

  QString retval() const { return retval_; }
  QLineEdit* messageBox() const { return message_; }
  QPushButton* button(int group, int number) const;  // 1-based
  const yesno배치& layout() const { return layout_; }

 private:
  yesno배치 layout_;
  QLineEdit* message_;
  std::vector<std::vector<QPushButton*>> buttons_;
  QString retval_;
};

// Shows the dialog modally and returns its result text.
QString yesno(const QString& message, const QString& title, int groups, int w, const QString& captions, int k,
              QWidget* parent = nullptr);
