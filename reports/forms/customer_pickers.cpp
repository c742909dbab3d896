/*
 * Both pickers take the same path: read through the data source, leave the cursor in the store
 * under a fixed name, describe the list's place and columns, let the pick list choose a row, and
 * copy that row trimmed into the caller's fields. A pick outside the rows blanks the fields and
 * still returns true. False means a read failed, and the fields then keep what they held.
 */
#include "reports/forms/customer_pickers.h"

#include <QHash>

#include "reports/frame/report_rows.h"

namespace 거래처선택창 {

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
}  // namespace

bool 거래처현장(출하자료원& 자료, CursorStore& cursors, PickList& list, 거래처현장상자& boxes, QString* error) {
  Cursor ger, hyun;
  if (!자료.거래처검색(QString(), &ger, error) || !자료.현장전부(&hyun, error)) return false;
  // Codes are trimmed on both sides of the join, so padding does not part a site from its
  // customer. If two customers share a trimmed code, the later name replaces the earlier one.
  QHash<QString, QString> names;
  for (int r = 0; r < ger.rowCount(); ++r)
    names.insert(ger.value(r, S("d11_code")).toString().trimmed(), ger.value(r, S("d11_cname")).toString());
  // The box's own text is the filter: once a pick has filled it, the next call lists only
  // customers whose name contains that name.
  const QString text = boxes.거래처명;
  Cursor rows(QStringList{S("d11_code"), S("d11_cname"), S("d16_code"), S("d16_cname")});
  for (int r = 0; r < hyun.rowCount(); ++r) {
    const QString code = hyun.value(r, S("d11_code")).toString().trimmed();
    auto it = names.constFind(code);
    // A site whose customer code is not among the customers read gets no row.
    if (it == names.constEnd()) continue;
    if (!text.isEmpty() && !it.value().contains(text)) continue;
    rows.appendRow(
        {hyun.value(r, S("d11_code")), it.value(), hyun.value(r, S("d16_code")), hyun.value(r, S("d16_cname"))});
  }
  rows = text.isEmpty() ? 일보행::정렬(rows, {{S("d11_code")}, {S("d16_code")}})
                        : 일보행::정렬(rows, {{S("d11_cname")}, {S("d16_cname")}});
  // The store gets both reads whole, not the filtered rows. The moves come after the join, which
  // still needs both cursors.
  cursors.put(S("ger"), std::move(ger));
  cursors.put(S("hyun"), std::move(hyun));
  목록모양 shape;
  shape.제목 = kTitle;
  shape.열 = {{S(" 거래처코드 "), 8, S("d11_code"), {}},
              {S(" 거래처 명 "), 20, S("d11_cname"), {}},
              {S(" 현장코드 "), 8, S("d16_code"), {}},
              {S(" 현장명 "), 20, S("d16_cname"), {}}};
  shape.위 = 5, shape.아래 = 20, shape.왼쪽 = 10, shape.오른쪽 = 74;
  const int chosen = list.pick(shape, rows, 0);
  // With an empty list every index is out of range, so the boxes are emptied here too.
  if (chosen < 0 || chosen >= rows.rowCount()) {
    boxes = 거래처현장상자{};
    return true;
  }
  boxes.거래처코드 = rows.value(chosen, S("d11_code")).toString().trimmed();
  boxes.거래처명 = rows.value(chosen, S("d11_cname")).toString().trimmed();
  boxes.현장코드 = rows.value(chosen, S("d16_code")).toString().trimmed();
  boxes.현장명 = rows.value(chosen, S("d16_cname")).toString().trimmed();
  return true;
}

bool 거래처(출하자료원& 자료, CursorStore& cursors, PickList& list, const QString& text, QString* 코드, QString* 이름,
            QString* error) {
  Cursor found;
  if (!자료.거래처검색(text, &found, error)) return false;
  // The list and the reads below work on the stored cursor through this reference, since found has
  // been moved from.
  Cursor& im_ger = cursors.put(S("im_ger"), std::move(found));
  목록모양 shape;
  shape.제목 = kTitle;
  shape.열 = {{S(" 거래처코드 "), 8, S("d11_code"), {}}, {S(" 거래처 명 "), 20, S("d11_cname"), {}}};
  shape.위 = 5, shape.아래 = 20, shape.왼쪽 = 20, shape.오른쪽 = 54;
  const int chosen = list.pick(shape, im_ger, 0);
  if (chosen < 0 || chosen >= im_ger.rowCount()) {
    코드->clear();
    이름->clear();
    return true;
  }
  im_ger.go(chosen);
  *코드 = im_ger.value(chosen, S("d11_code")).toString().trimmed();
  *이름 = im_ger.value(chosen, S("d11_cname")).toString().trimmed();
  return true;
}

}  // namespace 거래처선택창
