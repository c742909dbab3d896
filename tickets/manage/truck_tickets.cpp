/*
 * Builds a snapshot of one truck's day: the driver's name from the local trip table or the truck
 * table, then the day's tickets, filtered and sorted in memory. The counts, totals and display
 * texts are worked out from that snapshot on each call, so 불러오기 has to run first and again for
 * fresh figures.
 */
#include "tickets/manage/truck_tickets.h"

#include <QLocale>
#include <algorithm>

#include "app/core/dates.h"
#include "app/core/globals.h"
#include "app/db/data_router.h"
#include "app/local/local_store.h"
#include "tickets/status/ticket_status.h"

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
const QString kTripTable = QStringLiteral("TEMP\\c_차량일운행");
}  // namespace

bool 차량별현장현황::불러오기(const QString& cno, QString* error) {
  // The old state is cleared before any read, so a failure cannot leave another truck's loads
  // under this number.
  cno_ = cno.trimmed();
  name_.clear();
  rows_.clear();
  if (local_.tableExists(kTripTable))
    for (const QVariantMap& r : local_.table(kTripTable).records())
      if (r.value(S("cno")).toString().trimmed() == cno_) {
        name_ = r.value(S("name")).toString().trimmed();
        break;
      }
  // This also covers a trip row with a blank name. A failed read here only leaves the name empty;
  // it does not fail the load.
  if (name_.isEmpty()) {
    const 처리결과 car = router_.데이타처리("name", "car", "cno = ?cno", S("t_car_disp1"), S("R"), {{S("cno"), cno_}});
    if (car.ok() && car.행수 > 0)
      name_ = router_.cursors().get(S("t_car_disp1"))->value(0, S("name")).toString().trimmed();
  }
  // Every ticket of the day, as the view reads them; the truck's are kept here.
  const 처리결과 r =
      router_.데이타처리("cno, saho, hyun, bhap, time, lube, bno, chek, chek_cont, hon", "songjang", "date = ?d",
                         S("t_car_disp1_song"), S("R"), {{S("d"), dates::parse(g_.yydate)}});
  if (!r.ok()) {
    if (error) *error = r.오류;
    return false;
  }
  const auto c = router_.cursors().get(S("t_car_disp1_song"));
  for (int i = 0; i < c->rowCount(); ++i) {
    if (!송장상태::집계(c->value(i, S("chek")).toInt())) continue;
    // The query filters by date alone; comparing trimmed numbers here lets a padded "5011 " match
    // "5011".
    if (c->value(i, S("cno")).toString().trimmed() != cno_) continue;
    auto t = [&](const char* f) { return c->value(i, S(f)).toString().trimmed(); };
    rows_.push_back({t("saho"), t("hyun"), t("bhap"), t("time"), c->value(i, S("lube")).toDouble(), t("bno"),
                     t("chek_cont"), c->value(i, S("hon")).toInt()});
  }
  // Times are compared as text, which is right for four-digit values: "0930" comes before "1015".
  // Equal times keep their read order.
  std::stable_sort(rows_.begin(), rows_.end(), [](const 차량송장& a, const 차량송장& b) { return a.time < b.time; });
  router_.cursors().drop(S("t_car_disp1_song"));
  return true;
}

// Loads of 6, 0 and 6 with the last marked "회차" count as one trip, while 총량 still adds up to 12.
int 차량별현장현황::운행회수() const {
  return int(std::count_if(rows_.begin(), rows_.end(), [](const 차량송장& r) {
    return r.lube > 0 && r.chek_cont != QStringLiteral("삭제") && r.chek_cont != QStringLiteral("회차");
  }));
}

double 차량별현장현황::총량() const {
  double sum = 0;
  for (const 차량송장& r : rows_) sum += r.lube;
  return sum;
}

QString 차량별현장현황::차량표시() const { return cno_ + S("호(") + name_ + u')'; }

QString 차량별현장현황::회수표시() const { return S("총 ") + QString::number(운행회수()) + S(" 회"); }

// The fixed English locale keeps the separators independent of the station's regional settings.
QString 차량별현장현황::총량표시() const { return QLocale(QLocale::English).toString(총량(), 'f', 2); }
