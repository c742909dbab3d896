#pragma once
// The Qt application of a station. Every event handler runs inside notify(), so
// this is where a run-time error that an action did not handle arrives: it goes
// to the installed handler (`err_chk` on the dispatch station), or, where none is
// installed, ends the program with a message instead of a silent crash.

#include <QApplication>
#include <functional>

#include "startup/run_error.h"

class StationApplication : public QApplication {
  Q_OBJECT
 public:
  StationApplication(int& argc, char** argv);

  // true: go on with the event loop; false: the program ends.
  using Handler = std::function<bool(const 실행오류&)>;
  void setErrorHandler(Handler h) { handler_ = std::move(h); }
  void setUnhandledReport(std::function<void(const QString&)> report) { unhandled_ = std::move(report); }

  bool notify(QObject* receiver, QEvent* event) override;

  // Runs one action as an event handler would, with the same error routing.
  bool runGuarded(const QString& program, const std::function<void()>& action);

 private:
  bool route(const 실행오류& e);

  Handler handler_;
  std::function<void(const QString&)> unhandled_;
};
