#pragma once
// A legacy exchange rig: the own shipping database (embedded), the legacy
// shipment database on an embedded Firebird file with its full schema, the
// console's day schedules `rye_disp`, scripted message boxes and a set clock.

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <ostream>

#include "app/core/clock.h"
#include "app/core/globals.h"
#include "app/db/connections.h"
#include "app/db/cursor.h"
#include "app/db/legacy_shipments.h"
#include "app/db/schema.h"
#include "app/ui/controls/logic/pick_list.h"
#include "office/legacy/legacy_pushes.h"
#include "tests/support/fixtures.h"
#include "tests/support/scripted_pick_list.h"
#include "tests/support/test_doubles.h"

// Lists print as their lines in failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << "\n  " << l.join("\n  ").toStdString(); }

namespace legacyrig {

inline QVariant one(QSqlDatabase db, const QString& sql, const QVariantList& values = {}) {
  QSqlQuery q(db);
  q.prepare(sql);
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec() || !q.next()) return {};
  return q.value(0);
}

inline bool exec(QSqlDatabase db, const QString& sql, const QVariantList& values = {}) {
  QSqlQuery q(db);
  q.prepare(sql);
  for (const QVariant& v : values) q.addBindValue(v);
  const bool ok = q.exec();
  EXPECT_TRUE(ok) << sql.toStdString() << ": " << q.lastError().text().toStdString();
  return ok;
}

// Every row of a table as text lines "a|b|c", ordered by the whole row, so two
// states of the legacy database can be compared.
inline QStringList rowsOf(QSqlDatabase db, const QString& table) {
  const QStringList& cols = table == "r_suju" ? LegacyShipments::주문칸() : LegacyShipments::출하칸();
  QSqlQuery q(db);
  EXPECT_TRUE(q.exec("SELECT " + cols.join(", ") + " FROM " + table)) << q.lastError().text().toStdString();
  QStringList out;
  while (q.next()) {
    QStringList cells;
    for (int i = 0; i < cols.size(); ++i) cells << q.value(i).toString();
    out << cells.join('|');
  }
  out.sort();
  return out;
}

struct Schedule {
  int code;
  const char* saho;
  const char* hyun;
  const char* bcode;
  const char* sales = "조합";
  double ye = 30, ch = 12, jan = 18;
  int nuge = 2, hon = 3;
  const char* remk = "펌프";
  const char* jagup = "10시";
};

struct Rig {
  TempWorkFolder wf;
  Connections conns;
  Globals g = Globals::forOffice(QDate(2015, 3, 8));
  CursorStore cursors;
  ScriptedDialogs dialogs;
  ScriptedPickList browse;
  ManualClock clock{QDateTime(QDate(2015, 3, 8), QTime(13, 27, 24, 400))};
  int waits = 0;  // waits between two tries of a date another station holds
  std::function<bool(QString*)> openBackup;
  std::function<void(const QString&)> step;
  bool ok = false;

  explicit Rig(const QString& legacyPath = {}) {
    // The work date lies after the cut-over date: the pushes write only the
    // system's own days.
    g.최초사용일자 = QDate(2015, 3, 1);
    QString err;
    ok = dbtest::openMigrated(conns, handles::nhnd1, DbRole::Shipping, "sqlite", wf.folder(), &err);
    EXPECT_TRUE(ok) << err.toStdString();
    const QString path = legacyPath.isEmpty() ? wf.root() + "/legacy/onhnd1.fdb" : legacyPath;
    ok = ok && (legacyPath.isEmpty() ? fbtest::openLegacy(conns, handles::onhnd1, path, &err)
                                     : fbtest::attachLegacy(conns, handles::onhnd1, path, &err));
    EXPECT_TRUE(ok) << err.toStdString();
    g.yydate = "2015.03.08";
    cursors.put("rye_disp", Cursor(schema::findServerTable("yejung")->columnNames()));
  }

  QSqlDatabase legacy() const { return conns.database(handles::onhnd1); }
  QSqlDatabase own() const { return conns.database(handles::nhnd1); }

  레거시송신 pushes() {
    return 레거시송신({conns, g, cursors, dialogs, clock, nullptr, &browse, [] { return 0.5; },
                     [this](int) { ++waits; }, openBackup, step});
  }

  void schedule(const Schedule& s) {
    Cursor& c = *cursors.get("rye_disp");
    c.appendRecord({{"date", QDate(2015, 3, 8)}, {"code", s.code}, {"scode", "100001"}, {"saho", s.saho},
                    {"hcode", "0002"}, {"hyun", s.hyun}, {"bcode", s.bcode}, {"bhap", "25-24-150"},
                    {"simen", "보통"}, {"gol", "25mm"}, {"ye", s.ye}, {"ch", s.ch}, {"jan", s.jan},
                    {"nuge", s.nuge}, {"hon", s.hon}, {"remk", s.remk}, {"jagup", s.jagup}, {"매출코드", s.sales}});
  }

  void ticket(int cono, int code, const char* time, double lube, const char* cno, int nuge1, int chek = 0,
              const char* sales = "조합", QDate day = QDate(2015, 3, 8)) {
    exec(own(),
         "INSERT INTO songjang (DATE, CONO, CODE, TIME, LUBE, CNO, NUGE1, CHEK, 매출코드) VALUES (?, ?, ?, ?, ?, ?, ?, "
         "?, ?)",
         {day, cono, code, time, lube, cno, nuge1, chek, sales});
  }

  // A legacy order and load of the date that did not come from this system.
  void legacyDay(const char* date = "2015-03-08") {
    QVariantList order;
    for (int i = 0; i < 31; ++i) order << QVariant();
    order[1] = date;
    order[2] = "07";
    order[16] = "옛거래처";
    exec(legacy(), "INSERT INTO r_suju (" + LegacyShipments::주문칸().join(", ") + ") VALUES (" +
                       QStringList(QList<QString>(31, "?")).join(", ") + ")",
         order);
    exec(legacy(), "INSERT INTO cholha (o_scode, o_hogi, o_date, o_otime, o_count) VALUES ('07', '2', ?, '08:00:00', '001')",
         {date});
  }
};

}  // namespace legacyrig
