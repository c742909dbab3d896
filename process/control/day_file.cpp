/*
 * Day-file rows are worked on here as in-memory maps whose field names may differ in case, so
 * fields are read and written through rowValue() and setRowValue(). A row's TIME selects a band,
 * the band's values are copied into the row, and the grade name is then looked up by series and
 * mix code. Sorting yields a list of record numbers and leaves the rows themselves in place.
 */
#include "process/control/day_file.h"

#include <algorithm>
#include <cmath>

#include "process/control/bands.h"
#include "process/control/process_tables.h"

namespace process {

// An exact key wins; otherwise a scan ignoring case decides. An absent field gives an invalid
// QVariant, which reads as an empty string or 0.
QVariant rowValue(const QVariantMap& row, const QString& field) {
  auto it = row.constFind(field);
  if (it != row.constEnd()) return it.value();
  for (auto i = row.begin(); i != row.end(); ++i)
    if (i.key().compare(field, Qt::CaseInsensitive) == 0) return i.value();
  return {};
}

// A matching key keeps its spelling: writing "TIME" into a row that holds "time" changes that
// entry instead of adding a second one.
void setRowValue(QVariantMap& row, const QString& field, const QVariant& v) {
  for (auto i = row.begin(); i != row.end(); ++i)
    if (i.key().compare(field, Qt::CaseInsensitive) == 0) {
      i.value() = v;
      return;
    }
  row.insert(field, v);
}

QVariantMap BandTable::valuesFor(int t) const {
  QVariantMap out;
  if (rows.empty()) return out;
  std::vector<int> numbers;
  numbers.reserve(times.size());
  for (const QString& s : times) numbers.push_back(bands::timeValue(s));
  int k = bands::bandOf(numbers, t);
  // A time that falls in no band takes the first row's values. Only an empty table gives an empty
  // map, and assignBand() then leaves the row untouched.
  if (k < 0) k = 0;
  const QVariantMap& band = rows[size_t(k)];
  for (const BandField& f : bandFields()) out.insert(f.day, rowValue(band, f.pp).toDouble());
  return out;
}

void assignBand(QVariantMap& row, const BandTable& bands) {
  const QVariantMap values = bands.valuesFor(bands::timeValue(rowValue(row, QStringLiteral("TIME")).toString()));
  for (auto it = values.begin(); it != values.end(); ++it) setRowValue(row, it.key(), it.value());
}

int assignBandsAndNames(std::vector<QVariantMap>& rows, const BandTable& bands, StandardMixCatalog& catalog,
                        const QString& i_msx) {
  int missing = 0;
  for (QVariantMap& row : rows) {
    assignBand(row, bands);
    QString series = rowValue(row, QStringLiteral("MSX")).toString().trimmed();
    if (series.isEmpty()) series = i_msx.trimmed();
    const QString bcode = rowValue(row, QStringLiteral("BCODE")).toString();
    std::optional<QVariantMap> mix;
    // A blank code is not looked up at all; the row gets the blank name and counts as missing.
    if (!bcode.trimmed().isEmpty()) mix = catalog.find(series, gradeCodeOf(bcode));
    if (mix) {
      setRowValue(row, QStringLiteral("BHAP"), gradeName(*mix));
    } else {
      setRowValue(row, QStringLiteral("BHAP"), kNoGrade);
      ++missing;
    }
  }
  return missing;
}

QString orderField(int order) {
  switch (order) {
    case 2:
      return QStringLiteral("MSX");
    case 3:
      return QStringLiteral("BCODE");
    case 4:
      return QStringLiteral("BHAP");
    case 5:
      return QStringLiteral("LUBE");
    case 6:
      return QStringLiteral("TIME");
    case 7:
      return QStringLiteral("CNO");
    case 8:
      return QStringLiteral("NUGE1");
    default:
      return {};
  }
}

std::vector<int> dayFileOrder(const std::vector<QVariantMap>& rows, int order) {
  std::vector<int> recnos(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) recnos[i] = int(i) + 1;
  const QString field = orderField(order);
  if (field.isEmpty()) return recnos;
  // LUBE and NUGE1 compare as numbers, since as text "10" would come before "9".
  const bool numeric = order == 5 || order == 8;
  // The list starts in ascending order, so LUBE values 6, 3, 6 give 2, 1, 3.
  std::stable_sort(recnos.begin(), recnos.end(), [&](int a, int b) {
    const QVariant va = rowValue(rows[size_t(a - 1)], field), vb = rowValue(rows[size_t(b - 1)], field);
    if (numeric) return va.toDouble() < vb.toDouble();
    // Character keys compare as the index did: the stored text, blanks included.
    return va.toString() < vb.toString();
  });
  return recnos;
}

double totalLube(const std::vector<QVariantMap>& rows) {
  double t = 0;
  for (const QVariantMap& r : rows) t += rowValue(r, QStringLiteral("LUBE")).toDouble();
  return std::round(t * 100.0) / 100.0;
}

}  // namespace process
