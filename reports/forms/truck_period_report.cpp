/*
 * Folds the period's tickets and water trips into one `Truck` per number and driver name, then
 * writes one result row for each. Tickets are read with every status, because `dis_grid` itself
 * sorts them into counted, returned, deleted and diverted. The column table is shared: `격자열로`
 * turns it into grid columns and `열합계` into a totals row, both in the table's order, so an entry's
 * place, field and masks serve the two alike.
 */
#include "reports/forms/truck_period_report.h"

#include <QHash>
#include <cmath>
#include <tuple>

#include "reports/forms/truck_report.h"
#include "reports/forms/truck_times.h"
#include "reports/frame/report_rows.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

const QColor kTruck(0, 255, 128), kPeriod(255, 255, 128), kStatus1(212, 208, 200), kMonth(255, 128, 0);

// Rounds to two decimals, so sums of doubles lose their binary remainder: 0.30000000000000004
// becomes 0.3.
double m3(double v) { return std::round(v * 100) / 100; }

// Running figures of one number and name. Tuples compare from the left and false sorts before
// true, so in `last` a water trip outranks every ticket whatever their dates.
struct Truck {
  QString cno, name;
  std::tuple<bool, QDate, int, int> last{false, QDate(), -1, -1};  // (water trip, date, time, ticket number)
  double lube = 0;                                                 // of the last row
  double 출하량 = 0, 회차량 = 0, 총출하량 = 0, 삭제량 = 0;
  int 회전수 = 0, 회차수 = 0, 월회차수 = 0, 총회전수 = 0, 삭제수 = 0, 물차수 = 0;
};

}  // namespace

const std::vector<일보열정의>& 차량월별열표() {
  static const std::vector<일보열정의> columns{
      {S("차번호"), S("cno"), S("9999"), {}, kTruck},
      {S("기사명"), S("name"), S("XXXXXXXXXX"), {}, kTruck},
      {S("출하량"), S("출하량"), S("99,999.99"), S("99,999.99"), kPeriod},
      {S("회전수"), S("회전수"), S("9999"), S("9999"), kPeriod},
      {S("회차량"), S("회차량"), S("99,999.99"), S("99,999.99"), kStatus1},
      {S("회차수"), S("회차수"), S("9999"), S("9999"), kStatus1},
      {S("총출하량"), S("총출하량"), S("99,999.99"), S("99,999.99"), kPeriod},
      {S("총회전수"), S("총_회전수"), S("9999"), S("9999"), kPeriod},
      {S("삭제량"), S("삭제량"), S("99,999.99"), S("99,999.99"), kStatus1},
      {S("삭제수"), S("삭제수"), S("9999"), S("9999"), kStatus1},
      {S("월회전"), S("월_회전수"), S("9999"), S("9999"), kMonth},
      {S("월회차"), S("월_회차수"), S("9999"), S("9999"), kMonth},
      {S("일물차"), S("물차수"), S("999"), S("9999"), kPeriod},
      {S("월물차"), S("월_물차수"), S("999"), S("9999"), kMonth},
  };
  return columns;
}

std::vector<격자열> 격자열로(const std::vector<일보열정의>& 열표) {
  std::vector<격자열> out;
  for (const 일보열정의& c : 열표) {
    const QString picture = c.합계() ? 일보행::마스크그림(c.마스크) : QString();
    // A title character counts as two places, and one place is added as margin: "출하량" with
    // "99,999.99" gives max(9, 6) + 1 = 10, "차번호" with "9999" gives max(4, 6) + 1 = 7.
    out.push_back({c.제목, c.필드, picture, std::max(int(c.마스크.size()), int(c.제목.size()) * 2) + 1, c.머리색, {}});
  }
  return out;
}

// The sums keep the index of their column in the table. A column without a totals mask, or whose
// field the rows lack, stays 0 and still holds its place.
std::vector<double> 열합계(const std::vector<일보열정의>& 열표, const Cursor& rows) {
  std::vector<double> sums(열표.size(), 0.0);
  for (size_t c = 0; c < 열표.size(); ++c) {
    if (!열표[c].합계()) continue;
    const int col = rows.columnIndex(열표[c].필드);
    if (col < 0) continue;
    for (int r = 0; r < rows.rowCount(); ++r) sums[c] += rows.row(r).at(col).toDouble();
    sums[c] = m3(sums[c]);
  }
  return sums;
}

QStringList 차량별월별출하일보::결과열() const {
  return {S("cno"),    S("name"),   S("lube"),      S("출하량"),   S("회전수"),
          S("회차량"), S("회차수"), S("월_회차수"), S("총출하량"), S("총_회전수"),
          S("삭제량"), S("삭제수"), S("월_회전수"), S("물차수"),   S("월_물차수")};
}

