#pragma once
// The switches of the page "출하설정": the link switch of plant 1 and of plant 2
// ("판넬연결" red / "연결안함" blue; a plant's switch is there only where the
// station has that plant), the ticket print switch ("송장인쇄", then "인쇄  함" /
// "인쇄안함") and the mix-set list "0 번배합" ... "9 번배합", whose choice opens
// the mix quantity browser of that set. The links read the switches' values at
// every reply and send; a switch never opens or closes a serial port.

#include <QComboBox>
#include <QPushButton>
#include <QWidget>

#include "dispatch/console/console_model.h"

class ShipmentSwitchPanel : public QWidget {
  Q_OBJECT
 public:
  ShipmentSwitchPanel(ConsoleModel& model, Console& console, QWidget* parent = nullptr);

  QPushButton* link(int plant) const { return plant == 2 ? link2_ : link1_; }
  QPushButton* print() const { return print_; }
  QComboBox* mixSets() const { return mix_; }
  QPushButton* settingsButton() const { return settings_; }

  void clickLink(int plant);
  void clickPrint();
  void chooseMixSet(int index);
  // Shows the print switch's state after another part changed `송장인쇄`.
  void showPrint();
  void showLinks();

 private:
  ConsoleModel& model_;
  Console& console_;
  QPushButton *link1_, *link2_, *print_, *settings_;
  QComboBox* mix_;
  bool printClicked_ = false;
};
