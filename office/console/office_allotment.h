#pragma once
// The allotment of a public customer's site: what its order sheets (`K18A`)
// allot per grade, what was sold of it before the work date
// (`pdmx310`), and what remains. The office console shows the list when the
// focus enters the grade code and warns, without blocking, when a
// planned volume exceeds the remainder.
//
// A sale counts for an ordered grade when its text is the same, or
// begins with it and goes on with something other than a digit: an order for
// "25-240-15" does not take the sales of "25-240-150".

#include <QDate>
#include <QString>
#include <optional>

#include "app/db/cursor.h"
#include "app/db/data_router.h"

namespace 배정 {

// Whether the sold grade text belongs to the ordered one.
bool 같은규격(const QString& ordered, const QString& sold);

struct 값 {
  double 배정 = 0, 생산 = 0, 잔량 = 0;
};

class 배정자료 {
 public:
  explicit 배정자료(DataRouter& router) : router_(router) {}

  // `v_order1`: one row per ordered grade in text order (`bhap`,
  // `order_qty`, `lube` sold before the day, `lube1` 0, `ye_date`, and `잔량`),
  // then the total row "합 계". Empty when the site has no order-sheet line.
  std::optional<Cursor> 주문서(const QString& scode, const QString& hcode, const QDate& day, const QDate& today,
                               QString* error);

  // The allotment of one grade, the text `bhap` exactly: all three 0
  // without an order-sheet line.
  std::optional<값> 규격(const QString& scode, const QString& hcode, const QString& bhap, const QDate& day,
                         QString* error);

 private:
  DataRouter& router_;
};

}  // namespace 배정
