// One station of the several-stations test, in a process of its own, doing a
// fixed number of one kind of work through the project's own write code on
// the shared shipping database. Usage:
//   station_driver ROLE BACKEND DATABASE DATE OPS SEED WORKDIR [STOPFILE]
// BACKEND is sqlite (DATABASE a file), qpsql or postgres (ODBC; DATABASE the
// name on the server of CHULHA_PG_*). Roles:
//   issue     tickets issued on the date's lines, as the plant link does
//   office    the office entry's modification: changes its own box (SEED 0
//             the site note, 1 the planned volume) on a picked line
//   panel     the schedule entry panel's modification: changes the site telephone
//   correct   the ticket page's correction: moves a ticket to the next line
//   status    cancel and restore of tickets, as the ticket keys do
//   number    water trips, schedule registrations and carry-overs
//   check     until STOPFILE exists: every line's counters against its tickets,
//             each look one statement (one snapshot)
// Every operation prints one line: "ok ...", "saved LINE COLUMN VALUE" for a
// stored change, or "fail TEXT" with what the operator would have been told
// and the database's words; "undone LINE SAVED FOUND" when an operator finds
// its own box changed back on its next pick of the line.
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QUuid>
#include <cstdio>
#include <map>
#include <functional>
#include <optional>

#include "app/core/clock.h"
#include "app/core/dates.h"
#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/db/server_connector.h"
#include "app/station.h"
#include "dispatch/ticketpages/schedule_panel.h"
#include "dispatch/ticketpages/ticket_correction.h"
#include "fleet/water/water_trips.h"
#include "schedules/schedule_writes.h"
#include "schedules/yejung.h"
#include "tickets/issue/ticket_store.h"
#include "tickets/status/ticket_status_service.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

void say(const QString& line) {
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}
void failed(const QString& what, const QString& detail) {
  QString d = detail;
  d.replace(u'\n', u' ');
  say(S("fail ") + what + S(" | ") + d);
}

ConnectionSpec shippingSpec(const QString& backend, const QString& database) {
  ConnectionSpec spec;
  spec.handle = handles::nhnd1;
  spec.role = DbRole::Shipping;
  spec.database = database;
  if (backend == QLatin1String("sqlite")) {
    spec.driver = S("QSQLITE");
    spec.embedded = true;
    return spec;
  }
  spec.driver = backend == QLatin1String("qpsql") ? S("QPSQL") : S("QODBC");
  spec.odbcDriver = S("PostgreSQL Unicode");
  spec.dialectHint = S("postgresql");
  spec.host = qEnvironmentVariable("CHULHA_PG_HOST", S("127.0.0.1"));
  spec.port = qEnvironmentVariableIntValue("CHULHA_PG_PORT");
  spec.user = qEnvironmentVariable("CHULHA_PG_USER", S("chulha"));
  spec.password = qEnvironmentVariable("CHULHA_PG_PASSWORD");
  return spec;
}

struct Run {
  Station& st;
  QDate day;
  int ops;
  int seed;
  QRandomGenerator rng;
  int lines = 0;
  std::map<int, QString> mine;  // line -> what this operator saved last in its box

  int line() { return 1 + int(rng.bounded(quint32(lines))); }

  // The station's traffic log holds the database's words of a failure.
  QString lastLogLine() const {
    QFile f(st.folder.path(st.log.fileName()));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QList<QByteArray> lines = f.readAll().trimmed().split('\n');
    return QString::fromUtf8(lines.isEmpty() ? QByteArray() : lines.last()).trimmed();
  }

  // A ticket of the date, or 0 when there is none.
  int anyTicket() {
    QSqlQuery q(st.connections.database(handles::nhnd1));
    q.prepare(S("SELECT cono FROM songjang WHERE date = ? ORDER BY cono"));
    q.addBindValue(day);
    if (!q.exec()) return 0;
    QList<int> all;
    while (q.next()) all << q.value(0).toInt();
    return all.isEmpty() ? 0 : all.at(int(rng.bounded(quint32(all.size()))));
  }

