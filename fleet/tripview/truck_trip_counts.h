#pragma once
// Per truck of the day's tickets: the number of tickets and the delivered
// volume. Only status 1 (returned or deleted) is left out here; a ticket of
// status 5 counts, unlike in the trip table of the console.

#include <QString>
#include <vector>

#include "app/db/cursor.h"

struct 차량별운행 {
  QString cno, name;
  int 회전수 = 0;
  double 출하량 = 0;
};

// The rows by truck number (`CNO`, `NAME`, `CHEK`, `LUBE` of the ticket view).
std::vector<차량별운행> 차량별운행현황(const Cursor& tickets);
