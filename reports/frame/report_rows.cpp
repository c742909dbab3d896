#include "reports/frame/report_rows.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <numeric>

namespace 일보행 {

QString 구분(const QString& scode) { return scode.trimmed().left(1); }

namespace {

// A sort key's number, without a conversion for the kinds the reads give.
double number(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int: return *static_cast<const int*>(v.constData());
    case QMetaType::Double: return *static_cast<const double*>(v.constData());
    case QMetaType::LongLong: return double(*static_cast<const qlonglong*>(v.constData()));
    default: return v.toDouble();
  }
}

}  // namespace

namespace {

// Ranks the texts `textOf(r)` of rows 0..n-1 into key c (k keys a row).
template <class TextOf>
void rankTexts(int n, size_t k, size_t c, TextOf textOf, std::vector<double>* key) {
  QHash<QString, int> rank;
  std::vector<QString> texts;
  std::vector<int> indexOf(static_cast<size_t>(n));
  QString converted;
  for (int r = 0; r < n; ++r) {
    const QVariant& v = textOf(r);
    // A text is looked up as it is; only other values are made texts first.
    const QString* t = v.typeId() == QMetaType::QString ? static_cast<const QString*>(v.constData())
                                                        : &(converted = v.toString());
    auto it = rank.constFind(*t);
    if (it == rank.constEnd()) {
      it = rank.insert(*t, int(texts.size()));
      texts.push_back(*t);
    }
    indexOf[size_t(r)] = *it;
  }
  std::vector<int> byText(texts.size());
  std::iota(byText.begin(), byText.end(), 0);
  std::sort(byText.begin(), byText.end(),
            [&](int a, int b) { return QString::compare(texts[size_t(a)], texts[size_t(b)]) < 0; });
  std::vector<int> position(texts.size());
  for (size_t i = 0; i < byText.size(); ++i) position[size_t(byText[i])] = int(i);
  for (int r = 0; r < n; ++r) (*key)[size_t(r) * k + c] = position[size_t(indexOf[size_t(r)])];
}

}  // namespace

std::vector<int> 순서(int n, const std::vector<double>& key, size_t k) {
  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const double* x = &key[size_t(a) * k];
    const double* y = &key[size_t(b) * k];
    for (size_t c = 0; c < k; ++c)
      if (x[c] != y[c]) return x[c] < y[c];
    return false;
  });
  return order;
}

void 글자순위(int n, const std::function<const QVariant&(int row)>& textOf, size_t k, size_t c,
             std::vector<double>* keys) {
  rankTexts(n, k, c, textOf, keys);
}

void 날짜순위(int n, const std::function<const QVariant&(int row)>& dateOf, size_t k, size_t c,
             std::vector<double>* keys) {
  // A column of dates sorts as their text would ("2026-03-01"), and a date
  // missing as the empty text, first: by day number, without the texts.
  bool dates = n > 0;
  for (int r = 0; dates && r < n; ++r) dates = dateOf(r).typeId() == QMetaType::QDate;
  if (!dates) return rankTexts(n, k, c, dateOf, keys);
  for (int r = 0; r < n; ++r) {
    const QDate d = *static_cast<const QDate*>(dateOf(r).constData());
    (*keys)[size_t(r) * k + c] = d.isValid() ? double(d.toJulianDay()) : -1e300;
  }
}

std::vector<int> 정렬순서(const Cursor& rows, const std::vector<정렬키>& keys) {
  const int n = rows.rowCount();
  const size_t k = keys.size();
  // Every key becomes a number per row once: a number key its value, a text
  // key the rank of its text among the column's distinct texts. A month's
  // ticket list then sorts on numbers, not on a million text comparisons.
  std::vector<double> key(size_t(n) * k, 0.0);
  for (size_t c = 0; c < k; ++c) {
    const int col = rows.columnIndex(keys[c].열);
    if (col < 0) continue;
    if (keys[c].숫자) {
      for (int r = 0; r < n; ++r) key[size_t(r) * k + c] = number(rows.row(r).at(col));
      continue;
    }
    // A text key, or a date key when the column holds dates.
    날짜순위(n, [&](int r) -> const QVariant& { return rows.row(r).at(col); }, k, c, &key);
  }
  return 순서(n, key, k);
}

Cursor 정렬(const Cursor& rows, const std::vector<정렬키>& keys) {
  Cursor out(rows.columns());
  out.reserve(rows.rowCount());
  for (int r : 정렬순서(rows, keys)) out.appendRow(rows.row(r));
  out.goTop();
  return out;
}

QVariantList 행(const QStringList& columns, const QVariantMap& values) {
  QVariantList row;
  row.reserve(columns.size());
  for (const QString& c : columns) row.append(values.value(c));
  return row;
}

QString 마스크그림(const QString& mask) {
  if (mask.isEmpty()) return {};
  for (QChar c : mask)
    if (c != u'9' && c != u',' && c != u'.') return {};
  const int point = mask.indexOf(u'.');
  const int decimals = point < 0 ? 0 : int(mask.size()) - point - 1;
  QString picture =
      mask.left(point < 0 ? mask.size() : point).contains(u',') ? QStringLiteral("#,##0") : QStringLiteral("0");
  if (decimals > 0) picture += u'.' + QString(decimals, u'0');
  return picture;
}

}  // namespace 일보행
