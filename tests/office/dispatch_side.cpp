// The dispatch station of the side-by-side test, a process of its own:
//   dispatch_side DIR LOADS SCHEDULES
// starts the dispatch station as dspch starts it on the working folder DIR
// (whose station.ini puts plant 1 on the simulator the test runs), registers
// LOADS loads of schedule 1 on plant 1 as the entry panel's Enter does and
// SCHEDULES schedule lines as the schedule page does, one after another, and
// waits until every load has its ticket. Prints "ticket CONO" for each ticket
// it issued and "schedule CODE" for each line it registered; exit code 0
// when all went through.
#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>
#include <cstdio>

#include "app/station.h"
#include "app/ui/start/start_program.h"
#include "app/ui/start/station_application.h"
#include "dispatch/ui/console_form.h"
#include "schedules/schedule_writes.h"

namespace {

int fail(const QString& why) {
  std::fprintf(stderr, "dispatch_side: %s\n", qPrintable(why));
  return 1;
}

QList<int> ticketsOf(Station& s, const QDate& day) {
  QList<int> numbers;
  QSqlQuery q(s.connections.database(handles::nhnd1));
  q.prepare(QStringLiteral("SELECT CONO FROM songjang WHERE DATE = ? ORDER BY CONO"));
  q.addBindValue(day);
  if (q.exec())
    while (q.next()) numbers << q.value(0).toInt();
  return numbers;
}

}  // namespace

int main(int argc, char** argv) {
  StationApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() != 4) return 2;
  HeadlessDialogs dialogs;
  StartProgram::Config c;
  c.variant = Variant::Dispatch;
  c.workFolder = a[1];
  c.dialogs = &dialogs;
  c.console = dispatchConsole;
  StartProgram program(app, std::move(c));
  if (!program.start()) return fail(dialogs.texts().join(QStringLiteral(" / ")));
  Station& s = program.station();
  auto* console = dynamic_cast<ConsoleForm*>(s.dspch);
  if (!console) return fail(QStringLiteral("no dispatch console"));
  const QDate today = s.clock.today();
  const int loads = a[2].toInt(), schedules = a[3].toInt();
  const QList<int> before = ticketsOf(s, today);

  예정쓰기 writes(s.router, s.g);
  예정입력 line;
  line.거래처코드 = QStringLiteral("100001");
  line.거래처명 = QStringLiteral("출하실건설");
  line.현장코드 = QStringLiteral("0001");
  line.규격코드 = QStringLiteral("1240");
  line.규격명 = QStringLiteral("25-24-150");
  line.예정량 = 30;
  for (int i = 0; i < std::max(loads, schedules); ++i) {
    if (i < loads) {
      송장입력 in;
      in.차번호 = QString::number(1001 + i);
      in.운전자 = QStringLiteral("김기사");
      in.예정번호 = QStringLiteral("1");
      in.생산배합 = in.송장배합 = QStringLiteral("1240");
      in.규격 = QStringLiteral("25-18-80");
      in.생산량 = in.송장량 = QStringLiteral("6.00");
      in.현장명 = QStringLiteral("세종 한빛아파트 101동");
      in.현장태그 = QStringLiteral("한빛건설(주)");
      if (!console->plants().registration().송장등록(QStringLiteral("1"), in.현장태그, in.현장명, in).registered)
        return fail(QStringLiteral("load %1 not registered").arg(i + 1));
    }
    if (i < schedules) {
      const 쓰기결과 r = writes.등록(today, line, QStringLiteral("1"));
      if (!r.ok()) return fail(r.메시지 + u' ' + r.오류);
      std::printf("schedule %d\n", r.code);
      std::fflush(stdout);
    }
    app.processEvents();
  }
  // The panel answers by itself; each load gets its ticket when it weighs.
  QElapsedTimer waited;
  waited.start();
  while (ticketsOf(s, today).size() < before.size() + loads && waited.elapsed() < 60000) {
    app.processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(20);
  }
  const QList<int> after = ticketsOf(s, today);
  for (int cono : after)
    if (!before.contains(cono)) std::printf("ticket %d\n", cono);
  const bool all = after.size() >= before.size() + loads;
  program.finish();
  return all ? 0 : fail(QStringLiteral("not every load got its ticket"));
}
