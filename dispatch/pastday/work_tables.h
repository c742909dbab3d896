#pragma once
// The past-day viewer's work tables: the day's schedules (`yedbf\o_yejung`)
// and the tickets its ticket grid shows (`SODBF\IM_SONG1`). Their field order
// is what the grid layouts' field numbers address (field 13 of the ticket
// table is the ticket number, field 1 the schedule number, field 30 the status
// word ...), so the order here must not change. Rows are taken over from the
// day's reads by field name; a field the source lacks stays empty.

#include <QStringList>

#include "app/db/cursor.h"

namespace 지난출하표 {

// Field order of `SODBF\IM_SONG1` (35 fields).
const QStringList& 송장필드();
// Field order of `yedbf\o_yejung` (30 fields).
const QStringList& 예정필드();

// The rows of source in the field order given; column names match without case.
Cursor 옮겨담기(const Cursor& source, const QStringList& fields);
// An empty table of the fields.
Cursor 빈표(const QStringList& fields);

}  // namespace 지난출하표
