#pragma once
// The host's standby timer asks this whether another station has stamped a
// change of the standby queue since the last look ("CarWork" in DataUpdated).

#include <QString>
#include <optional>

#include "fleet/standby/standby_store.h"

class 대기변경감시 {
 public:
  explicit 대기변경감시(const 차량대기자료& store) : store_(store) {}
  // True when the stamp differs from the one seen last (the first look
  // counts as a change); a failed read is no change.
  bool 바뀜();

 private:
  const 차량대기자료& store_;
  std::optional<QString> seen_;
};
