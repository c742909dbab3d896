/*
 * Simulates timers on a time line that moves only in advance(), which runs due timeouts in time
 * order and takes the optional clock along. Each timer owns its Entry, while the factory keeps
 * plain pointers to them; either side may be destroyed first.
 */
#include "tests/support/manual_timers.h"

#include <algorithm>

struct ManualTimers::Entry {
  PlantTimer* timer = nullptr;
  bool singleShot = true;
  bool active = false;
  int interval = 0;
  long long due = 0;
};

class ManualTimer final : public PlantTimer {
 public:
  ManualTimer(ManualTimers* owner, ManualTimers::Entry* e) : owner_(owner), e_(e) { e_->timer = this; }
  ~ManualTimer() override {
    if (owner_) {
      // Takes the entry off the list before it is deleted, so advance() never meets a dangling
      // pointer.
      auto& v = owner_->entries_;
      v.erase(std::remove(v.begin(), v.end(), e_), v.end());
    }
    delete e_;
  }
  void start(int ms) override {
    e_->active = true;
    e_->interval = std::max(ms, 0);
    e_->due = owner_ ? owner_->now_ + e_->interval : 0;
  }
  void stop() override { e_->active = false; }
  bool isActive() const override { return e_->active; }
  void detach() { owner_ = nullptr; }

 private:
  ManualTimers* owner_;
  ManualTimers::Entry* e_;
};

ManualTimers::~ManualTimers() {
  for (Entry* e : entries_) static_cast<ManualTimer*>(e->timer)->detach();
}

std::unique_ptr<PlantTimer> ManualTimers::create(bool singleShot) {
  auto* e = new Entry;
  e->singleShot = singleShot;
  entries_.push_back(e);
  return std::make_unique<ManualTimer>(this, e);
}

void ManualTimers::advance(long long ms) {
  const long long target = now_ + ms;
  for (;;) {
    Entry* next = nullptr;
    // Searched afresh each round because a timeout may start, stop or create timers. On equal due
    // times the earlier created one fires first.
    for (Entry* e : entries_)
      if (e->active && e->due <= target && (!next || e->due < next->due)) next = e;
    if (!next) break;
    if (clock_ && next->due > now_) clock_->advanceMs(next->due - now_);
    now_ = std::max(now_, next->due);
    // Rearmed before the callback, so the callback can restart or stop its timer. The 1 ms minimum
    // keeps a zero interval from looping forever.
    if (next->singleShot)
      next->active = false;
    else
      next->due = now_ + std::max(next->interval, 1);
    if (next->timer->timeout) next->timer->timeout();
  }
  if (clock_ && target > now_) clock_->advanceMs(target - now_);
  now_ = target;
}
