// Start program of the dispatch variant.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow w;
  w.setWindowTitle(QStringLiteral("레미콘 출하관리"));
  w.resize(1500, 850);
  w.show();
  return app.exec();
}
