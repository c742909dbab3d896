#include "app/ui/start/action_guard.h"

#include <QCoreApplication>
#include <QDebug>

#include "app/startup/action_scope.h"
#include "app/ui/start/station_application.h"

bool guardedAction(const QString& program, const std::function<void()>& body) {
  if (auto* app = qobject_cast<StationApplication*>(QCoreApplication::instance())) return app->runGuarded(program, body);
  // Outside a station (a tool's own application) the action still rolls back
  // what it opened, and the error is not lost.
  return runAction(program, body, [](const 실행오류& e) {
    qWarning().noquote() << e.프로그램이름 << e.메시지 << e.발생라인;
  });
}
