/*
 * Turns one field value into the text a layout prints. apply picks a single path, with the number
 * picture before the date picture and the mask last, then trims and adds the fixed texts. validate
 * refuses a format with more than one picture, since apply would silently ignore the others. The
 * number path and the zero test share toNumber, so both agree on what counts as a number.
 */
#include "app/print/value_format.h"

#include <QDate>
#include <cmath>

#include "app/core/dates.h"

namespace valueformat {

bool validate(const ValueFormat& f, QString* problem) {
  int kinds = int(!f.mask.isEmpty()) + int(!f.number.isEmpty()) + int(!f.date.isEmpty());
  if (kinds > 1) {
    if (problem) *problem = QStringLiteral("mask, number, date 중 하나만 쓸 수 있습니다");
    return false;
  }
  // A mask without a place would print only its own characters and nothing of the value.
  if (!f.mask.isEmpty() && !f.mask.contains(u'9') && !f.mask.contains(u'X')) {
    if (problem) *problem = QStringLiteral("mask \"%1\"에 자리(9 또는 X)가 없습니다").arg(f.mask);
    return false;
  }
  if (!f.number.isEmpty()) {
    const QString& p = f.number;
    if (p.count(u'.') > 1 || (!p.contains(u'#') && !p.contains(u'0'))) {
      if (problem) *problem = QStringLiteral("number \"%1\"를 읽을 수 없습니다").arg(p);
      return false;
    }
    for (QChar c : p)
      if (c != u'#' && c != u'0' && c != u',' && c != u'.') {
        if (problem) *problem = QStringLiteral("number \"%1\"에 쓸 수 없는 글자 '%2'").arg(p, QString(c));
        return false;
      }
  }
  if (!f.date.isEmpty() && !f.date.contains(QStringLiteral("YY")) && !f.date.contains(QStringLiteral("MM")) &&
      !f.date.contains(QStringLiteral("DD"))) {
    if (problem) *problem = QStringLiteral("date \"%1\"에 YYYY, MM, DD가 없습니다").arg(f.date);
    return false;
  }
  return true;
}

QString applyMask(const QString& value, const QString& mask) {
  QString out;
  int vi = 0;
  for (QChar m : mask) {
    // Tested before each mask character, so no separator trails a short value: "1" with "9-999"
    // gives "1", not "1-". Characters beyond the last place are dropped: "12345" gives "1-234". A
    // 9 place does not check that it receives a digit.
    if (vi >= value.size()) break;
    if (m == u'9' || m == u'X') {
      out.append(value.at(vi++));
    } else {
      out.append(m);
    }
  }
  return out;
}

namespace {

// Text may carry thousands commas, so "1,234" reads as 1234. Blank text, infinity and NaN are not
// numbers, and out is then left untouched.
bool toNumber(const QVariant& v, double* out) {
  if (!v.isValid() || v.isNull()) return false;
  bool ok = false;
  double d = 0;
  if (v.typeId() == QMetaType::QString) {
    QString s = v.toString().trimmed();
    s.remove(u',');
    if (s.isEmpty()) return false;
    d = s.toDouble(&ok);
  } else {
    d = v.toDouble(&ok);
  }
  if (!ok || !std::isfinite(d)) return false;
  *out = d;
  return true;
}

}  // namespace

QString applyNumber(const QVariant& value, const QString& picture) {
  double d = 0;
  if (!toNumber(value, &d)) return value.toString();
  const int dot = int(picture.indexOf(u'.'));
  const QString intPart = dot < 0 ? picture : picture.left(dot);
  const int decimals = dot < 0 ? 0 : int(picture.size() - dot - 1);
  const bool group = intPart.contains(u',');
  const int minInt = int(intPart.count(u'0'));

  const bool negative = d < 0;
  const double scale = std::pow(10.0, decimals);
  // Halves away from zero, with a nudge against binary representation (2.675).
  const double scaled = std::floor(std::fabs(d) * scale + 0.5 + 1e-9);
  // The parts are split after rounding, so a carry reaches the integer part: 1.999 with two
  // decimals scales to 200, giving whole 2 and frac 0.
  const long long whole = static_cast<long long>(scaled / scale);
  const long long frac = static_cast<long long>(std::llround(scaled - double(whole) * scale));

  // Without a "0" before the point a zero integer part disappears: 0.5 with "#.0" prints ".5".
  QString digits = whole == 0 && minInt == 0 ? QString() : QString::number(whole);
  while (digits.size() < minInt) digits.prepend(u'0');
  if (group) {
    QString grouped;
    int n = 0;
    for (int i = int(digits.size()) - 1; i >= 0; --i) {
      grouped.prepend(digits.at(i));
      // The i > 0 test keeps a comma from standing before the first digit: "123456" becomes
      // "123,456", not ",123,456".
      if (++n % 3 == 0 && i > 0) grouped.prepend(u',');
    }
    digits = grouped;
  }
  QString out = digits;
  if (decimals > 0) {
    // "0" places after the point always print, "#" places only when not zero.
    const int required = int(picture.mid(dot + 1).count(u'0'));
    // The padding restores zeros lost in the integer: 1.05 with "0.00" has frac 5, which must
    // print as "05". Trailing zeros are then cut down to the required places, so 1.5 with "0.0#"
    // prints "1.5".
    QString f = QString::number(frac).rightJustified(decimals, u'0');
    while (f.size() > required && f.endsWith(u'0')) f.chop(1);
    if (!f.isEmpty()) out += u'.' + f;
  }
  if (out.isEmpty()) out = QStringLiteral("0");
  // The sign depends on the rounded value, so -0.004 with "0.00" prints "0.00" and not "-0.00".
  if (negative && scaled != 0) out.prepend(u'-');
  return out;
}

QString applyDate(const QVariant& value, const QString& picture) {
  QDate d;
  if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
    d = value.toDate();
  } else {
    const QString s = value.toString().trimmed();
    // Eight characters without a dot or hyphen are read as yyyyMMdd, and other text goes to
    // dates::parse.
    if (s.size() == 8 && !s.contains(u'.') && !s.contains(u'-'))
      d = QDate::fromString(s, QStringLiteral("yyyyMMdd"));
    else
      d = dates::parse(s);
  }
  if (!d.isValid()) return {};
  QString out = picture;
  // YYYY has to be replaced before YY, otherwise a four-letter year would be taken as two short
  // ones and 2024 would print as "2424".
  out.replace(QStringLiteral("YYYY"), QString::number(d.year()).rightJustified(4, u'0'));
  out.replace(QStringLiteral("YY"), QString::number(d.year() % 100).rightJustified(2, u'0'));
  out.replace(QStringLiteral("MM"), QString::number(d.month()).rightJustified(2, u'0'));
  out.replace(QStringLiteral("DD"), QString::number(d.day()).rightJustified(2, u'0'));
  return out;
}

