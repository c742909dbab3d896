#pragma once
// The customer pickers of the report forms, all titled " > 거래 자료  < ": the
// customer-and-site list behind the customer-name box of the scheduled-shipment
// report, and the customer list (name search on the sales database, bound and
// with its wildcards escaped) behind the other name boxes.

#include <QString>

#include "app/db/cursor.h"
#include "app/ui/controls/logic/pick_list.h"
#include "reports/frame/shipping_source.h"

// The four picker boxes of a form.
struct 거래처현장상자 {
  QString 거래처코드, 거래처명, 현장코드, 현장명;
};

namespace 거래처선택창 {

inline const QString kTitle = QStringLiteral(" > 거래 자료  < ");

// Every site with its customer (cursors `ger` and `hyun`), only customers whose
// name contains the text when there is one; ordered by customer and site name
// for a text, else by customer and site code. The picked row fills all four
// boxes; an empty list empties them. False with the reason when a read failed.
bool 거래처현장(출하자료원& 자료, CursorStore& cursors, PickList& list, 거래처현장상자& boxes, QString* error);

// The customers whose name contains the text (cursor `im_ger`, ordered by name);
// the picked row fills code and name, empty ones for an empty list. False with
// the reason when the read failed.
bool 거래처(출하자료원& 자료, CursorStore& cursors, PickList& list, const QString& text, QString* 코드, QString* 이름,
            QString* error);

}  // namespace 거래처선택창
