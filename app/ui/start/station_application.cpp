#include "station_application.h"

StationApplication::StationApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool StationApplication::route(const 실행오류& e) {
  if (handler_) {
    if (!handler_(e)) exit(1);
    return false;
  }
  if (unhandled_) unhandled_(e.메시지);
  exit(1);
  return false;
}

bool StationApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const 실행오류& e) {
    return route(e);
  } catch (const std::exception& e) {
    const QString where = receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QString();
    return route(실행오류(0, QString::fromLocal8Bit(e.what()), QString(), where, 0));
  }
}

bool StationApplication::runGuarded(const QString& program, const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const 실행오류& e) {
    route(e);
  } catch (const std::exception& e) {
    route(실행오류(0, QString::fromLocal8Bit(e.what()), QString(), program, 0));
  }
  return false;
}
