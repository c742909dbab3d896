#pragma once
// The durable record of a load that leaves a plant queue without a stored
// ticket: the dispatcher let a finished load go after its ticket could not be
// stored. The record (local table "SODBF\SONG_MISS") keeps the queue row as it
// stood, when and why, so that the ticket can be issued by hand later.

#include <QDateTime>
#include <QString>

#include "app/local/local_store.h"
#include "plant/queue_row.h"

namespace unissuedloads {

// Appends the record in one local transaction; false with the reason.
bool record(LocalStore& store, int plant, int row, const QueueRow& load, const QDate& workDate, const QDateTime& now,
            const QString& reason, QString* error);

}  // namespace unissuedloads
