#pragma once
// The one entry point of an operator action: a form's button, key or menu
// handler runs its command body through guardedAction, so a run-time error
// raised inside (실행오류, or a std::exception) never crosses Qt's signal and
// slot frames. The error goes to the station's handler (`err_chk` on the
// dispatch station); the transactions the body opened roll back as their
// guards unwind.

#include <QString>
#include <functional>

// True when the body ran to its end; false when an error stopped it (it has
// been reported by then).
bool guardedAction(const QString& program, const std::function<void()>& body);
