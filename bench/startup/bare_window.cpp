// A bare Qt Widgets window showing Korean text, of the console's size: the
// floor that the stations' start-up and resident memory are measured against.
// It ends as soon as it has been painted once.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <cstdio>

namespace {

// Ends the application after the first paint of the watched window.
class EndAfterPaint : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !ending_) {
      ending_ = true;
      // Said once the paint pass is over, for whoever times the start.
      QTimer::singleShot(0, qApp, [] {
        std::fputs("painted\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool ending_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel window(QStringLiteral("레미콘 출하관리 — 오늘의 출하 3,000건"));
  window.setWindowTitle(QStringLiteral("레미콘 출하관리"));
  window.setAlignment(Qt::AlignCenter);
  window.resize(1500, 850);
  EndAfterPaint end;
  window.installEventFilter(&end);
  window.show();
  return app.exec();
}
