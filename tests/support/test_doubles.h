#pragma once
// Test doubles of the station's seams: a console that records what shared forms
// ask of it, and a dialog service that answers from a queue and keeps every
// message, so tests never wait for a message box.

#include <deque>
#include <functional>
#include <vector>

#include "app/core/console.h"
#include "app/core/dialogs.h"

// A console that only records what was asked of it.
class FakeConsole : public Console {
 public:
  void setConsoleEnabled(bool e) override { enabled = e; }
  bool consoleEnabled() const override { return enabled; }
  void tot_yejung() override { ++reloads; }
  void setPollEnabled(bool e) override { poll = e; }
  bool pollEnabled() const override { return poll; }
  void focusScheduleGrid() override { ++gridFocus; }
  void setOrderEntry(const OrderEntry& e) override { entry = e; }
  OrderEntry orderEntry() const override { return entry; }
  void 총차량운행현황() override { ++tripRebuilds; }

  bool enabled = true;
  bool poll = true;
  int reloads = 0;
  int gridFocus = 0;
  int tripRebuilds = 0;
  OrderEntry entry;
};

// Records every message and gives queued answers (Ok/Yes by default, or what
// Enter would take).
class ScriptedDialogs final : public DialogService {
 public:
  Answer show(const Message& m) override {
    shown.push_back(m);
    if (onShow) onShow();
    if (!answers.empty()) {
      const Answer a = answers.front();
      answers.pop_front();
      return a;
    }
    if (enterTakesDefault && m.defaultButton != Answer::Ok) return m.defaultButton;
    return m.buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
  }
  QStringList texts() const {
    QStringList out;
    for (const auto& m : shown) out << m.text;
    return out;
  }
  std::vector<Message> shown;
  std::deque<Answer> answers;
  // Unscripted questions answered as Enter answers them: the default button
  // (the first button where a question names none).
  bool enterTakesDefault = false;
  std::function<void()> onShow;  // runs while the message is "up"
};