  void issue() {
    TicketStore store(st.connections.database(handles::nhnd1), st.connections.dialect(handles::nhnd1));
    for (int i = 0; i < ops; ++i) {
      const int code = line();
      예정 e;
      bool found = false;
      QString why;
      if (!예정한건(st.router, day, code, &e, &found, &why)) {
        failed(S("read"), why);
        continue;
      }
      TicketValues t;
      t.date = day;
      t.code = code;
      t.scode = e.scode.trimmed();
      t.saho = e.saho.trimmed();
      t.hcode = e.hcode.trimmed();
      t.hyun = e.hyun.trimmed();
      t.bcode = e.bcode.trimmed();
      t.bhap = e.bhap.trimmed();
      t.remk = e.remk.trimmed();
      t.lube = 5 + 0.5 * (i % 3);
      t.time = QString::number(800 + seed * 100 + i % 60).rightJustified(4, u'0');
      t.cno = QString::number(1000 + seed * 10 + i % 10);
      t.bno = S("1");
      t.법인코드 = S("095");
      t.공장코드 = S("001");
      const TicketStore::Result r = store.store(t, QUuid::createUuid().toString(QUuid::Id128));
      if (r.outcome == TicketStore::Outcome::Stored)
        say(S("ok ticket %1 %2").arg(r.ticket.cono).arg(code));
      else
        failed(S("1호기 송장 저장 실패"), r.error);
    }
  }

  // The office and panel operators hold a pick while they pick the next line,
  // as one who reads a schedule before changing it: each save comes one pick
  // after its own, so other stations' saves fall between pick and save.
  // The next pick is another line than the one held.
  template <class Picked>
  void pickThenSave(const std::function<std::optional<Picked>(int code)>& pick,
                    const std::function<void(Picked&, int i)>& save) {
    std::optional<Picked> held;
    int heldOp = 0, heldCode = 0;
    for (int i = 0; i <= ops; ++i) {
      std::optional<Picked> next;
      int code = line();
      if (code == heldCode) code = code % lines + 1;
      if (i < ops) {
        next = pick(code);
        if (!next) continue;
      }
      if (held) save(*held, heldOp);
      held = std::move(next);
      heldOp = i;
      heldCode = code;
    }
  }

  void office() {
    예정쓰기 writes(st.router, st.g);
    pickThenSave<예정>(
        [&](int code) -> std::optional<예정> {
          예정 e;
          bool found = false;
          QString why;
          if (!예정한건(st.router, day, code, &e, &found, &why) || !found) {
            failed(S("read"), why);
            return std::nullopt;
          }
          // Only this operator writes its box: it still holds what was saved.
          if (const auto it = mine.find(e.code); it != mine.end()) {
            const bool same = seed == 0 ? e.jagup.trimmed() == it->second
                                        : qAbs(e.ye - it->second.toDouble()) < 0.005;
            if (!same) say(S("undone %1 %2 %3").arg(e.code).arg(it->second, seed == 0 ? e.jagup : QString::number(e.ye)));
          }
          return e;
        },
        [&](예정& e, int i) {
          // The boxes as the pick filled them, then this operator's one change.
          예정입력 in;
          in.거래처코드 = e.scode.trimmed();
          in.거래처명 = e.saho.trimmed();
          in.현장코드 = e.hcode.trimmed();
          in.현장명 = e.hyun.trimmed();
          in.규격코드 = e.bcode.trimmed();
          in.규격명 = e.bhap.trimmed();
          in.비고 = e.remk.trimmed();
          in.현장주소 = e.jagup.trimmed();
          in.배합종류 = e.hon;
          in.예정량 = qRound64(e.ye * 100) / 100.0;
          QString column, value;
          if (seed == 0) {
            column = S("jagup");
            value = S("A%1").arg(i);
            in.현장주소 = value;
          } else {
            column = S("ye");
            value = QString::number(500 + i);
            in.예정량 = value.toDouble();
          }
          const 쓰기결과 r = officeSave(writes, e.code, e, in);
          if (r.ok()) {
            say(S("saved %1 %2 %3").arg(e.code).arg(column, value));
            mine[e.code] = value;
          }
          else
            failed(r.메시지, r.오류);
        });
  }

  쓰기결과 officeSave(예정쓰기& writes, int code, const 예정& picked, const 예정입력& in) {
    return writes.수정(day, code, 예정원본::of(picked), in, picked.mg.trimmed(), std::nullopt, std::nullopt);
  }

  struct PanelPick {
    int code = 0;
    QVariantMap boxes;
  };

