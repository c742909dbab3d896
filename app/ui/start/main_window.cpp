#include "main_window.h"

#include <QCloseEvent>

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) { setCloseAllowed(false); }

void MainWindow::setCloseAllowed(bool allowed) {
  closeAllowed_ = allowed;
  setWindowFlag(Qt::WindowCloseButtonHint, allowed);
}

void MainWindow::closeEvent(QCloseEvent* e) {
  if (closeAllowed_)
    e->accept();
  else
    e->ignore();
}
