/*
 * Keeps the truck master's list and boxes in step with the table. Reading and showing are separate
 * steps here: `load` replaces only the list and the current row, while `show` copies a row into
 * the boxes. A save can therefore read the list again without losing the typed values when another
 * station got in first. Saving and deleting first check for a view-only station, then check the
 * input, then ask the operator, and only then write through the ledger.
 */
#include "masters/trucks/truck_master_logic.h"

#include <QFile>

#include "masters/trucks/hired_mark.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

}  // namespace

bool 차량등록작업::viewOnlyRefused() {
  if (!e_.g.viewOnly()) return false;
  e_.dialogs.show({trucks::k조회만, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
  return true;
}

void 차량등록작업::show(int row) {
  if (row < 0 || row >= list_.rowCount()) {
    current_ = -1;
    return;
  }
  current_ = row;
  list_.go(row);
  auto t = [&](const char* column) { return list_.value(row, S(column)).toString(); };
  상자.차량코드 = t("cno");
  상자.기사명 = t("name");
  상자.휴대폰번호 = t("cellphone");
  // The box holds the class text, and `boxValues` turns it back into a code. A stored value that
  // is no class shows as "기  타", so saving that truck unchanged writes "5".
  상자.차량소속 = trucks::구분명(t("gubun"));
  상자.비고 = t("rem");
}

// Leaves the boxes alone, which the save relies on after a conflict. On failure the list is
// emptied but keeps its columns, and no row is current.
bool 차량등록작업::load(QString* why) {
  ++version_;
  Cursor rows;
  if (!e_.원장.목록(&rows, why)) {
    list_ = Cursor(trucks::열());
    current_ = -1;
    return false;
  }
  list_ = std::move(rows);
  current_ = list_.isEmpty() ? -1 : 0;
  return true;
}

void 차량등록작업::reportReadFailure(const QString& why) {
  e_.dialogs.show({k읽기실패 + u'\n' + why, S("확인"), DialogService::Icon::Stop, DialogService::Buttons::Ok});
}

void 차량등록작업::열기() {
  e_.g.FINAME = k양식명;
  e_.g.ExcelFileName.clear();
  grid1_ini();
}

bool 차량등록작업::grid1_ini() {
  QString why;
  const bool ok = load(&why);
  if (!ok) reportReadFailure(why);
  // After a failed read the current row is -1, so this leaves the boxes as they are.
  show(current_);
  focusList_ = true;
  return ok;
}

void 차량등록작업::행선택(int row) {
  focusList_ = false;
  show(row);
}

void 차량등록작업::번호찾기() {
  const int row = trucks::끝번호(list_, 상자.찾는번호);
  if (row >= 0) show(row);
  focusList_ = true;
}

void 차량등록작업::이름찾기() {
  const int row = trucks::이름시작(list_, 상자.찾는이름);
  if (row >= 0) show(row);
  focusList_ = true;
}

// The cuts make the driver and mobile number fit their columns, so the width check that follows
// matters for the number and the remark. The remark is not trimmed, so its trailing blanks count.
// `belong` stays empty because neither the insert nor the change writes it.
차량값 차량등록작업::boxValues() const {
  차량값 v;
  v.cno = 상자.차량코드.trimmed();
  v.name = trucks::기사명10(상자.기사명);
  v.cellphone = trucks::휴대폰16(상자.휴대폰번호);
  v.rem = 상자.비고;
  v.gubun = trucks::구분코드(상자.차량소속);
  return v;
}

void 차량등록작업::차량정보입력() {
  focusList_ = false;
  if (viewOnlyRefused()) return;
  const 차량값 v = boxValues();
  if (v.cno.isEmpty()) {
    e_.dialogs.show({k코드입력, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return;
  }
  if (const QString wide = trucks::너비초과(v); !wide.isEmpty()) {
    e_.dialogs.show({wide, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return;
  }
  // This one answer picks both the question and the ledger call, so the operator confirms the
  // statement that is then run.
  const bool known = trucks::같은번호(list_, v.cno) >= 0;
  const QString title = known ? S("수정 확인") : S("등록 확인");
  const QString question = known ? S(" 수정 합니까?") : v.cno + S("을 등록 하시겠습니까?");
  if (!e_.dialogs.yes(question, title)) return;

  using R = 차량원장::저장결과;
  QString why;
  const R r = known ? e_.원장.수정(v, &why) : e_.원장.등록(v, &why);
  if (r == R::실패) {
    e_.dialogs.show({k저장실패 + u'\n' + why, title, DialogService::Icon::Stop, DialogService::Buttons::Ok});
    return;
  }
  if (r == R::중복 || r == R::없음) {
    // The list was out of date: it is read again, the typed boxes stay, and
    // the next save asks the question that fits the table as it now is.
    const QString text = r == R::중복 ? v.cno + S(" 차량은 다른 곳에서 먼저 등록되었습니다.")
                                      : v.cno + S(" 차량은 다른 곳에서 삭제되었습니다.");
    e_.dialogs.show({text, title, DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    const 차량등록상자 typed = 상자;
    if (!load(&why)) reportReadFailure(why);
    const int row = trucks::같은번호(list_, v.cno);
    // If another station registered the number, its row becomes current; if it deleted the truck,
    // the first row stays current. The list is moved with `go` because `show` would overwrite the
    // typed boxes with stored values.
    current_ = row >= 0 ? row : current_;
    if (current_ >= 0) list_.go(current_);
    상자 = typed;
    focusList_ = true;
    return;
  }
  if (!load(&why)) reportReadFailure(why);
  // The prefix search finds the saved truck itself, since in number order "12" stands before
  // "1234". After a failed reload it gives -1 and the boxes stay.
  show(trucks::앞번호(list_, v.cno));
  focusList_ = true;
}

void 차량등록작업::삭제() {
  focusList_ = false;
  if (viewOnlyRefused()) return;
  const QString code = 상자.차량코드.trimmed();
  if (code.isEmpty()) {
    e_.dialogs.show({k코드입력, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return;
  }
  // The number in the box decides what is deleted, not the current row. A number that is not in
  // the list ends here without a question or message.
  const int row = trucks::같은번호(list_, code);
  if (row < 0) return;
  if (!e_.dialogs.yesDeleting(code + S("를 삭제 합니까?"), S("삭제 확인"))) return;
  // The truck before it stays current; after the first truck, the one that
  // follows it becomes the first and current.
  const QString before = row > 0 ? list_.value(row - 1, S("cno")).toString() : QString();
  QString why;
  if (!e_.원장.삭제(code, &why)) {
    e_.dialogs.show({k삭제실패 + u'\n' + why, S("삭제 확인"), DialogService::Icon::Stop, DialogService::Buttons::Ok});
    return;
  }
  if (!load(&why)) reportReadFailure(why);
  // The neighbour is looked up again by number, because the fresh list may have gained or lost
  // rows from other stations. If it has gone too, the first row becomes current.
  const int noted = before.isEmpty() ? -1 : trucks::같은번호(list_, before);
  show(noted >= 0 ? noted : (list_.isEmpty() ? -1 : 0));
  focusList_ = true;
}

void 차량등록작업::엑셀() {
  focusList_ = false;
  // The truck list's file is always CAR_CAR, whatever key another screen
  // left in FINAME meanwhile (this form stays open beside the others).
  e_.g.FINAME = k양식명;
  // The export takes the list in memory, including on a view-only station; changes made elsewhere
  // since the last read are not in it.
  ExcelExport excel(e_.folder, e_.dialogs);
  excel.make_excel(list_, k양식명, e_.g.FINAME, e_.g.ExcelFileName);
}

void 차량등록작업::엑셀열기() {
  focusList_ = false;
  ExcelExport excel(e_.folder, e_.dialogs);
  excel.엑셀파일열기(e_.g.ExcelFileName, e_.opener);
}

// The marker may not exist; removing it then merely returns false, which is ignored.
void 차량등록작업::닫힘() { QFile::remove(e_.folder.path(k표지)); }
