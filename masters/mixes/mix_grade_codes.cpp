/*
 * Tests, compares and numbers mix codes, and brings one-decimal values into a fixed form. The
 * functions keep no state between calls; whether a code is all digits decides if it is compared as
 * a number or as text.
 */
#include "masters/mixes/mix_grade_codes.h"

#include <QRegularExpression>
#include <algorithm>

#include "app/core/text.h"

namespace 규격코드 {

namespace {

bool allDigits(const QString& s) {
  return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

bool 형식맞음(const QString& code) {
  const QString c = code.trimmed();
  return c.size() >= 1 && c.size() <= 4 && allDigits(c);
}

bool 같은배합(const QString& a, const QString& b) {
  const QString x = a.trimmed(), y = b.trimmed();
  // "9" and "0009" agree here through the number 9; a single other character in either code makes
  // the comparison one of trimmed text.
  if (allDigits(x) && allDigits(y)) return text::leadingNumber(x) == text::leadingNumber(y);
  return x == y;
}

std::optional<QString> 다음코드(const QStringList& codes) {
  long long highest = 0;
  for (const QString& c : codes) highest = std::max(highest, text::leadingNumber(c));
  QString out;
  if (!text::zeroFilled(highest + 1, 4, &out)) return std::nullopt;
  return out;
}

std::optional<QString> 소수(const QString& typed) {
  static const QRegularExpression rule(QStringLiteral("^(\\d)(?:\\.(\\d)?)?$"));
  const QString t = text::withoutBlanks(typed);
  // An empty box (the mask's bare point) stays empty, as the legacy transfer
  // leaves it; the ticket reads it as 0.
  if (t.isEmpty() || t == QLatin1String(".")) return QString();
  const auto m = rule.match(t);
  if (!m.hasMatch()) return std::nullopt;
  // "4" and "4." both leave the second group empty and become "4.0"; "4.5" comes back unchanged.
  return m.captured(1) + u'.' + (m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2));
}

}  // namespace 규격코드
