// One start of a dispatch station's ticket side on a working folder, killed
// without any clean-up at a chosen point of a ticket issue:
//   ticket_crash_helper ROOT setup          schedule line, truck, layouts
//   ticket_crash_helper ROOT STEP           STEP: issuing, before-commit,
//                                           committed, marked, none
// Each start does what a console does: settles the queue (reconciliation,
// Yes to every reprint), lets a finished, printed load leave the queue,
// registers the next load (trucks numbered 0001, 0002, ... in "loads.txt")
// and issues row 1 as the first batch's reply would.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <csignal>
#include <cstdio>

#include "app/local/local_tables.h"
#include "app/print/layout_folder.h"
#include "tests/support/fixtures.h"
#include "tickets/issue/plant_ticket_issuer.h"

namespace {

// The raw ticket printer: every ticket handed to it is appended to a file.
class AppendingPrinter final : public CommandRunner {
 public:
  explicit AppendingPrinter(QString path) : path_(std::move(path)) {}
  int run(const QString&, const QStringList& args, QString*) override {
    QFile in(args.last()), out(path_);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::Append)) return 1;
    out.write(in.readAll());
    out.write("\n=====\n");
    return out.flush() ? 0 : 1;
  }

 private:
  QString path_;
};

int fail(const char* what, const QString& why) {
  std::fprintf(stderr, "%s: %s\n", what, why.toUtf8().constData());
  return 3;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc < 3) return 2;
  const QString root = QString::fromLocal8Bit(argv[1]);
  const QString mode = QString::fromLatin1(argv[2]);
  const QDate day(2026, 12, 21);

  HeadlessDialogs dialogs;
  ManualClock clock(QDateTime(day, QTime(10, 0)));
  Station s(root, Globals::forDispatch(day), clock, dialogs);
  s.g.yydate = QStringLiteral("2026.12.21");
  s.g.prt_use = QStringLiteral("DOS");
  s.log.setFileName(TrafficLog::dayFileName(day));
  QString why;
  if (!s.local.open(&why) || !localtables::installAll(s.local, &why)) return fail("local", why);
  for (DbRole role : {DbRole::Sales, DbRole::Shipping, DbRole::Quality, DbRole::Materials})
    if (!dbtest::openMigrated(s.connections, handles::handleOf(role), role, QStringLiteral("sqlite"), s.folder, &why))
      return fail("server", why);

  if (mode == QLatin1String("setup")) {
    QSqlQuery q(s.connections.database(handles::nhnd1));
    q.prepare(
        QStringLiteral("INSERT INTO yejung (date, code, saho, hyun, bcode, bhap, ye, ch, jan, nuge, spc_time) "
                       "VALUES (?, 1, 'CUSTOMER', 'SITE', '1240', '25-240-15', 500, 0, 500, 0, '10')"));
    q.addBindValue(day);
    if (!q.exec()) return fail("yejung", q.lastError().text());
    std::puts("set up");
    return 0;
  }

  PrintSettings print;
  print.rawTarget = QStringLiteral("lp:tickets");
  print.reportFile = s.folder.path(QStringLiteral("REPORT.txt"));
  AppendingPrinter printer(s.folder.path(QStringLiteral("printed.txt")));
  LayoutPrinter layouts(LayoutFolder::at(QStringLiteral(CHULHA_PRINT_FOLDER)), print, printer);
  PlantTicketIssuer issuer(s, layouts);
  PlantQueue queue(s.local, 1, s.g.sj1_prt);
  if (!queue.open(&why, &s.log)) return fail("queue", why);

  issuer.reconcile(1, queue);
  const QueueRow head = queue.row(1);
  if (head.s_prt == 1 && head.s_mark == QueueRow::kPrinted && !queue.up_data(1, &why)) return fail("shift", why);
  if (queue.row(1).isFree()) {
    QFile loads(s.folder.path(QStringLiteral("loads.txt")));
    if (!loads.open(QIODevice::ReadWrite | QIODevice::Append)) return fail("loads", loads.errorString());
    loads.seek(0);
    const int n = int(loads.readAll().count('\n')) + 1;
    QueueRow r;
    r.code = 1;
    r.cono = 900 + n;
    r.cno = QStringLiteral("%1").arg(n, 4, 10, QChar(u'0'));
    r.saho = QStringLiteral("CUSTOMER");
    r.hyun = QStringLiteral("SITE");
    r.bcode = r.t_bcode = QStringLiteral("1240");
    r.s_lube = r.lube = 1.0;
    r.time = QStringLiteral("    ");
    r.bno = QStringLiteral("1");
    if (!queue.write({{1, r}}, &why)) return fail("register", why);
    loads.write(r.cno.toLatin1() + '\n');
    loads.flush();
  }

  const std::map<QString, PlantTicketIssuer::Step> points{{"issuing", PlantTicketIssuer::Step::Issuing},
                                                          {"before-commit", PlantTicketIssuer::Step::BeforeCommit},
                                                          {"committed", PlantTicketIssuer::Step::Committed},
                                                          {"marked", PlantTicketIssuer::Step::Marked}};
  const auto at = points.find(mode);
  if (at != points.end())
    issuer.onStep = [kill = at->second](PlantTicketIssuer::Step step) {
      if (step == kill) std::raise(SIGKILL);  // no destructor, no close, no rollback
    };
  const auto res = issuer.issue(1, 1, queue);
  std::printf("%s %lld\n", res.issued ? "issued" : "not issued", res.cono);
  return res.issued ? 0 : 4;
}
