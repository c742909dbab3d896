#pragma once
// The Qt application of a station. Every operator action runs through
// runGuarded (forms call guardedAction): an error raised inside rolls back the
// transactions that action opened and goes to the installed handler (`err_chk`
// on the dispatch station), or, where none is installed, ends the program with
// a message instead of a silent crash. notify() catches what an unguarded
// handler let escape, as a last resort.

#include <QApplication>
#include <functional>

#include "app/startup/run_error.h"

class StationApplication : public QApplication {
  Q_OBJECT
 public:
  StationApplication(int& argc, char** argv);

  // true: go on with the event loop; false: the program ends.
  using Handler = std::function<bool(const 실행오류&)>;
  void setErrorHandler(Handler h) { handler_ = std::move(h); }
  // Where no handler is installed: tells the operator (and the log) before the end.
  void setUnhandledReport(std::function<void(const 실행오류&)> report) { unhandled_ = std::move(report); }

  bool notify(QObject* receiver, QEvent* event) override;

  // Runs one action in its own scope, with the error routing above. True when
  // the action ran to its end.
  bool runGuarded(const QString& program, const std::function<void()>& action);

 private:
  void route(const 실행오류& e);

  Handler handler_;
  std::function<void(const 실행오류&)> unhandled_;
};
