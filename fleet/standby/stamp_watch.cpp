/*
 * Keeps the last stamp through failed reads, so changes still show afterwards.
 */
#include "fleet/standby/stamp_watch.h"

bool 대기변경감시::바뀜() {
  QString why;
  const std::optional<QString> now = store_.변경시각(&why);
  if (!now) return false;
  const bool changed = !seen_ || *seen_ != *now;
  seen_ = now;
  return changed;
}
