// chulha_product_demo --work DIR [--screenshot FILE]: starts a dispatch
// station on a working folder and shows the product form that hosts the
// product save routine 규격정보입력 (no form of the stations calls it).
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "app/station.h"
#include "app/ui/start/main_window.h"
#include "app/ui/start/start_program.h"
#include "app/ui/start/station_application.h"
#include "tools/product_demo/product_form.h"

int main(int argc, char** argv) {
  StationApplication app(argc, argv);
  QString work = QDir::currentPath(), shot;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args.at(i) == QLatin1String("--work"))
      work = args.at(++i);
    else if (args.at(i) == QLatin1String("--screenshot"))
      shot = args.at(++i);
  }
  StartProgram::Config config;
  config.variant = Variant::Dispatch;
  config.workFolder = work;
  StartProgram program(app, std::move(config));
  if (!program.start()) return 1;
  Station& s = program.station();
  auto* form = new ProductDemoForm(s.g, s.dialogs, s.router, &program.window());
  form->setAttribute(Qt::WA_DeleteOnClose);
  form->show();
  if (!shot.isEmpty())
    QTimer::singleShot(900, &program.window(), [shot] {
      QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
      QCoreApplication::exit(0);
    });
  return program.exec();
}
