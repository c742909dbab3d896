// chulha_pastday_demo: a dispatch station whose console holds the opener of
// the past-day viewer "지난 출하" (registered as "O_CHUL1") and the ticket panel
// `_grid_ini` over yesterday's tickets. The viewer opens at start. Same
// options as dspch (--work DIR, --screenshot FILE).
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/dates.h"
#include "app/ui/start/empty_console.h"
#include "app/ui/start/form_opener.h"
#include "app/ui/start/program_main.h"
#include "app/ui/start/start_program.h"
#include "dispatch/pastday/ui/past_day_viewer.h"
#include "dispatch/pastday/ui/register_pastday_forms.h"
#include "dispatch/pastday/ui/ticket_grid_panel.h"

int main(int argc, char** argv) {
  StartProgram::Config config;
  config.variant = Variant::Dispatch;
  config.console = [](Station& station, QWidget* parent) -> StartProgram::ConsoleParts {
    auto* host = new EmptyConsole(Variant::Dispatch, station.dialogs, parent);
    host->setObjectName(QStringLiteral("pastday_host"));
    auto* layout = new QVBoxLayout(host);
    auto* open = new QPushButton(QStringLiteral("지난 출하"), host);
    open->setObjectName(QStringLiteral("open_o_chul"));
    open->setEnabled(formAvailable(station.forms, QStringLiteral("O_CHUL1")));
    Station* s = &station;
    QObject::connect(open, &QPushButton::clicked, host, [s, host] {
      if (!s->forms) return;
      // The demo opens on yesterday with its first schedule's tickets, as a
      // dispatcher would after leaving the date box.
      auto* v = qobject_cast<PastDayViewer*>(openRegisteredForm(*s->forms, {QStringLiteral("O_CHUL1"), host, s->dspch, {}}));
      if (!v) return;
      v->createScheduleGrid();
      v->chooseDate(dates::text(v->day().날짜()));
      v->chooseSchedule(0);
    });
    layout->addWidget(open, 0, Qt::AlignLeft);
    auto* panel = new TicketGridPanel(station, host);
    layout->addWidget(panel, 1);
    QTimer::singleShot(0, host, [s, panel, open] {
      panel->showDay(s->clock.now().date().addDays(-1));
      open->click();
    });
    return {host, host};
  };
  return runStation(argc, argv, std::move(config), [](StartProgram& p) { registerPastDayForms(p); });
}
