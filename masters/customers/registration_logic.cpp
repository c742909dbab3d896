/*
 * Carries out customer and site registration on plain box values, with the ledger `원장` doing the
 * reads and writes. A row change fills the boxes from the loaded cursors, and a save builds a
 * value record from the boxes. After a successful save the customer list is reloaded and the
 * customer's row change runs again, which loads the sites and normally fills the site half too.
 * `열기` comes first, since it loads the staff and customer lists the other actions search. The sort
 * order lives in the globals, so later reloads keep it until an action sets it back to the
 * customer code.
 */
#include "masters/customers/registration_logic.h"

#include <map>

#include "app/core/text.h"
#include "app/ui/controls/logic/pickers.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

QString cell(const Cursor& c, int row, const char* field) { return c.value(row, S(field)).toString(); }

double number(const QString& box) {
  QString t = box.trimmed();
  t.remove(u',');
  return t.toDouble();
}

QString amount(const QVariant& v) {
  const double d = v.toDouble();
  return d == double(qint64(d)) ? QString::number(qint64(d)) : QString::number(d, 'f', 2);
}

// "contains", exactly as typed; an empty text finds nothing.
std::vector<int> containing(const Cursor& c, const char* field, const QString& part) {
  std::vector<int> out;
  if (part.isEmpty()) return out;
  for (int r = 0; r < c.rowCount(); ++r)
    if (cell(c, r, field).contains(part, Qt::CaseSensitive)) out.push_back(r);
  return out;
}

// Row i of the copy is row rows[i] of the source. The searches depend on this to lead from the
// picked line back to the full list, so the order must stay the same.
Cursor rowsOf(const Cursor& source, const std::vector<int>& rows, const QStringList& columns) {
  Cursor out(columns);
  for (int r : rows) {
    QVariantList v;
    for (const QString& c : columns) v << source.value(r, c);
    out.appendRow(v);
  }
  return out;
}

// Upper limit of writes in one save while codes turn out to be taken. The fifth such answer ends
// the save with a message.
constexpr int kSaveAttempts = 5;

}  // namespace

QString 현장기초작업::번호부여제목(bool on) { return on ? S("자동번호부여") : S("수동번호부여"); }

// Separators are skipped while counting, so "123456-1234567" gives "123456-*******". A value with
// fewer than six digits shows those it has, and one without digits, such as the blank input form,
// gives an empty text instead of a bare mask.
QString 현장기초작업::주민번호표시(const QString& stored) {
  QString digits;
  for (QChar c : stored) {
    if (c.isDigit()) digits += c;
    if (digits.size() == 6) break;
  }
  return digits.isEmpty() ? QString() : digits + S("-*******");
}

QStringList 현장기초작업::구분코드항목() { return {S("일반:1"), S("장기:2"), S("악성:3"), S("대손:4"), S("채권:5")}; }

QStringList 현장기초작업::단가구분항목() {
  return {S("1:민수(1)"), S("2:민수(2)"), S("3:민수(3)"), S("4:관수(1)"), S("5:관수(2)")};
}

// ---- helpers ---------------------------------------------------------------------

