#pragma once
// The scope of one operator action. A transaction opened while an action runs
// enlists with the action's scope, so that an error which stops the action
// rolls back exactly the work this action began: not a transaction that an
// outer action (waiting in a dialog's event loop) still holds, and nothing on
// connections the action never touched. Scopes nest; the innermost is current.
// A transaction still open when its action ends passes to the outer action.

#include <QString>
#include <functional>
#include <vector>

#include "app/startup/run_error.h"

class ActionEnlistment;

class ActionScope {
 public:
  explicit ActionScope(QString program);
  ~ActionScope();
  ActionScope(const ActionScope&) = delete;
  ActionScope& operator=(const ActionScope&) = delete;

  // The scope of the action running now on this thread, or null.
  static ActionScope* current();

  const QString& program() const { return program_; }
  // Transactions of this action that are still enlisted.
  int openWork() const { return int(open_.size()); }
  // Rolls back every enlisted transaction, the newest first; how many.
  int rollBack();

 private:
  friend class ActionEnlistment;
  void enlist(ActionEnlistment* w) { open_.push_back(w); }
  void delist(ActionEnlistment* w);

  QString program_;
  ActionScope* outer_;
  std::vector<ActionEnlistment*> open_;
};

// A transaction's membership in the action that opened it: constructed with the
// transaction (as its member), it enlists with the current scope; the scope
// calls `abandon` to roll the transaction back; destroyed with it, it leaves.
class ActionEnlistment {
 public:
  explicit ActionEnlistment(std::function<void()> abandon);
  ~ActionEnlistment();
  ActionEnlistment(const ActionEnlistment&) = delete;
  ActionEnlistment& operator=(const ActionEnlistment&) = delete;

 private:
  friend class ActionScope;
  std::function<void()> abandon_;
  ActionScope* scope_ = nullptr;
};

// Runs one action body in its own scope. An error raised inside (실행오류, or
// any std::exception, which becomes a 실행오류 naming the program) rolls back
// the action's open transactions and is then handed to report. True when the
// body ran to its end.
bool runAction(const QString& program, const std::function<void()>& body,
               const std::function<void(const 실행오류&)>& report);