  void panel() {
    예정입력판 data(st.router, st.g);
    pickThenSave<PanelPick>(
        [&](int code) -> std::optional<PanelPick> {
          PanelPick p;
          p.code = code;
          QVariantMap row;
          bool found = false;
          QString why;
          if (!data.읽기(day, p.code, &row, &found, &why) || !found) {
            failed(S("read"), why);
            return std::nullopt;
          }
          auto v = [&row](const char* f) {
            for (auto it = row.constBegin(); it != row.constEnd(); ++it)
              if (it.key().compare(S(f), Qt::CaseInsensitive) == 0) return it.value();
            return QVariant();
          };
          if (const auto it = mine.find(p.code); it != mine.end() && v("h_tel").toString().trimmed() != it->second)
            say(S("undone %1 %2 %3").arg(p.code).arg(it->second, v("h_tel").toString()));
          // The panel's boxes as loading fills them.
          for (const char* f : {"scode", "saho", "hcode", "hyun", "gol", "simen", "bcode", "bhap", "f_time",
                                "spc_time", "order_no", "h_tel", "s_hyun", "honhwa", "jagup", "danga", "remk", "mg"})
            p.boxes.insert(S(f), v(f).toString().trimmed());
          p.boxes.insert(S("ye"), v("ye").toDouble());
          p.boxes.insert(S("prt"), v("prt").toInt());
          p.boxes.insert(S("hon"), v("hon").toInt());
          p.boxes.insert(S("d31_pri"), v("d31_pri").toDouble());
          p.boxes.insert(S("dc_pri"), v("dc_pri").toDouble());
          return p;
        },
        [&](PanelPick& p, int i) {
          const QVariantMap loaded = p.boxes;
          const QString value = S("P%1").arg(i);
          p.boxes.insert(S("h_tel"), value);
          const 쓰기결과 r = panelSave(data, p.code, loaded, p.boxes);
          if (r.ok()) {
            say(S("saved %1 h_tel %2").arg(p.code).arg(value));
            mine[p.code] = value;
          }
          else
            failed(r.메시지, r.오류);
        });
  }

  쓰기결과 panelSave(예정입력판& data, int code, const QVariantMap& loaded, const QVariantMap& boxes) {
    return data.수정(day, code, loaded, boxes);
  }

  void correct() {
    송장수정 correction(st.router, st.g);
    for (int i = 0; i < ops; ++i) {
      const int cono = anyTicket();
      if (cono == 0) {
        say(S("ok idle"));
        continue;
      }
      QSqlQuery q(st.connections.database(handles::nhnd1));
      q.prepare(S("SELECT code, scode, saho, hcode, hyun, bcode, bhap, lube, nuge2, time, cno, name, nuge1 "
                  "FROM songjang WHERE date = ? AND cono = ?"));
      q.addBindValue(day);
      q.addBindValue(cono);
      if (!q.exec() || !q.next()) {
        failed(S("read"), q.lastError().text());
        continue;
      }
      송장수정입력 in;
      in.송장번호 = QString::number(cono);
      in.예정번호 = QString::number(q.value(0).toInt() % lines + 1);
      in.거래처코드 = q.value(1).toString().trimmed();
      in.거래처명 = q.value(2).toString().trimmed();
      in.현장코드 = q.value(3).toString().trimmed();
      in.현장명 = q.value(4).toString().trimmed();
      in.규격코드 = q.value(5).toString().trimmed();
      in.규격명 = q.value(6).toString().trimmed();
      in.출하량 = QString::number(4 + 0.5 * (i % 4), 'f', 2);
      in.출하누계 = QString::number(q.value(8).toDouble(), 'f', 2);
      in.시간 = q.value(9).toString().trimmed();
      if (!송장수정::시간형식(in.시간)) in.시간 = S("0900");
      in.차번 = q.value(10).toString().trimmed();
      in.기사명 = q.value(11).toString().trimmed();
      in.대수 = QString::number(q.value(12).toInt());
      q.finish();
      const 송장수정결과 r = correction.수정(day, in);
      if (r.ok())
        say(S("ok correct %1").arg(cono));
      else
        failed(r.메시지, r.상세);
    }
  }

  void status() {
    TicketStatusService service(st);
    service.tripCounter = nullptr;
    TicketStatusActions::Options o;
    o.ask = false;
    for (int i = 0; i < ops; ++i) {
      const int cono = anyTicket();
      if (cono == 0) {
        say(S("ok idle"));
        continue;
      }
      const 상태작업 action = i % 2 == 0 ? 상태작업::삭제 : 상태작업::복구;
      const 상태작업결과 r = service.apply(action, {dates::text(day), cono}, o);
      if (r.오류.isEmpty())
        say(S("ok status %1").arg(cono));
      else
        failed(r.오류, lastLogLine());
    }
  }