bool 현장기초작업::viewOnlyRefused() {
  // True means the action is refused and the operator has already been told, so callers just
  // return.
  if (!e_.g.viewOnly()) return false;
  e_.dialogs.show({k조회만, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
  return true;
}

bool 현장기초작업::ask(const QString& text, const QString& title) {
  return e_.dialogs.yes(text, title, DialogService::Icon::Question);
}

void 현장기초작업::say(const QString& text) {
  e_.dialogs.show({text, QString(), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
}

void 현장기초작업::readFailed(const QString& why) {
  e_.dialogs.show({k읽기실패 + u'\n' + why, S("확인"), DialogService::Icon::Stop, DialogService::Buttons::Ok});
}

// A failed read leaves an empty list, not the previous rows, and returns false so that the caller
// does not go on to show a customer.
bool 현장기초작업::loadCustomers(const QString& orderKey) {
  QString why;
  if (!e_.원장.거래처목록(orderKey, &ger_, &why)) {
    ger_ = Cursor();
    readFailed(why);
    return false;
  }
  ger_.goTop();
  return true;
}

void 현장기초작업::loadSites(const QString& customer) {
  QString why;
  // Set before the read, so it also names the right customer when the read fails and both cursors
  // are emptied. `saveSite` compares it before it relies on the rows in `hview_`.
  sitesOf_ = customer;
  if (!e_.원장.현장목록(customer, &hview_, &hyun_disp_, &why)) {
    hview_ = Cursor();
    hyun_disp_ = Cursor();
    readFailed(why);
  }
  hyun_disp_.goTop();
}

// Both sides are trimmed, so padding in stored codes does not matter. Gives the first matching
// row, or -1.
int 현장기초작업::findCustomer(const QString& code) const {
  const QString c = code.trimmed();
  for (int r = 0; r < ger_.rowCount(); ++r)
    if (cell(ger_, r, "d11_code").trimmed() == c) return r;
  return -1;
}

// A code that is not in the list falls back to the first row; with an empty list the row change
// ignores row 0. The focus is set last because the row change itself asks for the site list.
void 현장기초작업::showCustomer(const QString& code) {
  const int r = findCustomer(code);
  거래처행변경(r < 0 ? 0 : r);
  초점요청 = 초점::거래처목록;
}

void 현장기초작업::fillStaff(QString* code, QString* name, int row) {
  // A row outside the staff list leaves both boxes as they are, which also covers an empty list at
  // opening.
  if (row < 0 || row >= sales_.rowCount()) return;
  *code = cell(sales_, row, "d15_code");
  *name = cell(sales_, row, "d15_name");
}

// When no code can be made, the reason is shown and the code box keeps its old value.
void 현장기초작업::setSiteCode(const QString& customer) {
  const auto next = e_.원장.다음현장코드(customer);
  if (!next.ok()) {
    say(next.오류);
    return;
  }
  현장.현장코드 = next.코드;
}

// ---- opening, lists -----------------------------------------------------------------

void 현장기초작업::열기() {
  e_.g.now_recno_1 = 1;
  e_.g.now_recno_2 = 1;
  QString why;
  // A failed staff read does not stop the opening; the lists below are still loaded.
  if (!e_.원장.담당자목록(&sales_, &why)) {
    sales_ = Cursor();
    readFailed(why);
  }
  // The first staff member is only a starting value. The row change below puts the customer's own,
  // and that of its first site, in its place.
  fillStaff(&거래처.담당자코드, &거래처.담당자명, 0);
  fillStaff(&현장.담당자코드, &현장.담당자명, 0);
  e_.g.order_key = S("d11_code");
  if (loadCustomers(e_.g.order_key) && !ger_.isEmpty()) 거래처행변경(0);
  초점요청 = 초점::거래처목록;
}

void 현장기초작업::거래처행변경(int row) {
  // Guards every caller that passes 0 without knowing whether the list has rows.
  if (row < 0 || row >= ger_.rowCount()) return;
  ger_.go(row);
  // Record numbers count from 1 and rows from 0, so row 0 is record 1.
  e_.g.now_recno_1 = row + 1;
  거래처.거래처코드 = cell(ger_, row, "d11_code");
  거래처.거래처명 = cell(ger_, row, "d11_cname");
  // The site half follows the customer half here; `siteBoxesEmpty` refuses a save when the two
  // codes differ.
  현장.거래처코드1 = 거래처.거래처코드;
  현장.거래처명1 = 거래처.거래처명;
  거래처.대표자명 = cell(ger_, row, "d11_name");
  거래처.사업자번호 = cell(ger_, row, "d11_cno");
  거래처.주민번호 = cell(ger_, row, "d11_jmno");
  거래처.거래처전화번호 = cell(ger_, row, "d11_tel");
  거래처.핸드폰번호 = cell(ger_, row, "d11_hp");
  거래처.팩스 = cell(ger_, row, "d11_fax");
  거래처.업태 = cell(ger_, row, "d11_uptae");
  거래처.종목 = cell(ger_, row, "d11_jong");
  거래처.주소 = cell(ger_, row, "d11_addr");
  거래처.이메일 = cell(ger_, row, "d11_remk");
  // The postal code, the credit limit and the receivable class are this
  // customer's own: left from the previous row, a change would write them here.
  거래처.우편번호 = cell(ger_, row, "d11_post");
  거래처.여신액 = amount(ger_.value(row, S("d11_여신액")));
  거래처.구분코드 = cell(ger_, row, "d11_cgubun").trimmed();
  // A mark other than "1" or "2" is no choice: a change asks for one instead
  // of turning the customer public.
  const QString mg = cell(ger_, row, "d11_mgcode").trimmed();
  거래처.민관 = (mg == QLatin1String("1") || mg == QLatin1String("2")) ? mg : QString();
  거래처.현장구분 = cell(ger_, row, "d11_관리번호").trimmed();
  거래처.담당자코드 = cell(ger_, row, "d15_code");
  거래처.담당자명 = cell(ger_, row, "d15_name");
  loadSites(거래처.거래처코드.trimmed());
  if (!hyun_disp_.isEmpty()) 현장행변경(0);
  // A caller that wants the focus on the customer list has to set it again after this call.
  초점요청 = 초점::현장목록;
}

void 현장기초작업::현장행변경(int row) {
  if (row < 0 || row >= hyun_disp_.rowCount()) return;
  hyun_disp_.go(row);
  e_.g.now_recno_2 = row + 1;
  현장.거래처코드1 = cell(hyun_disp_, row, "d11_code");
  현장.거래처명1 = cell(hyun_disp_, row, "d11_cname");
  // With manual numbering the code and name in the boxes are left alone, so moving through the
  // list does not overwrite what was typed. The other boxes follow the row in both modes.
  if (현장.자동번호부여) {
    현장.현장코드 = cell(hyun_disp_, row, "d16_code");
    현장.현장명 = cell(hyun_disp_, row, "d16_cname");
  }
  현장.현장전화번호 = cell(hyun_disp_, row, "d16_tele");
  현장.비고1 = cell(hyun_disp_, row, "d16_remk");
  현장.현장위치 = cell(hyun_disp_, row, "d16_posi");
  현장.비고 = cell(hyun_disp_, row, "d16_addr");
  현장.담당자코드 = cell(hyun_disp_, row, "d15_code");
  현장.담당자명 = cell(hyun_disp_, row, "d16_15name");
  현장.단위 = cell(hyun_disp_, row, "d17_jogun");
  const QString price = cell(hyun_disp_, row, "d31_code").trimmed();
  // The length test is needed because these are text comparisons: "12" lies between "1" and "5" as
  // text, but becomes " " here.
  현장.단가구분 = (price.size() == 1 && price >= QLatin1String("1") && price <= QLatin1String("5")) ? price : S(" ");
  현장.현장구분1 = cell(hyun_disp_, row, "현장구분");
}

// Sorts again without changing the current customer. Only the list position and record number
// move; the boxes and the site list stay, as no row change is run. A header without a sort key
// does nothing.
void 현장기초작업::헤더클릭(int header) {
  const QString key = 거래처원장::헤더정렬키(header);
  if (key.isEmpty()) return;
  // Has to be read before the reload, which replaces the rows it comes from.
  const QString current = 거래처행() >= 0 ? cell(ger_, 거래처행(), "d11_code") : QString();
  e_.g.order_key = key;
  if (!loadCustomers(key)) return;
  const int r = findCustomer(current);
  ger_.go(r < 0 ? 0 : r);
  e_.g.now_recno_1 = ger_.eof() ? 0 : ger_.position() + 1;
}

void 현장기초작업::거래처담당자선택(int row) { fillStaff(&거래처.담당자코드, &거래처.담당자명, row); }
void 현장기초작업::현장담당자선택(int row) { fillStaff(&현장.담당자코드, &현장.담당자명, row); }

// ---- customer half ------------------------------------------------------------------------

void 현장기초작업::거래처신규입력() {
  for (QString* box :
       {&거래처.거래처명, &현장.거래처코드1, &현장.거래처명1, &거래처.담당자코드, &거래처.대표자명, &거래처.주민번호,
        &거래처.핸드폰번호, &거래처.사업자번호, &거래처.우편번호, &거래처.주소, &거래처.업태, &거래처.종목,
        &거래처.팩스, &거래처.담당자명, &거래처.거래처전화번호, &거래처.이메일})
    box->clear();
  if (거래처.거래처코드.trimmed().isEmpty()) {
    say(k구분코드입력);
    return;
  }
  const QString cls = customercodes::구분문자(거래처.거래처코드);
  if (거래처.자동번호부여) {
    const auto next = e_.원장.다음거래처코드(cls);
    if (!next.ok()) {
      say(next.오류);
      return;
    }
    거래처.거래처코드 = next.코드;
  } else {
    // With manual numbering the typed code stands, only trimmed.
    거래처.거래처코드 = 거래처.거래처코드.trimmed();
  }
  거래처.거래처명.clear();
}

// True means a box is missing and its message has been shown. The code is checked before the name,
// so there is one message at a time.
bool 현장기초작업::customerBoxesEmpty() {
  if (거래처.거래처코드.trimmed().isEmpty()) {
    say(k거래처코드입력);
    return true;
  }
  if (거래처.거래처명.trimmed().isEmpty()) {
    say(k거래처명입력);
    return true;
  }
  return false;
}

거래처값 현장기초작업::customerValues(bool change) const {
  // Text values are trimmed; on an insert the business number and the postal
  // code are written as their boxes hold them, input form included.
  auto t = [](const QString& s) { return s.trimmed(); };
  거래처값 v;
  v.d11_code = t(거래처.거래처코드);
  v.d11_cname = t(거래처.거래처명);
  v.d11_tel = t(거래처.거래처전화번호);
  v.d11_name = t(거래처.대표자명);
  v.d11_cno = change ? t(거래처.사업자번호) : 거래처.사업자번호;
  v.d11_jmno = t(거래처.주민번호);
  v.d11_uptae = t(거래처.업태);
  v.d11_jong = t(거래처.종목);
  v.d11_addr = t(거래처.주소);
  v.d11_post = change ? t(거래처.우편번호) : 거래처.우편번호;
  v.d11_remk = t(거래처.이메일);
  v.d11_fax = t(거래처.팩스);
  v.d11_hp = t(거래처.핸드폰번호);
  // The box holds formatted text, so commas are dropped and an empty box is stored as 0.
  v.d11_여신액 = number(거래처.여신액);
  v.d11_cgubun = 거래처.구분코드;
  v.d11_관리번호 = t(거래처.현장구분);
  // Only a new customer gets this default; a change writes an emptied box as empty.
  if (!change && v.d11_관리번호.isEmpty()) v.d11_관리번호 = S("거래처별");
  v.d11_mgcode = 거래처.민관;
  return v;
}

void 현장기초작업::saveCustomer(bool change) {
  if (viewOnlyRefused() || customerBoxesEmpty()) return;
  const QString code = 거래처.거래처코드.trimmed();
  // The limit applies to the trimmed code: six characters pass, seven are refused.
  if (code.size() > 6) {
    say(k코드길이);
    return;
  }
  // Checks only the rows loaded at this station. A code added elsewhere since then is caught by
  // the write in the loop below.
  if (!change && findCustomer(code) >= 0) {
    say(k기존데이타);
    return;
  }
  if (거래처.민관.isEmpty()) {
    say(k민관선택);
    return;
  }
  using R = 거래처원장::저장결과;
  // The loop has no end condition of its own: each pass leaves by a save, a refusal or an error,
  // or goes round with a new code.
  for (int attempt = 0;; ++attempt) {
    const QString name = 거래처.거래처명.trimmed();
    const QString question =
        거래처.거래처코드.trimmed() + u'[' + name + (change ? S("] 를 수정 합니까?") : S("] 를 입력 합니까?"));
    if (!ask(question)) return;
    QString why;
    // Built again in each pass, since the code box may hold a new number after a failed attempt.
    const 거래처값 v = customerValues(change);
    const R r = change ? e_.원장.거래처수정(v, &why) : e_.원장.거래처입력(v, &why);
    if (r == R::저장됨) break;
    if (r == R::실패) {
      // The reason stands in the message too, not only in the log.
      e_.dialogs.show({실패글(k입력실패, why), QString(), DialogService::Icon::Stop, DialogService::Buttons::Ok});
      return;
    }
    // Another station took the code since it was made: with automatic
    // numbering a fresh one is computed and the operator asked again.
    if (!거래처.자동번호부여 || attempt + 1 >= kSaveAttempts) {
      say(k기존데이타);
      return;
    }
    // The class comes from the code just refused, so the new number stays in the same class.
    const auto next = e_.원장.다음거래처코드(customercodes::구분문자(거래처.거래처코드));
    if (!next.ok()) {
      say(next.오류);
      return;
    }
    거래처.거래처코드 = next.코드;
  }
  // The list goes back to code order, whichever header was clicked before.
  e_.g.order_key = S("d11_code");
  if (loadCustomers(e_.g.order_key)) showCustomer(거래처.거래처코드);
}

void 현장기초작업::거래처등록() { saveCustomer(false); }
void 현장기초작업::거래처수정() { saveCustomer(true); }

void 현장기초작업::거래처삭제() {
  if (viewOnlyRefused()) return;
  const QString code = 거래처.거래처코드.trimmed();
  const QString name = 거래처.거래처명.trimmed();
  if (code.isEmpty()) {
    say(k거래처코드입력);
    return;
  }
  거래처원장::관련건수 counts;
  QString why;
  // The counts must be known before the first question. If they cannot be read, nothing is
  // deleted.
  if (!e_.원장.관련자료(code, &counts, &why)) {
    readFailed(why);
    return;
  }
  const QString head = code + u'[' + name + S("] 를 삭제 합니까?") + u'\n';
  // A customer with related records needs two confirmations, one without them only the second. A
  // "no" to either ends the action before anything is written.
  if (counts.any() && !ask(head + S("(출하/판매/수금자료가있습니다!)"))) return;
  if (!ask(head + S("(관련 현장도 모두 삭제 됩니다!)"))) return;
  // The customer before this one becomes current afterwards (the new first
  // one when this was the first).
  const int at = findCustomer(code);
  // Taken from the list as now sorted and before the reload replaces it. For row 0 or an unlisted
  // code it stays empty, and `showCustomer` then goes to the first row.
  const QString before = at > 0 ? cell(ger_, at - 1, "d11_code") : QString();
  if (!e_.원장.거래처삭제(code, &why)) {
    e_.dialogs.show({k삭제실패 + u'\n' + why, S("삭제 확인"), DialogService::Icon::Stop, DialogService::Buttons::Ok});
    return;
  }
  e_.g.order_key = S("d11_code");
  if (!loadCustomers(e_.g.order_key)) return;
  // With no customer left no row change will run, so the site lists are emptied here.
  if (ger_.isEmpty()) {
    hview_ = Cursor();
    hyun_disp_ = Cursor();
    초점요청 = 초점::거래처목록;
    return;
  }
  showCustomer(before);
}

void 현장기초작업::거래처명검색() {
  // During new entry the box holds a name being typed, not a search text.
  if (거래처.신규입력) return;
  const QString part = 거래처.거래처명.trimmed();
  Cursor found;
  QString why;
  if (!e_.원장.거래처명검색(part, &found, &why)) {
    readFailed(why);
    return;
  }
  if (found.isEmpty()) {
    // An empty box that finds nothing is passed over without a message.
    if (!part.isEmpty()) say(k거래처명없음);
    return;
  }
  const int r =
      e_.picks.pick({S(">  거래처 자료  <"),
                     {{S(" 거래처코드 "), 10, S("d11_code"), {}}, {S(" 거 래 처 명 "), 40, S("d11_cname"), {}}},
                     5,
                     30,
                     20,
                     90},
                    found, 0);
  if (r < 0) return;
  거래처.거래처코드 = cell(found, r, "d11_code");
  거래처.거래처명 = cell(found, r, "d11_cname");
  // The pick comes from a separate query, so the list is reloaded and the customer looked up by
  // code, not by row number.
  if (loadCustomers(e_.g.order_key)) showCustomer(거래처.거래처코드);
}

void 현장기초작업::대표자검색() {
  // Searches the rows already loaded, without a new read. An empty search text finds nothing and
  // ends in the message below.
  const std::vector<int> rows = containing(ger_, "d11_name", 거래처.대표자검색.trimmed());
  if (rows.empty()) {
    say(k데이타없음);
    return;
  }
  const Cursor shown = rowsOf(ger_, rows, {S("d11_code"), S("d11_cname"), S("d11_name")});
  const int r = e_.picks.pick({S(" > 거래처 자료  < "),
                               {{S(" 거래처코드 "), 10, S("d11_code"), {}},
                                {S(" 거래처 명 "), 30, S("d11_cname"), {}},
                                {S("  대표자 명 "), 15, S("d11_name"), {}}},
                               5,
                               30,
                               20,
                               100},
                              shown, 0);
  if (r < 0) return;
  // The pick counts within the short list; `rows` turns it into the row of the full list. If rows
  // 4 and 9 matched, picking the second line gives row 9.
  거래처행변경(rows[size_t(r)]);
  초점요청 = 초점::거래처목록;
}

void 현장기초작업::거래처검색() {
  const std::vector<int> rows = containing(ger_, "d11_cname", 거래처.거래처검색.trimmed());
  if (rows.empty()) {
    say(k데이타없음);
    return;
  }
  const Cursor shown = rowsOf(ger_, rows, {S("d11_code"), S("d11_cname")});
  const int r = e_.picks.pick({S(" > 거래처 자료  < "),
                               {{S(" 거래처코드 "), 10, S("d11_code"), {}}, {S(" 거래처 명 "), 30, S("d11_cname"), {}}},
                               5,
                               30,
                               20,
                               90},
                              shown, 0);
  if (r < 0) return;
  거래처행변경(rows[size_t(r)]);
  초점요청 = 초점::거래처목록;
}

void 현장기초작업::주소받기(const QString& 주소, const QString& 우편번호) {
  거래처.주소 = 주소;
  거래처.우편번호 = 우편번호;
}

// ---- site half ------------------------------------------------------------------------------

void 현장기초작업::현장신규입력() {
  for (QString* box : {&현장.현장코드, &현장.현장명, &현장.담당자코드, &현장.현장전화번호, &현장.담당자명, &현장.단위,
                       &현장.비고1, &현장.현장위치})
    box->clear();
  현장.단가율 = S("0");
  현장.왕복시간 = S("0");
  현장.왕복거리 = S("0");
  const QString customer = 거래처.거래처코드.trimmed();
  if (customer.isEmpty()) {
    // Without a customer there is nothing to number under, so the box gets a fixed first code and
    // the ledger is not asked.
    현장.현장코드 = S("0001");
    return;
  }
  setSiteCode(customer);
}

void 현장기초작업::현장거래처찾기(int key) {
  // Only Enter searches by the typed name, with its blanks removed; the other keys search with an
  // empty text.
  const QString part = key == keys::Enter ? text::withoutBlanks(현장.거래처명1) : QString();
  e_.거래처찾기.look_gername({}, {}, part, key, {15, 60}, S("거래처명1"));
  // The search leaves its result in the cursor store instead of returning it. A missing cursor and
  // one at its end both count as no choice.
  const auto found = e_.cursors.get(S("Ger_Search"));
  if (!found || found->eof()) {
    say(k거래처먼저);
    return;
  }
  현장.거래처명1 = found->text(S("d11_cname"));
  현장.거래처코드1 = found->text(S("d11_code"));
  if (현장.신규입력) {
    if (거래처.자동번호부여)
      setSiteCode(현장.거래처코드1.trimmed());
    else
      현장.현장코드 = 현장.현장코드.trimmed();
  }
  // The name in the box belonged to the site shown before the customer was chosen.
  현장.현장명.clear();
}

void 현장기초작업::현장명검색() {
  if (현장.신규입력) return;
  const QString part = 현장.현장명.trimmed();
  Cursor found;
  QString why;
  // The query takes only the name, so a hit may belong to a customer other than the current one.
  // That is why the customer half is set from the picked row below.
  if (!e_.원장.현장명검색(part, &found, &why)) {
    readFailed(why);
    return;
  }
  if (found.isEmpty()) {
    if (!part.isEmpty()) say(k현장명없음);
    return;
  }
  const int r =
      e_.picks.pick({S(">  현 장 명 자료  <"),
                     {{S(" 거래처코드 "), 10, S("d11_code"), {}}, {S(" 현  장  명 "), 40, S("d16_cname"), {}}},
                     5,
                     30,
                     20,
                     90},
                    found, 0);
  if (r < 0) return;
  거래처.거래처코드 = cell(found, r, "d11_code");
  거래처.거래처명 = cell(found, r, "d11_cname");
  if (loadCustomers(e_.g.order_key)) showCustomer(거래처.거래처코드);
}

void 현장기초작업::현장검색() {
  // The text is put in capitals before a case-sensitive match: "abc" finds "ABC" in a name but not
  // "abc".
  const std::vector<int> rows = containing(hyun_disp_, "d16_cname", 현장.현장검색.trimmed().toUpper());
  if (rows.empty()) {
    say(k데이타없음);
    return;
  }
  const Cursor shown = rowsOf(hyun_disp_, rows, {S("d16_code"), S("d16_cname")});
  const int r = e_.picks.pick({S(" > 현장 자료  < "),
                               {{S(" 현장코드 "), 10, S("d16_code"), {}}, {S(" 현장명 "), 30, S("d16_cname"), {}}},
                               5,
                               30,
                               20,
                               90},
                              shown, 0);
  if (r < 0) return;
  // Set here as well because the row change fills these two only with automatic numbering.
  현장.현장코드 = cell(shown, r, "d16_code");
  현장.현장명 = cell(shown, r, "d16_cname");
  현장행변경(rows[size_t(r)]);
  초점요청 = 초점::현장목록;
}

bool 현장기초작업::siteBoxesEmpty() {
  // The customer half comes first, since a site is stored under its code.
  if (customerBoxesEmpty()) return true;
  if (현장.현장코드.trimmed().isEmpty()) {
    say(k현장코드입력);
    return true;
  }
  if (현장.현장명.trimmed().isEmpty()) {
    say(k현장명입력);
    return true;
  }
  // The site is filed under the customer half's code; when the site half names
  // another customer (after its own lookup) the operator must settle which.
  const QString other = 현장.거래처코드1.trimmed();
  // An empty customer code in the site half is accepted; only a different one stops the save.
  if (!other.isEmpty() && other != 거래처.거래처코드.trimmed()) {
    say(k거래처다름);
    return true;
  }
  return false;
}

현장값 현장기초작업::siteValues(bool change) const {
  현장값 v;
  v.d11_code = 거래처.거래처코드.trimmed();
  v.d16_code = 현장.현장코드.trimmed();
  v.d16_cname = 현장.현장명.trimmed();
  v.d15_code = 현장.담당자코드;
  v.d16_여신액 = number(현장.여신금액);
  // The site half has no postal code box of its own, so the customer's is written.
  v.d16_post = 거래처.우편번호;
  v.d16_addr = 현장.비고;
  v.d16_tele = 현장.현장전화번호;
  v.d16_15name = 현장.담당자명;
  v.d16_time = number(현장.왕복시간);
  v.d16_kiro = number(현장.왕복거리);
  v.d16_remk = 현장.비고1;
  v.d16_posi = 현장.현장위치;
  v.현장구분 = 현장.현장구분1.trimmed();
  // A new site without a value of its own takes over the customer's; a change writes the box as it
  // is.
  if (!change && v.현장구분.isEmpty()) v.현장구분 = 거래처.현장구분.trimmed();
  // Keeps the digit alone if the box holds a whole combo item: "3:민수(3)" gives "3". The " " of an
  // unlisted price class stays " ".
  v.d31_code = 현장.단가구분.left(1);
  return v;
}

void 현장기초작업::saveSite(bool change) {
  if (viewOnlyRefused() || siteBoxesEmpty()) return;
  const QString customer = 거래처.거래처코드.trimmed();
  // The loaded site rows serve as a duplicate check only when they belong to this customer.
  // Otherwise the answer of the write decides.
  if (!change && sitesOf_.trimmed() == customer)
    for (int r = 0; r < hview_.rowCount(); ++r)
      if (cell(hview_, r, "d11_code").trimmed() == customer &&
          cell(hview_, r, "d16_code").trimmed() == 현장.현장코드.trimmed()) {
        say(k기존데이타);
        return;
      }
  using R = 거래처원장::저장결과;
  for (int attempt = 0;; ++attempt) {
    const QString question = 현장.현장코드.trimmed() + u'[' + 현장.현장명.trimmed() +
                             (change ? S("] 를 수정 합니까?") : S("] 를 입력 합니까?"));
    if (!ask(question)) return;
    QString why;
    const 현장값 v = siteValues(change);
    const R r = change ? e_.원장.현장수정(v, &why) : e_.원장.현장입력(v, &why);
    if (r == R::저장됨) break;
    if (r == R::실패) {
      // The reason stands in the message too, not only in the log.
      e_.dialogs.show({실패글(k입력실패, why), QString(), DialogService::Icon::Stop, DialogService::Buttons::Ok});
      return;
    }
    // The site code was taken meanwhile: the next free one, and ask again.
    if (attempt + 1 >= kSaveAttempts) {
      say(k기존데이타);
      return;
    }
    const auto next = e_.원장.다음현장코드(customer);
    if (!next.ok()) {
      say(next.오류);
      return;
    }
    현장.현장코드 = next.코드;
  }
  // The current sort order is kept here, while a customer save returns to code order.
  if (loadCustomers(e_.g.order_key)) showCustomer(customer);
}

void 현장기초작업::현장등록() { saveSite(false); }
void 현장기초작업::현장수정() { saveSite(true); }

void 현장기초작업::현장삭제() {
  if (viewOnlyRefused()) return;
  // The customer comes from the site half, which a site row change fills from the row itself, so
  // the deleted pair is the one shown there.
  const QString customer = 현장.거래처코드1.trimmed();
  const QString site = 현장.현장코드.trimmed();
  if (!ask(customer + u':' + site + S("를 삭제 합니까?"), S("수정 확인"))) return;
  if (customer.isEmpty() || site.isEmpty()) return;
  QString why;
  if (!e_.원장.현장삭제(customer, site, &why))
    e_.dialogs.show({k삭제실패 + u'\n' + why, S("수정 확인"), DialogService::Icon::Stop, DialogService::Buttons::Ok});
  // Runs after a failed delete as well, so the list shows what the ledger now holds.
  loadSites(customer);
  초점요청 = 초점::현장목록;
}

void 현장기초작업::출하현장조회() {
  const QString code = 거래처.거래처코드.trimmed();
  Cursor tickets;
  QString why;
  if (!e_.원장.출하자료(code, &tickets, &why)) {
    readFailed(why);
    return;
  }
  if (tickets.isEmpty()) {
    say(k출하량없음);
    return;
  }
  // One row per customer and site, whatever the tickets' status, with the
  // delivered volume; date, names and mix from the site's latest ticket.
  struct Site {
    QVariantList row;
    double volume = 0;
  };
  // Keyed by customer and site code, so tickets of one site add up even when they are not next to
  // each other.
  std::map<std::pair<QString, QString>, Site> sites;
  for (int r = 0; r < tickets.rowCount(); ++r) {
    const auto key = std::make_pair(cell(tickets, r, "scode"), cell(tickets, r, "hcode"));
    Site& s = sites[key];
    s.volume += tickets.value(r, S("lube")).toDouble();
    // Each ticket overwrites the row, so the last one read supplies date, names and mix. This is
    // the latest ticket only as long as `출하자료` returns them in rising date order.
    s.row = {tickets.value(r, S("date")), key.first,
             cell(tickets, r, "saho"),    key.second,
             cell(tickets, r, "hyun"),    cell(tickets, r, "bcode"),
             cell(tickets, r, "bhap")};
  }
  std::vector<Site> ordered;
  for (auto& [k, s] : sites) ordered.push_back(s);
  std::stable_sort(ordered.begin(), ordered.end(), [](const Site& a, const Site& b) {
    // Positions in the row: date, customer code, site code. The first that differs decides, so
    // changing the order of the row means changing these numbers.
    for (int i : {0, 1, 3}) {
      const QString x = a.row[i].toString(), y = b.row[i].toString();
      if (x != y) return x < y;
    }
    return false;
  });
  Cursor list({S("date"), S("scode"), S("saho"), S("hcode"), S("hyun"), S("bcode"), S("bhap"), S("lube")});
  for (const Site& s : ordered) {
    QVariantList row = s.row;
    // Done after sorting, for display only. A value that is no valid date is shown as its own
    // text.
    row[0] = row[0].toDate().isValid() ? row[0].toDate().toString(S("yyyy.MM.dd")) : row[0].toString();
    // Added last because "lube" is the last column of `list`. Tickets of 6 and 5.5 show as
    // "11.50".
    row << QString::number(s.volume, 'f', 2);
    list.appendRow(row);
  }
  list.goTop();
  // The list is only for viewing, so the picked row is not used.
  e_.picks.pick({S(" > 거래처 자료  < "),
                 {{S(" 출하일자 "), 10, S("date"), {}},
                  {S(" 거래처코드 "), 10, S("scode"), {}},
                  {S(" 거래처명 "), 20, S("saho"), {}},
                  {S(" 현장코드 "), 8, S("hcode"), {}},
                  {S(" 현장명 "), 25, S("hyun"), {}},
                  {S(" 배합코드 "), 8, S("bcode"), {}},
                  {S(" 배합명 "), 12, S("bhap"), {}},
                  {S(" 출하량 "), 10, S("lube"), {}}},
                 5,
                 40,
                 5,
                 140},
                list, 0);
}
