#pragma once
// Truck period (form `차량별월별출하`, internal name `차량별출하상세`, key
// "GER_SONG"): one line per truck and driver name with twelve figures over the
// period: counted volume and trips, every status-1 ticket, the returned loads
// among them, volume and trips with the returns, the deleted tickets, and the
// water-truck trips. Diverted tickets (status 5) count nowhere; water trips
// only in the two water columns. The columns named after the month take the
// same period as the others, so on every line "월회전" = "총회전수", "월물차" =
// "일물차" and "회차수" = "월회차" + "삭제수". A totals row stands under the grid.

#include "reports/frame/report_frame.h"

// One column of the truck period grid: heading, result field, the legacy
// display mask and totals mask (empty: no total), and the heading's colour.
struct 일보열정의 {
  QString 제목, 필드, 마스크, 합계마스크;
  QColor 머리색;
  bool 합계() const { return !합계마스크.isEmpty(); }
};

// The fourteen columns, in order; the general viewer's per-truck period kind
// shows the same table.
const std::vector<일보열정의>& 차량월별열표();
// The grid columns of a column table: figures by a picture that widens rather
// than cuts (the masks' places), text as it stands.
std::vector<격자열> 격자열로(const std::vector<일보열정의>& 열표);
// The totals row: the sum of each totalled column over all rows (0 for the others).
std::vector<double> 열합계(const std::vector<일보열정의>& 열표, const Cursor& rows);

class 차량별월별출하일보 final : public 일보 {
 public:
  QString 양식명() const override { return QStringLiteral("차량별출하상세"); }
  QString 결과이름() const override { return QStringLiteral("차량별월별출하"); }
  QStringList 결과열() const override;
  bool dis_grid(일보문맥& 문맥, Cursor* 결과, QString* error) override;
  QString 인쇄양식() const override { return QStringLiteral("CAR_SONG"); }
  std::vector<격자열> 격자() const override { return 격자열로(차량월별열표()); }
};
