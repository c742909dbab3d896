#pragma once
// The date containers of the report and master forms: period start and end,
// production date (checked when validated, or when left), sale date. Each holds
// one date box `Dpk1` in "YYYY.MM.DD" that starts at today and accepts a blank
// date (shown empty).

#include <QDateEdit>
#include <QWidget>
#include <functional>

#include "app/core/clock.h"
#include "app/core/dialogs.h"
#include "app/core/globals.h"

namespace gi_form {

// The date box: a date, or blank (the lowest date shown as an empty text).
// It is validated once per Enter or leave: leaving it right after an Enter,
// with nothing changed in between, is the same validation; a message box,
// pick list or calendar opening over the form does not leave it.
// Entered by the keyboard (Tab, Shift+Tab) it stands on the year, so the eight
// digits of a date typed at once give that date; Tab and Shift+Tab leave the
// box from any of its parts.
class 날짜상자 : public QDateEdit {
 public:
  날짜상자(const Clock& clock, bool withCalendar, QWidget* parent = nullptr);
  QDate value() const;  // invalid for the blank date
  void setValue(const QDate& d);
  void clearToBlank();

  std::function<void()> onValidated;  // left by Enter, Tab or a click elsewhere
  std::function<void()> onFocusLost;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void run(const std::function<void()>& handler);
  bool validatedSinceChange_ = false;
};

class 날짜통 : public QWidget {
 public:
  날짜통(const Clock& clock, bool withCalendar, QWidget* parent);
  날짜상자* Dpk1;
};

// `시작일자`: leaving the box copies its date into `start_date1`, nothing else.
class 시작일자 : public 날짜통 {
 public:
  시작일자(Globals& g, const Clock& clock, QWidget* parent = nullptr);
};

// `끝일자`: leaving the box copies its date into `end_date1` and runs the host
// form's `Init` again, every time.
class 끝일자 : public 날짜통 {
 public:
  끝일자(Globals& g, std::function<void()> Init, const Clock& clock, QWidget* parent = nullptr);
};

// `생산일자` (checks when validated) and `생산일자111` (checks when left): set
// `ddate` and `START_DATE` and warn, without refusing, when the date is today.
class 생산일자 : public 날짜통 {
 public:
  enum class 시점 { 확인때, 떠날때 };
  생산일자(Globals& g, DialogService& dialogs, const Clock& clock, 시점 when = 시점::확인때, QWidget* parent = nullptr);
  static inline const QString kToday = QStringLiteral("금일 작업은 안됨니다. !!!\n(지난일자만 가능함)");
  static inline const QString kTitle = QStringLiteral("작업일자 확인");

 private:
  void take(bool warn);
  Globals& g_;
  DialogService& dialogs_;
  const Clock& clock_;
};

class 생산일자111 : public 생산일자 {
 public:
  생산일자111(Globals& g, DialogService& dialogs, const Clock& clock, QWidget* parent = nullptr)
      : 생산일자(g, dialogs, clock, 시점::떠날때, parent) {}
};

// `판매일자`: a date box read by the order-number step; no behaviour of its own.
class 판매일자 : public 날짜통 {
 public:
  판매일자(const Clock& clock, QWidget* parent = nullptr) : 날짜통(clock, true, parent) {}
};

}  // namespace gi_form
