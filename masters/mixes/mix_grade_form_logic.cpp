/*
 * Carries the mix grade form's work between the boxes in 상자, the ledger table_ and the shared
 * globals. A save turns the boxes into a checked record, hands it to table_, reloads the list and
 * then looks the code up again, because a reload can move rows. The highlighted row lives in
 * e_.g.now_recno, which counts from 1 and uses 0 for none, while list rows count from 0. 열기 comes
 * first: it sets the sort order and loads the list that numbering, saving, deleting and printing
 * read.
 */
#include "masters/mixes/mix_grade_form_logic.h"

#include <QRegularExpression>

#include "app/core/text.h"
#include "masters/materials/material_kinds.h"
#include "masters/materials/material_list.h"
#include "masters/mixes/mix_grade_codes.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// A price box: digits with their thousands commas, 0 to 999,999.
std::optional<double> price(const QString& typed) {
  // One comma is allowed, and only before the last three digits: "1500" and "1,500" both give
  // 1500, while "1,50" is refused. An empty box counts as 0, not as an error.
  static const QRegularExpression rule(QStringLiteral("^\\d{1,3}(,?\\d{3})?$"));
  const QString t = text::withoutBlanks(typed);
  if (t.isEmpty()) return 0.0;
  if (!rule.match(t).hasMatch()) return std::nullopt;
  return QString(t).remove(u',').toDouble();
}

}  // namespace

void 규격관리작업::say(const QString& text, DialogService::Icon icon) {
  e_.dialogs.show({text, S("확인"), icon, DialogService::Buttons::Ok});
}

bool 규격관리작업::viewOnlyRefused() {
  if (!e_.g.viewOnly()) return false;
  say(k조회만);
  return true;
}

int 규격관리작업::강조행() {
  // now_recno may point past a list that has become shorter since it was set, so a row outside the
  // list also gives -1.
  const int row = e_.g.now_recno - 1;
  return row >= 0 && row < table_.목록().rowCount() ? row : -1;
}

int 규격관리작업::행of(const QString& code) {
  const Cursor& list = table_.목록();
  // Compares text, not numbers: "9" does not find a row stored as "0009". Callers add 1 to the
  // result, so the -1 for a missing code becomes now_recno 0, no highlighted row.
  for (int r = 0; r < list.rowCount(); ++r)
    if (list.value(r, S("d14_code")).toString().trimmed() == code.trimmed()) return r;
  return -1;
}

bool 규격관리작업::목록읽기() {
  // The key may be "D14_CODE" or "D14_name", so the test looks for "name" in either case and takes
  // anything else as code order.
  const auto order =
      e_.g.order_key.contains(S("name"), Qt::CaseInsensitive) ? 규격원장::순서::이름 : 규격원장::순서::코드;
  QString why;
  if (table_.목록읽기(order, &why)) return true;
  // The grid shows nothing rather than rows that may be gone.
  say(k읽기실패, DialogService::Icon::Stop);
  return false;
}

void 규격관리작업::열기() {
  e_.g.FINAME = S("BAEHAP");
  e_.g.order_key = S("D14_CODE");
  e_.g.now_recno = 1;
  const struct {
    const 자재정의& kind;
    const char* cursor;
    QStringList* names;
  } lists[] = {{자재::골재(), "v_gol", &골재들},
               {자재::시멘트(), "v_siment", &시멘트들},
               {자재::혼화제(), "v_honhwa", &혼화제들},
               {자재::플라이애쉬(), "v_fly", &플라이애쉬들}};
  bool listsRead = true;
  for (const auto& l : lists) {
    QString why;
    // The read stands to the left of && so that one failed list does not keep the later ones from
    // being read.
    listsRead = 자재이름읽기(e_.router, l.kind, S(l.cursor), l.names, &why) && listsRead;
  }
  if (!listsRead) say(S("자재 목록을 읽지 못했습니다. 골재·시멘트·혼화제 종류는 직접 입력 하세요."));
  상자 = {};
  목록읽기();
}

void 규격관리작업::활성화() { e_.g.FINAME = S("BAEHAP"); }

