#pragma once
// How a layout shows one field value: a character mask ("9-999",
// "99-999-99XXX"), a number picture ("#,##0.00"), a date picture
// ("YYYY.MM.DD", "YYYY년 MM월 DD일"), fixed texts around it. A format is data
// read from a layout file; it names no expression.

#include <QString>
#include <QVariant>

struct ValueFormat {
  QString mask;      // 9 = a digit's place, X = any character's place, other characters are printed as they stand
  QString number;    // # and 0 digit places, "," groups of three, "." decimals
  QString date;      // YYYY, YY, MM, DD; everything else as it stands
  QString prefix;    // printed before a non-empty value
  QString suffix;    // printed after a non-empty value
  bool trim = true;  // leading and trailing blanks removed first
  bool blankZero = false;  // a numeric zero prints as nothing

  bool empty() const { return mask.isEmpty() && number.isEmpty() && date.isEmpty(); }
};

namespace valueformat {

// Checks a format's pictures; false with the problem when one cannot be used.
bool validate(const ValueFormat& f, QString* problem);

// The mask applied to the characters of value in order: each 9 or X place
// takes the next character, other mask characters are inserted; output stops
// when the value runs out ("123" with "9-999" gives "1-23").
QString applyMask(const QString& value, const QString& mask);

// A number by picture: decimals as the picture has after ".", halves rounded
// away from zero, thousands grouped when the picture has ",", at least as many
// integer digits as the picture has "0"s before ".". A text that is not a number
// is returned as it stands.
QString applyNumber(const QVariant& value, const QString& picture);

// A date (QDate, or text "YYYY.MM.DD", "YYYY-MM-DD", "YYYYMMDD") by picture. An
// empty or unreadable date gives an empty text.
QString applyDate(const QVariant& value, const QString& picture);

// The whole format applied to a value.
QString apply(const QVariant& value, const ValueFormat& f);

}  // namespace valueformat
