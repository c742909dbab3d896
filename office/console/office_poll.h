#pragma once
// The office console's poll `TmrYejung`: whether another station changed the
// work date since the poll last looked. First the highest number among the
// date's counted tickets, then the sums of the planned volume `ye` and of the
// mix-kind marks `hon` over its schedules; a change of either is stored and
// asks for a reload. The stored figures (`oso_tlastmodified`,
// `oye_tlastmodified`, `oho_tlastmodified`) are written here and nowhere else:
// a reload or a new work date leaves them, so the first poll after a date
// change compares the new date's figures with the old date's. A failed read
// stores nothing.

#include <QDate>
#include <QString>

#include "app/core/globals.h"
#include "office/console/office_reads.h"

class 사무감시 {
 public:
  사무감시(Globals& g, 사무출하자료& reads) : g_(g), reads_(reads) {}

  static constexpr int kIntervalMs = 30000;

  enum class 결과 {
    쉼,    // `work` is 1 or a window holds the poll: nothing read
    같음,  // nothing changed
    변경,  // a figure changed and was stored: reload the day
    실패,  // a read failed: nothing stored
  };
  결과 확인(const QDate& day, QString* error);

 private:
  Globals& g_;
  사무출하자료& reads_;
};
