#pragma once
// Sets the busy flag `work` for the lifetime of a form or popup and gives it
// back when it closes, whatever way it closes. The consoles' schedule polls
// and the plant-1 order timer skip their ticks while it is 1.

class ScopedWork {
 public:
  explicit ScopedWork(int& work) : work_(work), before_(work) { work_ = 1; }
  ~ScopedWork() { work_ = before_; }
  ScopedWork(const ScopedWork&) = delete;
  ScopedWork& operator=(const ScopedWork&) = delete;

 private:
  int& work_;
  int before_;
};
