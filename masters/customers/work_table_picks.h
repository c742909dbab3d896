#pragma once
// The entry containers' customer and site pick lists answered from the work
// tables `ger` and `hyun`, for forms that include the entry containers (whose
// headers cannot stand beside the local pickers' own).

#include <memory>

#include "app/db/cursor.h"
#include "app/ui/classlib/pickers.h"
#include "app/ui/classlib/work_table.h"
#include "app/ui/controls/logic/pick_list.h"

// others answers the mix and order-sheet lists (may be null).
std::unique_ptr<조회목록> 작업테이블조회만들기(작업테이블& ger, 작업테이블& hyun, CursorStore& store, PickList& list,
                                               조회목록* others = nullptr);
