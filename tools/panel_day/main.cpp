// chulha_panel_day --work DIR: the import of one day of the batch panel's own
// production records (`pancon`) and the form "일계조회" over the daily totals,
// on one small window. On a plant the import runs on the shipping PC, whose
// working folder keeps "panBack\TOTAL.dbf" and whose installation settings map
// the panel's drive L: ([drives] of connections.ini). The import only reads
// the panel's tables.
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/termination_signals.h"
#include "app/station.h"
#include "app/ui/message_box_dialogs.h"
#include "process/panel/panel_day.h"
#include "process/panel/ui/daily_totals_form.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  terminationsignals::install();
  QString work = QDir::currentPath();
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i)
    if (args.at(i) == QLatin1String("--work")) work = args.at(++i);
  QWidget window;
  window.setWindowTitle(QStringLiteral("판넬 일계"));
  MessageBoxDialogs dialogs(&window);
  Station station(work, Globals::forDispatch(QDate::currentDate()), SystemClock::instance(), dialogs);
  station.g.testMode = station.folder.exists(QStringLiteral("test.txt"));
  station.log.setFileName(TrafficLog::dayFileName(QDate::currentDate()));

  auto* day = new QDateEdit(QDate::currentDate(), &window);
  day->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
  day->setCalendarPopup(true);
  auto* import = new QPushButton(QStringLiteral("판넬자료 가져오기"), &window);
  auto* report = new QPushButton(QStringLiteral("일계조회"), &window);
  auto* result = new QLabel(&window);
  QObject::connect(import, &QPushButton::clicked, &window, [&] {
    판넬일계 pancon(station.folder, station.cursors, station.dialogs, station.clock, &station.log);
    const 판넬일계::보고 r = pancon.pancon(day->date());
    switch (r.kind) {
      case 판넬일계::결과::가져옴:
        result->setText(QStringLiteral("%1 건을 가져오고 일계를 기록했습니다.").arg(r.행수));
        break;
      case 판넬일계::결과::이미있음:
        result->setText(QStringLiteral("%1 건을 가져왔습니다. 이 날의 일계는 이미 있습니다.").arg(r.행수));
        break;
      case 판넬일계::결과::자료없음: result->setText(QStringLiteral("판넬에 이 날의 자료가 없습니다.")); break;
      default: result->setText(r.문구.section(u'\n', 0, 0)); break;
    }
  });
  QObject::connect(report, &QPushButton::clicked, &window, [&] {
    // The report of what this PC's own import wrote.
    DailyTotalsForm form(station, &window, true);
    form.exec();
  });
  auto* row = new QHBoxLayout;
  row->addWidget(day);
  row->addWidget(import);
  row->addWidget(report);
  auto* layout = new QVBoxLayout(&window);
  layout->addLayout(row);
  layout->addWidget(result);
  window.show();
  return app.exec();
}
