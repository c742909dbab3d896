/*
 * Folds the period's tickets and water trips into one `Truck` per number and driver name and
 * writes a row for each, sorted by number and name. Every ticket feeds the time range and competes
 * to be the truck's last row, while its status decides whether it counts as a trip, a return or
 * neither. Water trips are added after the tickets and outrank them as last row.
 */
#include "reports/forms/truck_report.h"

#include <QHash>
#include <cmath>
#include <tuple>

#include "reports/forms/truck_times.h"
#include "reports/frame/report_rows.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Read by name from tickets and trips alike, so both column lists must contain all six. Their
// order is that of the first six result fields.
const QStringList kShown{S("scode"), S("saho"), S("hcode"), S("hyun"), S("bcode"), S("bhap")};

// One truck and driver over the period.
struct Truck {
  QString cno, name;
  QVariantList shown;  // the six customer, site and mix values of the last row
  std::tuple<bool, QDate, int, int> last{false, QDate(), -1, -1};  // (water trip, date, time, ticket number)
  double 출하량 = 0;
  int 회전수 = 0, 회차수 = 0, 물차수 = 0;
  차량시각::범위 시각;
};

std::vector<집계열> columnsOf(std::initializer_list<송장열> cols) {
  std::vector<집계열> out;
  for (송장열 c : cols) out.push_back({집계::묶음, c});
  return out;
}

}  // namespace

// Looks at the word alone, blanks trimmed; the caller must check for status 1 itself.
bool 회차표시(const QVariant& chek_cont) { return chek_cont.toString().trimmed() == QStringLiteral("회차"); }

QStringList 차량별출하일보::결과열() const {
  return {S("scode"), S("거래처"), S("hcode"),  S("현장명"), S("bcode"),  S("규격명"), S("cno"),
          S("name"),  S("출하량"), S("회전수"), S("회차수"), S("물차수"), S("첫차"),   S("막차")};
}

// The customer, site and mix fields of the result have no column here.
std::vector<격자열> 차량별출하일보::격자() const {
  return {{S("차번호"), S("cno"), {}, 6},
          {S("기사명"), S("name"), {}, 12},
          {S("운반량"), S("출하량"), S("#,##0.00"), 10},
          {S("회전수"), S("회전수"), S("#,##0"), 6},
          {S("회차수"), S("회차수"), S("#,##0"), 6},
          {S("물차수"), S("물차수"), S("#,##0"), 6},
          {S("첫 차"), S("첫차"), {}, 6},
          {S("막 차"), S("막차"), {}, 6}};
}

bool 차량별출하일보::dis_grid(일보문맥& 문맥, Cursor* 결과, QString* error) {
  // `결재난::gul` looks up the approval boxes by `FINAME`.
  문맥.g.FINAME = 키();
  // Every ticket of the period whatever its status; the counted water trips.
  const auto ticketCols =
      columnsOf({송장열::date, 송장열::cono, 송장열::scode, 송장열::saho, 송장열::hcode, 송장열::hyun, 송장열::bcode,
                 송장열::bhap, 송장열::cno, 송장열::name, 송장열::lube, 송장열::chek, 송장열::chek_cont, 송장열::time});
  const auto tripCols = columnsOf({송장열::date, 송장열::scode, 송장열::saho, 송장열::hcode, 송장열::hyun,
                                   송장열::bcode, 송장열::bhap, 송장열::cno, 송장열::name, 송장열::time});
  Cursor t, w;
  if (!문맥.자료.목록({출하표::송장, 문맥.기간, ticketCols, 상태조건::전부, {}}, &t, error) ||
      !문맥.자료.목록({출하표::물차, 문맥.기간, tripCols, 상태조건::집계대상, {}}, &w, error))
    return false;

  QHash<QString, int> at;
  std::vector<Truck> trucks;
  // The returned reference holds only until the next new truck, since `trucks` may then move its
  // elements.
  auto truckOf = [&](const Cursor& c, int r) -> Truck& {
    const QString cno = c.value(r, S("cno")).toString().trimmed(), name = c.value(r, S("name")).toString().trimmed();
    const QString key = cno + u'\x1f' + name;
    auto it = at.constFind(key);
    if (it != at.constEnd()) return trucks[size_t(*it)];
    at.insert(key, int(trucks.size()));
    // The values go by member position, so a new member of `Truck` must be added here too. The
    // `{}` for `last` gives zeros for time and number, not the -1 of the member's own default.
    trucks.push_back({cno, name, {}, {}, 0, 0, 0, 0, {}});
    return trucks.back();
  };
  // The six values of the truck's last row: its tickets in date, time and
  // number order, then its water trips.
  auto takeShown = [](Truck& k, const Cursor& c, int r, bool trip) {
    const int time = 차량시각::값(c.value(r, S("time")).toString()).value_or(-1);
    const int cono = trip ? -1 : c.value(r, S("cono")).toInt();
    const auto rank = std::make_tuple(trip, c.value(r, S("date")).toDate(), time, cono);
    // While `shown` is empty the first row is taken whatever its rank; without that test an
    // undated ticket with an unreadable time would rank below the starting value and leave the six
    // fields blank.
    if (!k.shown.isEmpty() && rank < k.last) return;
    k.last = rank;
    k.shown.clear();
    for (const QString& col : kShown) k.shown << c.value(r, col);
  };
  for (int r = 0; r < t.rowCount(); ++r) {
    문맥.거래처.확인(t.value(r, S("scode")).toString());
    Truck& k = truckOf(t, r);
    const int chek = t.value(r, S("chek")).toInt();
    // Statuses 1 and 5 add no volume and no trip, and of these only a status-1 ticket marked as
    // returned is counted at all.
    if (chek != 1 && chek != 5) {
      k.출하량 += t.value(r, S("lube")).toDouble();
      ++k.회전수;
    } else if (chek == 1 && 회차표시(t.value(r, S("chek_cont")))) {
      ++k.회차수;
    }
    k.시각.더하기(t.value(r, S("time")).toString());
    // This runs for every status, so a cancelled or diverted ticket can supply the customer, site
    // and mix shown.
    takeShown(k, t, r, false);
  }
  // A truck known only from water trips gets its line here, with no volume and its times taken
  // from the trips.
  for (int r = 0; r < w.rowCount(); ++r) {
    Truck& k = truckOf(w, r);
    ++k.물차수;
    k.시각.더하기(w.value(r, S("time")).toString());
    takeShown(k, w, r, true);
  }

  const QStringList columns = 결과열();
  *결과 = Cursor(columns);
  결과->reserve(int(trucks.size()));
  for (const Truck& k : trucks)
    결과->appendRow({k.shown.value(0), k.shown.value(1), k.shown.value(2), k.shown.value(3), k.shown.value(4),
                     k.shown.value(5), k.cno, k.name, std::round(k.출하량 * 100) / 100, k.회전수, k.회차수, k.물차수,
                     k.시각.첫차글(), k.시각.막차글()});
  *결과 = 일보행::정렬(*결과, {{S("cno")}, {S("name")}});
  return true;
}
