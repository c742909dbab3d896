// chulha_mix_shots --work DIR --form 규격|gol|siment|FLY|honhwa|bhap --out FILE:
// starts a dispatch station on a working folder, opens one of the mix masters
// as an operator does (the bar of "기초자료관리"; the mix picker by name as the
// office console's mix headings open it), moves to a row and saves a picture
// of the screen (for the documentation, under a virtual X server).
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <cstdio>

#include "form_opener.h"
#include "main_window.h"
#include "register_mix_forms.h"
#include "start_program.h"
#include "station.h"
#include "station_application.h"

namespace {

void chooseRow(QWidget* form, int row) {
  auto* grid = form ? form->findChild<QTableView*>(QStringLiteral("Grid1")) : nullptr;
  if (!grid || row >= grid->model()->rowCount()) return;
  grid->setCurrentIndex(grid->model()->index(row, 1));
  grid->setFocus();
}

}  // namespace

int main(int argc, char** argv) {
  StationApplication app(argc, argv);
  QString work = QDir::currentPath(), form = QStringLiteral("규격"), out;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args.at(i) == QLatin1String("--work"))
      work = args.at(++i);
    else if (args.at(i) == QLatin1String("--form"))
      form = args.at(++i);
    else if (args.at(i) == QLatin1String("--out"))
      out = args.at(++i);
  }
  if (out.isEmpty()) {
    std::fprintf(stderr, "usage: chulha_mix_shots --work DIR --form 규격|gol|siment|FLY|honhwa|bhap --out FILE\n");
    return 2;
  }
  StartProgram::Config config;
  config.variant = Variant::Dispatch;
  config.workFolder = work;
  StartProgram program(app, std::move(config));
  registerMixForms(program);
  if (!program.start()) return 1;
  QTimer::singleShot(600, &program.window(), [&program, form, out] {
    Station& s = program.station();
    QWidget* opened = nullptr;
    if (form == QLatin1String("bhap")) {
      s.g.HEAD = 10;
      s.g.isediting = true;
      opened = openRegisteredForm(*s.forms, {form, &program.window(), s.dspch, {}});
    } else if (QAction* bar = program.window().menuBar()->findChild<QAction*>(form)) {
      bar->trigger();
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == form && w->isVisible()) opened = w;
    }
    chooseRow(opened, 1);
    QTimer::singleShot(900, &program.window(), [out] {
      QGuiApplication::primaryScreen()->grabWindow(0).save(out);
      QCoreApplication::exit(0);
    });
  });
  return program.exec();
}
