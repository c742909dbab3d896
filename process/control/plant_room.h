#pragma once
// The plant room's mix table: the batch panel batches by its own table of
// mixes, the dBase file MDESIGN2.DBF of the plant folder, with its settings
// row PP2.DBF (G1..G5: the positions of the gravel columns). The transfer
// replaces the mixes of every series 1 to 9 by the standard mixes of the quality
// side; each series is written as a complete new file that takes the old one's
// place only when whole, so a failure leaves the series as it was.

#include <QString>
#include <QVariantMap>
#include <functional>
#include <vector>

#include "app/db/cursor.h"

namespace process {

inline const QString kPlantRoomTable = QStringLiteral("MDESIGN2.DBF");
inline const QString kPlantRoomSettings = QStringLiteral("PP2.DBF");

// The table's rows with the series n replaced by the given rows (appended in
// code order); rows of other series stay where they were.
std::vector<QVariantMap> withSeriesReplaced(const std::vector<QVariantMap>& rows, int series,
                                            const std::vector<QVariantMap>& seriesRows);

// The transfer of series 1..9 from the standard-mix view. After each series
// `done(n)` is called; the first failure stops it with the reason.
bool transferToPlantRoom(const QString& tablePath, const Cursor& mdesign1, const std::function<void(int)>& done,
                         QString* error);

}  // namespace process
