#pragma once
// Small helpers the reports share to shape their result tables: the customer
// class character, numeric code order, a stable multi-key row order, and the
// water-truck trips of the period as report rows.

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

#include "app/db/cursor.h"

namespace 일보행 {

// The class character of a customer code: its first character (blanks trimmed).
QString 구분(const QString& scode);

// One sort key: a column compared as text, or as a number (schedule and ticket
// numbers: 9 before 10).
struct 정렬키 {
  QString 열;
  bool 숫자 = false;
};

// The row numbers of the cursor in the given order (stable: equal rows keep
// their order), and the cursor's rows in that order.
std::vector<int> 정렬순서(const Cursor& rows, const std::vector<정렬키>& keys);
Cursor 정렬(const Cursor& rows, const std::vector<정렬키>& keys);

// The same order of rows 0..n-1 over keys a caller made itself: row r's k
// keys stand at keys[r * k] .. keys[r * k + k - 1], each compared as a number.
std::vector<int> 순서(int n, const std::vector<double>& keys, size_t k);
// Key c of rows 0..n-1 (k keys a row): the rank of a row's text among the
// distinct texts, so that numbers order the rows as the texts would.
void 글자순위(int n, const std::function<const QVariant&(int row)>& textOf, size_t k, size_t c,
             std::vector<double>* keys);
// The same for a field of dates: by day (a missing date first) when every
// row holds a date, else as their texts.
void 날짜순위(int n, const std::function<const QVariant&(int row)>& dateOf, size_t k, size_t c,
             std::vector<double>* keys);

// A row of the given columns, in order, from a name -> value map (missing: null).
QVariantList 행(const QStringList& columns, const QVariantMap& values);

// The number picture of a legacy display mask, for figures that are never cut:
// "99,999.99" gives "#,##0.00", "9999" gives "0"; a mask with other places
// ("XXXXXXXXXX") or none gives none (the value shows as it stands).
QString 마스크그림(const QString& mask);

}  // namespace 일보행
