#pragma once
// The print program's computation of a day's batches: each load of the day
// file is split into the batches of its BATCH row, and each batch gets the set
// amounts of its mix, corrected for the aggregates' grading and surface
// moisture and for the recycled water, rounded to the plant's scale steps.
// Weighed amounts are the panel's measurements: they are never computed here,
// and the weighed columns of every batch record stay 0.

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

namespace process {

struct BatchSettings {
  std::vector<QVariantMap> batchRows;  // BATCH: BM3, BNO1..BNO8
  QVariantMap rand;                    // RAND: G1.., S1.., C1.., W1.., AD1.., BNO
  QVariantMap pp;                      // first PP row: g1, g2, sand, sand2, cement.., water.., adm.., spc_time, W1W2
  int HHON = 1;                        // 1: moisture as a share of the surface-dry mass, 2: of the wet mass
};

// The mix of a day-file row (a standard-mix file row); nothing when it is not there.
using MixLookup = std::function<std::optional<QVariantMap>(const QVariantMap& dayRow)>;

struct BatchResult {
  std::vector<QVariantMap> batches;  // batch records, in day-file order
  int loads = 0;
  QString error;  // the row that stopped the computation, and why
  bool ok() const { return error.isEmpty(); }
};

// Computes every batch of the day. `rows` in the order the report lists them.
BatchResult computeBatches(const std::vector<QVariantMap>& rows, const QDate& date, const BatchSettings& settings,
                           const MixLookup& mixOf);

// The batch volumes of a load: the BATCH row with the smallest BM3 not below
// the load gives the split, scaled to the load; the last batch takes the
// rounding rest so that the batches add up to the load. Empty with the reason
// when no row is large enough.
std::vector<double> batchVolumes(double load, const std::vector<QVariantMap>& batchRows, QString* why);

// Rounds to a multiple of step (half away from zero); a step of 0 rounds to
// `decimals` places.
double roundToStep(double value, double step, int decimals);

}  // namespace process
