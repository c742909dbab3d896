/*
 * Errors thrown during event delivery or a guarded action all meet in route, which hands them to
 * the installed handler or, without one, reports them and ends the event loop with code 1.
 */
#include "app/ui/start/station_application.h"

#include "app/startup/action_scope.h"

StationApplication::StationApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void StationApplication::route(const 실행오류& e) {
  if (handler_) {
    // Here exit is QCoreApplication::exit: it asks the event loop to stop and returns, so the
    // caller still runs on.
    if (!handler_(e)) exit(1);
    return;
  }
  if (unhandled_) unhandled_(e);
  exit(1);
}

bool StationApplication::notify(QObject* receiver, QEvent* event) {
  // Every event is an action of its own; no text is made unless it fails.
  ActionScope scope{QString()};
  try {
    return QApplication::notify(receiver, event);
  } catch (const 실행오류& e) {
    scope.rollBack();
    route(e);
  } catch (const std::exception& e) {
    scope.rollBack();
    const QString where = receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QString();
    route(실행오류(0, QString::fromLocal8Bit(e.what()), QString(), where, 0));
  }
  return false;
}

bool StationApplication::runGuarded(const QString& program, const std::function<void()>& action) {
  return runAction(program, action, [this](const 실행오류& e) { route(e); });
}
