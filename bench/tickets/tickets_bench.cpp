// The ticket management form's reload on the embedded shipping database: a
// day of 3,000 tickets read again (every column, in the sort's order, the
// last row current), as the form does after every action and every sort; once
// the logic's read alone, once the whole form's reload with its grid and boxes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "app/core/clock.h"
#include "app/core/dates.h"
#include "app/db/schema_migrator.h"
#include "app/local/local_tables.h"
#include "app/station.h"
#include "app/ui/controls/logic/pick_list.h"
#include "tickets/ui/sujung_form.h"

namespace {

constexpr int kTickets = 3000;
const QDate kDay(2026, 4, 14);

class NoPicks final : public PickList {
 public:
  // Answers at once with the row the list would start on, so a pick never waits for a user; an
  // empty list gives -1.
  int pick(const 목록모양&, const Cursor& rows, int start) override { return rows.isEmpty() ? -1 : start; }
};

struct Day {
  // Declared first and so destroyed last, after the station that works in this folder.
  QTemporaryDir dir;
  HeadlessDialogs dialogs;
  NoPicks picks;
  // Built with a reference to the dialogs above; being declared after them, it is destroyed before
  // them.
  std::unique_ptr<Station> s;

  Day() {
    s = std::make_unique<Station>(dir.path(), Globals::forOffice(kDay), SystemClock::instance(), dialogs);
    // The station's work date is set to the day that every ticket inserted below carries.
    s->g.yydate = dates::text(kDay);
    s->g.eedit1 = "Y";
    QString why;
    if (!s->local.open(&why) || !localtables::installAll(s->local, &why)) qFatal("local store: %s", qPrintable(why));
    // The connection name is asked from the station's own connections, and the opened database is
    // then registered there under the same handle.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", s->connections.qtName(handles::nhnd1));
    db.setDatabaseName(dir.filePath("shipping.sqlite"));
    if (!db.open()) qFatal("cannot open the bench database");
    s->connections.add(handles::nhnd1, db, SqlDialect(SqlDialect::Kind::SQLite));
    if (!SchemaMigrator(db, SqlDialect()).migrate(DbRole::Shipping, &why)) qFatal("migration: %s", qPrintable(why));
    db.transaction();
    QSqlQuery q(db);
    q.prepare(
        "INSERT INTO songjang (DATE, CONO, CODE, 법인코드, 공장코드, SCODE, SAHO, HCODE, HYUN, BCODE, BHAP, TIME, "
        "CNO, NAME, LUBE, NUGE1, NUGE2, CHEK, CHEK_CONT, BNO, PRT, GOL, SIMEN, REMK) VALUES (?, ?, ?, '095', "
        "'001', ?, ?, ?, ?, '1180', '25-24-150', ?, ?, '김기사', 6, ?, ?, ?, ?, ?, 0, '쇄석 25mm', "
        "'보통포틀랜드', '지하 주차장 타설')");
    // Indexed by chek, which runs from 0 to 6, so the table needs exactly these seven entries.
    const char* words[] = {" ", "삭제", "재발", "수정", "호기", "탕수", "탕수"};
    for (int i = 1; i <= kTickets; ++i) {
      // Codes run from 1 to 40. Every 23rd ticket is forced to chek 1 and the others cycle through
      // i % 7, so ticket 23 gets 1 and ticket 24 gets 3.
      const int code = i % 40 + 1, chek = i % 23 == 0 ? 1 : i % 7;
      q.addBindValue(kDay);
      q.addBindValue(i);
      q.addBindValue(code);
      q.addBindValue(QString("1%1").arg(code, 5, 10, QChar('0')));
      q.addBindValue(QString("한빛건설 주식회사 %1").arg(code));
      q.addBindValue(QString("%1").arg(code, 4, 10, QChar('0')));
      q.addBindValue(QString("세종 행복도시 %1 생활권 아파트 신축공사").arg(code));
      // Hour and minute as four digits: ticket 1 gives "0601" and ticket 3000 gives "2100". The
      // times do not rise steadily with the number: ticket 59 has "0659", ticket 60 "0600".
      q.addBindValue(QString("%1%2").arg(6 + i / 200, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0')));
      q.addBindValue(QString::number(5000 + i % 90));
      // A running count and, in the next value, that count times the 6 of each load: ticket 100
      // gets 3 and 18.0.
      q.addBindValue(i / 40 + 1);
      q.addBindValue((i / 40 + 1) * 6.0);
      q.addBindValue(chek == 1 ? 1 : chek);
      q.addBindValue(QString::fromUtf8(words[chek]));
      q.addBindValue(QString::number(i % 2 + 1));
      if (!q.exec()) qFatal("songjang insert failed");
    }
    db.commit();
  }
};

Day& day() {
  static Day d;
  return d;
}

// The service and the list are built once outside the loop, so only the repeated read is timed.
void SujungDayReadOf3000Tickets(benchmark::State& state) {
  Day& d = day();
  TicketStatusService status(*d.s);
  송장관리목록 list(*d.s, status, d.picks);
  QString error;
  for (auto _ : state) {
    if (!list.불러오기(&error)) state.SkipWithError(error.toUtf8().constData());
    benchmark::DoNotOptimize(list.현재());
  }
  state.counters["tickets"] = list.목록().rowCount();
}
BENCHMARK(SujungDayReadOf3000Tickets)->Unit(benchmark::kMillisecond);

void SujungFormReloadOf3000Tickets(benchmark::State& state) {
  Day& d = day();
  TicketFormSeams seams;
  seams.picks = &d.picks;
  // Does nothing with a page plan, so no preview can open during the run.
  seams.previewer = [](const PagePlan&) {};
  SujungForm form(*d.s, seams);
  // Ticket 1500, from the middle of the day's numbers, is handed to every reload.
  const int cono = kTickets / 2;
  for (auto _ : state) form.reload(cono);
  state.counters["rows shown"] = form.logic().목록().rowCount();
}
BENCHMARK(SujungFormReloadOf3000Tickets)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The form is a widget, and Qt widgets need a QApplication; a QCoreApplication would not do.
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
