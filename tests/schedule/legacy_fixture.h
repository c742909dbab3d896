#pragma once
// An embedded Firebird file standing in for the legacy shipment database, with
// its master tables `r_size`, `customer` and `r_hyunjang`, opened as the
// station's legacy handle `onhnd1`.

#include "app/db/firebird_file.h"
#include "app/db/schema_migrator.h"
#include "tests/schedule/schedule_rig.h"

struct LegacyFixture {
  // Opens the file in the rig's station; false (with a failure) when it cannot.
  static bool open(ScheduleRig& r) {
    QString err;
    const QString path = fbtest::createDatabase(r.wf.root() + "/legacy", "onhnd1.fdb", &err);
    if (path.isEmpty()) {
      ADD_FAILURE() << err.toStdString();
      return false;
    }
    Connections& c = r.st().connections;
    QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", c.qtName(handles::onhnd1));
    db.setDatabaseName(path);
    db.setUserName("SYSDBA");
    db.setPassword("masterkey");
    db.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
    if (!db.open()) {
      ADD_FAILURE() << db.lastError().text().toStdString();
      return false;
    }
    const SqlDialect fb(SqlDialect::Kind::Firebird);
    c.add(handles::onhnd1, db, fb);
    std::vector<ColumnDef> size{col::text("remi_code", 10), col::text("standard", 30), col::text("rul_ks", 10)};
    for (const char* n : {"gravel_1", "gravel_2", "gravel_3", "gravel_4", "sand_1",   "sand_2",  "sand_3",
                          "cement_1", "cement_2", "cement_3", "cement_4", "cement_5", "water_1", "water_2",
                          "ad_1",     "ad_2",     "ad_3",     "ad_4",     "wc",       "sa",      "slg"})
      size.push_back(col::numeric(n, 9, 3));
    std::vector<ColumnDef> customer;
    for (const char* n :
         {"grcd", "name", "tel", "saupja", "daepyo", "uptae", "jongmok", "address1", "post", "fax", "kawn_sa"})
      customer.push_back(col::text(n, 60));
    std::vector<ColumnDef> site;
    for (const char* n : {"code", "name", "grcd", "man_code", "man_name"}) site.push_back(col::text(n, 40));
    for (const TableDef& t :
         {TableDef{"r_size", DbRole::Legacy, size, {}, {}}, TableDef{"customer", DbRole::Legacy, customer, {}, {}},
          TableDef{"r_hyunjang", DbRole::Legacy, site, {}, {}}})
      if (!SchemaMigrator(db, fb).ensureTable(t, &err)) {
        ADD_FAILURE() << err.toStdString();
        return false;
      }
    return true;
  }

  // One legacy mix; a null QVariant leaves the column null. Quantities are
  // gravel_1 = base, gravel_2 = base + 1, ... in column order.
  static void mix(ScheduleRig& r, const QVariant& code, const QVariant& standard, const QVariant& ks, double base = 1) {
    QString cols = "remi_code, standard, rul_ks";
    QString marks = "?, ?, ?";
    QVariantList values{code, standard, ks};
    int i = 0;
    for (const char* n : {"gravel_1", "gravel_2", "gravel_3", "gravel_4", "sand_1",   "sand_2",  "sand_3",
                          "cement_1", "cement_2", "cement_3", "cement_4", "cement_5", "water_1", "water_2",
                          "ad_1",     "ad_2",     "ad_3",     "ad_4",     "wc",       "sa",      "slg"}) {
      cols += QString(", ") + n;
      marks += ", ?";
      values << base + i++;
    }
    r.exec(handles::onhnd1, "INSERT INTO r_size (" + cols + ") VALUES (" + marks + ")", values);
  }
};