  void number() {
    물차기록 water(st.router);
    예정쓰기 writes(st.router, st.g);
    for (int i = 0; i < ops; ++i) {
      if (i % 3 != 2) {
        물차행 trip;
        trip.wdate = day;
        trip.cno = QString::number(2000 + seed);
        trip.wTime = S("1000");
        trip.code = 1;
        const 물차기록::결과 r = water.등록(trip);
        if (r.ok)
          say(S("water %1").arg(r.cono));
        else
          failed(S("물차 등록 실패"), r.오류);
        continue;
      }
      // A schedule of the next day: registered, or carried over from line 1.
      const QDate next = day.addDays(1);
      쓰기결과 r;
      if (i % 2 == 0) {
        예정입력 in;
        in.거래처코드 = S("100001");
        in.거래처명 = S("번호건설");
        in.현장코드 = S("0001");
        in.현장명 = S("번호현장");
        in.규격코드 = S("2524");
        in.규격명 = S("25-24-150");
        in.예정량 = 10;
        r = writes.등록(next, in, S("1"));
      } else {
        예정 from;
        bool found = false;
        QString why;
        예정한건(st.router, day, 1, &from, &found, &why);
        r = writes.이월(from, next);
      }
      if (r.ok())
        say(S("line %1").arg(r.code));
      else
        failed(r.메시지, r.오류);
    }
  }

  void check(const QString& stopFile) {
    // One statement: PostgreSQL and SQLite both answer it from one snapshot.
    const QString sql = S(
        "SELECT y.code, COALESCE(y.ch, 0), COALESCE(y.nuge, 0), COALESCE(y.ye, 0), COALESCE(y.jan, 0), "
        "(SELECT COALESCE(SUM(s.lube), 0) FROM songjang s WHERE s.date = y.date AND s.code = y.code "
        "AND COALESCE(s.chek, 0) NOT IN (1, 5)), "
        "(SELECT COUNT(*) FROM songjang s WHERE s.date = y.date AND s.code = y.code "
        "AND COALESCE(s.chek, 0) NOT IN (1, 5)) "
        "FROM yejung y WHERE y.date = ? ORDER BY y.code");
    int looks = 0, wrong = 0;
    bool last = false;
    while (!last) {
      // The look after the stop file appeared is the last one: every writer
      // has finished by then.
      last = QFile::exists(stopFile);
      QSqlQuery q(st.connections.database(handles::nhnd1));
      q.prepare(sql);
      q.addBindValue(day);
      if (!q.exec()) {
        failed(S("check"), q.lastError().text());
        continue;
      }
      ++looks;
      while (q.next()) {
        const double ch = q.value(1).toDouble(), ye = q.value(3).toDouble(), jan = q.value(4).toDouble();
        const double sum = q.value(5).toDouble();
        const int nuge = q.value(2).toInt(), count = q.value(6).toInt();
        if (qAbs(ch - sum) > 0.005 || nuge != count || qAbs(jan - (ye - ch)) > 0.005) {
          ++wrong;
          say(S("mismatch %1 ch %2 tickets %3 nuge %4 count %5 jan %6 ye %7")
                  .arg(q.value(0).toInt())
                  .arg(ch)
                  .arg(sum)
                  .arg(nuge)
                  .arg(count)
                  .arg(jan)
                  .arg(ye));
        }
      }
    }
    say(S("looks %1 mismatches %2").arg(looks).arg(wrong));
  }
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 8) return 2;
  const QString role = a[1];
  const QDate day = QDate::fromString(a[4], Qt::ISODate);
  HeadlessDialogs dialogs;
  Globals g = Globals::forDispatch(day);
  g.yydate = dates::text(day);
  g.eedit1 = S("Y");
  Station st(a[7], g, SystemClock::instance(), dialogs);
  st.log.setFileName(S("SEDBF\\SE.TXT"));
  QtDatabaseOpener opener;
  QString why;
  if (!openToolConnection(shippingSpec(a[2], a[3]), st.connections, opener, &why)) {
    std::fprintf(stderr, "open: %s\n", qPrintable(why));
    return 1;
  }
  Run run{st, day, a[5].toInt(), a[6].toInt(), QRandomGenerator(quint32(a[6].toInt() * 7919 + role.size())), 0, {}};
  {
    QSqlQuery q(st.connections.database(handles::nhnd1));
    q.prepare(S("SELECT COUNT(*) FROM yejung WHERE date = ?"));
    q.addBindValue(day);
    if (!q.exec() || !q.next()) return 1;
    run.lines = q.value(0).toInt();
  }
  if (role == QLatin1String("issue")) run.issue();
  else if (role == QLatin1String("office")) run.office();
  else if (role == QLatin1String("panel")) run.panel();
  else if (role == QLatin1String("correct")) run.correct();
  else if (role == QLatin1String("status")) run.status();
  else if (role == QLatin1String("number")) run.number();
  else if (role == QLatin1String("check") && a.size() > 8) run.check(a[8]);
  else return 2;
  return 0;
}
