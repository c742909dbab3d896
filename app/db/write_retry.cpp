/*
 * Decides by case-insensitive substring search whether a database error text names a deadlock,
 * serialization failure or lock worth another run.
 */
#include "app/db/write_retry.h"

namespace 다시쓰기 {

bool 다시할만함(const QString& error) {
  static const char* const kWords[] = {
      "40P01",  "40001", "deadlock", "could not serialize", "database is locked", "database table is locked",
      "(1205)", "was deadlocked",
  };
  for (const char* w : kWords)
    if (error.contains(QLatin1String(w), Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace 다시쓰기
