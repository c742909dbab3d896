#pragma once
// The mix view `im_baehap` over the quality database's product table
// `제품정보`: a named cursor of the station, read again from the server on
// request, that passes a removal on to the table at once. Its rows carry the
// product list's columns (제품코드, 규격, 민수단가, 관수단가) for the older mix
// form and the delete routine, and the same values under the mix master's
// names (d14_code, d14_name, honhwa and the seven prices) for the local mix
// picker `look_bhap`.

#include <QString>

#include "app/db/data_router.h"
#include "app/ui/controls/logic/gkey_chk.h"

class 제품배합뷰 final : public 배합뷰 {
 public:
  explicit 제품배합뷰(DataRouter& router) : router_(router) {}

  // Ordered by 제품코드. On failure the view is empty (never the rows of an
  // earlier read) and the reason is given.
  bool 새로읽기(QString* error) override;
  Cursor& 행() override;
  bool 지우기(const QString& 제품코드, QString* error) override;
  // A new product row with its code and name (the two columns this system writes).
  bool 추가(const QString& 제품코드, const QString& 규격, QString* error);

  static inline const QString kName = QStringLiteral("im_baehap");

 private:
  DataRouter& router_;
};
