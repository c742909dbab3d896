/*
 * Prepares the mix browse window: which view columns appear with what width and heading, and which
 * rows belong to the wanted series. Column names are matched without regard to case and returned
 * in the view's own spelling, so that they can serve as keys into the row maps, which use that
 * same spelling.
 */
#include "process/tools/mix_browse2.h"

#include <algorithm>
#include <set>

#include "app/core/text.h"

namespace process {

std::vector<BrowseColumn> mixBrowse2Columns(const QVariantMap& pp, const QStringList& printOrder,
                                            const QStringList& viewColumns) {
  auto inView = [&](const QString& name) {
    for (const QString& c : viewColumns)
      if (c.compare(name, Qt::CaseInsensitive) == 0) return c;
    return QString();
  };
  // Turns a band position into a view column in two steps: with g1 = 3 the third name of
  // printOrder is taken and then looked up in the view. A missing key, a position of 0 or past the
  // end, or a name the view lacks gives an empty field.
  auto at = [&](const char* key) {
    int pos = 0;
    for (auto it = pp.begin(); it != pp.end(); ++it)
      if (it.key().compare(QLatin1String(key), Qt::CaseInsensitive) == 0) pos = it.value().toInt();
    return pos >= 1 && pos <= printOrder.size() ? inView(printOrder.at(pos - 1)) : QString();
  };
  // Unlike at(), this falls back to the requested name when the view has no such column, so these
  // fields are never empty.
  auto find = [&](const char* name) {
    const QString c = inView(QString::fromLatin1(name));
    return c.isEmpty() ? QString::fromLatin1(name) : c;
  };
  return {
      {find("CODE"), 6, QStringLiteral("코드")},    {find("GMAX"), 4, QStringLiteral("골재")},
      {find("HCGD"), 4, QStringLiteral("강도")},    {find("SLMP"), 4, QStringLiteral("슬럼")},
      {find("WC"), 5, QStringLiteral(" W/C% ")},    {find("SA"), 5, QStringLiteral(" S/A% ")},
      {at("g1"), 5, QStringLiteral(" G1 ")},        {at("g2"), 5, QStringLiteral(" G2 ")},
      {at("g3"), 5, QStringLiteral(" G3 ")},        {at("g4"), 5, QStringLiteral(" G4 ")},
      {find("SAND"), 5, QStringLiteral(" S1 ")},    {find("SAND2"), 5, QStringLiteral(" S2 ")},
      {find("CEMENT"), 5, QStringLiteral(" C1 ")},  {find("CEMENT2"), 5, QStringLiteral(" C2 ")},
      {find("CEMENT3"), 5, QStringLiteral(" C3 ")}, {find("WATER"), 5, QStringLiteral(" W1 ")},
      {find("WATER2"), 5, QStringLiteral(" W2 ")},  {find("ADM"), 6, QStringLiteral(" A1 ")},
      {find("ADM1"), 6, QStringLiteral(" A2 ")},    {find("ADM2"), 6, QStringLiteral(" A3 ")},
      {find("ADM3"), 6, QStringLiteral(" A4 ")},    {find("UTW"), 5, QStringLiteral(" 중량 ")},
  };
}

std::vector<QVariantMap> mixBrowse2Rows(const Cursor& view, const QString& series) {
  // The view's rows as they are (the caller divides the slump for the day file).
  std::vector<QVariantMap> rows;
  const long long want = text::leadingNumber(series.trimmed());
  // Without a series column nothing can be matched, so the result is empty rather than the whole
  // view.
  if (view.columnIndex(QStringLiteral("msx")) < 0) return rows;
  for (int r = 0; r < view.rowCount(); ++r) {
    if (text::leadingNumber(view.value(r, QStringLiteral("msx")).toString().trimmed()) != want) continue;
    QVariantMap row;
    for (int c = 0; c < view.columns().size(); ++c) row.insert(view.columns().at(c), view.row(r).value(c));
    rows.push_back(std::move(row));
  }
  // A row without a code column counts as code 0, so all such rows would fall together into one.
  auto code = [](const QVariantMap& r) {
    for (auto it = r.begin(); it != r.end(); ++it)
      if (it.key().compare(QLatin1String("code"), Qt::CaseInsensitive) == 0) return it.value().toDouble();
    return 0.0;
  };
  // The sort has to be stable: among rows with equal codes the one that came first in the view
  // stays first, and it is the one kept below. Codes 12, 7, 12 give 7 and then the earlier 12.
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const QVariantMap& a, const QVariantMap& b) { return code(a) < code(b); });
  std::vector<QVariantMap> out;
  std::set<double> seen;
  for (const QVariantMap& r : rows)
    if (seen.insert(code(r)).second) out.push_back(r);
  return out;
}

}  // namespace process
