/*
 * Fills the truck standby database from the shipping database's truck list. The trucks are read
 * into memory first and the shipping connections closed, then the truck database is opened under a
 * connection name of its own. An embedded one is migrated before use. If its Car table counts zero
 * rows, the trucks, their clock-ins, the start setting, the update mark and one card read go in as
 * a single transaction.
 */
#include "tools/seed/seed_fleet.h"

#include <QSqlError>
#include <QSqlQuery>

#include "app/core/dialogs.h"
#include "app/core/work_folder.h"
#include "app/db/connections.h"
#include "app/db/schema_migrator.h"
#include "app/db/server_connector.h"
#include "app/db/server_settings.h"

namespace demo {

namespace {

// Binds the values by position, so their order must match the question marks in the SQL. On
// failure the driver's text goes to error, which must not be null.
bool exec(QSqlDatabase db, const QString& sql, const QVariantList& values, QString* error) {
  QSqlQuery q(db);
  q.prepare(sql);
  for (int i = 0; i < values.size(); ++i) q.bindValue(i, values.at(i));
  if (q.exec()) return true;
  *error = QStringLiteral("truck: ") + q.lastError().text();
  return false;
}

}  // namespace

bool seedFleetStandby(const WorkFolder& folder, const QDate& today, QString* error) {
  ServerSettings settings;
  if (!settings.load(folder, error)) return false;
  QtDatabaseOpener opener;
  HeadlessDialogs dialogs;
  Connections connections;
  ServerConnector connector(folder, settings, opener, dialogs, connections, nullptr);
  // The connector reports through dialogs; the headless ones collect the texts, which become the
  // error message here.
  if (!connector.sql_연결()) {
    *error = dialogs.texts().join(QStringLiteral(" / "));
    return false;
  }
  // The shipping database's trucks are the ones that clock in.
  std::vector<std::pair<QString, QString>> trucks;
  {
    // The query lives in its own block so that it is gone before closeAll() below.
    QSqlQuery q(connections.database(handles::nhnd1));
    if (!q.exec(QStringLiteral("SELECT cno, name FROM car ORDER BY cno"))) {
      *error = QStringLiteral("car: ") + q.lastError().text();
      return false;
    }
    while (q.next()) trucks.emplace_back(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
  }
  connections.closeAll();

  const ConnectionSpec spec = settings.truck();
  const QString qtName = QStringLiteral("seed_truck");
  DatabaseOpener::Failure failure;
  if (!opener.open(spec, qtName, &failure)) {
    *error = QStringLiteral("truck: ") + failure.message;
    // Even a failed open leaves the connection name registered, so it is removed on this path too.
    QSqlDatabase::removeDatabase(qtName);
    return false;
  }
  bool ok = true;
  {
    // The false argument fetches the connection without reopening it. This handle and the queries
    // on it must end with the block, because removeDatabase() below needs the name to be out of
    // use.
    QSqlDatabase db = QSqlDatabase::database(qtName, false);
    if (spec.embedded)
      ok = SchemaMigrator(db, SqlDialect::forDriver(spec.driver, spec.odbcDriver)).migrate(DbRole::Truck, error);
    QSqlQuery count(db);
    const bool empty =
        ok && count.exec(QStringLiteral("SELECT COUNT(*) FROM Car")) && count.next() && count.value(0).toInt() == 0;
    if (ok && empty) {
      const QString day = today.toString(QStringLiteral("yyyy-MM-dd"));
      const QString month = today.toString(QStringLiteral("yyyy-MM"));
      const QString tl = QStringLiteral(
          "INSERT INTO CarWork (PlanDate, CarNo, DriverName, CarStatus, StandbyOrder, "
          "TagTime, DayTotal, DayReal, DayAdjust, MonthTotal, YearTotal, GroupID, "
          "PriorOrder, InvoiceNo, InvoiceTime, PlanNo) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
      // A failure part way rolls all the rows back, so Car stays empty and a later run can start
      // again.
      db.transaction();
      for (int i = 0; ok && i < int(trucks.size()); ++i) {
        const auto& [cno, name] = trucks[size_t(i)];
        const int index = i + 1;
        // Index and card number both count from 1 in cno order: the first truck gets base position
        // 1 and card 7000000001.
        ok = exec(db,
                  QStringLiteral("INSERT INTO Car (CarNo, GroupID, CarIndex, PriorOrder, DriverName, IdCardNo) "
                                 "VALUES (?, 1, ?, ?, ?, ?)"),
                  {cno, index, index, name, QStringLiteral("%1").arg(7000000000LL + index)}, error);
        // Two earlier days of the month give the running totals something to show.
        int monthSum = 0;
        for (int back : {2, 1}) {
          const QDate d = today.addDays(-back);
          // Days of the previous month are skipped: on the 1st no earlier day is written, on the
          // 2nd just the 1st is.
          if (!ok || d.toString(QStringLiteral("yyyy-MM")) != month) continue;
          // For the second truck (i = 1) two days back gives real 2 and adjust 1, one day back
          // real 4 and adjust 1, so the day totals are 3 and 5.
          const int real = 2 + (i + back) % 3, adjust = (i % 2) ? 1 : 0;
          ok = exec(db, tl,
                    {d.toString(QStringLiteral("yyyy-MM-dd")), cno, name, QStringLiteral("10"), 990,
                     QStringLiteral("06:5%1:00").arg(i % 10), real + adjust, real, adjust, monthSum, 0, index, index,
                     QString(), QString(), QString()},
                    error);
          // Added after the insert, so a row's MonthTotal covers the days before it: 0, then 3,
          // then 8 on today's row for the second truck.
          monthSum += real + adjust;
        }
        // Today: the last truck has not clocked in; the second is out on delivery.
        if (ok && i + 1 < int(trucks.size())) {
          // The truck that is out gets status 20, order 990 and an invoice, while the waiting ones
          // queue by index. It takes at least three trucks to have one out, since the last is left
          // without a row.
          const bool out = i == 1;
          ok = exec(db, tl,
                    {day, cno, name, out ? QStringLiteral("20") : QStringLiteral("10"), out ? 990 : index,
                     QStringLiteral("07:%1:00").arg(10 + i * 3, 2, 10, QLatin1Char('0')), out ? 1 : 0, out ? 1 : 0, 0,
                     monthSum, 0, index, index, out ? QStringLiteral("1") : QString(),
                     out ? QStringLiteral("08:10:00") : QString(), out ? QStringLiteral("1") : QString()},
                    error);
        }
      }
      ok = ok && exec(db,
                      QStringLiteral("INSERT INTO Conf_Config (SectionKey, ItemKey, ItemValue, EditDate) "
                                     "VALUES ('CarStandby', 'StartCarNo', ?, CURRENT_TIMESTAMP)"),
                      {trucks.empty() ? QString() : trucks.front().first}, error);
      ok = ok && exec(db, QStringLiteral("INSERT INTO DataUpdated (TableName, UpdateTime) VALUES ('CarWork', ?)"),
                      {QStringLiteral("07:00:00")}, error);
      ok = ok && exec(db,
                      QStringLiteral("INSERT INTO CarTagLog (CarNo, DriverName, IdCardNo, TagTime) "
                                     "VALUES ('Error', '', '7999000001', ?)"),
                      {day + QStringLiteral(" 06:58:00")}, error);
      // The comma expression rolls back and then yields false, so ok keeps reporting the failure.
      ok = ok ? db.commit() : (db.rollback(), false);
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(qtName);
  return ok;
}

}  // namespace demo
