#pragma once
// `b_change1`: the production-slot panel. It names a source slot ("3번을"),
// lets the dispatcher pick a target slot " 1".."20" and offers "옮기기",
// "삭제" and "취  소"; each button calls the host's `_exe` with its own name.
// Arrow keys move between the target list and the buttons as the panel always
// did: with `_lastkey_chk` set by an arrow in the list, leaving the list goes
// to "옮기기" after Right/Down and to "삭제" after Up/Left; leaving "삭제" goes
// back to the list after Right/Down and to "옮기기" after Up/Left.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "app/core/globals.h"

class SlotPanel : public QWidget {
  Q_OBJECT
 public:
  explicit SlotPanel(Globals& g, QWidget* parent = nullptr);

  // The host fills the source box before it shows the panel.
  void setSource(int slot);
  QLineEdit* sourceBox() const { return text2_; }
  QComboBox* targetList() const { return combo1_; }
  QPushButton* moveButton() const { return b1_; }
  QPushButton* deleteButton() const { return b2_; }
  QPushButton* cancelButton() const { return b3_; }

  // `_exe` of the host: "_command1", "_command2" or "_command3".
  std::function<void(const QString& button)> exe;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Globals& g_;
  QLineEdit* text2_;
  QComboBox* combo1_;
  QLineEdit* text3_;
  QPushButton *b1_, *b2_, *b3_;
  int lastKey_ = 0;
};
