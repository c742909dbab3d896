#pragma once
// What the console does with the work date's water-truck trips besides listing
// them: the delete of the trip current on the page "물차현황" (the number
// `w_cono`), and the order a header of that list asks for, which keeps the
// current trip current. A delete the database refuses is told to the
// dispatcher; the list is filled again either way.

#include <QString>

#include "dispatch/console/console_model.h"
#include "shipments/summary_views.h"

namespace 물차화면 {

inline const QString kAsk = QStringLiteral("물차를 삭제하시겠습니까?");
inline const QString kAskTitle = QStringLiteral("삭제 확인");
inline const QString kRefused = QStringLiteral("물차를 삭제하지 못했습니다.");

// "물차삭제 ": asks, deletes the trip `w_cono` of the work date and refills the
// list. True when a trip was deleted.
bool 삭제(ConsoleModel& model);

// The sort columns of the list's headers in their order ("코드" ... "현장명").
const QStringList& 정렬열();
// The rows ordered by one of those columns (ascending; equal keys keep their
// order). current: the row of trip `cono` afterwards (-1 when it is gone).
요약::목록 정렬(const 요약::목록& list, const QString& column, int cono);

}  // namespace 물차화면
