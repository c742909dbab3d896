#pragma once
// What the viewer's kinds share while they shape their rows: the status and
// rounding rules, the counted water trips of the period, a stable multi-key
// order and the grid column helpers. Only the kinds' own files include it.

#include <QString>
#include <algorithm>
#include <cmath>

#include "reports/frame/report_rows.h"
#include "reports/viewer/viewer_kinds.h"

namespace 보기종류::행 {

inline QString S(const char* s) { return QString::fromUtf8(s); }
inline double m3(double v) { return std::round(v * 100) / 100; }
inline const QString kVolume = QStringLiteral("#,##0.00");
inline const QString kCount = QStringLiteral("0");
inline const QChar kSep(0x1f);

inline bool counted(int chek) { return chek != 1 && chek != 5; }
inline QString trimmed(const Cursor& c, int r, const char* col) { return c.value(r, S(col)).toString().trimmed(); }

// The counted water-truck trips of the period, as the kinds add them to their rows.
template <class F>
void eachWaterTrip(const 입력& in, F&& f) {
  if (!in.물차) return;
  const Cursor& w = *in.물차;
  for (int r = 0; r < w.rowCount(); ++r)
    if (in.기간.contains(w.value(r, S("date")).toDate()) && counted(w.value(r, S("chek")).toInt())) f(w, r);
}

// Ascending by the keys, then the first key descending where asked (stable).
inline Cursor ordered(const Cursor& rows, const std::vector<일보행::정렬키>& keys, const QString& descendingFirst = {}) {
  Cursor out = 일보행::정렬(rows, keys);
  if (descendingFirst.isEmpty()) return out;
  std::vector<int> order(size_t(out.rowCount()));
  for (int i = 0; i < out.rowCount(); ++i) order[size_t(i)] = i;
  const int col = out.columnIndex(descendingFirst);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return out.row(a).at(col).toString() > out.row(b).at(col).toString();
  });
  Cursor sorted(out.columns());
  sorted.reserve(out.rowCount());
  for (int i : order) sorted.appendRow(out.row(i));
  return sorted;
}

inline 격자열 text(const char* head, const char* field, int width) { return {S(head), S(field), {}, width}; }
inline 격자열 volume(const char* head, const char* field, int width = 11) { return {S(head), S(field), kVolume, width}; }
inline 격자열 count(const char* head, const char* field, int width = 6) { return {S(head), S(field), kCount, width}; }

}  // namespace 보기종류::행

namespace 보기종류 {
// The per-truck kinds 5, 8 and 9 (viewer_truck_kinds.cpp).
bool 차량월별만들기(출하자료원& 자료, const 입력& in, 결과* out, QString* error);
bool 차량시각만들기(출하자료원& 자료, const 입력& in, 결과* out, QString* error);
bool 차량원장만들기(출하자료원& 자료, const 입력& in, 결과* out, QString* error);
}  // namespace 보기종류
