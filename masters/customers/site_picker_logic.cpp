/*
 * Lists customer-site pairs, moves a cursor through them and saves edits and new sites through the
 * record stores. 열기 turns the console off and writes the marker file where its conditions allow,
 * and 닫힘 undoes just what 열기 managed to do. The lookups put names and proposed codes into 상자,
 * which 추가 and 목록만들기 then read. A saved edit or add ends in 목록만들기, which rereads customers_ and
 * sites_ and builds list_ anew. 나가기 hands back the row under the list's cursor.
 */
#include "masters/customers/site_picker_logic.h"

#include <QFile>
#include <algorithm>

#include "app/core/text.h"
#include "app/ui/controls/logic/pickers.h"
#include "masters/customers/customer_codes.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Tells a customer code from a name for 거래처열. The text must be a positive whole number of exactly
// five or six characters: 01234 passes, 1234 is too short and 00000 fails because its value is 0.
bool isNumberCode(const QString& t) {
  bool ok = false;
  const long long n = t.toLongLong(&ok);
  return ok && n > 0 && (t.size() == 5 || t.size() == 6);
}

}  // namespace

void 현장관리작업::say(const QString& text) {
  e_.dialogs.show({text, QString(), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
}

bool 현장관리작업::dispatchStation() const { return e_.g.ch_zelk.trimmed() == QLatin1String("CHUL"); }

QString 현장관리작업::제목() const { return e_.g.isediting ? S("현장 관리") : S("현장 선택"); }

bool 현장관리작업::열기() {
  // consoleOff_ records that this form turned the console off, so that 닫힘 turns it on again only
  // then.
  if (e_.console && !발행중(e_.g)) {
    e_.console->setConsoleEnabled(false);
    consoleOff_ = true;
  }
  if (dispatchStation()) {
    QFile f(e_.folder.path(kMarker));
    marker_ = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write("Ye_R") == 4;
  }
  QString why;
  // A failed staff read does not stop the form: staff_ is left empty, so 담당열 finds no match and
  // opens no picker.
  if (!e_.원장.담당자목록(&staff_, &why)) staff_ = Cursor();
  return 목록만들기();
}

void 현장관리작업::닫힘() {
  if (consoleOff_ && e_.console) e_.console->setConsoleEnabled(true);
  consoleOff_ = false;
  if (marker_) e_.folder.remove(kMarker);
  marker_ = false;
}

bool 현장관리작업::readViews() {
  QString why;
  if (e_.customers.읽기(&customers_, &why) && e_.sites.읽기(&sites_, &why)) return true;
  e_.dialogs.stop(S("거래처 자료를 읽을 수 없습니다.") + u'\n' + why);
  return false;
}

// Links a list row to its site by the code pair, since list_ and sites_ share no row numbers.
// Padding is trimmed on both sides and the first match wins. The result is a row of the present
// sites_ and goes stale when readViews runs again.
int 현장관리작업::siteRow(const QString& customer, const QString& site) const {
  const QString c = customer.trimmed(), s = site.trimmed();
  for (int r = 0; r < sites_.rowCount(); ++r)
    if (sites_.value(r, S("d11_code")).toString().trimmed() == c &&
        sites_.value(r, S("d16_code")).toString().trimmed() == s)
      return r;
  return -1;
}

bool 현장관리작업::목록만들기() {
  if (!readViews()) return false;
  std::vector<int> order(size_t(customers_.rowCount()));
  for (int i = 0; i < customers_.rowCount(); ++i) order[size_t(i)] = i;
  // Sorts row numbers, not rows: by customer name, then by site code, with full ties left in the
  // order read.
  std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
    const int c =
        QString::compare(customers_.value(a, S("거래처명")).toString(), customers_.value(b, S("거래처명")).toString());
    if (c != 0) return c < 0;
    return QString::compare(customers_.value(a, S("현장코드")).toString(),
                            customers_.value(b, S("현장코드")).toString()) < 0;
  });
  Cursor list({S("d16_code"), S("d16_cname"), S("d11_code"), S("d11_cname"), S("d15_code"), S("d16_15name"),
               S("d16_tele"), S("d16_remk")});
  for (int i : order) {
    const QString customer = customers_.value(i, S("업체코드")).toString();
    const QString site = customers_.value(i, S("현장코드")).toString();
    // The row addresses the site of the sales master with the same codes; its
    // staff and remarks are shown from there.
    const int s = siteRow(customer, site);
    // A pair without a site is still listed, with blanks for its staff and remarks, but change
    // refuses to save such a row.
    list.appendRow({site, customers_.value(i, S("현장명")), customer, customers_.value(i, S("거래처명")),
                    s < 0 ? QString(3, u' ') : sites_.value(s, S("d15_code")).toString(),
                    s < 0 ? QString(15, u' ') : sites_.value(s, S("d16_15name")).toString(),
                    customers_.value(i, S("전화번호")),
                    s < 0 ? QString(20, u' ') : sites_.value(s, S("d16_remk")).toString()});
  }
  list_ = std::move(list);
  list_.goTop();
  // The cursor goes to the pair in 상자. 추가 relies on this: it stores the new site code there before
  // it rebuilds the list.
  moveTo(상자.거래처코드, 상자.현장코드);
  return true;
}

