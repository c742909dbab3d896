#pragma once
// `규격정보입력`: the save of one product row of the quality database's
// `제품정보` from a product form's boxes. A stored code is replaced after the
// question; the replacement and the insert are one transaction, checked, so a
// failure leaves the stored row as it was.

#include <QString>

#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/db/cursor.h"
#include "app/db/data_router.h"

// The boxes of a product form.
struct 제품입력값 {
  QString 규격코드, 규격명, 제품종류, 민수단가, 관수단가, 특기사항, 비고;
};

enum class 제품저장 { 저장됨, 그만둠, 안됨 };

// `list` is the form's product list (`baehap`, column 제품코드) as last read.
제품저장 규격정보입력(const 제품입력값& boxes, const Cursor& list, Globals& g, DialogService& dialogs,
                      DataRouter& router);