void 규격관리작업::행변경(int row) {
  const Cursor& list = table_.목록();
  if (row < 0 || row >= list.rowCount()) return;
  e_.g.now_recno = row + 1;
  auto v = [&](const char* field) { return list.value(row, S(field)).toString(); };
  // The price boxes get whole numbers without a decimal point, a form that price() accepts again
  // when the row is saved.
  auto n = [&](const char* field) { return QString::number(list.value(row, S(field)).toLongLong()); };
  상자.규격코드 = v("d14_code").trimmed();
  상자.규격명 = v("d14_name").trimmed();
  상자.민수단가 = n("d14_minsu0");
  상자.관수단가 = n("d14_goan0");
  상자.골재종류 = v("비고2").trimmed();
  상자.혼화제종류 = v("honhwa").trimmed();
  상자.시멘트종류 = v("시멘트종류").trimmed();
  상자.염화물 = v("염화물").trimmed();
  상자.공기량1 = v("공기량1").trimmed();
  상자.공기량2 = v("공기량2").trimmed();
  상자.플라이애쉬 = v("비고1").trimmed();
  // A null flag converts to 0 and therefore shows as "KS".
  상자.ks구분 = list.value(row, S("ks구분")).toInt() == 0 ? S("KS") : S("비KS");
}

void 규격관리작업::머리글(int column) {
  if (column == 0)
    e_.g.order_key = S("D14_CODE");
  else if (column == 1)
    e_.g.order_key = S("D14_name");
  else
    return;
  목록읽기();
}

void 규격관리작업::신규입력() {
  if (!자동번호) return;
  QStringList codes;
  const Cursor& list = table_.목록();
  // The codes come from the list as last loaded, so the number is only a proposal; 등록 tests it
  // against the stored codes. The material, chloride and air boxes keep their values for the new
  // grade.
  for (int r = 0; r < list.rowCount(); ++r) codes << list.value(r, S("d14_code")).toString();
  const auto next = 규격코드::다음코드(codes);
  if (!next) {
    say(k번호끝);
    return;
  }
  상자.규격코드 = *next;
  상자.규격명.clear();
  상자.민수단가 = 상자.관수단가 = S("0");
  초점요청 = 초점::규격코드;
}

std::optional<규격기록> 규격관리작업::편집영역() {
  규격기록 r;
  r.d14_code = 상자.규격코드.trimmed();
  if (!규격코드::형식맞음(r.d14_code)) {
    say(k코드형식);
    return std::nullopt;
  }
  const auto minsu = price(상자.민수단가), goan = price(상자.관수단가);
  if (!minsu || !goan) {
    say(k단가);
    return std::nullopt;
  }
  // The three results are normalised already: "4" goes into the record as "4.0", and an empty box
  // as an empty string.
  const auto yum = 규격코드::소수(상자.염화물), air1 = 규격코드::소수(상자.공기량1),
             air2 = 규격코드::소수(상자.공기량2);
  if (!yum || !air1 || !air2) {
    say(k소수);
    return std::nullopt;
  }
  // The whole text is tested before it is cut below, so a character that cannot be stored is
  // reported even when the cut would have dropped it.
  for (const QString& t : {상자.규격명, 상자.골재종류, 상자.혼화제종류, 상자.시멘트종류, 상자.플라이애쉬})
    if (const QString bad = text::notInCp949(t); !bad.isEmpty()) {
      say(k글자.arg(bad));
      return std::nullopt;
    }
  r.d14_name = text::cutCp949(상자.규격명.trimmed(), 14);
  r.d14_minsu0 = *minsu;
  r.d14_goan0 = *goan;
  r.비고2 = text::cutCp949(상자.골재종류.trimmed(), 50);
  r.honhwa = text::cutCp949(상자.혼화제종류.trimmed(), 20);
  r.시멘트종류 = text::cutCp949(상자.시멘트종류.trimmed(), 50);
  r.비고1 = text::cutCp949(상자.플라이애쉬.trimmed(), 50);
  r.염화물 = *yum;
  r.공기량1 = *air1;
  r.공기량2 = *air2;
  // Anything but "KS", the empty box included, is stored as 1, which is also the record's default.
  r.ks구분 = 상자.ks구분.trimmed() == S("KS") ? 0 : 1;
  return r;
}

