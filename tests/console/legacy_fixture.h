/*
 * Builds a small Firebird database on disk and fills it with known rows for tests to read back. A
 * test calls open() first, since it creates the file, registers the connection and creates both
 * tables. Rows then go in through day(), or singly through order() and load(), on that same
 * connection. All SQL here passes through exec(), so a failed statement is reported as a test
 * failure together with its text.
 */
#pragma once
// The legacy shipment database of a test: an embedded Firebird file with the
// tables `cholha` (shipped loads) and `r_suju` (orders of a day), opened under
// the station's handle `onhnd1`.

#include <gtest/gtest.h>

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "app/db/connections.h"
#include "app/db/firebird_file.h"
#include "tests/support/fixtures.h"

namespace legacyfixture {

// The expectation is non-fatal: order() and load() ignore the result, so after a failed insert the
// test is marked failed but the remaining rows are still tried.
inline bool exec(QSqlDatabase db, const QString& sql, const QVariantList& values = {}) {
  QSqlQuery q(db);
  q.prepare(sql);
  // Binding is positional, so the list must follow the order of the question marks.
  for (const QVariant& v : values) q.addBindValue(v);
  const bool ok = q.exec();
  EXPECT_TRUE(ok) << sql.toStdString() << ": " << q.lastError().text().toStdString();
  return ok;
}

// Creates and opens the database; false with the reason. The embedded engine
// keeps the lock folder it started with for the whole process, so every test
// of the process shares one.
inline bool open(Connections& connections, const QString& folder, QString* error) {
  // A static of an inline function is one object for the whole program, and its folder stays until
  // the process exits.
  static QTemporaryDir locks;
  // The initializer runs on the first call only, ahead of createDatabase() below, so the lock
  // folder is set before this function first uses the engine.
  static const bool lockFolderSet = [] {
    firebird::useLockFolder(locks.path());
    return true;
  }();
  (void)lockFolderSet;
  QDir().mkpath(folder);
  const QString path = QDir(folder).filePath(QStringLiteral("legacy.fdb"));
  if (!firebird::createDatabase(path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"), error)) return false;
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connections.qtName(handles::onhnd1));
  db.setDatabaseName(path);
  db.setUserName(QStringLiteral("SYSDBA"));
  db.setPassword(QStringLiteral("masterkey"));
  // Sets the client character set, which the Korean text needs; it takes effect only when set
  // before db.open().
  db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
  if (!db.open()) {
    *error = db.lastError().text();
    return false;
  }
  // Registered only once open, so a failed open adds no entry to the connections.
  connections.add(handles::onhnd1, db, SqlDialect(SqlDialect::Kind::Firebird));
  return exec(db, QStringLiteral("CREATE TABLE r_suju (ilja VARCHAR(10), seq VARCHAR(4), GRCD VARCHAR(10), "
                                 "V_INOUT VARCHAR(50), CODE VARCHAR(10), V_STATION VARCHAR(50), REMI_CODE VARCHAR(10), "
                                 "V_RULE VARCHAR(30), ORDER_M3 NUMERIC(9,2), V_OUTORDER NUMERIC(9,2), "
                                 "V_REORDER NUMERIC(9,2), V_CCOUNT INTEGER, JAPUM VARCHAR(30), GRAVEL VARCHAR(30), "
                                 "CEMENT VARCHAR(30), MEMO VARCHAR(60), GROUND VARCHAR(60))")) &&
         exec(db,
              QStringLiteral("CREATE TABLE cholha (O_DATE VARCHAR(10), O_COUNT INTEGER, O_SCODE VARCHAR(4), "
                             "O_OTIME VARCHAR(5), O_CCODE VARCHAR(4), O_OUTORDER NUMERIC(7,2), O_HOGI VARCHAR(1))"));
}

// The fields follow the column order of `r_suju`, and day() fills them by position; moving one
// shifts the values after it.
struct Order {
  const char* ilja;
  const char* seq;
  const char* grcd;
  const char* inout;
  const char* code;
  const char* station;
  const char* remi;
  const char* rule;
  // The remainder is stored as given, not computed: callers pass ordered minus shipped, such as 30
  // - 18 = 12.
  double ordered, shipped, remaining;
  int trucks;
  const char* japum;
  const char* gravel;
  const char* cement;
  const char* memo;
  const char* ground = "";
};

inline void order(QSqlDatabase db, const Order& o) {
  // No column list is named, so the 17 values must match the CREATE TABLE in number and order.
  exec(db, QStringLiteral("INSERT INTO r_suju VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
       {QString::fromUtf8(o.ilja), QString::fromUtf8(o.seq), QString::fromUtf8(o.grcd), QString::fromUtf8(o.inout),
        QString::fromUtf8(o.code), QString::fromUtf8(o.station), QString::fromUtf8(o.remi), QString::fromUtf8(o.rule),
        o.ordered, o.shipped, o.remaining, o.trucks, QString::fromUtf8(o.japum), QString::fromUtf8(o.gravel),
        QString::fromUtf8(o.cement), QString::fromUtf8(o.memo), QString::fromUtf8(o.ground)});
}

inline void load(QSqlDatabase db, const char* date, int count, const char* scode, const char* time, const char* truck,
                 double m3, const char* plant) {
  exec(db, QStringLiteral("INSERT INTO cholha VALUES (?, ?, ?, ?, ?, ?, ?)"),
       {QString::fromUtf8(date), count, QString::fromUtf8(scode), QString::fromUtf8(time), QString::fromUtf8(truck), m3,
        QString::fromUtf8(plant)});
}

// A legacy day: two orders and their loads, one load of an order that is not
// in `r_suju`, and a load of another day.
inline void day(QSqlDatabase db) {
  // Agrees with its loads below: three of 6 under "01" on this date make 18 shipped and 3 trucks.
  // The mix text keeps its surrounding blanks in the table.
  order(db, {"2015-03-08", "01", "100001", "옛한빛건설", "0002", "둔산 오피스텔", "12", "  25-24-150  ", 30, 18, 12, 3,
             "AE감수제", "25mm 쇄석", "보통포틀랜드", "펌프카"});
  order(db, {"2015-03-08", "02", "200001", "옛국방시설", "0001", "계룡대 관사", "15", "25-21-120", 20, 6, 14, 1, "AE",
             "19mm", "고로", ""});
  // Reuses number "01" on another date, so an order is identified only by date and number
  // together.
  order(db,
        {"2015-03-07", "01", "400001", "다른날", "0001", "다른현장", "12", "25-24-150", 9, 0, 9, 0, "", "", "", ""});
  // Rows go in as 3, 1, 2, so insertion order differs from both count and time order.
  load(db, "2015-03-08", 3, "01", "09:45", "1003", 6, "1");
  load(db, "2015-03-08", 1, "01", "07:30", "1001", 6, "2");
  load(db, "2015-03-08", 2, "02", "08:05", "1002", 6, "1");
  load(db, "2015-03-08", 4, "01", "10:20", "1001", 6, "3");
  // Number "09" has no order row, so a join with `r_suju` finds no partner for these 4.5.
  load(db, "2015-03-08", 5, "09", "11:00", "2001", 4.5, "2");
  load(db, "2015-03-07", 1, "01", "08:00", "1001", 6, "1");
}

}  // namespace legacyfixture
