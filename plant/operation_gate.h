#pragma once
// One plant operation at a time. A registration, an issue, a removal or a
// question of the plant link holds the gate; receptions and timer work that
// arrive meanwhile (message boxes run nested event loops) wait in a queue and
// run in their order once the operation ends. A reply therefore never shifts a
// queue in the middle of a registration.

#include <deque>
#include <functional>

#include "app/core/scoped_work.h"  // ScopedWork, used beside the gate

class PlantOperationGate {
 public:
  // Holds the gate for the lifetime of the object.
  class Hold {
   public:
    explicit Hold(PlantOperationGate& g) : g_(g) { ++g_.depth_; }
    ~Hold() { g_.leave(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    PlantOperationGate& g_;
  };

  bool busy() const { return depth_ > 0; }
  // Runs the work now when the gate is free, else after the current operation.
  void run(std::function<void()> work);
  std::size_t waiting() const { return pending_.size(); }

 private:
  void leave();
  int depth_ = 0;
  bool draining_ = false;
  std::deque<std::function<void()>> pending_;
};
