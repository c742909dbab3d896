// The ticket issue's cost on a dispatch station on the embedded default (a
// seeded working folder started as dspch starts it, with its console):
//  - BM_IssueDatabaseWork: one issue without the print: the reads, the
//    issuing mark, the one transaction (number, ticket, counters) and the
//    issued and printed marks of the queue row;
//  - BM_TicketTransaction: the transaction alone;
//  - BM_ReplyToTicketHandedToPrinter: a first-weighing reply written to the
//    panel's end of a socat pty pair until the ticket is committed, marked and
//    handed to the printer, less the 0.2 s reception window (manual time; the
//    PDF written after it is reported as "printed_ms").
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include "app/ui/start/start_program.h"
#include "app/ui/start/station_application.h"
#include "dispatch/ui/console_form.h"
#include "tickets/issue/ticket_store.h"
#include "tools/seed/demo_seed.h"

namespace {

class Headless final : public DialogService {
 public:
  Answer show(const Message& m) override { return m.buttons == Buttons::Ok ? Answer::Ok : Answer::Yes; }
};

bool waitFor(const std::function<bool()>& done, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// A seeded working folder and its started station (ports as the folder says).
struct Rig {
  QTemporaryDir dir;
  Headless dialogs;
  std::unique_ptr<StartProgram> program;
  ConsoleForm* console = nullptr;
  QString error;

  ~Rig() {
    if (!program) return;
    // The exit steps give the console back its plant side first.
    if (console) program->station().dspch = console;
    program->finish();
  }
  bool start(const QString& stationIni = {}) {
    if (!demo::seed(dir.path(), QDate::currentDate(), nullptr, &error, CHULHA_PRINT_FOLDER)) return false;
    if (!stationIni.isEmpty()) {
      QFile f(dir.path() + "/station.ini");
      f.open(QIODevice::WriteOnly);
      f.write(stationIni.toUtf8());
    }
    StartProgram::Config c;
    c.variant = Variant::Dispatch;
    c.workFolder = dir.path();
    c.dialogs = &dialogs;
    c.console = dispatchConsole;
    program = std::make_unique<StartProgram>(*static_cast<StationApplication*>(QCoreApplication::instance()),
                                             std::move(c));
    if (!program->start() || !(console = dynamic_cast<ConsoleForm*>(program->station().dspch)) ||
        !console->plants().isOpen()) {
      error = QStringLiteral("station did not start");
      return false;
    }
    // The issue's own work only: no day reload of the console after it.
    program->station().dspch = nullptr;
    return true;
  }
  Station& station() { return program->station(); }
  PlantTicketIssuer& issuer() { return console->plants().issuer(); }
  PlantQueue& queue() { return console->plants().queue(1); }
  int firstCode() { return console->model().예정전체().value(0, "code").toInt(); }
  // A waiting load of the first schedule line in queue row 1.
  bool load(const QString& truck) {
    const Cursor& day = console->model().예정전체();
    QueueRow r;
    r.code = firstCode();
    r.cono = 500;
    r.cno = truck;
    r.saho = day.value(0, "saho").toString();
    r.hyun = day.value(0, "hyun").toString();
    r.bcode = r.t_bcode = QStringLiteral("1240");
    r.type = day.value(0, "bhap").toString();
    r.s_lube = r.lube = 6.0;
    r.time = QStringLiteral("    ");
    r.bno = QStringLiteral("1");
    return queue().write({{1, r}}, &error);
  }
  // A load entered as the panel enters it.
  RegistrationResult registerLoad(const QString& truck) {
    const Cursor& day = console->model().예정전체();
    송장입력 in;
    in.차번호 = truck;
    in.예정번호 = QString::number(firstCode());
    in.생산배합 = in.송장배합 = QStringLiteral("240");
    in.규격 = day.value(0, "bhap").toString();
    in.생산량 = in.송장량 = QStringLiteral("6.00");
    in.현장명 = day.value(0, "hyun").toString();
    in.현장태그 = day.value(0, "saho").toString();
    return console->plants().registration().송장등록("1", in.현장태그, in.현장명, in);
  }
};

void BM_IssueDatabaseWork(benchmark::State& state) {
  Rig rig;
  if (!rig.start()) return state.SkipWithError(rig.error.toUtf8().constData());
  rig.station().g.송장인쇄 = 0;  // no print: the database work
  for (auto _ : state) {
    state.PauseTiming();
    if (!rig.load(QStringLiteral("1001"))) return state.SkipWithError(rig.error.toUtf8().constData());
    state.ResumeTiming();
    const auto res = rig.issuer().issue(1, 1, rig.queue());
    if (!res.issued) return state.SkipWithError(res.message.toUtf8().constData());
  }
}
BENCHMARK(BM_IssueDatabaseWork)->Unit(benchmark::kMillisecond);

void BM_TicketTransaction(benchmark::State& state) {
  Rig rig;
  if (!rig.start()) return state.SkipWithError(rig.error.toUtf8().constData());
  Connections& c = rig.station().connections;
  TicketStore store(c.database(handles::nhnd1), c.dialect(handles::nhnd1));
  TicketValues t;
  t.date = QDate::currentDate();
  t.code = rig.firstCode();
  t.cno = QStringLiteral("1001");
  t.time = QStringLiteral("1005");
  t.lube = 6.0;
  t.bno = QStringLiteral("1");
  for (auto _ : state) {
    const auto r = store.store(t, QUuid::createUuid().toString(QUuid::Id128));
    if (r.outcome != TicketStore::Outcome::Stored) return state.SkipWithError(r.error.toUtf8().constData());
  }
}
BENCHMARK(BM_TicketTransaction)->Unit(benchmark::kMillisecond);

void BM_ReplyToTicketHandedToPrinter(benchmark::State& state) {
  if (QStandardPaths::findExecutable("socat").isEmpty()) return state.SkipWithError("socat not installed");
  QTemporaryDir tty;
  QProcess socat;
  socat.start("socat",
              {"pty,raw,echo=0,link=" + tty.path() + "/plant1", "pty,raw,echo=0,link=" + tty.path() + "/panel1"});
  if (!socat.waitForStarted(5000) ||
      !waitFor([&] { return QFileInfo::exists(tty.path() + "/plant1") && QFileInfo::exists(tty.path() + "/panel1"); }))
    return state.SkipWithError("socat pty pair did not come up");
  Rig rig;
  if (!rig.start("[serial]\ndevice1=" + tty.path() + "/plant1\n"))
    return state.SkipWithError(rig.error.toUtf8().constData());
  QSerialPort panel(tty.path() + "/panel1");
  if (!panel.open(QIODevice::ReadWrite)) return state.SkipWithError("panel end did not open");

  QElapsedTimer clock;
  qint64 handedAt = -1, printedAt = -1;
  rig.issuer().onStep = [&](PlantTicketIssuer::Step s) {
    if (s == PlantTicketIssuer::Step::Marked) handedAt = clock.nsecsElapsed();
    if (s == PlantTicketIssuer::Step::Printed) printedAt = clock.nsecsElapsed();
  };
  auto message = [](int b, int t, char s) {
    return QByteArray("\x02") + "0000000057" + QByteArray::number(b).rightJustified(2, '0') +
           QByteArray::number(t).rightJustified(2, '0') + s + "\x03";
  };
  double printedMs = 0;
  int n = 0;
  for (auto _ : state) {
    // A registered load; the plant timer's frame reaches the panel.
    const auto reg = rig.registerLoad(QStringLiteral("1001"));
    if (!reg.registered) return state.SkipWithError(reg.refusal.toUtf8().constData());
    QByteArray frame;
    if (!waitFor([&] {
          frame += panel.readAll();
          return frame.contains('\x04');
        }))
      return state.SkipWithError("no order frame reached the panel");
    handedAt = printedAt = -1;
    clock.start();
    panel.write(message(1, 1, '1'));
    panel.flush();
    if (!waitFor([&] { return printedAt >= 0; })) return state.SkipWithError("no ticket");
    const double window = Plant1Reception::kStepMs / 1000.0;
    state.SetIterationTime(double(handedAt) / 1e9 - window);
    printedMs += double(printedAt) / 1e6 - window * 1000;
    ++n;
    // The load's last batch: it leaves the queue.
    panel.write(message(1, 1, '3'));
    panel.flush();
    if (!waitFor([&] { return rig.queue().row(1).isFree(); }))
      return state.SkipWithError("load did not leave");
  }
  state.counters["printed_ms"] = n ? printedMs / n : 0;
  socat.terminate();
  socat.waitForFinished(2000);
}
BENCHMARK(BM_ReplyToTicketHandedToPrinter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  StationApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
