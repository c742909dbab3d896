/*
 * Replaces the mixes in the plant room's table one series at a time. For each series the table is
 * read, the old rows of that series are dropped, the view's rows are added in code order, and the
 * file is rewritten.
 */
#include "process/control/plant_room.h"

#include <algorithm>
#include <cmath>

#include "app/core/text.h"
#include "app/dbf/dbf_table.h"
#include "process/control/day_file.h"

namespace process {

namespace {
// The series is compared as a number, so blanks around the stored text do not matter.
int seriesOf(const QVariantMap& row) {
  return int(text::leadingNumber(rowValue(row, QStringLiteral("MSX")).toString().trimmed()));
}
}  // namespace

std::vector<QVariantMap> withSeriesReplaced(const std::vector<QVariantMap>& rows, int series,
                                            const std::vector<QVariantMap>& seriesRows) {
  std::vector<QVariantMap> out;
  for (const QVariantMap& r : rows)
    if (seriesOf(r) != series) out.push_back(r);
  std::vector<QVariantMap> add = seriesRows;
  // CODE is compared as a number, and the stable sort keeps view order among equal codes.
  std::stable_sort(add.begin(), add.end(), [](const QVariantMap& a, const QVariantMap& b) {
    return rowValue(a, QStringLiteral("CODE")).toDouble() < rowValue(b, QStringLiteral("CODE")).toDouble();
  });
  out.insert(out.end(), add.begin(), add.end());
  return out;
}

bool transferToPlantRoom(const QString& tablePath, const Cursor& mdesign1, const std::function<void(int)>& done,
                         QString* error) {
  for (int n = 1; n <= 9; ++n) {
    std::vector<QVariantMap> current;
    {
      // The table is read again for each series because the previous pass rewrote it; rows read
      // once before the loop would bring back the old mixes. The inner block closes it before the
      // rewrite.
      auto t = dbf::Table::open(tablePath, dbf::Table::Mode::ReadOnly, error);
      if (!t) return false;
      current = t->records();
    }
    // The plant room's table takes the view's rows as they are (its slump as stored).
    std::vector<QVariantMap> rows;
    const int msx = mdesign1.columnIndex(QStringLiteral("msx"));
    for (int r = 0; msx >= 0 && r < mdesign1.rowCount(); ++r) {
      if (text::leadingNumber(mdesign1.value(r, QStringLiteral("msx")).toString().trimmed()) != n) continue;
      QVariantMap row;
      for (int c = 0; c < mdesign1.columns().size(); ++c)
        row.insert(mdesign1.columns().at(c), mdesign1.row(r).value(c));
      rows.push_back(row);
    }
    if (!dbf::rewrite(tablePath, withSeriesReplaced(current, n, rows), error)) {
      // The series number is put before the reason, so the operator sees where the transfer
      // stopped; the series before it are already written.
      if (error) *error = QStringLiteral("%1 번 배합: ").arg(n) + *error;
      return false;
    }
    if (done) done(n);
  }
  return true;
}

}  // namespace process
