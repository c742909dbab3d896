/*
 * Runs a material code form on boxes, a list cursor and a kind description that switches its
 * variations. 행변경() fills the boxes from a row, 저장() checks them and inserts or updates, and 삭제()
 * removes the current row. Both writes are followed by a fresh read, so anything that must survive
 * it, such as the row position, is noted beforehand. Widgets take part through 상자 and 초점요청, and
 * the shared isediting flag tells pick mode (false) from manage mode.
 */
#include "masters/materials/material_form_logic.h"

#include <algorithm>

#include "app/core/text.h"
#include "masters/materials/material_codes.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// True for an empty text as well; 저장() turns an empty code away before asking.
bool digitsOnly(const QString& s) {
  return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

void 자재관리작업::say(const QString& text, DialogService::Icon icon) {
  e_.dialogs.show({text, S("확인"), icon, DialogService::Buttons::Ok});
}

bool 자재관리작업::viewOnlyRefused() {
  if (!e_.g.viewOnly()) return false;
  say(k조회만);
  return true;
}

int 자재관리작업::현재행() {
  const Cursor& c = list_.목록();
  return c.eof() ? -1 : c.position();
}

// The counterpart of 현재행(): -1 or a row beyond the list puts the cursor past the last row, which
// 현재행() reports as -1 again.
void 자재관리작업::현재로(int row) {
  Cursor& c = list_.목록();
  c.go(row >= 0 && row < c.rowCount() ? row : c.rowCount());
}

bool 자재관리작업::읽기() {
  QString why;
  if (list_.읽기(&why)) return true;
  say(k읽기실패, DialogService::Icon::Stop);
  return false;
}

void 자재관리작업::열기() {
  읽기();
  // Pick mode hands the grid the focus; manage mode leaves it where it is.
  초점요청 = e_.g.isediting ? 초점::그대로 : 초점::목록;
}

void 자재관리작업::행변경(int row) {
  현재로(row);
  const Cursor& c = list_.목록();
  if (c.eof()) return;
  상자.코드 = c.text(kind_.코드필드).trimmed();
  상자.이름 = c.text(kind_.이름필드).trimmed();
  if (kind_.비율칸) {
    상자.fly = c.text(S("fly")).trimmed();
    상자.slag = c.text(S("slag")).trimmed();
  }
  if (kind_.선택시코드칸 && !e_.g.isediting) 초점요청 = 초점::목록코드칸;
}

// Reads the codes by row number, so the cursor stays on the operator's row. When no code is free
// the code box is emptied.
void 자재관리작업::다음코드제안() {
  QStringList codes;
  const Cursor& c = list_.목록();
  for (int r = 0; r < c.rowCount(); ++r) codes << c.value(r, kind_.코드필드).toString();
  if (const auto next = 자재코드::다음코드(codes)) {
    상자.코드 = *next;
    return;
  }
  상자.코드.clear();
  say(k코드없슴);
}

void 자재관리작업::이름칸클릭() {
  if (kind_.제안 == 코드제안::이름칸 || kind_.제안 == 코드제안::이름칸슬래그칸) 다음코드제안();
}

void 자재관리작업::슬래그칸클릭() {
  if (kind_.제안 == 코드제안::이름칸슬래그칸) 다음코드제안();
}

void 자재관리작업::코드칸엔터() {
  if (kind_.제안 == 코드제안::코드칸엔터) 다음코드제안();
}

// Checks run before anything is written, and each refusal leaves the boxes as typed. The code
// decides between insert and update: a code already in the list asks first, and any answer but Yes
// ends without a change.
void 자재관리작업::저장() {
  if (viewOnlyRefused()) return;
  const QString code = 상자.코드.trimmed();
  if (code.isEmpty()) {
    say(k코드없음, DialogService::Icon::None);
    return;
  }
  if (code.size() > 2 || !digitsOnly(code)) {
    say(k코드형식);
    return;
  }
  const QString typed = 상자.이름.trimmed();
  // The code needs no test here, since it has already been held to ASCII digits.
  for (const QString& t : {typed, 상자.fly, 상자.slag})
    if (const QString bad = text::notInCp949(t); !bad.isEmpty()) {
      say(k글자.arg(bad));
      return;
    }
  if (kind_.비율칸 && (!자재코드::비율맞음(상자.fly) || !자재코드::비율맞음(상자.slag))) {
    say(k비율);
    return;
  }
  const 자재행 row{code, text::cutCp949(typed, kind_.이름길이), 상자.fly.trimmed(), 상자.slag.trimmed()};

  // The look-up runs on the list as last read; the table's key refuses a code
  // another station added meanwhile, and that failure is reported below.
  const Cursor& c = list_.목록();
  int found = -1;
  // Codes are compared as trimmed text, so "1" and "01" are two different materials.
  for (int r = 0; r < c.rowCount() && found < 0; ++r)
    if (c.value(r, kind_.코드필드).toString().trimmed() == code) found = r;
  QString why;
  bool saved = false;
  if (found < 0) {
    saved = list_.넣기(row, &why);
  } else {
    const auto answer = e_.dialogs.show({k수정, S("수정 확인"), DialogService::Icon::Question,
                                         DialogService::Buttons::YesNo, DialogService::Answer::Yes});
    if (answer != DialogService::Answer::Yes) return;
    saved = list_.고치기(row, &why);
  }
  if (!saved) {
    // The boxes keep what was typed; the list shows what the table holds.
    say(k저장실패, DialogService::Icon::Stop);
    // Reading again can move the cursor, so the row number is taken first; if the list has become
    // shorter than that, no row is current.
    const int keep = 현재행();
    if (읽기()) 현재로(keep);
    return;
  }
  // The proposal must come after the boxes are cleared and the list is read, so that the code just
  // saved counts as taken: after saving "07" as the highest, "08" is offered.
  상자 = {};
  읽기();
  if (kind_.제안 == 코드제안::이름칸 || kind_.제안 == 코드제안::이름칸슬래그칸) 다음코드제안();
  초점요청 = 초점::이름칸;
}

// With no current row nothing is deleted, but the list is still read again and ends without a
// current row.
void 자재관리작업::삭제() {
  if (viewOnlyRefused()) return;
  const auto answer = e_.dialogs.show(
      {k지움, S("삭제"), DialogService::Icon::Stop, DialogService::Buttons::YesNo, DialogService::Answer::No});
  if (answer != DialogService::Answer::Yes) return;
  const int row = 현재행();
  // The neighbour is remembered by code because row numbers shift after a delete. From 01, 02, 03,
  // deleting 02 notes "01" and returns to it; deleting 01 notes "01" itself, which is no longer
  // found, so no row is current.
  QString above;
  bool deleted = false;
  if (row >= 0) {
    const Cursor& c = list_.목록();
    const QString code = c.value(row, kind_.코드필드).toString().trimmed();
    // The first row has no row above: it is noted itself, and is gone afterwards.
    above = c.value(row > 0 ? row - 1 : row, kind_.코드필드).toString().trimmed();
    QString why;
    deleted = list_.지우기(code, &why);
    if (!deleted) say(k삭제실패, DialogService::Icon::Stop);
  }
  if (!읽기()) return;
  int current = -1;
  if (row >= 0) {
    const Cursor& c = list_.목록();
    for (int r = 0; r < c.rowCount() && current < 0; ++r)
      if (c.value(r, kind_.코드필드).toString().trimmed() == above) current = r;
    // A failed delete stays on its row.
    if (!deleted) current = row < c.rowCount() ? row : -1;
  }
  현재로(current);
  초점요청 = 초점::목록;
}

void 자재관리작업::목록엔터() {
  if (!e_.g.isediting) 저장();
}

// The mode flips first and stays flipped even when the empty code cell is pointed out.
void 자재관리작업::F2(bool codeColumn, const QString& cellText) {
  e_.g.isediting = !e_.g.isediting;
  if (codeColumn && cellText.trimmed().isEmpty()) say(k코드필수);
}
