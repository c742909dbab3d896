/*
 * Ties open transactions to the operator action that began them, so a failed action undoes only
 * its own work. Scopes form a stack per thread through outer_ and must end in the reverse order of
 * their construction.
 */
#include "app/startup/action_scope.h"

#include <algorithm>

namespace {
thread_local ActionScope* currentScope = nullptr;
}

ActionScope::ActionScope(QString program) : program_(std::move(program)), outer_(currentScope) {
  currentScope = this;
}

ActionScope::~ActionScope() {
  // Work left open (a transaction the action kept beyond its body) belongs to
  // the action around this one from now on.
  for (ActionEnlistment* w : open_) {
    // The enlistment outlives this scope, and its destructor calls back through scope_; without
    // the new pointer it would reach a destroyed object.
    w->scope_ = outer_;
    if (outer_) outer_->enlist(w);
  }
  currentScope = outer_;
}

ActionScope* ActionScope::current() { return currentScope; }

void ActionScope::delist(ActionEnlistment* w) { open_.erase(std::remove(open_.begin(), open_.end(), w), open_.end()); }

int ActionScope::rollBack() {
  int n = 0;
  // Newest first: local transactions are savepoints that nest.
  while (!open_.empty()) {
    ActionEnlistment* w = open_.back();
    open_.pop_back();
    // Unlinked before the callback runs, so an enlistment destroyed during its own rollback does
    // not call delist on this scope.
    w->scope_ = nullptr;
    if (w->abandon_) w->abandon_();
    ++n;
  }
  return n;
}

ActionEnlistment::ActionEnlistment(std::function<void()> abandon)
    : abandon_(std::move(abandon)), scope_(ActionScope::current()) {
  if (scope_) scope_->enlist(this);
}

ActionEnlistment::~ActionEnlistment() {
  if (scope_) scope_->delist(this);
}

bool runAction(const QString& program, const std::function<void()>& body,
               const std::function<void(const 실행오류&)>& report) {
  // Declared outside the try block so that it still exists in the handlers, which roll back before
  // reporting; no transaction of this action stays open while a report waits for the operator.
  ActionScope scope(program);
  try {
    body();
    return true;
  } catch (const 실행오류& e) {
    scope.rollBack();
    if (report) report(e);
  } catch (const std::exception& e) {
    scope.rollBack();
    if (report) report(실행오류(0, QString::fromLocal8Bit(e.what()), QString(), program, 0));
  }
  return false;
}
