#pragma once
// The wait screen `Picture`: a frameless, always-on-top form 2 pixels inside the
// main window and 9 pixels smaller than it, with the logo stretched over it, the
// text "잠시만 기다리세요." and a counter (0..9999) that grows by one every
// second. A right-click on the logo gives the main window its close box back
// and closes the screen.

#include <QWidget>

class QLabel;
class QLineEdit;
class QTimer;

class WaitScreen : public QWidget {
  Q_OBJECT
 public:
  WaitScreen(QWidget* mainWindow, const QString& logoPath);

  int seconds() const { return seconds_; }
  QLabel* logo() const { return logo_; }
  // One second passed (the timer calls it; tests call it directly).
  void tick();

 signals:
  void closeBoxWanted();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* logo_;
  QLabel* text_;
  QLineEdit* counter_;
  QTimer* timer_;
  int seconds_ = 0;
};
