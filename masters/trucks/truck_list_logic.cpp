/*
 * Runs the older truck form over an in-memory copy of the truck table, and reads and writes the
 * table itself through the ledger. Opening, saving and deleting read the whole list again through
 * one method, which lands on the first row; the caller then moves to the row it wants. A search
 * that finds nothing keeps the current row. The current row is also kept in `CAR_RECNO`, where the
 * next opening picks it up.
 */
#include "masters/trucks/truck_list_logic.h"

#include <QFile>

#include "app/core/text.h"
#include "app/core/traffic_log.h"
#include "masters/trucks/hired_mark.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The list's columns in the order of its first four (editable) columns.
const char* const kEditable[] = {"cno", "name", "cellphone", "belong"};

}  // namespace

// Number "12" with driver "ABC " gives "12", two filling blanks, the separating blank and "ABC".
// The fill sets a minimum only: a number longer than four characters is not cut.
QString 차량관리작업::선택결과(const QString& cno, const QString& name) {
  return cno.trimmed().leftJustified(4, u' ') + u' ' + text::rtrim(name);
}

bool 차량관리작업::viewOnlyRefused() {
  if (!e_.g.viewOnly()) return false;
  e_.dialogs.show({trucks::k조회만, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
  return true;
}

void 차량관리작업::refused(const QString& why) {
  if (e_.log) e_.log->editlog(S("차량관리: ") + why);
  e_.dialogs.show({k사용중, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
}

// A row outside the list only clears the current row; the boxes and `CAR_RECNO` keep their values.
// `CAR_RECNO` counts from 1, the list from 0.
void 차량관리작업::show(int row) {
  if (row < 0 || row >= list_.rowCount()) {
    current_ = -1;
    return;
  }
  current_ = row;
  list_.go(row);
  e_.g.CAR_RECNO = row + 1;
  auto t = [&](const char* column) { return list_.value(row, S(column)).toString(); };
  상자.차번호 = t("cno");
  상자.기사명 = t("name");
  상자.휴대폰번호 = t("cellphone");
  상자.차량소속 = t("belong");
  상자.비고 = t("rem");
}

void 차량관리작업::열기() {
  if (e_.g.ch_zelk.trimmed() == QLatin1String("CHUL")) {
    QFile marker(e_.folder.path(k표지));
    if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate)) marker.write("Ye_R");
  }
  // Taken before the read, because reading the list shows row 0 and so sets `CAR_RECNO` to 1. A
  // stored 5 asks for row 4; a 0 or a number past the end leaves the first truck current.
  const int wanted = e_.g.CAR_RECNO - 1;
  목록만들기();
  if (wanted >= 0 && wanted < list_.rowCount()) show(wanted);
}

// The count goes up before the read, so a view also binds the emptied list after a failure. The
// boxes keep their texts then.
bool 차량관리작업::목록만들기() {
  ++version_;
  Cursor rows;
  QString why;
  focusList_ = true;
  if (!e_.원장.목록(&rows, &why)) {
    list_ = Cursor(trucks::열());
    current_ = -1;
    e_.dialogs.show({k읽기실패 + u'\n' + why, S("확인"), DialogService::Icon::Stop, DialogService::Buttons::Ok});
    return false;
  }
  list_ = std::move(rows);
  show(list_.isEmpty() ? -1 : 0);
  return true;
}

void 차량관리작업::행선택(int row) {
  focusList_ = false;
  show(row);
}

void 차량관리작업::셀수정(int row, int column, const QString& text) {
  focusList_ = false;
  if (row < 0 || row >= list_.rowCount() || column < 0 || column >= int(std::size(kEditable))) return;
  list_.setValue(row, S(kEditable[column]), text);
  // "추가" writes the boxes, not the list, so an edit of the current row must reach them.
  if (row == current_) show(row);
}

void 차량관리작업::번호찾기() {
  const int row = trucks::끝번호(list_, 상자.찾는번호);
  if (row >= 0) show(row);
  focusList_ = true;
}

void 차량관리작업::이름찾기() {
  const int row = trucks::이름포함(list_, 상자.찾는이름);
  if (row >= 0) show(row);
  focusList_ = true;
}

void 차량관리작업::모드전환() {
  focusList_ = true;
  e_.g.isediting = !e_.g.isediting;
}

void 차량관리작업::추가() {
  focusList_ = false;
  if (viewOnlyRefused()) return;
  차량값 v;
  v.cno = 상자.차번호.trimmed();
  v.name = trucks::기사명8(상자.기사명);
  v.cellphone = 상자.휴대폰번호.trimmed();
  v.belong = 상자.차량소속.trimmed();
  v.rem = 상자.비고.trimmed();
  if (v.cno.isEmpty()) {
    e_.dialogs.show({k번호입력, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return;
  }
  if (const QString wide = trucks::너비초과(v); !wide.isEmpty()) {
    e_.dialogs.show({wide, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return;
  }
  QString why;
  // Every result but success shows the operator the same message; the ledger's reason goes to the
  // log alone.
  if (e_.원장.기록(v, &why) != 차량원장::저장결과::저장됨) {
    refused(why);
    return;
  }
  if (e_.console) e_.console->총차량운행현황();
  목록만들기();
  // The list is in number order, so "12" comes before "1234" and the prefix search lands on the
  // saved truck.
  show(trucks::앞번호(list_, v.cno));
  focusList_ = true;
}

void 차량관리작업::삭제() {
  focusList_ = false;
  if (viewOnlyRefused()) return;
  if (current_ < 0) return;
  if (e_.dialogs.show({k지움, S("삭제"), DialogService::Icon::Stop, DialogService::Buttons::YesNo,
                       DialogService::Answer::No}) !=
      DialogService::Answer::Yes)
    return;
  const QString cno = list_.value(current_, S("cno")).toString();
  // Read before the delete, since the new list no longer holds the neighbour's position. The first
  // truck has none before it, and the reload's first row then stays current.
  const QString before = current_ > 0 ? list_.value(current_ - 1, S("cno")).toString() : QString();
  QString why;
  if (!e_.원장.삭제(cno, &why)) {
    refused(why);
    return;
  }
  목록만들기();
  const int noted = before.isEmpty() ? -1 : trucks::같은번호(list_, before);
  if (noted >= 0) show(noted);
  focusList_ = true;
}

QString 차량관리작업::닫기() {
  if (e_.console) e_.console->총차량운행현황();
  // In management mode or without a current row the pick is emptied, so one left from an earlier
  // closing cannot be taken for this one.
  const bool picked = !e_.g.isediting && current_ >= 0;
  e_.g.CAR_retval =
      picked ? 선택결과(list_.value(current_, S("cno")).toString(), list_.value(current_, S("name")).toString())
             : QString();
  return e_.g.CAR_retval;
}
