/*
 * Turns a queue row into a record of the local table, creating that table first if needed, and
 * appends it inside a transaction that starts only once the record is complete.
 */
#include "plant/unissued_loads.h"

#include "app/local/local_tables.h"

namespace unissuedloads {

bool record(LocalStore& store, int plant, int row, const QueueRow& load, const QDate& workDate, const QDateTime& now,
            const QString& reason, QString* error) {
  const LocalTableDef* def = localtables::find(localtables::song_miss);
  if (!def || !store.create(*def, error)) return false;
  LocalTable t = store.table(localtables::song_miss);
  if (!t.valid()) {
    if (error) *error = localtables::song_miss + QStringLiteral(": cannot open");
    return false;
  }
  QVariantMap r = load.toRecord();
  // Inserted after toRecord(), so these values replace fields of the same name.
  r.insert(QStringLiteral("date"), workDate);
  r.insert(QStringLiteral("plant"), QString::number(plant));
  r.insert(QStringLiteral("clock"), now.time().toString(QStringLiteral("hh:mm:ss")));
  r.insert(QStringLiteral("row"), row);
  r.insert(QStringLiteral("reason"), reason.left(100));
  LocalTransaction tx(store);
  // An append result of 0 means failure and returns before the commit.
  if (t.append(r, error) == 0) return false;
  return tx.commit(error);
}

}  // namespace unissuedloads
