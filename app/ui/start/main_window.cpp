#include "app/ui/start/main_window.h"

#include <QCloseEvent>

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) { setCloseAllowed(false); }

void MainWindow::setCloseAllowed(bool allowed) {
  closeAllowed_ = allowed;
  // The close hint only counts when the window customises its frame's buttons.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint;
  if (allowed) flags |= Qt::WindowCloseButtonHint;
  const bool shown = isVisible();
  setWindowFlags(flags);
  if (shown) show();  // changing the flags hides a shown window
}

void MainWindow::closeEvent(QCloseEvent* e) {
  if (closeAllowed_)
    e->accept();
  else
    e->ignore();
}
