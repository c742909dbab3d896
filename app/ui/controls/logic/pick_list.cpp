/*
 * Converts form positions to text cells and formats list values for display.
 */
#include "app/ui/controls/logic/pick_list.h"

#include <QLocale>

칸 textCell(int boxLeft, int boxTop, int formWidth, int formHeight) {
  칸 c;
  // With 640 units a column is 8 wide, so 100 gives 12.5, cut to 12.
  if (formWidth > 0) c.열 = int(double(boxLeft) / (double(formWidth) / 80.0));
  if (formHeight > 0) c.행 = int(double(boxTop) / (double(formHeight) / 25.0));
  return c;
}

QString maskedText(const QVariant& v, const QString& mask) {
  if (mask.contains(u',')) {
    if (v.isNull() || v.toString().trimmed().isEmpty()) return {};
    const long long n = qRound64(v.toDouble());
    QString digits = QString::number(qAbs(n));
    // 1234567 gets commas at 4, then 1: 1,234,567.
    for (int i = int(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, u',');
    return (n < 0 ? QStringLiteral("-") : QString()) + digits;
  }
  return v.toString();
}
