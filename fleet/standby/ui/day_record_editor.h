#pragma once
// The day editor `car_edit` and the status panel `car_status`: panels that a
// host form carries hidden and shows for the selected truck's row of the
// working date. The editor changes number, driver, order, status and the real
// and credited trips (a changed day total is carried into the later days);
// the status panel changes order and status only.

#include <QWidget>
#include <functional>

#include "fleet/standby/ui/standby_context.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;

class DayRecordEditor : public QWidget {
  Q_OBJECT
 public:
  enum class Kind { DayRecord, StatusOnly };

  // `selected` gives the host's selected truck number (`text100`).
  DayRecordEditor(대기환경& env, std::function<QString()> selected, Kind kind = Kind::DayRecord,
                  QWidget* parent = nullptr);

  void setup();              // fills the boxes from the working date's row
  bool save();               // "수정저장"
  int chosenStatus() const;  // 1 to 5
  void choose(int choice);

  QLineEdit* carBox() const { return car_; }
  QLineEdit* nameBox() const { return name_; }
  QLineEdit* orderBox() const { return order_; }
  QLineEdit* totalBox() const { return total_; }
  QLineEdit* realBox() const { return real_; }
  QLineEdit* creditBox() const { return credit_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* cancelButton() const { return cancel_; }

  // Runs after a save that changed the row, so the host can show it.
  std::function<void()> onSaved;

 private:
  대기환경& env_;
  std::function<QString()> selected_;
  Kind kind_;
  QLineEdit *car_, *name_, *order_, *total_ = nullptr, *real_ = nullptr, *credit_ = nullptr;
  QButtonGroup* status_;
  QPushButton *save_, *cancel_;
};
