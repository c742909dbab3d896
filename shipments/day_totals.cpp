/*
 * Adds up a day's tickets and schedules by plant and by customer class and works out remaining
 * volumes and shipping rates. The main pass fills two separate tallies from the same tickets: one
 * by exact plant number for the boxes, one by customer class and odd or even plant for the table.
 * Volumes are summed as whole hundredths and become doubles only when stored in the result. The
 * two tallies follow different rules, so their totals need not agree.
 */
#include "shipments/day_totals.h"

#include <cmath>

#include "app/core/text.h"
#include "tickets/status/ticket_status.h"

namespace 일집계 {

// The first character decides: "2013" is 관수. An empty code is treated as a blank, which sorts
// below '1' and so falls to 민수, as do codes starting with 0 or 1. Codes starting with 5 or a
// letter get 없음.
구분 고객구분(const QString& scode) {
  const QChar c = scode.isEmpty() ? QChar(u' ') : scode.at(0);
  if (c == u'2') return 구분::관수;
  if (c == u'3') return 구분::개인;
  if (c == u'4') return 구분::수의;
  if (c <= u'1') return 구분::민수;
  return 구분::없음;
}

QString 구분이름(구분 c) {
  switch (c) {
    case 구분::관수: return QStringLiteral("관수");
    case 구분::수의: return QStringLiteral("수의");
    case 구분::민수: return QStringLiteral("민수");
    case 구분::개인: return QStringLiteral("개인");
    case 구분::없음: break;
  }
  return {};
}

// Only plants 1 and 2 have a box; 0 tells the caller to leave the load out of the boxes.
int 상자호기(const QString& bno) {
  const QString b = bno.trimmed();
  if (b == QLatin1String("1")) return 1;
  if (b == QLatin1String("2")) return 2;
  return 0;
}

// Every load gets a column here: plant 3 goes to 1, plant 4 to 2, and a plant without a number to
// 2.
int 구분호기(const QString& bno) { return text::leadingNumber(bno) % 2 == 1 ? 1 : 2; }

// The rate in per cent with one decimal, halves rounded away from zero. Shipped 1 of 16 gives s =
// 100, p = 1600 and num = 100000; the exact 62.5 tenths become 201600 / 3200 = 63, so 6.3. Without
// a planned volume the rate is 0, which also avoids dividing by zero.
double 출하율(double shipped, double planned) {
  // In hundredths of a cubic metre, so a half is a half and not 0.0499999.
  const long long s = std::llround(shipped * 100), p = std::llround(planned * 100);
  if (p <= 0) return 0;
  const long long num = s * 1000;  // tenths of a per cent, times p
  const long long tenths = num >= 0 ? (2 * num + p) / (2 * p) : -((-2 * num + p) / (2 * p));
  return double(tenths) / 10.0;
}

namespace {
// Sums in hundredths, so that totals of many loads carry no rounding drift.
long long hundredths(double v) { return std::llround(v * 100); }
double volume(long long h) { return double(h) / 100.0; }
// A cell of a row; empty when the cursor lacks the column.
const QVariant& cell(const QVariantList& row, int column) {
  // Static, because the function returns a reference that must outlive the call.
  static const QVariant none;
  return column < 0 ? none : row.at(column);
}
// Cells already of their kind (as the router leaves them) are read as they are.
int number(const QVariant& v) { return v.typeId() == QMetaType::Int ? *static_cast<const int*>(v.constData()) : v.toInt(); }
double amount(const QVariant& v) {
  return v.typeId() == QMetaType::Double ? *static_cast<const double*>(v.constData()) : v.toDouble();
}
QString textOf(const QVariant& v) {
  return v.typeId() == QMetaType::QString ? *static_cast<const QString*>(v.constData()) : v.toString();
}
}  // namespace

결과 집계(const Cursor& tickets, const Cursor& schedules) {
  결과 r;
  // Indexed by plant number, so slot 0 stays unused.
  std::array<long long, 3> box{};
  std::array<std::array<long long, 3>, k구분수> byClass{};
  const int cChek = tickets.columnIndex(QStringLiteral("chek"));
  const int cLube = tickets.columnIndex(QStringLiteral("lube"));
  const int cBno = tickets.columnIndex(QStringLiteral("bno"));
  const int cScode = tickets.columnIndex(QStringLiteral("scode"));
  for (int i = 0; i < tickets.rowCount(); ++i) {
    const QVariantList& row = tickets.row(i);
    if (!송장상태::집계(number(cell(row, cChek)))) continue;
    const long long lube = hundredths(amount(cell(row, cLube)));
    const QString bno = textOf(cell(row, cBno));
    if (const int p = 상자호기(bno)) {
      box[size_t(p)] += lube;
      ++r.호기대수[size_t(p)];
    }
    const 구분 c = 고객구분(textOf(cell(row, cScode)));
    // A load without a class still counts in its box but not in the table.
    if (c != 구분::없음) byClass[size_t(c)][size_t(구분호기(bno))] += lube;
  }
  std::array<long long, k구분수> planned{};
  long long allPlanned = 0;
  const int sYe = schedules.columnIndex(QStringLiteral("ye"));
  const int sScode = schedules.columnIndex(QStringLiteral("scode"));
  for (int i = 0; i < schedules.rowCount(); ++i) {
    const QVariantList& row = schedules.row(i);
    const long long ye = hundredths(amount(cell(row, sYe)));
    // Includes schedules without a class: 100 planned for a 관수 customer and 10 for a code starting
    // with 9 give tot_ye 110, but 총계.예정 100.
    allPlanned += ye;
    const 구분 c = 고객구분(textOf(cell(row, sScode)));
    if (c != 구분::없음) planned[size_t(c)] += ye;
  }

  long long totalPlanned = 0, totalRemaining = 0;
  std::array<long long, 3> totalShipped{};
  for (int c = 0; c < k구분수; ++c) {
    const auto& shippedByPlant = byClass[size_t(c)];
    const long long shipped = shippedByPlant[1] + shippedByPlant[2];
    구분합계& g = r.구분[size_t(c)];
    g.예정 = volume(planned[size_t(c)]);
    g.출하[1] = volume(shippedByPlant[1]);
    g.출하[2] = volume(shippedByPlant[2]);
    // Goes negative when more was shipped than planned: 10 planned and 12 shipped leave -2, at a
    // rate of 120.
    g.잔량 = volume(planned[size_t(c)] - shipped);
    g.율 = 출하율(volume(shipped), g.예정);
    totalPlanned += planned[size_t(c)];
    totalRemaining += planned[size_t(c)] - shipped;
    totalShipped[1] += shippedByPlant[1];
    totalShipped[2] += shippedByPlant[2];
  }
  r.총계.예정 = volume(totalPlanned);
  r.총계.출하[1] = volume(totalShipped[1]);
  r.총계.출하[2] = volume(totalShipped[2]);
  r.총계.잔량 = volume(totalRemaining);
  // Computed from the summed volumes; averaging the class rates would weigh small and large
  // classes alike.
  r.총계.율 = 출하율(volume(totalShipped[1] + totalShipped[2]), r.총계.예정);

  r.호기량[1] = volume(box[1]);
  r.호기량[2] = volume(box[2]);
  r.tot_ye = volume(allPlanned);
  // Taken from the boxes, so a load of 6 from plant 3 is missing here although it is in 총계.출하[1]
  // when its customer has a class.
  r.tot_ch = volume(box[1] + box[2]);
  r.tot_jan = volume(allPlanned - box[1] - box[2]);
  r.대수 = r.호기대수[1] + r.호기대수[2];
  return r;
}

// Sums the stored jan of the rows passed in, not planned minus shipped, so the result follows
// whatever filter the caller applied. Without a jan column the sum is 0.
double 잔량합(const Cursor& shownSchedules) {
  long long sum = 0;
  const int j = shownSchedules.columnIndex(QStringLiteral("jan"));
  for (int i = 0; i < shownSchedules.rowCount(); ++i) sum += hundredths(amount(cell(shownSchedules.row(i), j)));
  return volume(sum);
}

}  // namespace 일집계
