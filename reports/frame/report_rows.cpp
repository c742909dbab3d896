#include "report_rows.h"

#include <algorithm>
#include <numeric>

namespace 일보행 {

QString 구분(const QString& scode) { return scode.trimmed().left(1); }

Cursor 정렬(const Cursor& rows, const std::vector<정렬키>& keys) {
  std::vector<int> cols;
  for (const 정렬키& k : keys) cols.push_back(rows.columnIndex(k.열));
  // Keys taken out once: a text or a number per row and key.
  struct Key {
    QString text;
    double number = 0;
  };
  const int n = rows.rowCount();
  std::vector<std::vector<Key>> extracted(size_t(n), std::vector<Key>(keys.size()));
  for (int r = 0; r < n; ++r)
    for (size_t k = 0; k < keys.size(); ++k) {
      if (cols[k] < 0) continue;
      const QVariant& v = rows.row(r).at(cols[k]);
      if (keys[k].숫자) extracted[size_t(r)][k].number = v.toDouble();
      else extracted[size_t(r)][k].text = v.toString();
    }
  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    for (size_t k = 0; k < keys.size(); ++k) {
      const Key& x = extracted[size_t(a)][k];
      const Key& y = extracted[size_t(b)][k];
      if (keys[k].숫자) {
        if (x.number != y.number) return x.number < y.number;
      } else if (const int c = QString::compare(x.text, y.text); c != 0) {
        return c < 0;
      }
    }
    return false;
  });
  Cursor out(rows.columns());
  out.reserve(n);
  for (int r : order) out.appendRow(rows.row(r));
  out.goTop();
  return out;
}

QVariantList 행(const QStringList& columns, const QVariantMap& values) {
  QVariantList row;
  row.reserve(columns.size());
  for (const QString& c : columns) row.append(values.value(c));
  return row;
}

}  // namespace 일보행