bool 차량별월별출하일보::dis_grid(일보문맥& 문맥, Cursor* 결과, QString* error) {
  std::vector<집계열> ticketCols, tripCols;
  for (송장열 c : {송장열::date, 송장열::cono, 송장열::scode, 송장열::cno, 송장열::name, 송장열::chek,
                   송장열::chek_cont, 송장열::lube, 송장열::time})
    ticketCols.push_back({집계::묶음, c});
  for (송장열 c : {송장열::date, 송장열::cno, 송장열::name, 송장열::time}) tripCols.push_back({집계::묶음, c});
  Cursor t, w;
  // If either read fails the build stops here, before `결과` is touched.
  if (!문맥.자료.목록({출하표::송장, 문맥.기간, ticketCols, 상태조건::전부, {}}, &t, error) ||
      !문맥.자료.목록({출하표::물차, 문맥.기간, tripCols, 상태조건::집계대상, {}}, &w, error))
    return false;

  QHash<QString, int> at;
  std::vector<Truck> trucks;
  // Finds or adds the truck of a row. The separator in the key keeps "1" + "23" apart from "12" +
  // "3". The reference points into `trucks`, and a later call may grow that vector and move its
  // elements, so use it only within the current row.
  auto truckOf = [&](const Cursor& c, int r) -> Truck& {
    const QString cno = c.value(r, S("cno")).toString().trimmed(), name = c.value(r, S("name")).toString().trimmed();
    const QString key = cno + u'\x1f' + name;
    auto it = at.constFind(key);
    if (it != at.constEnd()) return trucks[size_t(*it)];
    at.insert(key, int(trucks.size()));
    trucks.push_back({});
    trucks.back().cno = cno;
    trucks.back().name = name;
    return trucks.back();
  };
  // `lube` is the load of the truck's last row: its tickets in date, time and
  // number order, then its water trips (which carry none).
  auto takeLast = [](Truck& k, const Cursor& c, int r, bool trip, double lube) {
    // A blank or unreadable time ranks as -1, below every readable time of the same date.
    const int time = 차량시각::값(c.value(r, S("time")).toString()).value_or(-1);
    const auto rank =
        std::make_tuple(trip, c.value(r, S("date")).toDate(), time, trip ? -1 : c.value(r, S("cono")).toInt());
    // On equal rank the row read later wins.
    if (rank < k.last) return;
    k.last = rank;
    k.lube = lube;
  };
  for (int r = 0; r < t.rowCount(); ++r) {
    const int chek = t.value(r, S("chek")).toInt();
    // The skip stands before `truckOf`, so a truck with nothing but diverted tickets and no water
    // trip gets no line.
    if (chek == 5) continue;  // a diverted ticket counts nowhere
    문맥.거래처.확인(t.value(r, S("scode")).toString());
    Truck& k = truckOf(t, r);
    const double lube = t.value(r, S("lube")).toDouble();
    // Status 1 covers both returned and deleted tickets; the status word separates them. With one
    // counted, one returned and one deleted ticket of 6 each, 출하량 is 6, 회차량 12, 총출하량 12 and 삭제량 6.
    const bool returned = chek == 1 && 회차표시(t.value(r, S("chek_cont")));
    if (chek != 1) {
      k.출하량 += lube;
      ++k.회전수;
    } else {
      k.회차량 += lube;
      ++k.회차수;
      if (returned)
        ++k.월회차수;
      else {
        k.삭제량 += lube;
        ++k.삭제수;
      }
    }
    if (chek != 1 || returned) {
      k.총출하량 += lube;
      ++k.총회전수;
    }
    takeLast(k, t, r, false, lube);
  }
  // A truck that made only water trips is added here and shows zeros in the ticket figures.
  for (int r = 0; r < w.rowCount(); ++r) {
    Truck& k = truckOf(w, r);
    ++k.물차수;
    takeLast(k, w, r, true, 0);
  }

  *결과 = Cursor(결과열());
  // The values below must follow the order of `결과열`; 총회전수 and 물차수 each fill two fields.
  결과->reserve(int(trucks.size()));
  for (const Truck& k : trucks)
    결과->appendRow({k.cno, k.name, k.lube, m3(k.출하량), k.회전수, m3(k.회차량), k.회차수, k.월회차수, m3(k.총출하량),
                     k.총회전수, m3(k.삭제량), k.삭제수, k.총회전수, k.물차수, k.물차수});
  *결과 = 일보행::정렬(*결과, {{S("cno")}, {S("name")}});
  return true;
}
