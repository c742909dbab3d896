/*
 * Hands a chosen order to the schedule entry panel through the shared globals and two panel calls,
 * and reads the day's orders to choose from.
 */
#include "dispatch/classes/order_picker.h"

#include "app/core/dates.h"

주문선택::주문선택(Globals& g, 예정입력판대상& panel, std::function<void()> hide)
    : g_(g), panel_(panel), hide_(std::move(hide)) {}

void 주문선택::등록(const Cursor& jumun, int row) {
  // A row outside the cursor, such as -1 from an empty list, ends as a cancel, so the globals keep
  // what they held before.
  if (row >= 0 && row < jumun.rowCount()) {
    g_.ii_scode = jumun.value(row, QStringLiteral("scode")).toString().trimmed();
    g_.ii_date = jumun.value(row, QStringLiteral("deli_ymd")).toString().trimmed();
    g_.ii_seq = jumun.value(row, QStringLiteral("deli_seq")).toInt();
    g_.ttasul_cd = jumun.value(row, QStringLiteral("tasul_cd")).toString().trimmed();
    g_.ttasul_nm = jumun.value(row, QStringLiteral("tasul_nm")).toString().trimmed();
    if (hide_) hide_();
    panel_.타설위치(g_.ttasul_nm);
    panel_.등록초점();
    return;
  }
  취소();
}

void 주문선택::취소() {
  if (hide_) hide_();
  panel_.등록초점();
}

bool 주문선택::주문읽기(DataRouter& router, const QDate& day, Cursor* out, QString* error) {
  // COALESCE keeps rows whose `gubun` is null; a bare `<>` would drop them, as a comparison with
  // null is not true.
  const 처리결과 r =
      router.데이타처리("scode, hcode, deli_ymd, deli_seq, tasul_cd, tasul_nm, gubun", "delivery",
                        "deli_ymd = ?d AND COALESCE(gubun, '') <> '2'", OrderBy("deli_seq"), QStringLiteral("jumun"),
                        QStringLiteral("R"), {{QStringLiteral("d"), dates::text(day)}}, handles::nhnd);
  if (!r) {
    if (error) *error = r.오류;
    return false;
  }
  *out = *router.cursors().get(QStringLiteral("jumun"));
  return true;
}
