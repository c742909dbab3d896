/*
 * Turns the boxes and option buttons of the hosting form into one full row and stores it through
 * 거래처정보자료::행저장. Each check can stop the run with a message before anything is written. A match
 * among the form's loaded rows decides between change and insert, and only a change asks the
 * operator first. After a successful save the grid is set up again and the list cursor moves to
 * the stored row.
 */
#include "masters/customers/customer_site_save.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// A button the form does not have counts as not chosen, so its value is never asked for.
bool chosen(호스트폼& f, const char* member) {
  const QString m = S(member);
  return f.has(m) && f.value(m).trimmed() == QLatin1String("1");
}

QString box(호스트폼& f, const char* member) {
  const QString m = S(member);
  return f.has(m) ? f.value(m) : QString();
}

}  // namespace

bool 거래처정보입력(거래처정보입력환경& e) {
  호스트폼& f = e.form;
  auto refuse = [&](const char* text) {
    e.dialogs.show({S(text), QString(), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return false;
  };
  if (e.g.viewOnly()) {
    e.dialogs.show({S("여기서는 조회만 할 수 있습니다!!"), S("확인"), DialogService::Icon::Exclamation,
                    DialogService::Buttons::Ok});
    return false;
  }
  // These four checks let the row below use plain else branches: once one of 정상, 보류 and 악성 is
  // known to be chosen, "neither 정상 nor 보류" can only mean 악성, code 3.
  if (!chosen(f, "관수") && !chosen(f, "민수") && !chosen(f, "수의") && !chosen(f, "개인"))
    return refuse("민수 또는 관수를 선택 하세요!");
  if (!chosen(f, "정상") && !chosen(f, "보류") && !chosen(f, "악성")) return refuse("거래상태를 선택 하세요!");
  if (!chosen(f, "계약유") && !chosen(f, "계약무")) return refuse("계약유무를 선택 하세요!");
  if (!chosen(f, "보무") && !chosen(f, "보유")) return refuse("보증인유무를 선택 하세요!");

  const QString code = box(f, "거래처코드");
  const QString site = box(f, "현장코드");
  거래처정보자료::원래키 old;
  bool exists = false;
  for (int r = 0; r < e.ger.rowCount() && !exists; ++r) {
    const QString c = e.ger.value(r, S("업체코드")).toString();
    const QString s = e.ger.value(r, S("현장코드")).toString();
    // The stored code is cut to the typed length, so a typed "A1" meets a stored "A1    ". The
    // uncut codes go into old, because the update finds its row by them.
    if (c.left(int(code.size())) == code && s.left(int(site.size())) == site) {
      exists = true;
      old = {c, s};
    }
  }
  if (exists && !e.dialogs.yes(S("업체코드:") + code + S(",현장코드:") + site + S("을 수정 합니까?"), S("수정 확인")))
    return false;

  const QVariantMap row{
      {S("업체코드"), code},
      {S("현장코드"), site},
      {S("거래처명"), box(f, "거래처명")},
      {S("현장명"), box(f, "현장명")},
      {S("약식상호"), QString(12, u' ')},
      // Negotiated-contract and individual customers count as private.
      {S("업체구분"), chosen(f, "관수") ? S("2") : S("1")},
      {S("영업담당"), box(f, "담당자코드")},
      {S("대표자"), box(f, "대표자명")},
      {S("주민번호"), box(f, "주민번호")},
      {S("휴대전화"), box(f, "핸드폰번호")},
      {S("등록번호"), box(f, "사업자번호")},
      {S("우편번호"), box(f, "우편번호")},
      {S("주소"), box(f, "주소")},
      {S("상세주소"), QString(30, u' ')},
      {S("업태"), box(f, "업태")},
      {S("종목"), box(f, "종목")},
      {S("전화번호"), box(f, "현장전화번호")},
      {S("팩스번호"), box(f, "팩스")},
      {S("담당자"), box(f, "담당자명")},
      {S("연락처"), box(f, "거래처전화번호")},
      {S("단가율"), box(f, "단가율")},
      {S("최초거래"), box(f, "첫거래일")},
      {S("최종매출"), QString(8, u' ')},
      {S("최종수금"), QString(8, u' ')},
      {S("신용도"), S(" ")},
      {S("관리구분"), S(" ")},
      {S("거래상태"), chosen(f, "정상")   ? S("1")
                      : chosen(f, "보류") ? S("2")
                                          : S("3")},
      {S("지역구분"), S(" ")},
      {S("특기사항1"), box(f, "비고")},
      {S("특기사항2"), box(f, "비고1")},
      {S("보증유무"), chosen(f, "보유") ? S("1") : S("2")},
      {S("계약구분"), chosen(f, "계약유") ? S("1") : S("2")},
  };
  QString why;
  // A null key pointer selects the insert. Any result but 저장됨, 중복 included, ends here with the
  // grid and list untouched.
  if (e.table.행저장(row, exists ? &old : nullptr, &why) != 저장결과::저장됨) {
    e.dialogs.show({S("자료를 저장하지 못했습니다.") + u'\n' + why, S("수정 확인"), DialogService::Icon::Stop,
                    DialogService::Buttons::Ok});
    return false;
  }
  f.initGrid(S("grid1"));
  if (Cursor* list = e.hyun_disp1 ? e.hyun_disp1() : nullptr) {
    list->go(list->rowCount());
    // Rows count from 0 but now_recno from 1, so a match in row 0 gives 1. Without a match
    // now_recno keeps its value.
    for (int r = 0; r < list->rowCount(); ++r)
      if (list->value(r, S("업체코드")).toString().trimmed() == code.trimmed() &&
          list->value(r, S("현장코드")).toString().trimmed() == site.trimmed()) {
        list->go(r);
        e.g.now_recno = r + 1;
        break;
      }
  }
  f.focus(S("grid1"));
  return true;
}
