#pragma once
// A station for the ticket forms' tests: the shipping, sales and quality
// databases on the embedded default or on the PostgreSQL test server, the
// local tables and the station's ticket layouts printing to a PDF file, a
// console that keeps the day's trip counts as the per-truck table does, the
// ticket forms registered by name, and scripted message boxes and pick lists.
//
// The fixture day has a ticket of every status on two schedules (3 and 5)
// and the trucks 5011 and 5054; the schedules' counters are recounted from
// the tickets, and the trip counts start as the tickets give them. What the
// tests expect is computed here from the stored rows, never by the code under
// test.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <map>
#include <memory>

#include "app/core/clock.h"
#include "app/core/dates.h"
#include "app/local/local_tables.h"
#include "app/print/layout_folder.h"
#include "app/station.h"
#include "app/ui/controls/logic/pick_list.h"
#include "app/ui/start/form_registry.h"
#include "tests/support/fixtures.h"
#include "tests/support/scripted_pick_list.h"
#include "tests/support/test_doubles.h"
#include "tickets/ui/register_ticket_forms.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// The console as the ticket forms see it: enabled state, reloads, and the
// trip table's counts moved by `carupdw` (a truck without a row is skipped).
class TripConsole final : public Console {
 public:
  void setConsoleEnabled(bool e) override { enabled = e; }
  bool consoleEnabled() const override { return enabled; }
  void tot_yejung() override { ++reloads; }
  void setPollEnabled(bool e) override { poll = e; }
  bool pollEnabled() const override { return poll; }
  void focusScheduleGrid() override {}
  void setOrderEntry(const OrderEntry& e) override { entry = e; }
  OrderEntry orderEntry() const override { return entry; }
  void carupdw(const QString& cno, const QString& direction) override {
    auto it = trips.find(cno.trimmed());
    if (it == trips.end()) return;
    if (direction == QLatin1String("UP")) ++it->second;
    if (direction == QLatin1String("DW")) --it->second;
  }
  bool enabled = true, poll = true;
  int reloads = 0;
  std::map<QString, int> trips;
  OrderEntry entry;
};

struct NoRunner final : CommandRunner {
  int run(const QString&, const QStringList&, QString*) override { return -1; }
};

struct TicketFormsRig {
  static inline const QDate kDay{2026, 4, 14};

  explicit TicketFormsRig(const QString& backend = QStringLiteral("sqlite"))
      : backend(backend), clock(QDateTime(kDay, QTime(13, 5))) {
    s = std::make_unique<Station>(wf.root(), Globals::forOffice(kDay), clock, dialogs);
    s->g.yydate = dates::text(kDay);
    s->g.eedit1 = QStringLiteral("Y");
    s->g.최초사용일자 = QDate(2015, 3, 8);
    s->dspch = &console;
    s->forms = &forms;
    ok = s->local.open(&error) && localtables::installAll(s->local, &error) &&
         dbtest::openMigrated(s->connections, handles::nhnd1, DbRole::Shipping, backend, wf.folder(), &error) &&
         dbtest::openMigrated(s->connections, handles::nhnd, DbRole::Sales, backend, wf.folder(), &error) &&
         dbtest::openMigrated(s->connections, handles::nhnd2, DbRole::Quality, backend, wf.folder(), &error) &&
         LayoutFolder(s->folder).installMissing(CHULHA_PRINT_FOLDER, &error) > 0;
    if (!ok) return;
    s->log.setFileName(TrafficLog::dayFileName(kDay));
    wf.write("print.ini", "[printer]\npdf=PDF\n[raw]\ntarget=raw.txt\n");
    seams.picks = &picks;
    seams.previewer = [this](const PagePlan&) { ++previews; };
    seams.layoutEditor = [this](const QString& file) { edited << QFileInfo(file).fileName(); };
    seams.runner = &runner;
    registerTicketForms(forms, *s, seams);
    // The forms of other parts that the ticket forms open, recorded.
    for (const char* name : {"o_chul", "bhap"}) {
      const QString n = QString::fromUtf8(name);
      forms.add(n, FormRegistry::Kind::Master, [this, n](QWidget*) -> QWidget* {
        opened << n;
        return nullptr;
      });
    }
  }
  ~TicketFormsRig() {
    if (s) s->connections.closeAll();
  }

