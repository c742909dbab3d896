/*
 * Writes a few delivery orders for the given day, each naming the part of the building to be
 * poured, unless the day already has some. The check covers the day as a whole and not the single
 * orders, so one existing row of any customer is enough to add nothing.
 */
#include "tools/seed/seed_orders.h"

#include <QSqlError>
#include <QSqlQuery>

#include "app/core/dates.h"
#include "app/db/connections.h"

namespace demo {

bool seedOrders(Connections& connections, const QDate& today, QString* error) {
  QSqlDatabase db = connections.database(handles::nhnd);
  // The same text form serves the check and the inserts; were they to differ, a second run would
  // not find its own rows.
  const QString day = dates::text(today);
  QSqlQuery count(db);
  count.prepare(QStringLiteral("SELECT COUNT(*) FROM delivery WHERE deli_ymd = ?"));
  count.addBindValue(day);
  if (!count.exec() || !count.next()) {
    *error = count.lastError().text();
    return false;
  }
  if (count.value(0).toInt() > 0) return true;
  // seq numbers the orders within one customer and site: 100001 at 0001 has 1 and 2, the others
  // start again at 1.
  struct Order {
    const char *scode, *hcode;
    int seq;
    const char *tasul_cd, *tasul_nm, *gubun;
  };
  const Order orders[] = {
      {"100001", "0001", 1, "B1", "101동 지하주차장 기초", "1"},
      {"100001", "0001", 2, "S3", "101동 3층 슬래브", "1"},
      {"200001", "0001", 1, "F1", "관사 기초", "1"},
      {"300001", "0002", 1, "W2", "상가 옹벽", "2"},
  };
  for (const Order& o : orders) {
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("INSERT INTO delivery (scode, hcode, deli_ymd, deli_seq, tasul_cd, tasul_nm, gubun) VALUES (?, "
                       "?, ?, ?, ?, ?, ?)"));
    // The order here must follow the column list above, as the values are bound by position.
    for (const QVariant& v : {QVariant(QString::fromUtf8(o.scode)), QVariant(QString::fromUtf8(o.hcode)), QVariant(day),
                              QVariant(o.seq), QVariant(QString::fromUtf8(o.tasul_cd)),
                              QVariant(QString::fromUtf8(o.tasul_nm)), QVariant(QString::fromUtf8(o.gubun))})
      q.addBindValue(v);
    if (!q.exec()) {
      *error = QStringLiteral("delivery: ") + q.lastError().text();
      return false;
    }
  }
  return true;
}

}  // namespace demo
