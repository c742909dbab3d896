#include "app/ui/controls/logic/delay_time.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <vector>

#include "app/core/clock.h"

namespace {

bool isUserInput(QEvent::Type t) {
  switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

// Holds back the user input that reaches any object during the wait (the
// loop's own flag keeps the window system's input queued; this catches input
// that is sent or posted to a widget directly) and hands it on afterwards.
class InputHold final : public QObject {
 public:
  InputHold() { QCoreApplication::instance()->installEventFilter(this); }
  ~InputHold() override {
    QCoreApplication::instance()->removeEventFilter(this);
    for (auto& [receiver, event] : held_)
      if (receiver) QCoreApplication::postEvent(receiver, event.release());
  }

  bool eventFilter(QObject* receiver, QEvent* e) override {
    if (!isUserInput(e->type())) return false;
    held_.emplace_back(QPointer<QObject>(receiver), std::unique_ptr<QEvent>(e->clone()));
    return true;
  }

 private:
  std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

}  // namespace

void delay_time(double seconds, const Clock& clock) {
  const qint64 start = clock.monotonicMs();
  const qint64 wait = qint64(seconds * 1000.0 + 0.5);
  if (wait <= 0 || !QCoreApplication::instance()) return;
  InputHold hold;
  QEventLoop loop;
  QTimer tick;
  tick.setInterval(5);
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    if (clock.monotonicMs() - start >= wait) loop.quit();
  });
  tick.start();
  if (clock.monotonicMs() - start < wait) loop.exec(QEventLoop::ExcludeUserInputEvents);
}