  Globals& g() { return s->g; }
  QSqlDatabase ship() { return s->connections.database(handles::nhnd1); }
  // The newest ticket printed (every print is a PDF of its own in "PDF").
  QString pdf() const { return lastPdf(wf.root() + QStringLiteral("/PDF")); }
  bool printed() const { return !pdf().isEmpty() && QFileInfo(pdf()).size() > 0; }
  void clearPrinted() const {
    for (const QString& f : printedPdfs(wf.root() + QStringLiteral("/PDF"))) QFile::remove(f);
  }

  bool exec(const QString& handle, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q(s->connections.database(handle));
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    const bool done = q.exec();
    EXPECT_TRUE(done) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return done;
  }
  bool exec(const QString& sql, const QVariantList& values = {}) { return exec(handles::nhnd1, sql, values); }
  // The first column of the first row of a query on the shipping database.
  QVariant value(const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q(ship());
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec() || !q.next()) return {};
    return q.value(0);
  }

  void schedule(int code, const QString& scode, const QString& saho, double ye, const QDate& date = kDay) {
    exec(
        "INSERT INTO yejung (date, code, scode, saho, hcode, hyun, bcode, bhap, ye, ch, jan, nuge, STA_TIME, "
        "법인코드, 공장코드, prt, f_carno, s_tel, remk) "
        "VALUES (?, ?, ?, ?, ?, ?, '1180', '25-24-150', ?, 0, ?, 0, ' ', '095', '001', 0, '9999', '041-1', ?)",
        {date, code, scode, saho, QStringLiteral("%1").arg(code, 4, 10, QChar('0')), QStringLiteral("현장%1").arg(code),
         ye, ye, QStringLiteral("예정%1 비고").arg(code)});
  }

  struct T {
    int cono = 0, code = 3;
    QString cno = QStringLiteral("5011");
    QString time = QStringLiteral("0800");
    double lube = 6;
    int chek = 0;
    QString cont;
    QString bno = QStringLiteral("1");
    int prt = 0;
    QDate date = kDay;
    QString company = QStringLiteral("095");
  };
  void ticket(const T& t) {
    const bool five = t.code == 5;
    exec(
        "INSERT INTO songjang (DATE, CONO, CODE, 법인코드, 공장코드, SCODE, SAHO, HCODE, HYUN, BCODE, BHAP, TIME, CNO, "
        "NAME, LUBE, NUGE1, NUGE2, CHEK, CHEK_CONT, BNO, PRT, GOL, SIMEN) "
        "VALUES (?, ?, ?, ?, '001', ?, ?, ?, ?, '1180', '25-24-150', ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, '자갈25', '보통')",
        {t.date, t.cono, t.code, t.company, five ? "200005" : "100003", five ? "오거래처" : "삼거래처",
         QStringLiteral("%1").arg(t.code, 4, 10, QChar('0')), QStringLiteral("현장%1").arg(t.code), t.time, t.cno,
         t.cno == "5011"   ? "김오일"
         : t.cno == "5054" ? "박오사"
                           : "",
         t.lube, t.chek, t.cont.isEmpty() ? QStringLiteral(" ") : t.cont, t.bno, t.prt});
  }

  // Every status on schedules 3 and 5, trucks 5011 and 5054, another day's
  // ticket under a number of this day, and another company's ticket.
  void fixtureDay() {
    schedule(3, "100003", "삼거래처", 60);
    schedule(5, "200005", "오거래처", 30);
    schedule(5, "200005", "오거래처", 30, kDay.addDays(-1));
    exec("INSERT INTO car (cno, belong, name, rem, gubun) VALUES ('5011', '자차', '김오일', '충남12가', '1')");
    exec("INSERT INTO car (cno, belong, name, rem, gubun) VALUES ('5054', '용차', '박오사', '충남34나', '1')");
    const T tickets[] = {
        {1, 3, "5011", "0700", 6, 0, ""},
        {2, 3, "5054", "0730", 6, 2, "재발"},
        {3, 3, "5011", "0800", 6, 1, "삭제"},
        {4, 3, "5054", "0830", 5, 3, "수정"},
        {5, 5, "5011", "0900", 6, 4, "호기", "2"},
        {6, 5, "5054", "0930", 6, 5, "탕수"},
        {7, 3, "5011", "1000", 6, 6, "탕수", "1", 1},
        {8, 5, "5054", "1030", 4, 1, "회차"},
        {9, 5, "5011", "1100", 0, 0, ""},
    };
    for (const T& t : tickets) ticket(t);
    T other;
    other.cono = 1;
    other.code = 5;
    other.date = kDay.addDays(-1);
    ticket(other);
    T company;
    company.cono = 10;
    company.code = 9;
    company.company = QStringLiteral("096");
    company.cno = QStringLiteral("7777");
    ticket(company);
    // The running count and volume each ticket was issued with.
    for (int code : {3, 5}) {
      int n = 0;
      double sum = 0;
      for (const T& t : tickets)
        if (t.code == code && t.chek != 1 && t.chek != 5) {
          sum += t.lube;
          exec("UPDATE songjang SET nuge1 = ?, nuge2 = ? WHERE date = ? AND cono = ?", {++n, sum, kDay, t.cono});
        }
    }
    for (int code : {3, 5}) recount(code);
    exec(handles::nhnd,
         "INSERT INTO pdmx140 (d14_code, d14_name, 비고2, 비고1, 공기량1, 공기량2, 시멘트종류, 염화물, honhwa, ks구분) "
         "VALUES ('1180', '25-24-150', ' 쇄석 25mm ', ' 플라이애시 ', '4.5', '1.5', '보통포틀랜드', '0.3', "
         "'AE감수제', 0)");
    exec(handles::nhnd2, "INSERT INTO mdesign (msx, code, cement, water) VALUES ('001', 1180, 330, 170)");
    console.trips = tripsFromTickets();
  }

  // The schedule recounted as the tests expect it: from the stored tickets,
  // computed here.
  void recount(int code) {
    const auto e = expected(code);
    exec("UPDATE yejung SET nuge = ?, ch = ?, jan = ye - ?, f_time = ? WHERE date = ? AND code = ?",
         {e.nuge, e.ch, e.ch, e.f_time, kDay, code});
  }

  struct Counters {
    int nuge = 0;
    double ch = 0, jan = 0;
    QString f_time;
    bool operator==(const Counters& o) const {
      return nuge == o.nuge && qAbs(ch - o.ch) < 0.005 && qAbs(jan - o.jan) < 0.005 && f_time == o.f_time;
    }
  };
  friend void PrintTo(const Counters& c, std::ostream* os) {
    *os << c.nuge << "/" << c.ch << "/" << c.jan << "/" << c.f_time.toStdString();
  }
  Counters stored(int code, const QDate& date = kDay) {
    QSqlQuery q(ship());
    q.prepare("SELECT nuge, ch, jan, f_time FROM yejung WHERE date = ? AND code = ?");
    q.addBindValue(date);
    q.addBindValue(code);
    if (!q.exec() || !q.next()) return {};
    return {q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toString().trimmed()};
  }
  Counters expected(int code, const QDate& date = kDay) {
    Counters c;
    double ye = 0;
    QSqlQuery y(ship());
    y.prepare("SELECT ye FROM yejung WHERE date = ? AND code = ?");
    y.addBindValue(date);
    y.addBindValue(code);
    if (y.exec() && y.next()) ye = y.value(0).toDouble();
    QSqlQuery q(ship());
    q.prepare("SELECT chek, lube, time FROM songjang WHERE date = ? AND code = ?");
    q.addBindValue(date);
    q.addBindValue(code);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    while (q.next()) {
      const int chek = q.value(0).toInt();
      if (chek == 1 || chek == 5) continue;
      ++c.nuge;
      c.ch += q.value(1).toDouble();
      c.f_time = std::max(c.f_time, q.value(2).toString().trimmed());
    }
    c.jan = ye - c.ch;
    return c;
  }
  // Counted tickets of the day per truck of the truck table.
  std::map<QString, int> tripsFromTickets() {
    std::map<QString, int> out{{"5011", 0}, {"5054", 0}};
    QSqlQuery q(ship());
    q.prepare("SELECT cno, chek FROM songjang WHERE date = ?");
    q.addBindValue(kDay);
    EXPECT_TRUE(q.exec());
    while (q.next()) {
      const QString cno = q.value(0).toString().trimmed();
      const int chek = q.value(1).toInt();
      if (out.count(cno) && chek != 1 && chek != 5) ++out[cno];
    }
    return out;
  }

  struct Stored {
    int chek = -1;
    QString cont, cno, name, time, bno, remk, saho, hyun;
    int code = 0, nuge1 = 0;
    double lube = 0, nuge2 = 0;
    bool found = false;
  };
  Stored row(int cono, const QDate& date = kDay) {
    QSqlQuery q(ship());
    q.prepare(
        "SELECT chek, chek_cont, cno, name, time, bno, remk, code, nuge1, lube, nuge2, saho, hyun FROM songjang "
        "WHERE date = ? AND cono = ?");
    q.addBindValue(date);
    q.addBindValue(cono);
    Stored r;
    if (!q.exec() || !q.next()) return r;
    r.found = true;
    r.chek = q.value(0).toInt();
    r.cont = q.value(1).toString().trimmed();
    r.cno = q.value(2).toString().trimmed();
    r.name = q.value(3).toString().trimmed();
    r.time = q.value(4).toString().trimmed();
    r.bno = q.value(5).toString().trimmed();
    r.remk = q.value(6).toString().trimmed();
    r.code = q.value(7).toInt();
    r.nuge1 = q.value(8).toInt();
    r.lube = q.value(9).toDouble();
    r.nuge2 = q.value(10).toDouble();
    r.saho = q.value(11).toString().trimmed();
    r.hyun = q.value(12).toString().trimmed();
    return r;
  }

  // Every row of the tickets and schedules, as text (to show nothing changed).
  QStringList snapshot() {
    QStringList out;
    for (const char* sql : {"SELECT * FROM songjang ORDER BY date, cono", "SELECT * FROM yejung ORDER BY date, code"}) {
      QSqlQuery q(ship());
      EXPECT_TRUE(q.exec(QString::fromLatin1(sql)));
      while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
        out << cells.join('|');
      }
    }
    return out;
  }

  // Makes the database refuse the next update of one row (a trigger), as a
  // server that fails in the middle of an action would.
  void refuseUpdates(const QString& table, const QString& column, int value) {
    if (dbtest::isPostgres(backend)) {
      exec(
          "CREATE FUNCTION chulha_refuse() RETURNS trigger AS $f$ BEGIN RAISE EXCEPTION 'refused by the test'; "
          "END $f$ LANGUAGE plpgsql");
      exec(QStringLiteral("CREATE TRIGGER chulha_refuse BEFORE UPDATE ON %1 FOR EACH ROW WHEN (OLD.%2 = %3) "
                          "EXECUTE FUNCTION chulha_refuse()")
               .arg(table, column)
               .arg(value));
    } else {
      exec(QStringLiteral("CREATE TRIGGER chulha_refuse BEFORE UPDATE ON %1 WHEN OLD.%2 = %3 "
                          "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
               .arg(table, column)
               .arg(value));
    }
  }

  QString backend;
  TempWorkFolder wf;
  ManualClock clock;
  ScriptedDialogs dialogs;
  ScriptedPickList picks;
  TripConsole console;
  FormRegistry forms;
  NoRunner runner;
  TicketFormSeams seams;
  std::unique_ptr<Station> s;
  int previews = 0;
  QStringList edited;  // layout files opened in the editor
  QStringList opened;  // other parts' forms opened by name
  bool ok = false;
  QString error;
};

// A test body on each backend: the embedded default and PostgreSQL.
class OnTicketDay : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    REQUIRE_BACKEND(QString::fromLatin1(GetParam()));
    rig = std::make_unique<TicketFormsRig>(QString::fromLatin1(GetParam()));
    ASSERT_TRUE(rig->ok) << rig->error.toStdString();
    rig->fixtureDay();
  }
  std::unique_ptr<TicketFormsRig> rig;
};

#define TICKET_DAY_BACKENDS(Suite)                                                   \
  INSTANTIATE_TEST_SUITE_P(Backends, Suite, ::testing::Values("sqlite", "postgres"), \
                           [](const auto& info) { return std::string(info.param); })
