#pragma once
// `yejung_apply`: recounts one schedule of a date from its counted tickets and
// stores the truck count `nuge`, the shipped volume `ch`, the remaining volume
// `jan` (planned minus shipped, negative when more was shipped) and the last
// truck's time `f_time`. One statement counts and writes, so a ticket issued
// meanwhile on another station is never lost between a read and the update.
// The last truck's number `f_carno`, the planned volume and the status stay.

#include <QDate>

#include "db/data_router.h"

처리결과 yejung_apply(DataRouter& router, const QDate& date, int code);