void 규격관리작업::등록() {
  if (viewOnlyRefused()) return;
  if (상자.규격코드.trimmed().isEmpty()) {
    say(k코드없음);
    return;
  }
  const auto r = 편집영역();
  if (!r) return;
  // The list as last loaded answers at once; the server decides below.
  const Cursor& list = table_.목록();
  for (int row = 0; row < list.rowCount(); ++row)
    if (규격코드::같은배합(list.value(row, S("d14_code")).toString(), r->d14_code)) {
      say(k중복);
      return;
    }
  QString why;
  switch (table_.등록(*r, &why)) {
    case 규격원장::결과::완료: break;
    case 규격원장::결과::중복:
      say(k중복);
      // The server knows a code that the loaded list did not have, so the list is read again to
      // show it.
      목록읽기();
      return;
    case 규격원장::결과::실패: say(실패글(k입력실패, why), DialogService::Icon::Stop); return;
  }
  목록읽기();
  // The row is looked up only after the reload, since its place depends on the sort order. If the
  // reload fails, the list is empty and now_recno becomes 0.
  e_.g.now_recno = 행of(r->d14_code) + 1;
  초점요청 = 초점::목록;
}

void 규격관리작업::수정() {
  if (viewOnlyRefused()) return;
  if (상자.규격코드.trimmed().isEmpty()) {
    say(k코드없음);
    return;
  }
  const auto r = 편집영역();
  if (!r) return;
  if (!e_.dialogs.yes(r->d14_code + S("를 수정 합니까?"), S("삭제 확인"))) return;
  QString why;
  // The code box is the key of the change, not a value to change. Typing a new code here adds a
  // grade under it and leaves the row the boxes were filled from as it was; 중복 means that the
  // number is stored in another spelling.
  switch (table_.수정(*r, &why)) {
    case 규격원장::결과::완료: break;
    case 규격원장::결과::중복:
      say(k중복);
      목록읽기();
      return;
    case 규격원장::결과::실패:
      say(실패글(k수정실패, why), DialogService::Icon::Stop);
      목록읽기();
      return;
  }
  목록읽기();
  e_.g.now_recno = 행of(r->d14_code) + 1;
  초점요청 = 초점::목록;
}

void 규격관리작업::삭제() {
  if (viewOnlyRefused()) return;
  const QString code = 상자.규격코드.trimmed();
  // An empty code, or one that is not in the loaded list, asks nothing and deletes nothing; the
  // list is merely refreshed.
  const int row = code.isEmpty() ? -1 : 행of(code);
  if (row < 0) {
    목록읽기();
    return;
  }
  if (!e_.dialogs.yesDeleting(code + S("를 삭제 합니까?"), S("삭제 확인"))) return;
  const Cursor& list = table_.목록();
  // The neighbour's code has to be read before the delete, because the reload below replaces the
  // rows that list refers to. For row 0 this picks up the row's own code, which is not used
  // afterwards.
  const QString above = list.value(row > 0 ? row - 1 : row, S("d14_code")).toString().trimmed();
  QString why;
  if (!table_.삭제(code, &why)) {
    say(k삭제실패, DialogService::Icon::Stop);
    목록읽기();
    초점요청 = 초점::목록;
    return;
  }
  목록읽기();
  // The first row had no row above: nothing is highlighted then.
  e_.g.now_recno = row > 0 ? 행of(above) + 1 : 0;
  초점요청 = 초점::목록;
}

void 규격관리작업::인쇄() {
  if (!e_.dialogs.yes(k인쇄, S("인쇄 확인"))) return;
  e_.g.FINAME = S("baehap");
  std::vector<QVariantMap> rows;
  const Cursor& list = table_.목록();
  for (int r = 0; r < list.rowCount(); ++r) {
    QVariantMap m;
    for (const QString& c : list.columns()) m.insert(c, list.value(r, c));
    // The flag travels twice, as the stored number and as text under a column name of its own.
    m.insert(S("ks구분명"), list.value(r, S("ks구분")).toInt() == 0 ? S("KS") : S("비KS"));
    rows.push_back(std::move(m));
  }
  QString why;
  const auto plan = e_.printer.plan(e_.g.FINAME, PrintData::ofRows(std::move(rows)), &why);
  // Without a plan the output is not tried, so why still holds the planner's message; otherwise it
  // holds that of the preview or the printer.
  const bool done = plan && (미리보기 ? e_.output.미리보기(*plan, &why) : e_.output.인쇄(*plan, &why));
  if (!done) e_.dialogs.stop(why, S("인쇄 오류"));
}

QString 규격관리작업::양식파일() const { return e_.printer.folder().fileOf(S("BAEHAP")); }
