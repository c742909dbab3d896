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

// Pauses the consoles' schedule polls for the lifetime of a window open over
// the console, and gives them back when it closes, however it closes. Unlike
// `work` it leaves the plant-1 order timer alone: a settings window never holds
// back an order.
class ScopedPollHold {
 public:
  explicit ScopedPollHold(int& holds) : holds_(holds) { ++holds_; }
  ~ScopedPollHold() { --holds_; }
  ScopedPollHold(const ScopedPollHold&) = delete;
  ScopedPollHold& operator=(const ScopedPollHold&) = delete;

 private:
  int& holds_;
};

// The busy flag held between two handlers, such as a box entered and left:
// take() sets it to 1 once, give() puts back what it was before. Whatever
// else sets or clears the flag meanwhile is not overwritten by a second take.
class WorkHold {
 public:
  explicit WorkHold(int& work) : work_(work) {}
  ~WorkHold() { give(); }
  WorkHold(const WorkHold&) = delete;
  WorkHold& operator=(const WorkHold&) = delete;
  void take() {
    if (held_) return;
    before_ = work_;
    work_ = 1;
    held_ = true;
  }
  void give() {
    if (!held_) return;
    held_ = false;
    work_ = before_;
  }
  bool held() const { return held_; }

 private:
  int& work_;
  int before_ = 0;
  bool held_ = false;
};
