#pragma once
// The consoles' working-date controls: masked text "YYYY.MM.DD 자료 보기", a
// calendar button and a month calendar. `시작일자` sits on the dispatch console,
// `끝일자` on the office console; Enter and a calendar pick follow each console's
// rule (see 작업일자).

#include <QWidget>

#include "app/core/clock.h"
#include "app/ui/controls/logic/working_date.h"

class QLineEdit;
class QToolButton;
class QCalendarWidget;

namespace gi_form2 {

class 작업일자상자 : public QWidget {
 public:
  작업일자상자(작업일자::콘솔 kind, Globals& g, Console& console, DialogService& dialogs, const Clock& clock,
             QWidget* parent = nullptr);

  QLineEdit* box() const { return box_; }             // `끝일자` in both controls
  QToolButton* Command2() const { return button_; }
  QCalendarWidget* d1() const { return calendar_; }
  bool b_code() const { return open_; }                 // the calendar is open

  void toggleCalendar();           // the calendar button
  void pickDay(const QDate& day);  // a click on a day of the calendar
  void enter();                    // Enter in the box

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void setOpenHeight(bool open);

  작업일자 rule_;
  작업일자::콘솔 kind_;
  const Clock& clock_;
  QLineEdit* box_;
  QToolButton* button_;
  QCalendarWidget* calendar_;
  QString accepted_;  // the box text of the date in force
  bool open_ = false;
};

// Dispatch console's control: the class is hidden until the console shows it.
class 시작일자 : public 작업일자상자 {
 public:
  시작일자(Globals& g, Console& console, DialogService& dialogs, const Clock& clock, QWidget* parent = nullptr)
      : 작업일자상자(작업일자::콘솔::출하, g, console, dialogs, clock, parent) {
    setObjectName(QStringLiteral("시작일자1"));
  }
};

// Office console's control: 30 pixels high, 500 while the calendar is open.
class 끝일자 : public 작업일자상자 {
 public:
  끝일자(Globals& g, Console& console, DialogService& dialogs, const Clock& clock, QWidget* parent = nullptr)
      : 작업일자상자(작업일자::콘솔::사무, g, console, dialogs, clock, parent) {
    setObjectName(QStringLiteral("끝일자1"));
  }
};

}  // namespace gi_form2
