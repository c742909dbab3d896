#pragma once
// What the customer and site pickers hand back when they close, by the calling
// mode `HEAD`, the station mode word `ch_zelk` and the ticket editor's flags:
// into the ticket print buffer and the calling ticket editor, or into the
// running console's order entry (its schedule line and schedule panel).

#include <QString>
#include <functional>

#include "app/core/console.h"
#include "app/core/globals.h"
#include "app/local/local_store.h"

// A chosen customer and site.
struct 선택결과 {
  QString 거래처코드, 거래처명, 현장코드, 현장명;
};

// The caller of a picker beside the console (the legacy `FORM_chk`): the
// ticket editor takes the choice into its boxes.
struct 선택받는곳 {
  std::function<void(const 선택결과&)> 송장편집기;
};

// True while a ticket issue or correction is in progress (the pickers then
// leave the console enabled).
bool 발행중(const Globals& g);

// Where the choice went.
enum class 넘긴곳 { 없음, 송장버퍼, 예정라인, 예정입력판 };

// The customer picker's hand-back (HEAD other than 10). The print buffer is
// `song3_prt` of the store; the console takes the schedule line's and the
// schedule panel's boxes. `HEAD` becomes 0 after the schedule panel.
넘긴곳 거래처넘기기(Globals& g, LocalStore& store, Console* console, const 선택받는곳& caller, const 선택결과& row,
                    QString* error);

// The site picker's hand-back: site code and name into the schedule panel on
// a dispatch station with HEAD 5.
넘긴곳 현장넘기기(Globals& g, Console* console, const 선택결과& row);
