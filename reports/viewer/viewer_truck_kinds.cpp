// The per-truck kinds of the general report viewer: by truck and month (5),
// first and last times per truck (8) and the truck ledger (9). They list the
// tickets of their days (every status: each figure has its own rule) rather
// than summing on the server.
#include <QHash>

#include "app/core/dates.h"
#include "app/print/value_format.h"
#include "reports/forms/truck_period_report.h"
#include "reports/forms/truck_report.h"
#include "reports/forms/truck_times.h"
#include "reports/viewer/viewer_kind_rows.h"

namespace 보기종류 {

namespace {

using namespace 보기종류::행;

// ---- per truck (5, 8, 9) ------------------------------------------------------------------------

struct TruckKey {
  // Gives each pair of truck number and name an index in order of first appearance. One number
  // driven under two names therefore counts as two trucks.
  QHash<QString, int> at;
  QStringList order;
  // A new pair gets the next free index, which equals the number of pairs known before the call.
  // The callers rely on this to keep their own vector in step.
  int of(const QString& cno, const QString& name) {
    const QString key = cno + kSep + name;
    auto it = at.constFind(key);
    if (it != at.constEnd()) return *it;
    at.insert(key, int(order.size()));
    order << key;
    return int(order.size()) - 1;
  }
};

// Makes one chart item per row, in row order, so it has to be given the ordered table. A truck
// number with two names appears twice.
std::vector<차트자료::항목> tripChart(const Cursor& rows) {
  std::vector<차트자료::항목> items;
  for (int r = 0; r < rows.rowCount(); ++r)
    items.push_back({rows.value(r, S("cno")).toString(), rows.value(r, S("회전수")).toDouble()});
  return items;
}

bool truckMonths(출하자료원& 자료, const 입력& in, 결과* out, QString* error) {
  // One read covers both the period and the whole start month, and a single pass over it fills
  // both sets of figures.
  const 보고기간 span = 읽을기간(in.기간);
  Cursor t;
  std::vector<집계열> cols;
  for (송장열 c : {송장열::date, 송장열::cno, 송장열::name, 송장열::chek, 송장열::chek_cont, 송장열::lube})
    cols.push_back({집계::묶음, c});
  if (!자료.목록({출하표::송장, span, cols, 상태조건::전부, {}}, &t, error)) return false;
  // The calendar month of the start date, whatever the end date is. With an invalid period both
  // ends stay invalid dates.
  const QDate first = in.기간.valid() ? QDate(in.기간.시작.year(), in.기간.시작.month(), 1) : QDate();
  const 보고기간 month{first, first.isValid() ? first.addMonths(1).addDays(-1) : QDate()};

  struct Truck {
    QString cno, name;
    double 출하량 = 0, 회차량 = 0, 삭제량 = 0;
    int 회전수 = 0, 회차수 = 0, 삭제수 = 0, 월회전 = 0, 월회차 = 0, 물차 = 0, 월물차 = 0;
  };
  TruckKey keys;
  std::vector<Truck> trucks;
  // An index equal to the vector's size means that the pair is new, so its element is appended at
  // exactly that place. The reference holds only until the next call, which may move the elements.
  auto truck = [&](const Cursor& c, int r) -> Truck& {
    const QString cno = trimmed(c, r, "cno"), name = trimmed(c, r, "name");
    const int i = keys.of(cno, name);
    if (size_t(i) == trucks.size()) trucks.push_back({cno, name});
    return trucks[size_t(i)];
  };
  for (int r = 0; r < t.rowCount(); ++r) {
    const int chek = t.value(r, S("chek")).toInt();
    if (chek == 5) continue;  // a diverted ticket counts nowhere
    const QDate d = t.value(r, S("date")).toDate();
    const bool inPeriod = in.기간.contains(d), inMonth = month.contains(d);
    // Skipped before `truck` is called, so that a row outside both stretches does not open a truck
    // with nothing but zeros.
    if (!inPeriod && !inMonth) continue;
    Truck& k = truck(t, r);
    const double lube = t.value(r, S("lube")).toDouble();
    // A ticket of status 1 is either a returned load or a deleted one, and the mark in `chek_cont`
    // decides which.
    const bool returned = chek == 1 && 회차표시(t.value(r, S("chek_cont")));
    if (inPeriod) {
      // Each ticket falls into exactly one of three pairs of volume and count. With 6.0 on the
      // ticket, a status other than 1 adds 6.0 and one trip to the shipped pair; status 1 adds
      // them to the returned pair if marked, else to the deleted pair. The comma keeps both
      // additions inside the unbraced branch.
      if (chek != 1) k.출하량 += lube, ++k.회전수;
      else if (returned) k.회차량 += lube, ++k.회차수;
      else k.삭제량 += lube, ++k.삭제수;
    }
    if (inMonth) {
      // The month's trips include the returned loads, while the period's `회전수` leaves them out.
      // Ten shipped and two returned loads give 12 here and 2 in `월회차`.
      if (chek != 1 || returned) ++k.월회전;
      if (returned) ++k.월회차;
    }
  }
  // The trips are walked here and not through `eachWaterTrip`, which passes on only those of the
  // period, while the month's count needs the whole start month. A truck with water trips alone
  // still gets a row.
  if (in.물차) {
    const Cursor& w = *in.물차;
    for (int r = 0; r < w.rowCount(); ++r) {
      if (!counted(w.value(r, S("chek")).toInt())) continue;
      const QDate d = w.value(r, S("date")).toDate();
      const bool inPeriod = in.기간.contains(d), inMonth = month.contains(d);
      if (!inPeriod && !inMonth) continue;
      Truck& k = truck(w, r);
      if (inPeriod) ++k.물차;
      if (inMonth) ++k.월물차;
    }
  }
  Cursor result({S("cno"), S("name"), S("출하량"), S("회전수"), S("회차량"), S("회차수"), S("총출하량"), S("총_회전수"),
                 S("삭제량"), S("삭제수"), S("월_회전수"), S("월_회차수"), S("물차수"), S("월_물차수")});
  for (const Truck& k : trucks)
    result.appendRow({k.cno, k.name, m3(k.출하량), k.회전수, m3(k.회차량), k.회차수, m3(k.출하량 + k.회차량),
                      k.회전수 + k.회차수, m3(k.삭제량), k.삭제수, k.월회전, k.월회차, k.물차, k.월물차});
  out->행 = ordered(result, {{S("cno")}, {S("name")}});
  const std::vector<일보열정의>& table = 차량월별열표();
  out->격자 = 격자열로(table);
  // The sums follow the columns of `table` by position, as the totals row does. Columns without a
  // total keep their empty text and so get no box.
  const std::vector<double> sums = 열합계(table, out->행);
  out->합계행.assign(table.size(), QString());
  for (size_t c = 0; c < table.size(); ++c)
    if (table[c].합계()) out->합계행[c] = valueformat::applyNumber(sums[c], 일보행::마스크그림(table[c].합계마스크));
  out->그림 = 차트::차량;
  out->차트항목 = tripChart(out->행);
  return true;
}

bool truckTimes(출하자료원& 자료, const 입력& in, 결과* out, QString* error) {
  Cursor t;
  std::vector<집계열> cols;
  for (송장열 c : {송장열::date, 송장열::cno, 송장열::name, 송장열::chek, 송장열::chek_cont, 송장열::lube, 송장열::time})
    cols.push_back({집계::묶음, c});
  if (!자료.목록({출하표::송장, in.기간, cols, 상태조건::전부, {}}, &t, error)) return false;
  struct Truck {
    QString cno, name;
    double 출하량 = 0;
    int 회전수 = 0, 회차수 = 0, 물차수 = 0;
    차량시각::범위 시각;
  };
  TruckKey keys;
  std::vector<Truck> trucks;
  auto truck = [&](const Cursor& c, int r) -> Truck& {
    const QString cno = trimmed(c, r, "cno"), name = trimmed(c, r, "name");
    const int i = keys.of(cno, name);
    if (size_t(i) == trucks.size()) trucks.push_back({cno, name, 0, 0, 0, 0, {}});
    return trucks[size_t(i)];
  };
  double endVolume = 0;
  int endLoads = 0;
  for (int r = 0; r < t.rowCount(); ++r) {
    const int chek = t.value(r, S("chek")).toInt();
    const double lube = t.value(r, S("lube")).toDouble();
    // The truck is looked up before its status is tested, so a truck whose tickets are all
    // uncounted still appears, with zero figures and its times.
    Truck& k = truck(t, r);
    if (counted(chek)) {
      k.출하량 += lube;
      ++k.회전수;
      // These two sums take in the last day of the period only. A zero-volume ticket counts as a
      // trip of its truck but not as a load here.
      if (t.value(r, S("date")).toDate() == in.기간.끝) {
        endVolume += lube;
        if (lube > 0) ++endLoads;
      }
    }
    if (chek == 1 && 회차표시(t.value(r, S("chek_cont")))) ++k.회차수;
    // Every ticket widens the truck's time range, whatever its status, and so do the counted water
    // trips below.
    k.시각.더하기(t.value(r, S("time")).toString());
  }
  eachWaterTrip(in, [&](const Cursor& w, int r) {
    Truck& k = truck(w, r);
    ++k.물차수;
    k.시각.더하기(w.value(r, S("time")).toString());
  });
  Cursor result({S("cno"), S("name"), S("출하량"), S("회전수"), S("회차수"), S("물차수"), S("첫차"), S("막차")});
  double allVolume = 0;
  int loads = 0;
  for (const Truck& k : trucks) {
    result.appendRow({k.cno, k.name, m3(k.출하량), k.회전수, k.회차수, k.물차수, k.시각.첫차글(), k.시각.막차글()});
    allVolume += k.출하량;
    loads += k.회전수;
  }
  out->행 = ordered(result, {{S("cno")}, {S("name")}});
  out->격자 = {text("차번호", "cno", 6),      text("기사명", "name", 10),  volume("운반량", "출하량", 11),
               count("회전수", "회전수"),     count("회차수", "회차수"),  count("물차수", "물차수"),
               text("첫 차", "첫차", 6),      text("막 차", "막차", 6)};
  // One entry per grid column, so the eight must keep the order of the grid above; only volume and
  // trips carry a total.
  out->합계행 = {{}, {}, valueformat::applyNumber(m3(allVolume), kVolume), valueformat::applyNumber(loads, kCount),
                {}, {}, {}, {}};
  // The layout figures are those of the end date, while the totals row covers the period. With 5.0
  // on the first day and 6.0 on the last, the row shows 11.00, but this is 6.0 with one load.
  out->LUBE_TOTAL = m3(endVolume);
  out->총회전수 = endLoads;
  out->그림 = 차트::차량;
  out->차트항목 = tripChart(out->행);
  return true;
}

bool truckLedger(출하자료원& 자료, const 입력& in, 결과* out, QString* error) {
  Cursor t, cars;
  std::vector<집계열> cols;
  for (송장열 c : {송장열::date, 송장열::cono, 송장열::code, 송장열::scode, 송장열::saho, 송장열::hcode, 송장열::hyun,
                   송장열::bcode, 송장열::bhap, 송장열::time, 송장열::cno, 송장열::name, 송장열::lube, 송장열::chek,
                   송장열::chek_cont})
    cols.push_back({집계::묶음, c});
  // The fleet list is read only once the tickets have come through; either failure ends the
  // ledger.
  if (!자료.목록({출하표::송장, in.기간, cols, 상태조건::전부, {}}, &t, error) || !자료.차량전부(&cars, error))
    return false;
  QHash<QString, std::pair<QString, QString>> fleet;  // cno -> (driver, group); the first row of a number holds
  for (int r = 0; r < cars.rowCount(); ++r) {
    const QString cno = trimmed(cars, r, "cno");
    if (!fleet.contains(cno)) fleet.insert(cno, {trimmed(cars, r, "name"), trimmed(cars, r, "belong")});
  }
  Cursor rows({S("cno"), S("name"), S("belong"), S("date"), S("scode"), S("saho"), S("hcode"), S("hyun"), S("bcode"),
               S("bhap"), S("time"), S("Lube"), S("출하량"), S("순번"), S("code"), S("cono")});
  for (int r = 0; r < t.rowCount(); ++r) {
    const int chek = t.value(r, S("chek")).toInt();
    const bool returned = chek == 1 && 회차표시(t.value(r, S("chek_cont")));
    // Keeps counted tickets and returned loads; status 5 and unmarked tickets of status 1 drop
    // out. Tickets without volume or truck number go next.
    if (!counted(chek) && !returned) continue;
    const double lube = t.value(r, S("lube")).toDouble();
    const QString cno = trimmed(t, r, "cno");
    if (lube == 0 || cno.isEmpty()) continue;
    // A truck missing from the fleet list keeps its tickets, with no group.
    const auto known = fleet.constFind(cno);
    // The driver comes from the fleet list where the truck is known, even if the ticket names
    // somebody else. The ticket's own name is used only for a truck not on the list.
    const QString driver = known != fleet.constEnd() ? known->first : trimmed(t, r, "name");
    const QString group = known != fleet.constEnd() ? known->second : QString();
    // The running number is entered as 0 here, since it is known only after sorting.
    rows.appendRow({cno, driver, group, t.value(r, S("date")).toDate(), trimmed(t, r, "scode"), trimmed(t, r, "saho"),
                    trimmed(t, r, "hcode"), trimmed(t, r, "hyun"), trimmed(t, r, "bcode"), trimmed(t, r, "bhap"),
                    t.value(r, S("time")).toString(), m3(lube), m3(lube), 0, t.value(r, S("code")),
                    t.value(r, S("cono")).toInt()});
  }
  Cursor sorted = ordered(rows, {{S("belong")}, {S("cno")}, {S("time")}, {S("scode")}, {S("hcode")}, {S("date")},
                                 {S("cono"), true}});
  // Numbered across the whole ledger before the search narrows it. If a truck's rows are 14 to 17,
  // a search for it still shows 14 to 17, not 1 to 4.
  for (int r = 0; r < sorted.rowCount(); ++r) sorted.setValue(r, S("순번"), r + 1);
  const QString wanted = in.검색차번호.trimmed();
  // The search wants the whole number: "12" does not find "112". An empty or blank box keeps all
  // rows.
  out->행 = wanted.isEmpty() ? std::move(sorted) : sorted.filtered([&](const Cursor& c, int r) {
    return c.value(r, S("cno")).toString().trimmed() == wanted;
  });
  격자열 day{S("일자"), S("date"), {}, 6};
  // The cell is worked out from the row's date when asked for, so the table itself keeps the full
  // date.
  day.계산 = [](const Cursor& c, int r) -> QVariant { return dates::text(c.value(r, S("date")).toDate()).right(5); };
  out->격자 = {text("차번호", "cno", 6),    text("기사명", "name", 8),   day,
               text("시간", "time", 5),     text("CODE", "scode", 7),    text("거래처명", "saho", 20),
               text("CODE", "hcode", 5),    text("현장명", "hyun", 20),  text("CODE", "bcode", 5),
               text("규격명", "bhap", 14),  volume("출하량", "출하량", 9), text("구분", "belong", 6)};
  return true;
}


}  // namespace

// These three carry the builders out of the unnamed namespace, so that the dispatch by kind number
// in another source file can link to them.
bool 차량월별만들기(출하자료원& 자료, const 입력& in, 결과* out, QString* error) { return truckMonths(자료, in, out, error); }
bool 차량시각만들기(출하자료원& 자료, const 입력& in, 결과* out, QString* error) { return truckTimes(자료, in, out, error); }
bool 차량원장만들기(출하자료원& 자료, const 입력& in, 결과* out, QString* error) { return truckLedger(자료, in, out, error); }

}  // namespace 보기종류
