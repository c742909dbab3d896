#pragma once
// `yejung_apply`: recounts one schedule from its tickets and stores the truck
// count `nuge`, the shipped volume `ch`, the remaining volume `jan` = `ye` -
// `ch` and the last truck's time `f_time` (the greatest time text). A ticket
// counts unless its `CHEK` is 1 or 5. The schedule's row lock is taken first
// and the counting update runs after it, so a ticket issued meanwhile is
// either in the count or comes after it, on every server. `f_carno`, `ye`, the
// status and the tickets are not touched.
//
// Every change of tickets runs it; each caller reloads its own views. Inside a
// ServerTransaction on the shipping handle it belongs to that transaction
// (which then holds the schedule's lock to its end); without one it runs in a
// transaction of its own.

#include <QDate>

#include "app/db/data_router.h"

struct Globals;

// The schedule `code` of `date`. 행수 is 1 when the schedule was there, 0 when
// no schedule of that date has the number (nothing changes).
처리결과 yejung_apply(DataRouter& router, const QDate& date, int code);

// The schedule of the working date `yydate`, as the consoles and forms call it.
처리결과 yejung_apply(DataRouter& router, const Globals& g, int code);