void 현장관리작업::moveTo(const QString& customer, const QString& site) {
  const QString c = customer.trimmed(), s = site.trimmed();
  for (int r = 0; r < list_.rowCount(); ++r)
    if (list_.value(r, S("d11_code")).toString().trimmed() == c &&
        list_.value(r, S("d16_code")).toString().trimmed() == s) {
      list_.go(r);
      return;
    }
  list_.goTop();
}

void 현장관리작업::행변경(int row) { list_.go(row); }

void 현장관리작업::목록키() {
  e_.dialogs.show({S("자료를 지움니까?"), S("삭제"), DialogService::Icon::Stop, DialogService::Buttons::YesNo});
  초점요청 = 초점::목록;
}

// The save step of both column editors. The codes are copied out first because they address the
// site in the store and 목록만들기 later replaces list_. A row without a site is refused before the
// store is called, and after a duplicate or a failure the list is not rebuilt.
void 현장관리작업::change(int row, const QVariantMap& changes) {
  if (e_.g.viewOnly()) {
    e_.dialogs.show({S("여기서는 조회만 할 수 있습니다!!"), S("확인"), DialogService::Icon::Exclamation,
                     DialogService::Buttons::Ok});
    return;
  }
  const QString customer = list_.value(row, S("d11_code")).toString();
  const QString site = list_.value(row, S("d16_code")).toString();
  if (siteRow(customer, site) < 0) {
    say(k현장없음);
    return;
  }
  QString why;
  switch (e_.sites.고치기(customer, site, changes, &why)) {
    case 저장결과::저장됨:
      break;
    case 저장결과::중복:
      say(k이미등록);
      return;
    case 저장결과::실패:
      e_.dialogs.stop(k저장실패 + u'\n' + why);
      return;
  }
  if (목록만들기()) moveTo(customer, site);
}

// Enter, or leaving a non-empty cell, searches by code when isNumberCode accepts the text and by
// name otherwise, so 12345 is a code and 123 a name. F2 and F5 search without text. The answer is
// read from the Ger_Search cursor; a missing cursor or one at its end saves nothing.
void 현장관리작업::거래처열(int row, int key, const QString& cell) {
  if (row < 0 || row >= list_.rowCount()) return;
  list_.go(row);
  const QString t = cell.trimmed();
  const bool enter = key == keys::Enter || key == kLeave;
  if (enter && t.isEmpty()) return;
  if (enter) {
    if (isNumberCode(t))
      e_.로컬.look_ger({}, t, {}, keys::Enter);
    else
      e_.로컬.look_ger({}, {}, t, keys::Enter);
  } else if (key == keys::F2 || key == keys::F5) {
    e_.로컬.look_ger({}, {}, {}, key);
  } else {
    return;
  }
  const auto found = e_.cursors.get(S("Ger_Search"));
  if (!found || found->eof()) return;
  change(row, {{S("d11_code"), found->text(S("d11_Code"))}});
}

// Enter or leaving with text needs an exact staff code: a match saves code and name together, no
// match changes nothing and opens no picker. F2, F5, and Enter in an empty cell open the picker;
// leaving an empty cell does nothing.
void 현장관리작업::담당열(int row, int key, const QString& cell) {
  if (row < 0 || row >= list_.rowCount()) return;
  list_.go(row);
  const QString t = cell.trimmed();
  if ((key == keys::Enter || key == kLeave) && !t.isEmpty()) {
    for (int r = 0; r < staff_.rowCount(); ++r)
      if (staff_.value(r, S("d15_code")).toString().trimmed() == t) {
        change(row,
               {{S("d15_code"), staff_.value(r, S("d15_code"))}, {S("d16_15name"), staff_.value(r, S("d15_name"))}});
        return;
      }
    return;
  }
  if (key != keys::F2 && key != keys::F5 && key != keys::Enter) return;
  if (staff_.isEmpty()) return;
  int start = 0;
  for (int r = 0; r < staff_.rowCount() && !t.isEmpty(); ++r)
    if (staff_.value(r, S("d15_code")).toString().startsWith(t)) {
      start = r;
      break;
    }
  const int chosen =
      e_.picks.pick({S(" > 담당자 목록  < "),
                     {{S(" 담당자코드 "), 10, S("d15_code"), {}}, {S(" 담당자명 "), 30, S("d15_name"), {}}},
                     5,
                     30,
                     30,
                     80},
                    staff_, start);
  if (chosen < 0) return;
  change(row, {{S("d15_code"), staff_.value(chosen, S("d15_code"))},
               {S("d16_15name"), staff_.value(chosen, S("d15_name"))}});
}

