/*
 * Builds a splash-like window over the main window and runs a one-second timer whose `tick` raises
 * the count and writes it into the box. The logo covers the whole window, so its mouse presses are
 * caught through an event filter, which is where the right-click that ends the wait is seen.
 */
#include "app/ui/browser/wait_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>

WaitScreen::WaitScreen(QWidget* mainWindow, const QString& logoPath)
    : QWidget(mainWindow, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  if (mainWindow) {
    const QRect r = mainWindow->geometry();
    setGeometry(r.x() + 2, r.y() + 2, r.width() - 9, r.height() - 9);
  }
  logo_ = new QLabel(this);
  logo_->setObjectName(QStringLiteral("logo"));
  logo_->setScaledContents(true);
  logo_->setPixmap(QPixmap(logoPath));
  logo_->setGeometry(rect());
  logo_->installEventFilter(this);
  // Made after the logo, the text and the counter stack above it; made earlier, they would be
  // hidden behind the picture.
  text_ = new QLabel(QStringLiteral("잠시만 기다리세요."), this);
  text_->move(width() / 2 - 80, height() / 2 - 20);
  counter_ = new QLineEdit(QStringLiteral("0"), this);
  counter_->setObjectName(QStringLiteral("counter"));
  counter_->setInputMask(QStringLiteral("9999"));
  counter_->setReadOnly(true);
  counter_->setText(QStringLiteral("0"));
  counter_->move(width() / 2 - 30, height() / 2 + 10);
  timer_ = new QTimer(this);
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &WaitScreen::tick);
  timer_->start();
}

void WaitScreen::tick() {
  // The count stops at 9999 because the input mask holds four digits.
  if (seconds_ < 9999) ++seconds_;
  counter_->setText(QString::number(seconds_));
}

bool WaitScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == logo_ && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    emit closeBoxWanted();
    close();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