QString apply(const QVariant& value, const ValueFormat& f) {
  QString out;
  if (!f.number.isEmpty()) {
    double d = 0;
    // The test looks at the value before rounding: 0.004 with "0.00" still prints "0.00", while an
    // exact zero prints nothing, not even prefix or suffix.
    if (f.blankZero && toNumber(value, &d) && d == 0) return {};
    out = applyNumber(value, f.number);
  } else if (!f.date.isEmpty()) {
    out = applyDate(value, f.date);
  } else {
    if (value.typeId() == QMetaType::QDate) out = dates::text(value.toDate());
    else if (value.typeId() == QMetaType::Double) {
      // Numbers without a picture print as the shortest text that holds them.
      out = QString::number(value.toDouble(), 'g', 15);
    } else out = value.toString();
    // Trimmed before the mask, since a leading blank would otherwise take the first place and
    // shift all the characters after it.
    if (f.trim) out = out.trimmed();
    if (f.blankZero) {
      double d = 0;
      if (toNumber(value, &d) && d == 0) return {};
    }
    if (!f.mask.isEmpty()) out = applyMask(out, f.mask);
  }
  if (f.trim) out = out.trimmed();
  if (out.isEmpty()) return out;
  return f.prefix + out + f.suffix;
}

}  // namespace valueformat
