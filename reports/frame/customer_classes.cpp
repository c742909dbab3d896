/*
 * Loads the code-to-class map and gathers the codes a check did not find.
 */
#include "reports/frame/customer_classes.h"

#include <algorithm>

void 거래처분류표::채우기(const Cursor& v_ger1, const QString& 관수) {
  mg_.clear();
  missing_.clear();
  관수_ = 관수;
  mg_.reserve(v_ger1.rowCount());
  // Codes are trimmed here because the lookups trim theirs; of a repeated code the last row
  // stands.
  for (int r = 0; r < v_ger1.rowCount(); ++r)
    mg_.insert(v_ger1.value(r, QStringLiteral("d11_code")).toString().trimmed(),
               v_ger1.value(r, QStringLiteral("d11_mgcode")).toString());
}

bool 거래처분류표::확인(const QString& scode) {
  if (있음(scode)) return true;
  없음(scode);
  return false;
}

QStringList 거래처분류표::없는코드() const {
  QStringList out(missing_.begin(), missing_.end());
  std::sort(out.begin(), out.end());
  return out;
}
