#pragma once
// `yej_input`: a panel of the class library that enters a new schedule of the
// working date or edits one, with unit prices and the cap on a public order's
// planned volume. A host form places it (under the name `yej_input1`),
// starts it hidden and shows it; the panel asks the host to reload the day,
// to refresh its schedule grid and to untick the box that shows the panel.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <map>

#include "dispatch/ticketpages/schedule_panel.h"

class PickList;
struct Station;

class 예정판호스트 {
 public:
  virtual ~예정판호스트() = default;
  virtual void tot_yejung() = 0;
  virtual void grid3_refresh() = 0;
  // Unticks the host's `check4` and runs its click (which hides the panel).
  virtual void check4_untick() = 0;
};

class yej_input : public QWidget {
 public:
  yej_input(Station& station, PickList& picks, 예정판호스트& host, QWidget* parent = nullptr);

  // A box by its name ("Text17", "정상단가", "잔량", ...), the lists "단위" and
  // "Combo1".
  QLineEdit* box(const QString& name) const;
  QComboBox* unitList() const { return unit_; }
  QComboBox* classList() const { return class_; }
  QLineEdit* title() const { return title_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* cancelButton() const { return cancel_; }
  bool editing() const { return editing_; }

  // The box events the panel reacts to, as the operator's focus and keys cause
  // them.
  void numberEntered();
  void numberLeft();
  void rateLeft();
  void islandLeft();
  void volumeLeft();
  void mixLeft();
  void classChosen(int index);
  void customerLookup();
  void siteLookup();
  void materialPicker(bool cement);
  void save();
  void cancel();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QLineEdit* add(const QString& name, const QString& caption, int row, int col, int width = 1);
  void clearBoxes(bool withPrices);
  QVariantMap columns() const;
  QDate day() const;
  QString t(const char* name) const;

  Station& s_;
  PickList& picks_;
  예정판호스트& host_;
  예정입력판 data_;
  std::map<QString, QLineEdit*> boxes_;
  QLineEdit* title_ = nullptr;
  QComboBox* unit_ = nullptr;
  QComboBox* class_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool editing_ = false;
  // The boxes as the schedule `loadedCode_` filled them.
  QVariantMap loaded_;
  int loadedCode_ = 0;
  QString ffly_, sslag_, ggno_, ssno_;  // the console's working material values
};
