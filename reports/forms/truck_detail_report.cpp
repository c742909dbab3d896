/*
 * Builds the truck detail list and serves the truck picker beside it. `dis_grid` first reads the
 * truck table into a hash for drivers and groups and leaves the same table in the shared cursors
 * as `IM_CAR`. It then walks the period's tickets in date and ticket order to number and filter
 * them, and sorts what is left by group, truck and time. The picker searches `IM_CAR` and not the
 * table itself, so it has rows to offer only while that cursor is there.
 */
#include "reports/forms/truck_detail_report.h"

#include <QHash>

#include "reports/frame/report_rows.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

struct TruckRow {
  QString name, belong;
};

}  // namespace

QStringList 차량별출하상세일보::결과열() const {
  return {S("cno"),   S("name"),   S("belong"), S("date"), S("scode"),  S("거래처"), S("hcode"), S("현장명"),
          S("bcode"), S("규격명"), S("time"),   S("lube"), S("출하량"), S("순번"),   S("code"),  S("cono")};
}

std::vector<격자열> 차량별출하상세일보::격자() const {
  격자열 day{S("일자"), S("date"), {}, 6};
  // The date as month and day: the last five characters of "YYYY.MM.DD".
  day.계산 = [](const Cursor& rows, int row) -> QVariant {
    const QDate d = rows.value(row, S("date")).toDate();
    return d.isValid() ? d.toString(QStringLiteral("MM.dd")) : QString();
  };
  return {{S("차번호"), S("cno"), {}, 6},
          {S("기사명"), S("name"), {}, 10},
          day,
          {S("시간"), S("time"), {}, 5},
          {S("CODE"), S("scode"), {}, 7},
          {S("거래처명"), S("거래처"), {}, 18},
          {S("CODE"), S("hcode"), {}, 5},
          {S("현장명"), S("현장명"), {}, 20},
          {S("CODE"), S("bcode"), {}, 6},
          {S("규격명"), S("규격명"), {}, 14},
          {S("출하량"), S("출하량"), S("#,##0.00"), 8},
          {S("구분"), S("belong"), {}, 6}};
}

bool 차량별출하상세일보::dis_grid(일보문맥& 문맥, Cursor* 결과, QString* error) {
  // The truck table as it stands now, for this build and the picker.
  Cursor cars;
  if (!문맥.자료.차량전부(&cars, error)) return false;
  QHash<QString, TruckRow> truck;
  for (int r = 0; r < cars.rowCount(); ++r) {
    // Numbers are trimmed here and on the ticket side below, so padding cannot keep a ticket from
    // its truck.
    const QString cno = cars.value(r, S("cno")).toString().trimmed();
    // A number that stands twice (blanks apart) keeps its first row: one line per ticket.
    if (!truck.contains(cno))
      truck.insert(cno, {cars.value(r, S("name")).toString(), cars.value(r, S("belong")).toString()});
  }
  // This moves `cars` away, so the hash must be filled before it.
  문맥.cursors.put(S("IM_CAR"), std::move(cars));

  std::vector<집계열> cols;
  for (송장열 c : {송장열::date, 송장열::cono, 송장열::code, 송장열::scode, 송장열::saho, 송장열::hcode, 송장열::hyun,
                   송장열::bcode, 송장열::bhap, 송장열::time, 송장열::lube, 송장열::cno, 송장열::name})
    cols.push_back({집계::묶음, c});
  Cursor t;
  if (!문맥.자료.목록({출하표::송장, 문맥.기간, cols, 상태조건::집계대상, {}}, &t, error)) return false;
  // The gathered rows in the day's ticket order; 순번 numbers them.
  const std::vector<int> gathered = 일보행::정렬순서(t, {{S("date")}, {S("cono"), true}});

  // The box's default of one blank trims to an empty text, which lets every truck through.
  const QString filter = 검색차번호.trimmed();
  const QStringList columns = 결과열();
  Cursor rows(columns);
  rows.reserve(t.rowCount());
  int 순번 = 0;
  for (int r : gathered) {
    const double lube = t.value(r, S("lube")).toDouble();
    const QString cno = t.value(r, S("cno")).toString().trimmed();
    // A ticket without load or truck number is dropped before the count and uses up no 순번.
    if (lube == 0 || cno.isEmpty()) continue;
    // Counting comes before the truck filter, so a ticket keeps its number however the list is
    // narrowed: with trucks 12, 34, 12 in ticket order, the filter "12" shows 순번 1 and 3.
    ++순번;
    문맥.거래처.확인(t.value(r, S("scode")).toString());
    if (!filter.isEmpty() && !cno.startsWith(filter)) continue;
    // A known truck's name and group come from the table even where they are blank there; the
    // ticket's own driver is used only for an unknown truck.
    auto known = truck.constFind(cno);
    const QString name = known != truck.constEnd() ? known->name : t.value(r, S("name")).toString();
    const QString belong = known != truck.constEnd() ? known->belong : QString();
    rows.appendRow({cno, name, belong, t.value(r, S("date")), t.value(r, S("scode")), t.value(r, S("saho")),
                    t.value(r, S("hcode")), t.value(r, S("hyun")), t.value(r, S("bcode")), t.value(r, S("bhap")),
                    t.value(r, S("time")), lube, lube, 순번, t.value(r, S("code")).toInt(),
                    t.value(r, S("cono")).toInt()});
  }
  *결과 = 일보행::정렬(
      rows, {{S("belong")}, {S("cno")}, {S("time"), true}, {S("scode")}, {S("hcode")}, {S("date")}, {S("cono"), true}});
  return true;
}

namespace 차량선택창 {

QString 차량(CursorStore& cursors, PickList& list, const QString& text) {
  const QString want = text.trimmed();
  Cursor found(QStringList{S("cno"), S("name")});
  // Without `IM_CAR` or with a blank text the search is skipped, but the pick list still opens, on
  // no rows.
  if (auto cars = cursors.get(S("IM_CAR")); cars && !want.isEmpty()) {
    for (int r = 0; r < cars->rowCount(); ++r)
      if (cars->value(r, S("cno")).toString().trimmed().contains(want))
        found.appendRow({cars->value(r, S("cno")), cars->value(r, S("name"))});
    found = 일보행::정렬(found, {{S("cno")}});
  }
  Cursor& shown = cursors.put(S("TO_car송장"), std::move(found));
  목록모양 shape;
  shape.제목 = kTitle;
  shape.열 = {{S(" 차번호"), 10, S("cno"), {}}, {S(" 이름 "), 20, S("name"), {}}};
  shape.위 = 5, shape.아래 = 20, shape.왼쪽 = 25, shape.오른쪽 = 60;
  const int chosen = list.pick(shape, shown, 0);
  // An index outside the rows ends here with a blank result, before any row is read.
  if (chosen < 0 || chosen >= shown.rowCount()) return {};
  shown.go(chosen);
  return shown.value(chosen, S("cno")).toString().trimmed();
}

}  // namespace 차량선택창