// Goes to the first row whose site code begins with the typed text. An empty text fits any code
// and so leads to the first row; no match leaves the cursor alone.
void 현장관리작업::번호찾기떠남() {
  const QString digits = 상자.찾는번호.trimmed();
  for (int r = 0; r < list_.rowCount(); ++r)
    if (list_.value(r, S("d16_code")).toString().startsWith(digits)) {
      list_.go(r);
      return;
    }
}

void 현장관리작업::현장명찾기() {
  const QString t = 상자.찾는현장명.trimmed();
  if (t.isEmpty()) return;
  const QString code = serch(t, S("d16_cname"), sites_, e_.picks, {10, 20});
  초점요청 = 초점::목록;
  if (code.isEmpty()) return;
  for (int r = 0; r < list_.rowCount(); ++r)
    if (list_.value(r, S("d16_code")).toString().trimmed() == code) {
      list_.go(r);
      return;
    }
}

void 현장관리작업::구분코드확인() {
  상자.구분코드 = customercodes::구분항목(상자.구분코드);
  QString why;
  if (!e_.customers.읽기(&customers_, &why)) {
    e_.dialogs.stop(S("거래처 자료를 읽을 수 없습니다.") + u'\n' + why);
    return;
  }
  QStringList codes;
  for (int r = 0; r < customers_.rowCount(); ++r) codes << customers_.value(r, S("업체코드")).toString();
  const auto next = customercodes::현장선택거래처코드(codes, customercodes::구분숫자(상자.구분코드));
  if (!next.ok()) {
    say(next.오류);
    return;
  }
  상자.거래처코드 = next.코드;
}

void 현장관리작업::이름찾기(int key) {
  if (key != keys::Enter && key != keys::F2 && key != keys::F5) return;
  // Only Enter searches by the typed name. When no customer is found, 구분코드확인 proposes a new
  // customer code and the site step below works with that one.
  const QString part = key == keys::Enter ? 상자.거래처명.trimmed() : QString();
  e_.찾기.look_gername({}, {}, part, key, {10, 20}, S("거래처명"));
  const auto found = e_.cursors.get(S("Ger_Search"));
  if (found && !found->eof()) {
    상자.거래처명 = found->text(S("d11_cname"));
    상자.거래처코드 = found->text(S("d11_code"));
  } else {
    say(k구분확인);
    구분코드확인();
  }
  QString why;
  // The site code depends on 상자.거래처코드, so it is worked out only after the customer is settled.
  if (e_.sites.읽기(&sites_, &why)) {
    std::vector<customercodes::코드쌍> rows;
    for (int r = 0; r < sites_.rowCount(); ++r)
      rows.push_back({sites_.value(r, S("d11_code")).toString(), sites_.value(r, S("d16_code")).toString()});
    const auto next = customercodes::현장선택현장코드(rows, 상자.거래처코드);
    if (next.ok())
      상자.현장코드 = next.코드;
    else
      say(next.오류);
  }
  초점요청 = 초점::현장코드;
}

