/*
 * Runs work at once when the gate is free, otherwise queues it and drains the queue in order when
 * the outermost hold ends.
 */
#include "plant/operation_gate.h"

void PlantOperationGate::run(std::function<void()> work) {
  if (busy() || draining_) {
    pending_.push_back(std::move(work));
    return;
  }
  Hold h(*this);
  work();
}

void PlantOperationGate::leave() {
  if (--depth_ > 0 || draining_) return;
  draining_ = true;
  while (!pending_.empty()) {
    auto next = std::move(pending_.front());
    pending_.pop_front();
    ++depth_;
    next();
    --depth_;
  }
  draining_ = false;
}
