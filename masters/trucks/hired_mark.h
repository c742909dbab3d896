#pragma once
// The hired mark of the console's per-truck panel as one operator action: a
// view-only station refuses it with its message; otherwise the mark is
// written through the truck ledger and a failure is shown.

#include <QString>

#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "masters/trucks/truck_ledger.h"

// Marks the truck hired ("용차") or clears the mark (one blank), adding a truck
// missing from `car` with its number and driver. True when written.
bool 용차표시하기(const Globals& g, DialogService& dialogs, 차량원장& ledger, const QString& cno, const QString& name,
                  bool hired);

namespace trucks {
inline const QString k조회만 = QStringLiteral("여기서는 조회만 할 수 있습니다!!");
inline const QString k용차실패 = QStringLiteral("용차 표시를 저장하지 못했습니다.");
}  // namespace trucks
