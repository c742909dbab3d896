/*
 * Proposes the next free material code from the codes in use, and checks the share boxes.
 */
#include "masters/materials/material_codes.h"

#include <algorithm>

namespace 자재코드 {

namespace {

// Accepts only ASCII digits, because QChar::isDigit() would also take digits of other scripts.
bool allDigits(const QString& s) {
  return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Compares the two-digit form only: a stored "5" does not occupy "05".
std::optional<QString> lowestFree(const QStringList& taken) {
  for (int n = kLowest; n <= kHighest; ++n) {
    const QString code = QString::number(n).rightJustified(2, u'0');
    if (!taken.contains(code)) return code;
  }
  return std::nullopt;
}

}  // namespace

std::optional<QString> 다음코드(const QStringList& codes) {
  QStringList taken;
  for (const QString& c : codes)
    if (!c.trimmed().isEmpty()) taken << c.trimmed();
  if (taken.isEmpty()) return QStringLiteral("01");
  // Text order, not number order: of "5" and "10" the highest is "5", so "6" is proposed. A
  // highest code with letters goes straight to the lowest free one.
  const QString highest = *std::max_element(taken.begin(), taken.end());
  const qsizetype n = highest.size();
  if (allDigits(highest)) {
    const QString sum = QString::number(highest.toLongLong() + 1);
    // A sum longer than the code wraps in the legacy rule ("99" -> "00"):
    // that is past the top, not a code to give.
    if (sum.size() <= n) {
      const QString next = sum.rightJustified(n, u'0');
      if (!taken.contains(next)) return next;
    }
  }
  return lowestFree(taken);
}

bool 비율맞음(const QString& share) {
  const QString s = share.trimmed();
  if (s.isEmpty()) return true;
  // The length is tested before toInt(), which keeps the number small; "007" passes as 7 and
  // "1000" does not.
  return s.size() <= 3 && allDigits(s) && s.toInt() <= 100;
}

}  // namespace 자재코드
