// chulha_ticket_forms: a station whose console is the ticket forms' host (the
// day's schedules and tickets, a button per form). Options as dspch (--work
// DIR); --form NAME --out FILE opens one form on the first ticket or schedule
// the form needs and saves a picture of the screen (documentation, under a
// virtual X server).
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "app/station.h"
#include "app/ui/controls/widgets/cursor_list.h"
#include "app/ui/start/main_window.h"
#include "app/ui/start/program_main.h"
#include "app/ui/start/start_program.h"
#include "app/ui/start/station_application.h"
#include "tickets/ui/register_ticket_forms.h"
#include "tools/ticket_forms/ticket_forms_host.h"

namespace {

// The row a picture shows: the first ticket of a truck with several loads,
// the first schedule with tickets.
void choose(TicketFormsHost& host, const QString& form) {
  CursorList* list = form == QLatin1String("sujung1") ? host.schedules() : host.tickets();
  const Cursor& rows = list->tableModel().rows();
  int best = 0;
  for (int r = 0; r < rows.rowCount(); ++r)
    if (form == QLatin1String("sujung1") ? rows.value(r, "nuge").toInt() > 2 : rows.value(r, "chek").toInt() == 0) {
      best = r;
      break;
    }
  if (rows.rowCount() > 0) list->setCurrentIndex(list->model()->index(best, 0));
}

}  // namespace

int main(int argc, char** argv) {
  QString form, out;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    const QString a = QString::fromLocal8Bit(argv[i]);
    if ((a == QLatin1String("--form") || a == QLatin1String("--out")) && i + 1 < argc) {
      (a == QLatin1String("--form") ? form : out) = QString::fromLocal8Bit(argv[++i]);
      continue;
    }
    rest.push_back(argv[i]);
  }
  int n = int(rest.size());
  StartProgram::Config config;
  config.variant = Variant::Office;
  TicketFormsHost* host = nullptr;
  config.console = [&host](Station& station, QWidget* parent) -> StartProgram::ConsoleParts {
    host = new TicketFormsHost(station, parent);
    return {host, host};
  };
  return runStation(n, rest.data(), std::move(config), [&](StartProgram& program) {
    registerTicketForms(program);
    if (form.isEmpty() || out.isEmpty()) return;
    QTimer::singleShot(700, &program.window(), [&host, form, out] {
      if (!host) return;
      host->tot_yejung();
      choose(*host, form);
      host->ask = false;
      host->open(form);
      QTimer::singleShot(900, [out] {
        QGuiApplication::primaryScreen()->grabWindow(0).save(out);
        QCoreApplication::exit(0);
      });
    });
  });
}
