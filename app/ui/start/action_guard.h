#pragma once
// The one entry point of an operator action: a form's button, key, menu or
// timer handler runs its command body through guardedAction, so a run-time
// error raised inside (실행오류 through RAISE_RUN_ERROR, or a std::exception)
// never crosses Qt's signal and slot frames. The action runs in its own scope:
// on an error the transactions it opened (ServerTransaction, LocalTransaction)
// are rolled back, and only those; then the station's handler logs the error
// and asks the operator (`err_chk` on the dispatch station).
//
//   connect(save, &QPushButton::clicked, this, [this] {
//     guardedAction(QStringLiteral("현장기초.저장"), [&] { 저장(); });
//   });

#include <QString>
#include <functional>

// True when the body ran to its end; false when an error stopped it (it has
// been reported by then).
bool guardedAction(const QString& program, const std::function<void()>& body);
