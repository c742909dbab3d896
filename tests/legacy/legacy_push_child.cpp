// A second station in the legacy exchange's tests: reads the legacy loads of a
// file, or pushes the day's tickets into it, while the test's own process
// holds a push of its own open.
//
//   legacy_push_child read <legacy.fdb>
//   legacy_push_child tickets <legacy.fdb> <shipping.sqlite> <YYYY.MM.DD>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>

#include "app/core/clock.h"
#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/db/connections.h"
#include "app/db/legacy_shipments.h"
#include "office/legacy/legacy_pushes.h"

namespace {

bool attach(Connections& conns, const QString& path) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), conns.qtName(handles::onhnd1));
  db.setDatabaseName(path);
  db.setUserName(QStringLiteral("SYSDBA"));
  db.setPassword(QStringLiteral("masterkey"));
  db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
  if (!db.open()) {
    std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
    return false;
  }
  conns.add(handles::onhnd1, db, SqlDialect(SqlDialect::Kind::Firebird));
  return true;
}

// What a push ended with: the title of its error box, or the message that
// another station holds the date.
class RecordingDialogs final : public DialogService {
 public:
  Answer show(const Message& m) override {
    if (m.title.contains(QStringLiteral("Error def."))) refused = true;
    if (m.text == 레거시문구::사용중) busy = true;
    return m.buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
  }
  bool refused = false;
  bool busy = false;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 3) return 2;
  Connections conns;
  if (!attach(conns, args[2])) return 3;
  if (args[1] == QLatin1String("read")) {
    QSqlQuery q(conns.database(handles::onhnd1));
    if (!q.exec(QStringLiteral("SELECT o_scode, o_count, o_otime FROM cholha ORDER BY o_scode, o_count"))) return 4;
    while (q.next())
      std::printf("%s|%s|%s\n", qPrintable(q.value(0).toString()), qPrintable(q.value(1).toString()),
                  qPrintable(q.value(2).toString()));
    return 0;
  }
  if (args[1] == QLatin1String("tickets") && args.size() >= 5) {
    QSqlDatabase own = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conns.qtName(handles::nhnd1));
    own.setDatabaseName(args[3]);
    if (!own.open()) return 5;
    conns.add(handles::nhnd1, own, SqlDialect());
    Globals g;
    g.yydate = args[4];
    g.최초사용일자 = QDate(2015, 3, 1);
    CursorStore cursors;
    RecordingDialogs dialogs;
    SystemClock& clock = SystemClock::instance();
    std::printf("ready\n");
    std::fflush(stdout);
    int waits = 0;
    레거시송신 pushes({conns, g, cursors, dialogs, clock, nullptr, nullptr, [] { return 0.5; },
                     [&waits](int) { ++waits; }, {}, {}});
    pushes.송장읽기();
    std::printf("%s\n", dialogs.refused ? "refused" : dialogs.busy ? "busy" : "ok");
    std::printf("waits=%d\n", waits);
    return 0;
  }
  return 2;
}
