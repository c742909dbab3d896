#include "action_guard.h"

#include <QCoreApplication>

#include "station_application.h"

bool guardedAction(const QString& program, const std::function<void()>& body) {
  if (auto* app = qobject_cast<StationApplication*>(QCoreApplication::instance())) return app->runGuarded(program, body);
  // Outside a station (a tool or a plain QApplication test) the error is not lost:
  // it ends the action as a failure.
  try {
    body();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