void 현장관리작업::추가() {
  if (e_.g.viewOnly()) {
    e_.dialogs.show({S("여기서는 조회만 할 수 있습니다!!"), S("확인"), DialogService::Icon::Exclamation,
                     DialogService::Buttons::Ok});
    return;
  }
  const QString siteName = 상자.현장명.trimmed().left(30);
  if (siteName.isEmpty()) {
    say(k현장명입력);
    return;
  }
  if (!readViews()) return;
  // The customer by its code, then by its name.
  QString customerName = 상자.거래처명.trimmed();
  bool found = false;
  for (int r = 0; r < customers_.rowCount() && !found; ++r)
    if (customers_.value(r, S("업체코드")).toString().trimmed() == 상자.거래처코드.trimmed()) {
      found = true;
      customerName = customers_.value(r, S("거래처명")).toString();
    }
  // The name is tried only when no customer has the given code. A match replaces both codes, the
  // site's by one more than the customer's last code in text order: with 0001 and 0012 stored the
  // result is 0013. With no site yet the code stays empty and is chosen further down.
  for (int r = 0; r < customers_.rowCount() && !found; ++r)
    if (!customerName.isEmpty() && customers_.value(r, S("거래처명")).toString().trimmed() == customerName) {
      found = true;
      상자.거래처코드 = customers_.value(r, S("업체코드")).toString();
      QStringList codes;
      for (int s = 0; s < sites_.rowCount(); ++s)
        if (customercodes::같은번호(sites_.value(s, S("d11_code")).toString(), 상자.거래처코드))
          codes << sites_.value(s, S("d16_code")).toString().trimmed();
      상자.현장코드.clear();
      if (!codes.isEmpty()) {
        std::sort(codes.begin(), codes.end());
        QString next;
        if (text::zeroFilled(text::leadingNumber(codes.back()) + 1, int(codes.back().size()), &next))
          상자.현장코드 = next;
      }
    }
  const QString customer = 상자.거래처코드.trimmed();
  QString site = 상자.현장코드.trimmed();
  if (!site.isEmpty())
    for (int s = 0; s < sites_.rowCount(); ++s)
      if (customercodes::앞부분같음(sites_.value(s, S("d11_code")).toString(), customer) &&
          customercodes::앞부분같음(sites_.value(s, S("d16_code")).toString(), site)) {
        say(k이미등록);
        return;
      }
  if (site.isEmpty()) {
    // A site is never stored without its code: the customer's next one.
    std::vector<customercodes::코드쌍> rows;
    for (int s = 0; s < sites_.rowCount(); ++s)
      rows.push_back({sites_.value(s, S("d11_code")).toString(), sites_.value(s, S("d16_code")).toString()});
    const auto next = customercodes::현장선택현장코드(rows, customer);
    if (!next.ok()) {
      say(next.오류);
      return;
    }
    site = next.코드;
  }
  // The code as its number, zero-padded to its width (four digits at least).
  QString padded;
  // A code of 7 becomes 0007, while 00012 keeps its five digits. When the padding fails the code
  // is used unchanged.
  if (!text::zeroFilled(text::leadingNumber(site), std::max(4, int(site.size())), &padded)) padded = site;
  site = padded;
  QString why;
  switch (e_.sites.추가(customer, site, siteName, &why)) {
    case 저장결과::저장됨:
      break;
    case 저장결과::중복:
      say(k이미등록);
      return;
    case 저장결과::실패:
      e_.dialogs.stop(k저장실패 + u'\n' + why);
      return;
  }
  // The list is built from the customer-site rows: the new pair goes there too.
  bool listed = false;
  // A pair already among the customer rows is not added twice. The site itself is stored by now,
  // so a failure here is reported but the list is still rebuilt.
  for (int r = 0; r < customers_.rowCount() && !listed; ++r)
    listed = customers_.value(r, S("업체코드")).toString().trimmed() == customer &&
             customers_.value(r, S("현장코드")).toString().trimmed() == site;
  if (!listed && e_.customers.추가(customer, site, customerName.left(30), siteName, {}, &why) == 저장결과::실패)
    e_.dialogs.stop(k저장실패 + u'\n' + why);
  상자.현장코드 = site;
  목록만들기();
  초점요청 = 초점::목록;
}

넘긴곳 현장관리작업::나가기() {
  넘긴곳 where = 넘긴곳::없음;
  // With HEAD at 10 nothing is handed back and HEAD returns to 0. Otherwise the current row goes
  // to 현장넘기기, with code and name from sites_ where it has the pair and from the list where not; a
  // list without a current row gives an empty result. isediting is cleared either way.
  if (e_.g.HEAD == 10) {
    e_.g.HEAD = 0;
  } else {
    선택결과 row;
    if (!list_.eof()) {
      const QString customer = list_.text(S("d11_code")), site = list_.text(S("d16_code"));
      const int s = siteRow(customer, site);
      row.현장코드 = s < 0 ? site : sites_.value(s, S("d16_code")).toString();
      row.현장명 = s < 0 ? list_.text(S("d16_cname")) : sites_.value(s, S("d16_cname")).toString();
    }
    where = 현장넘기기(e_.g, e_.console, row);
  }
  e_.g.isediting = false;
  return where;
}
