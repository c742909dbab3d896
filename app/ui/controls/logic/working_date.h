#pragma once
// The working date of a console as its date box holds it: "YYYY.MM.DD 자료 보기".
// Enter (or a calendar pick) sets `yydate` and reloads the console's day; the
// dispatch console also starts the day on its first schedule, the office
// console hands the focus to its schedule grid. An impossible date is refused
// with a message and the previous date stays, so no console ever loads a
// blank day.

#include <QDate>
#include <QString>

#include "app/core/console.h"
#include "app/core/dialogs.h"
#include "app/core/globals.h"

class 작업일자 {
 public:
  enum class 콘솔 { 출하, 사무 };  // dispatch `시작일자`, office `끝일자`

  작업일자(콘솔 kind, Globals& g, Console& console, DialogService& dialogs)
      : kind_(kind), g_(g), console_(console), dialogs_(dialogs) {}

  static inline const QString kSuffix = QStringLiteral(" 자료 보기");
  static inline const QString kMask = QStringLiteral("9999.99.99 자료 보기");
  static inline const QString kBadDate = QStringLiteral("날짜가 올바르지 않습니다. (예: 2015.03.08)");
  static inline const QString kBadDateTitle = QStringLiteral("작업일자 확인");

  static QString boxText(const QDate& d);

  // Enter in the box with its text; the text the box shows afterwards. A
  // refused date gives back `previous` unchanged.
  QString enter(const QString& typed, const QString& previous);

 private:
  콘솔 kind_;
  Globals& g_;
  Console& console_;
  DialogService& dialogs_;
};
