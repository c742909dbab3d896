/*
 * Adds a fixed set of demo trucks to the `car` table, keyed by truck number. It connects with the
 * working folder's settings, then probes for each truck and inserts it if absent. The first error
 * ends the loop, trucks added before it are not taken back, and the connections are closed on
 * success and failure alike.
 */
#include "seed_trucks.h"

#include <QSqlError>
#include <QSqlQuery>

#include "core/dialogs.h"
#include "core/work_folder.h"
#include "db/connections.h"
#include "db/server_connector.h"
#include "db/server_settings.h"

namespace demo {

namespace {

// The fields stand in the column order of the INSERT below, and the binding list repeats that
// order.
struct DemoTruck {
  const char *cno, *belong, *name, *cellphone, *rem, *gubun;
};

// A managed truck, an owner-driver's truck, two hired ones (9001 carries
// loads of the demo day) and one of no class.
const DemoTruck kTrucks[] = {
    {"3001", " ", "한기사", "010-3333-3001", "충남80사", "2"},
    {"3002", " ", "남궁민수", "010-3333-3002", "충남81아", "3"},
    {"4001", "용차", "서기사", "010-4444-4001", "대전92자", "4"},
    {"9001", "용차", "용차기사", "010-9000-9001", "충남99자", "4"},
    {"5001", " ", "문기사", "", "세종10바", "5"},
};

}  // namespace

bool seedTruckMasters(const WorkFolder& folder, QString* error) {
  ServerSettings settings;
  if (!settings.load(folder, error)) return false;
  QtDatabaseOpener opener;
  HeadlessDialogs dialogs;
  Connections connections;
  ServerConnector connector(folder, settings, opener, dialogs, connections, nullptr);
  if (!connector.sql_연결()) {
    *error = dialogs.texts().join(QStringLiteral(" / "));
    return false;
  }
  // The handle's copy is let go before the connections close.
  const bool stored = [&] {
    QSqlDatabase db = connections.database(handles::nhnd1);
    for (const DemoTruck& t : kTrucks) {
      QSqlQuery probe(db);
      probe.prepare(QStringLiteral("SELECT COUNT(*) FROM car WHERE cno = ?"));
      probe.addBindValue(QString::fromUtf8(t.cno));
      QSqlQuery insert(db);
      insert.prepare(
          QStringLiteral("INSERT INTO car (cno, belong, name, cellphone, rem, gubun) VALUES (?, ?, ?, ?, ?, ?)"));
      for (const char* v : {t.cno, t.belong, t.name, t.cellphone, t.rem, t.gubun})
        insert.addBindValue(QString::fromUtf8(v));
      // The order of the tests does the work: the insert runs only when the probe succeeded and
      // counted 0. The probe's error is reported if it has one, otherwise the insert's.
      if (!(probe.exec() && probe.next() && (probe.value(0).toInt() > 0 || insert.exec()))) {
        *error = QStringLiteral("car: ") + (probe.lastError().isValid() ? probe.lastError() : insert.lastError()).text();
        return false;
      }
    }
    return true;
  }();
  connections.closeAll();
  return stored;
}

}  // namespace demo
