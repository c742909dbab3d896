#pragma once
// Truck ticket detail (form `차량별출하상세일`, internal name `차량별출하상세`,
// key "GER_SONG"): the period's counted tickets with a load, one line each,
// truck by truck with the truck's group (`belong`, "구분") and its driver from
// the truck table, which is read again at every build (`IM_CAR`). A ticket of
// a truck the table does not know stays, with its own driver and a blank group.
// Within a truck the lines follow the time of day, then the date. Water-truck
// trips carry no load and are not listed.
//
// The truck box narrows the list to the trucks whose number begins with its
// text; the list is what the grid, the print and the export hold.

#include "app/ui/controls/logic/pick_list.h"
#include "reports/frame/report_frame.h"

class 차량별출하상세일보 final : public 일보 {
 public:
  QString 양식명() const override { return QStringLiteral("차량별출하상세"); }
  QString 결과이름() const override { return QStringLiteral("차량별출하상세"); }
  QStringList 결과열() const override;
  bool dis_grid(일보문맥& 문맥, Cursor* 결과, QString* error) override;
  QString 인쇄양식() const override { return QStringLiteral("CAR_SON2"); }
  std::vector<격자열> 격자() const override;

  // `검색차번호`: the truck filter (blanks trimmed; blank for every truck).
  QString 검색차번호 = QStringLiteral(" ");
};

namespace 차량선택창 {

inline const QString kTitle = QStringLiteral(" >차량 자료  < ");

// The trucks of `IM_CAR` whose number contains the text (trimmed), by number,
// as the cursor `TO_car송장`, in the pick list; a blank text gives an empty
// list. The trimmed number of the row the list stood on, blank for an empty list.
QString 차량(CursorStore& cursors, PickList& list, const QString& text);

}  // namespace 차량선택창
