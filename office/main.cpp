// Start program of the office variant.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow w;
  w.setWindowTitle(QStringLiteral("Kestal 레미콘 출하현황"));
  w.resize(1150, 900);
  w.show();
  return app.exec();
}
