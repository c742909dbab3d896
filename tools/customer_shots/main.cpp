// chulha_customer_shots --work DIR --form 현장기초|zipcode|ger --out FILE:
// starts a dispatch station on a working folder, opens one of the customer
// forms as an operator would and saves a picture of the screen (for the
// documentation, under a virtual X server).
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <cstdio>

#include "customer_site_form.h"
#include "form_opener.h"
#include "main_window.h"
#include "register_customer_forms.h"
#include "start_program.h"
#include "station_application.h"
#include "zip_code_dialog.h"

namespace {

void openForm(StartProgram& program, const QString& form) {
  Station& s = program.station();
  if (form == QLatin1String("ger")) {
    // As the office console's grid header opens it: list and add.
    s.g.HEAD = 10;
    s.g.isediting = true;
    openRegisteredForm(*s.forms, {QStringLiteral("ger"), &program.window(), s.dspch, {}});
    return;
  }
  auto* registration = qobject_cast<CustomerSiteForm*>(
      openRegisteredForm(*s.forms, {QStringLiteral("현장기초"), &program.window(), s.dspch, {}}));
  if (!registration || form != QLatin1String("zipcode")) return;
  registration->findChild<QPushButton*>(QStringLiteral("우편번호검색"))->click();
  if (ZipCodeDialog* zip = registration->zipDialog()) {
    zip->findChild<QLineEdit*>(QStringLiteral("Text6"))->setText(QStringLiteral("리"));
    zip->findChild<QPushButton*>(QStringLiteral("동명검색"))->click();
    zip->list()->setCurrentIndex(zip->list()->model()->index(1, 0));
  }
}

}  // namespace

int main(int argc, char** argv) {
  StationApplication app(argc, argv);
  QString work = QDir::currentPath(), form = QStringLiteral("현장기초"), out;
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
    std::fprintf(stderr, "usage: chulha_customer_shots --work DIR --form 현장기초|zipcode|ger --out FILE\n");
    return 2;
  }
  StartProgram::Config config;
  config.variant = Variant::Dispatch;
  config.workFolder = work;
  StartProgram program(app, std::move(config));
  registerCustomerForms(program);
  if (!program.start()) return 1;
  QTimer::singleShot(600, &program.window(), [&program, form, out] {
    openForm(program, form);
    QTimer::singleShot(900, &program.window(), [out] {
      QGuiApplication::primaryScreen()->grabWindow(0).save(out);
      QCoreApplication::exit(0);
    });
  });
  return program.exec();
}
