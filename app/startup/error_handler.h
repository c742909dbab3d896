#pragma once
// `err_chk`: the dispatch station's handler for every run-time error that an
// action does not catch. It shows what went wrong and where and asks whether to
// go on. The action has been abandoned by then (its own open transactions
// rolled back by its scope); the handler logs the error, and Yes returns to the
// event loop while No runs the normal exit steps and ends the program.

#include <QString>
#include <functional>

#include "app/core/dialogs.h"
#include "app/startup/run_error.h"

class TrafficLog;

class ErrorHandler {
 public:
  enum class Decision { Continue, Exit };

  ErrorHandler(DialogService& dialogs, TrafficLog& log) : dialogs_(dialogs), log_(log) {}

  // The dialog's text with its labels (blanks as the system writes them).
  static QString message(const 실행오류& e);
  // The log line of an error.
  static QString logLine(const 실행오류& e);

  Decision err_chk(const 실행오류& e);

  // The office station's twin of the dialog (question icon); nothing installs it.
  void setOfficeTwin(bool twin) { officeTwin_ = twin; }

  // The stand-alone logger of the same name: writes the error to the traffic
  // log and tells the operator to call support; the program goes on.
  void err_chk_log(const 실행오류& e, const QString& supportTelephone);
  static QString supportMessage(const QString& supportTelephone);

 private:
  DialogService& dialogs_;
  TrafficLog& log_;
  bool officeTwin_ = false;
};
