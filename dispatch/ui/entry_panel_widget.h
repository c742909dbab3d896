#pragma once
// The production-entry panel of the console (place "생산입력"): plant 1's
// boxes `Text8` ... `Text39` with the mortar group "몰탈", and plant 2's
// complete twin, built and hidden. The boxes' events go to 생산입력판; the
// schedule grid's pick reaches both plants' boxes through 생산입력대상.

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <map>
#include <memory>

#include "dispatch/console/entry_panel.h"

// One plant's boxes.
// Not a Q_OBJECT: moc cannot read the Korean base class.
class EntryBoxes final : public QWidget, public 생산입력상자 {
 public:
  EntryBoxes(Station& station, int plant, PickList& picks, 생산입력판::연결 hooks, QWidget* parent = nullptr);
  ~EntryBoxes() override;

  생산입력판& logic() { return *logic_; }
  // A box by its name on the console ("Text8", "Text22", ...).
  QLineEdit* box(const QString& name) const;
  QLineEdit* box(칸 b) const;
  QComboBox* mortarRatio() const { return combo_; }

  // 생산입력상자
  QString 값(칸 b) const override;
  void 넣기(칸 b, const QString& text) override;
  void 초점(칸 b) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void build();
  void run(const char* what, const std::function<void()>& body);

  Station& st_;
  int plant_;
  std::unique_ptr<생산입력판> logic_;
  std::map<int, QLineEdit*> boxes_;
  QComboBox* combo_ = nullptr;
  // The truck box's text before a click emptied it, for the double-click that follows.
  QString beforeClick_, driverBeforeClick_;
  bool afterDoubleClick_ = false;
};

// Both plants' panels under the one place "생산입력"; plant 2 stays hidden.
class ProductionEntryPanel final : public QWidget, public 생산입력대상 {
 public:
  // hooks(plant): the console's services for each plant's panel.
  ProductionEntryPanel(Station& station, PickList& picks, const std::function<생산입력판::연결(int)>& hooks,
                       QWidget* parent = nullptr);

  EntryBoxes* plant(int n) const { return n == 2 ? plant2_ : plant1_; }
  // 생산입력대상: the dispatch pick fills both plants' boxes.
  void 예정선택(const 생산입력값& values) override;
  // The per-truck panel's truck: both plants' truck and driver boxes.
  void setTruck(const QString& cno, const QString& name);

 private:
  EntryBoxes* plant1_;
  EntryBoxes* plant2_;
};
