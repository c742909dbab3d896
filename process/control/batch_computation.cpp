/*
 * Turns day-file rows into batch records with set amounts. For each row with a load,
 * computeBatches() fetches the mix, lets batchVolumes() split the load, then solves a small linear
 * system per batch to correct the aggregates for grading. Surface moisture is added to those
 * masses and taken off the mixing water, so the steps must run in that order, and roundToStep() is
 * applied only when the record is written. The first row that cannot be computed ends the run with
 * an error naming it, while batches made before it stay in the result.
 */
#include "process/control/batch_computation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "process/control/day_file.h"
#include "process/control/standard_mix.h"

namespace process {

namespace {

// A field that is blank or not a number reads as 0, so an unset step, moisture or share simply has
// no effect.
double num(const QVariantMap& row, const QString& field) { return rowValue(row, field).toDouble(); }
double num(const QVariantMap& row, const char* field) { return num(row, QString::fromLatin1(field)); }

// The value of the standard-mix row's field at a 1-based column position.
double atPosition(const QVariantMap& mix, const QStringList& order, int position) {
  // A PP position left at 0 or beyond the row gives an amount of 0, which is how a material the
  // plant does not use drops out.
  if (position < 1 || position > order.size()) return 0;
  return num(mix, order.at(position - 1));
}

// Solves a x = b by elimination with partial pivoting; false when singular.
template <size_t N>
bool solve(std::array<std::array<double, N>, N> a, std::array<double, N> b, std::array<double, N>* x) {
  // Each column is cleared above and below its pivot, so the matrix ends up diagonal and one
  // division per row gives x. Both arrays are taken by value, leaving the caller's untouched.
  for (size_t c = 0; c < N; ++c) {
    size_t p = c;
    // Taking the largest remaining entry as pivot keeps rounding errors small and avoids dividing
    // by a zero on the diagonal.
    for (size_t r = c + 1; r < N; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    if (std::fabs(a[p][c]) < 1e-9) return false;
    std::swap(a[p], a[c]);
    std::swap(b[p], b[c]);
    for (size_t r = 0; r < N; ++r) {
      if (r == c) continue;
      const double f = a[r][c] / a[c][c];
      for (size_t k = c; k < N; ++k) a[r][k] -= f * a[c][k];
      b[r] -= f * b[c];
    }
  }
  for (size_t i = 0; i < N; ++i) (*x)[i] = b[i] / a[i][i];
  return true;
}

QString rowName(const QVariantMap& row, int index) {
  return QStringLiteral("%1번째 송장(시간 %2, 차번 %3, 배합 %4)")
      .arg(index + 1)
      .arg(rowValue(row, QStringLiteral("TIME")).toString().trimmed(),
           rowValue(row, QStringLiteral("CNO")).toString().trimmed(),
           rowValue(row, QStringLiteral("BCODE")).toString().trimmed());
}

QString batchTime(const QString& hhmm, int seconds) {
  // Padding makes "930" into "0930" before hours and minutes are cut out; with 90 seconds added
  // the result is "09:31:30".
  const QString t = hhmm.trimmed().rightJustified(4, u'0');
  const int start = t.left(2).toInt() * 3600 + t.mid(2, 2).toInt() * 60 + seconds;
  return QStringLiteral("%1:%2:%3")
      .arg(start / 3600, 2, 10, QChar(u'0'))
      .arg((start / 60) % 60, 2, 10, QChar(u'0'))
      .arg(start % 60, 2, 10, QChar(u'0'));
}

}  // namespace

double roundToStep(double value, double step, int decimals) {
  if (step > 0) {
    const double n = std::round(value / step);
    const double r = n * step;
    // Removes binary noise, such as 0.30000000000000004 from 3 steps of 0.1. With a step set,
    // `decimals` is not used: 123 at step 5 gives 125.
    return std::round(r * 100.0) / 100.0;
  }
  const double f = std::pow(10.0, decimals);
  return std::round(value * f) / f;
}

std::vector<double> batchVolumes(double load, const std::vector<QVariantMap>& batchRows, QString* why) {
  const QVariantMap* best = nullptr;
  for (const QVariantMap& r : batchRows) {
    const double bm3 = num(r, "BM3");
    // The small tolerance lets a load equal to BM3 match despite rounding noise. Of rows with the
    // same BM3 the first one wins.
    if (bm3 + 1e-9 >= load && (!best || bm3 < num(*best, "BM3"))) best = &r;
  }
  if (!best) {
    if (why) *why = QStringLiteral("%1 m3 이상인 루베별 배치량(BATCH)이 없습니다").arg(load, 0, 'f', 2);
    return {};
  }
  std::vector<double> split;
  for (int i = 1; i <= 8; ++i) {
    const double v = num(*best, QStringLiteral("BNO%1").arg(i));
    // Empty BNO fields are skipped, so they make no batch and the last entry kept is a real one
    // that can take the rest.
    if (v > 0) split.push_back(v);
  }
  double sum = 0;
  for (double v : split) sum += v;
  if (split.empty() || sum <= 0) {
    if (why) *why = QStringLiteral("루베별 배치량 %1 m3 줄에 배치량이 없습니다").arg(num(*best, "BM3"), 0, 'f', 2);
    return {};
  }
  std::vector<double> out;
  double given = 0;
  for (size_t i = 0; i < split.size(); ++i) {
    // Shares are scaled by the sum of the BNO values, not by BM3. A load of 5 over 2, 2, 2 gives
    // 1.67, 1.67 and then 5 - 3.34 = 1.66.
    double v = i + 1 == split.size() ? load - given : std::round(split[i] * load / sum * 100.0) / 100.0;
    v = std::round(v * 100.0) / 100.0;
    out.push_back(v);
    given += v;
  }
  return out;
}

BatchResult computeBatches(const std::vector<QVariantMap>& rows, const QDate& date, const BatchSettings& s,
                           const MixLookup& mixOf) {
  BatchResult out;
  const QVariantMap& pp = s.pp;
  const QVariantMap& rand = s.rand;
  // Batch numbers start at RAND's BNO, at least 1, and run on through all loads of the day.
  int xno = std::max(1, int(num(rand, "BNO")));
  const int interval = std::max(0, int(num(pp, "spc_time")));
  const QString w1w2 = rowValue(pp, QStringLiteral("W1W2")).toString().trimmed().toUpper();
  const QString xdate = date.toString(QStringLiteral("yyyy-MM-dd"));

  for (size_t i = 0; i < rows.size(); ++i) {
    const QVariantMap& row = rows[i];
    const double load = std::round(num(row, "LUBE") * 100.0) / 100.0;
    if (load <= 0) continue;  // a blank row of the day file carries no load
    const QString name = rowName(row, int(i));
    std::optional<QVariantMap> mix = mixOf(row);
    if (!mix) {
      out.error = name + QStringLiteral(": 시방배합 파일에 없는 배합입니다");
      return out;
    }
    QString why;
    const std::vector<double> volumes = batchVolumes(load, s.batchRows, &why);
    if (volumes.empty()) {
      out.error = name + QStringLiteral(": ") + why;
      return out;
    }
    QStringList order;
    // Positions in PP are counted along this list. A QVariantMap iterates in key order, so without
    // "_order" the positions refer to the sorted field names.
    for (auto it = mix->begin(); it != mix->end(); ++it) order << it.key();
    // A standard-mix row keeps its file's field order in "_order" when given.
    const QStringList fileOrder = rowValue(*mix, QStringLiteral("_order")).toStringList();
    if (!fileOrder.isEmpty()) order = fileOrder;
    auto mixAt = [&](const char* ppField) { return atPosition(*mix, order, int(num(pp, ppField))); };
    const double G[2] = {mixAt("g1"), mixAt("g2")};
    const double S[2] = {mixAt("sand"), mixAt("sand2")};
    const double C[3] = {mixAt("cement"), mixAt("cement2"), mixAt("cement3")};
    const double W[2] = {mixAt("water"), mixAt("water2")};
    const double A[4] = {mixAt("adm"), mixAt("adm1"), mixAt("adm2"), mixAt("adm3")};

    // Grading: p[g][s] of gravel g is of sand size, r[s][g] of sand s of gravel size.
    double p[2][2], r[2][2];
    for (int g = 0; g < 2; ++g)
      for (int sd = 0; sd < 2; ++sd) {
        // Percentages become fractions. The indexes follow the field names, so GULG1S2 goes to
        // p[0][1] and JANS2G1 to r[1][0].
        p[g][sd] = num(row, QStringLiteral("GULG%1S%2").arg(g + 1).arg(sd + 1)) / 100.0;
        r[sd][g] = num(row, QStringLiteral("JANS%1G%2").arg(sd + 1).arg(g + 1)) / 100.0;
      }
    const double mG[2] = {num(row, "MOISG1"), num(row, "MOISG2")};
    const double mS[2] = {num(row, "MOISS1"), num(row, "MOISS2")};
    const double hoy[2] = {num(row, "HOY1"), num(row, "HOY2")};
    // The upper limit keeps the later divisors 1 - m/100 and 1 - hoy/100 above zero.
    for (double m : {mG[0], mG[1], mS[0], mS[1], hoy[0], hoy[1]})
      if (m < 0 || m >= 100) {
        out.error = name + QStringLiteral(": 표면수·회수수 값은 0 이상 100 미만이어야 합니다");
        return out;
      }

    for (size_t b = 0; b < volumes.size(); ++b) {
      const double v = volumes[b];
      // Weighed surface-dry masses x (G1, G2, S1, S2) such that the pure
      // fractions they carry give the mix: gravel g keeps 1 - sum of its sand
      // share and receives the gravel share of the sands, and so on.
      std::array<std::array<double, 4>, 4> a{};
      // Amounts per m3 times the batch volume: the pure gravel and sand the batch has to contain.
      std::array<double, 4> need{G[0] * v, G[1] * v, S[0] * v, S[1] * v}, x{};
      for (int g = 0; g < 2; ++g) {
        a[g][g] = 1.0 - p[g][0] - p[g][1];
        for (int sd = 0; sd < 2; ++sd) a[g][2 + sd] = r[sd][g];
      }
      // Each column of the matrix sums to 1, so the correction shifts mass between materials but
      // keeps the total. With G1 1000, S1 800, 5% sand in G1 and 10% gravel in S1, x is about
      // 964.7 and 835.3, again 1800.
      for (int sd = 0; sd < 2; ++sd) {
        a[2 + sd][2 + sd] = 1.0 - r[sd][0] - r[sd][1];
        for (int g = 0; g < 2; ++g) a[2 + sd][g] = p[g][sd];
      }
      // A negative mass means no mixture of these materials can meet the need; tiny negatives are
      // rounding noise and are clamped to 0 below.
      if (!solve<4>(a, need, &x) || std::any_of(x.begin(), x.end(), [](double q) { return q < -1e-6; })) {
        out.error = name + QStringLiteral(": 통과율·잔류율로 골재량을 보정할 수 없습니다");
        return out;
      }
      // Surface moisture: the wet mass to weigh and the water it brings.
      double wet[4], surfaceWater = 0;
      const double m[4] = {mG[0], mG[1], mS[0], mS[1]};
      for (int k = 0; k < 4; ++k) {
        const double dry = std::max(0.0, x[size_t(k)]);
        // At 5% moisture, 950 dry weighs 1000 when the share is of the wet mass (HHON 2) and 997.5
        // otherwise, bringing 50 or 47.5 of water.
        wet[k] = s.HHON == 2 ? dry / (1.0 - m[k] / 100.0) : dry * (1.0 + m[k] / 100.0);
        surfaceWater += wet[k] - dry;
      }
      // The water carried in by the aggregates is already part of the mix's water, so only the
      // difference is added.
      const double water = (W[0] + W[1]) * v - surfaceWater;
      if (water < -1e-6) {
        out.error = name + QStringLiteral(": 골재의 표면수가 배합수보다 많습니다");
        return out;
      }
      // The mixing water between W1 and W2, then each raised by its recycled-water share.
      double share1 = 1.0;
      if (w1w2 == QLatin1String("W2")) {
        share1 = 0.0;
      } else if (w1w2 != QLatin1String("W1")) {
        const double l1 = num(row, "LQ1"), l2 = num(row, "LQ2");
        if (l1 + l2 > 0)
          share1 = l1 / (l1 + l2);
        else if (W[0] + W[1] > 0)
          share1 = W[0] / (W[0] + W[1]);
      }
      // Dividing keeps the pure water right: 90 needed at a 10% recycled-water share gives 100 to
      // weigh.
      const double w1 = std::max(0.0, water) * share1 / (1.0 - hoy[0] / 100.0);
      const double w2 = std::max(0.0, water) * (1.0 - share1) / (1.0 - hoy[1] / 100.0);

      // A scale step missing from RAND reads as 0, so aggregates, cement and water round to whole
      // units and admixtures to two decimals.
      auto step = [&](const QString& f) { return num(rand, f); };
      QVariantMap rec{
          {QStringLiteral("xdate"), xdate},
          {QStringLiteral("xno"), xno++},
          {QStringLiteral("car_inc"), out.loads + 1},
          {QStringLiteral("xtime"), batchTime(rowValue(row, QStringLiteral("TIME")).toString(), int(b) * interval)},
          {QStringLiteral("xvol"), v},
          {QStringLiteral("car_no"), rowValue(row, QStringLiteral("CNO")).toString().trimmed()},
          {QStringLiteral("sno"), rowValue(row, QStringLiteral("BCODE")).toString()},
          {QStringLiteral("scode"), rowValue(row, QStringLiteral("SCODE")).toString()},
          {QStringLiteral("comp_name"), rowValue(row, QStringLiteral("SAHO")).toString()},
          {QStringLiteral("gongsa_nam"), rowValue(row, QStringLiteral("HYUN")).toString()},
          {QStringLiteral("qg1"), roundToStep(wet[0], step("G1"), 0)},
          {QStringLiteral("qg2"), roundToStep(wet[1], step("G2"), 0)},
          {QStringLiteral("qs1"), roundToStep(wet[2], step("S1"), 0)},
          {QStringLiteral("qs2"), roundToStep(wet[3], step("S2"), 0)},
          {QStringLiteral("qc1"), roundToStep(C[0] * v, step("C1"), 0)},
          {QStringLiteral("qc2"), roundToStep(C[1] * v, step("C2"), 0)},
          {QStringLiteral("qc3"), roundToStep(C[2] * v, step("C3"), 0)},
          {QStringLiteral("qc4"), 0.0},
          {QStringLiteral("qw1"), roundToStep(w1, step("W1"), 0)},
          {QStringLiteral("qw2"), roundToStep(w2, step("W2"), 0)},
          {QStringLiteral("qa1"), roundToStep(A[0] * v, step("AD1"), 2)},
          {QStringLiteral("qa2"), roundToStep(A[1] * v, step("AD2"), 2)},
          {QStringLiteral("qa3"), roundToStep(A[2] * v, step("AD3"), 2)},
          {QStringLiteral("qa4"), roundToStep(A[3] * v, step("AD4"), 2)},
          {QStringLiteral("qa5"), 0.0},
          {QStringLiteral("g1s1"), num(row, "GULG1S1")},
          {QStringLiteral("g1s2"), num(row, "GULG1S2")},
          {QStringLiteral("g2s1"), num(row, "GULG2S1")},
          {QStringLiteral("g2s2"), num(row, "GULG2S2")},
          {QStringLiteral("s1g1"), num(row, "JANS1G1")},
          {QStringLiteral("s1g2"), num(row, "JANS1G2")},
          {QStringLiteral("s2g1"), num(row, "JANS2G1")},
          {QStringLiteral("s2g2"), num(row, "JANS2G2")},
          {QStringLiteral("rsug1"), mG[0]},
          {QStringLiteral("rsug2"), mG[1]},
          {QStringLiteral("rsus1"), mS[0]},
          {QStringLiteral("rsus2"), mS[1]},
      };
      // The weighed columns belong to the panel: written as 0, never made up.
      for (const char* w : {"g1", "g2", "s1", "s2", "c1", "c2", "c3", "c4", "w1", "w2", "a1", "a2", "a3", "a4"})
        rec.insert(QString::fromLatin1(w), 0.0);
      // For the report: the row's grade name.
      rec.insert(QStringLiteral("_bhap"), rowValue(row, QStringLiteral("BHAP")).toString());
      out.batches.push_back(rec);
    }
    // Counted after the batches, so all batches of one load share the same car_inc, and skipped
    // blank rows use up no number.
    ++out.loads;
  }
  return out;
}

}  // namespace process
