#include "dispatch/ticketpages/grid_masks.h"

namespace 송장격자 {

QString 마스크(const QString& value, const QString& mask) {
  const QString v = value.trimmed();
  QString out;
  qsizetype i = 0;
  for (const QChar m : mask) {
    if (m == u'9' || m == u'X') {
      // A digit place skips what is not a digit, as the entry mask refused it.
      while (m == u'9' && i < v.size() && !v.at(i).isDigit()) ++i;
      out += i < v.size() ? v.at(i++) : QChar(u' ');
      continue;
    }
    if (i < v.size() && v.at(i) == m) ++i;
    out += m;
  }
  // Nothing at all to show: no lone separators.
  return v.isEmpty() ? QString() : out.trimmed();
}

}  // namespace 송장격자
