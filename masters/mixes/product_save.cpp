/*
 * Checks the boxes of one product form, asks before a stored code is replaced, then writes the
 * row. The checks run in order and each refusal shows its own message, so nothing is written until
 * the boxes pass. Whether the code is already stored is judged from the caller's list, not by a
 * query.
 */
#include "masters/mixes/product_save.h"

#include "app/core/text.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

void say(DialogService& d, const QString& text, DialogService::Icon icon = DialogService::Icon::Exclamation) {
  d.show({text, S("확인"), icon, DialogService::Buttons::Ok});
}

// Blanks and commas are dropped first, so "1,200" gives 1200. An empty box counts as 0; a negative
// or unreadable number is refused.
bool number(const QString& typed, double* out) {
  const QString t = text::withoutBlanks(typed).remove(u',');
  if (t.isEmpty()) {
    *out = 0;
    return true;
  }
  bool ok = false;
  *out = t.toDouble(&ok);
  return ok && *out >= 0;
}

}  // namespace

제품저장 규격정보입력(const 제품입력값& b, const Cursor& list, Globals& g, DialogService& dialogs, DataRouter& router) {
  if (g.viewOnly()) {
    say(dialogs, S("여기서는 조회만 할 수 있습니다!!"));
    return 제품저장::안됨;
  }
  const QString code = b.규격코드.trimmed();
  if (code.isEmpty()) {
    say(dialogs, S("규격코드를 입력 하세요!"));
    return 제품저장::안됨;
  }
  double minsu = 0, goan = 0;
  if (!number(b.민수단가, &minsu) || !number(b.관수단가, &goan)) {
    say(dialogs, S("단가는 숫자로 입력 하세요!"));
    return 제품저장::안됨;
  }
  for (const QString& t : {b.규격명, b.제품종류, b.특기사항, b.비고})
    if (const QString bad = text::notInCp949(t); !bad.isEmpty()) {
      say(dialogs, S("'%1' 글자는 저장할 수 없습니다. 다른 글자로 입력 하세요!").arg(bad));
      return 제품저장::안됨;
    }
  bool stored = false;
  for (int r = 0; r < list.rowCount() && !stored; ++r)
    stored = list.value(r, S("제품코드")).toString().trimmed() == code;
  if (stored && !dialogs.yes(S(" 수정 합니까?"), S("삭제 확인"))) return 제품저장::그만둠;

  ServerTransaction tx(router.connections(), handles::nhnd2);
  // 규격명 is stored in the column 품명, and 제품종류 in the column 규격.
  const QVariantMap v{
      {S("code"), code}, {S("name"), b.규격명.trimmed()},   {S("kind"), b.제품종류.trimmed()}, {S("minsu"), minsu},
      {S("goan"), goan}, {S("note"), b.특기사항.trimmed()}, {S("remark"), b.비고.trimmed()}};
  bool ok = tx.active();
  // The old row goes first and the insert then writes a whole new one. A failed delete leaves ok
  // false, which skips the insert and the commit.
  if (ok && stored) ok = router.데이타처리("", "제품정보", "LTRIM(RTRIM(제품코드)) = ?code", QString(), S("D"), v).ok();
  if (ok)
    ok = router
             .데이타처리(
                 "INSERT INTO 제품정보 (제품코드, 품명, 규격, 민수단가, 관수단가, 특기사항, 비고) VALUES "
                 "(?code, ?name, ?kind, ?minsu, ?goan, ?note, ?remark)",
                 "제품정보", "", QString(), S("W"), v)
             .ok();
  QString why;
  if (!ok || !tx.commit(&why)) {
    say(dialogs, S("저장하지 못했습니다. 저장된 자료는 그대로 있습니다."), DialogService::Icon::Stop);
    return 제품저장::안됨;
  }
  return 제품저장::저장됨;
}
