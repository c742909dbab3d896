#pragma once
// The form `EDIT0` (caption "Program Edit.", no close box): six option buttons
// under "확장자 선택", captioned with each kind's extension, and the button
// "수정" (tooltip "기초자료 관리 나가기!!!"). Kinds this build cannot open are
// shown disabled. While it is open the main window is disabled.

#include <QWidget>

#include "app/core/globals.h"

class QButtonGroup;
class QPushButton;

class ProgramEditForm : public QWidget {
  Q_OBJECT
 public:
  ProgramEditForm(Globals& g, QWidget* mainWindow, QWidget* parent = nullptr);

  QButtonGroup* kinds() const { return kinds_; }
  QPushButton* editButton() const { return edit_; }

 signals:
  // A kind was chosen: `look_code` holds it; the host runs `edit0`.
  void kindChosen();

 private:
  void onEdit();

  Globals& g_;
  QWidget* main_;
  QButtonGroup* kinds_;
  QPushButton* edit_;
};
