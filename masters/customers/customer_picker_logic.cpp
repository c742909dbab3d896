/*
 * Runs the customer picker: rows are read from the shared view into view_, sorted, copied into the
 * local table ma_ger and loaded from there into list_, which the operator sees. Searches, sorting
 * and row changes work on list_, and a row change copies that row into the boxes. The next codes
 * and the duplicate test work on view_, which is read again before a code is computed. 열기 must
 * come first because it creates the local table, and 닫힘 gives the console back.
 */
#include "masters/customers/customer_picker_logic.h"

#include <algorithm>

#include "app/core/text.h"
#include "app/local/local_tables.h"
#include "app/ui/controls/logic/pickers.h"
#include "masters/customers/customer_codes.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

const char* const kListFields[] = {"d11_code", "d11_cname", "d16_code", "d16_cname", "d16_tele", "d16_juso"};

}  // namespace

void 거래처관리작업::say(const QString& text, DialogService::Icon icon) {
  e_.dialogs.show({text, QString(), icon, DialogService::Buttons::Ok});
}

QString 거래처관리작업::제목() const { return e_.g.isediting ? S("거래처 관리") : S("거래처 선택"); }

// The console goes off before the table is created, so 닫힘 has to run even after this returns
// false.
bool 거래처관리작업::열기() {
  if (e_.console && !발행중(e_.g)) {
    e_.console->setConsoleEnabled(false);
    // Remembers that this form switched the console off, so 닫힘 does not enable one that was left
    // alone.
    consoleOff_ = true;
  }
  QString why;
  if (!e_.store.create(*localtables::find(localtables::ma_ger), &why)) {
    e_.dialogs.stop(why);
    return false;
  }
  const bool ok = 목록만들기();
  상자.구분코드 = customercodes::구분항목들().front();
  상자.거래처명 = QString(30, u' ');
  초점요청 = 초점::찾는거래처;
  return ok;
}

void 거래처관리작업::닫힘() {
  if (consoleOff_ && e_.console) e_.console->setConsoleEnabled(true);
  consoleOff_ = false;
}

bool 거래처관리작업::readView() {
  QString why;
  if (e_.view.읽기(&view_, &why)) return true;
  e_.dialogs.stop(S("거래처 자료를 읽을 수 없습니다.") + u'\n' + why);
  return false;
}

// Rebuilds the list from a fresh read. A failed read or a failed replaceAll returns before
// loadList, so list_ keeps its former rows.
bool 거래처관리작업::목록만들기() {
  if (!readView()) return false;
  std::vector<int> order(size_t(view_.rowCount()));
  for (int i = 0; i < view_.rowCount(); ++i) order[size_t(i)] = i;
  std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
    const int c = QString::compare(view_.value(a, S("거래처명")).toString(), view_.value(b, S("거래처명")).toString());
    if (c != 0) return c < 0;
    return QString::compare(view_.value(a, S("현장코드")).toString(), view_.value(b, S("현장코드")).toString()) < 0;
  });
  std::vector<QVariantMap> rows;
  rows.reserve(order.size());
  for (int i : order)
    rows.push_back({{S("d11_code"), view_.value(i, S("업체코드"))},
                    {S("d11_cname"), view_.value(i, S("거래처명"))},
                    {S("d16_code"), view_.value(i, S("현장코드"))},
                    {S("d16_cname"), view_.value(i, S("현장명"))},
                    {S("d16_tele"), view_.value(i, S("전화번호"))},
                    {S("d16_juso"), view_.value(i, S("상세주소"))}});
  QString why;
  LocalTable ma = e_.store.table(localtables::ma_ger);
  if (!ma.replaceAll(rows, &why)) {
    e_.dialogs.stop(why);
    return false;
  }
  loadList();
  list_.goTop();  // the first row is current; the boxes follow the operator's moves
  return true;
}

void 거래처관리작업::제목더블클릭() {
  // The delete marks belong to this list only: the mode is the form's own and
  // changes nothing elsewhere in the program.
  showDeleted_ = !showDeleted_;
  loadList();
}

void 거래처관리작업::loadList() {
  LocalTable ma = e_.store.table(localtables::ma_ger);
  QStringList columns;
  for (const char* f : kListFields) columns << S(f);
  columns << S("recno") << S("삭제");
  // Taken before list_ is replaced. It is a row position, not a record, so showing or hiding
  // deleted rows can put it on another customer.
  const int keep = 현재행();
  Cursor list(columns);
  // Both calls need the same flag, since the loop pairs record numbers and records by index.
  const auto recnos = ma.recnos(showDeleted_);
  const auto records = ma.records(showDeleted_);
  for (size_t i = 0; i < recnos.size() && i < records.size(); ++i) {
    QVariantList row;
    for (const char* f : kListFields) row << records[i].value(S(f));
    row << recnos[i] << (showDeleted_ && ma.isDeleted(recnos[i]) ? S("*") : QString());
    list.appendRow(row);
  }
  // A keep of -1 means there was no current row, and going to rowCount() preserves that state.
  list.go(keep < 0 ? list.rowCount() : std::min(keep, list.rowCount()));
  list_ = std::move(list);
}

void 거래처관리작업::행변경(int row) {
  if (!list_.go(row)) return;
  상자.거래처코드 = list_.text(S("d11_code"));
  상자.거래처명 = list_.text(S("d11_cname"));
  상자.현장코드 = list_.text(S("d16_code"));
  상자.현장명 = list_.text(S("d16_cname"));
  상자.현장주소 = list_.text(S("d16_juso"));
}

// Sorts ascending by header column: 3, for example, takes kListFields[2], d16_code. Rows with
// equal values keep their present order, so sorting by site code and then by name lists the rows
// of one name by site code. Any reload through loadList drops this order.
void 거래처관리작업::정렬(int column) {
  if (column < 1 || column > 4) return;
  const QString field = S(kListFields[column - 1]);
  // The current row is followed by its record number, as its position changes. Without a current
  // row, the first row becomes current.
  const QVariant current = list_.eof() ? QVariant() : list_.value(S("recno"));
  std::vector<int> order(size_t(list_.rowCount()));
  for (int i = 0; i < list_.rowCount(); ++i) order[size_t(i)] = i;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return QString::compare(list_.value(a, field).toString(), list_.value(b, field).toString()) < 0;
  });
  Cursor sorted(list_.columns());
  int at = -1;
  for (int i : order) {
    if (list_.value(i, S("recno")) == current) at = sorted.rowCount();
    sorted.appendRow(list_.row(i));
  }
  sorted.go(at < 0 ? 0 : at);
  list_ = std::move(sorted);
}

void 거래처관리작업::목록고침(int row, int column, const QString& value) {
  if (column < 2 || column > 5 || row < 0 || row >= list_.rowCount()) return;
  // These positions differ from kListFields: column 5 is the address here, not the telephone.
  const char* fields[] = {nullptr, nullptr, "d11_cname", "d16_code", "d16_cname", "d16_juso"};
  const QString field = S(fields[column]);
  QString why;
  LocalTable ma = e_.store.table(localtables::ma_ger);
  // The local table is written first, so a refused update leaves the old value in list_. The next
  // 목록만들기 refills the table from the view and the edit is gone.
  if (!ma.update(list_.value(row, S("recno")).toInt(), {{field, value}}, &why)) {
    e_.dialogs.stop(why);
    return;
  }
  list_.setValue(row, field, value);
}

void 거래처관리작업::목록키() {
  // Customers are never deleted from this list; the question stays as the
  // operators know it.
  e_.dialogs.show({k지움, S("삭제"), DialogService::Icon::Stop, DialogService::Buttons::YesNo});
  초점요청 = 초점::목록;
}

// Finds the first row containing the trimmed text, counting from the top each time, so repeating a
// search stops at the same row. An empty text is contained in everything and selects the first
// row.
void 거래처관리작업::findIn(const char* field, const QString& typed) {
  const QString part = typed.trimmed();
  for (int r = 0; r < list_.rowCount(); ++r)
    if (list_.value(r, S(field)).toString().contains(part)) {
      행변경(r);
      초점요청 = 초점::목록;
      return;
    }
  list_.go(list_.rowCount());  // found nowhere: no current row
  초점요청 = 초점::목록;
}

void 거래처관리작업::번호찾기() { findIn("d11_code", 상자.찾는번호); }
void 거래처관리작업::거래처찾기() { findIn("d11_cname", 상자.찾는거래처); }
void 거래처관리작업::현장찾기() { findIn("d16_cname", 상자.찾는현장); }

// "관수" becomes "관수:2", and with "200014" as the highest code of class 2 the code box gets
// "200015". A failed read or a full class leaves the code box unchanged.
void 거래처관리작업::구분코드확인() {
  상자.구분코드 = customercodes::구분항목(상자.구분코드);
  초점요청 = 초점::거래처명;
  if (!readView()) return;
  QStringList codes;
  for (int r = 0; r < view_.rowCount(); ++r) codes << view_.value(r, S("업체코드")).toString();
  const auto next = customercodes::선택거래처코드(codes, customercodes::구분숫자(상자.구분코드));
  if (!next.ok()) {
    say(next.오류);
    return;
  }
  상자.거래처코드 = next.코드;
}

void 거래처관리작업::nextSite() {
  if (!readView()) return;
  std::vector<customercodes::코드쌍> rows;
  for (int r = 0; r < view_.rowCount(); ++r)
    rows.push_back({view_.value(r, S("업체코드")).toString(), view_.value(r, S("현장코드")).toString()});
  const auto next = customercodes::선택현장코드(rows, 상자.거래처코드);
  if (!next.ok()) {
    say(next.오류);
    return;
  }
  상자.현장코드 = next.코드;
}

void 거래처관리작업::이름찾기(int key) {
  if (key != keys::Enter && key != keys::F2 && key != keys::F5) return;
  if (!readView()) return;
  // Enter searches for the typed name; F2 and F5 pass an empty one.
  const QString part = key == keys::Enter ? 상자.거래처명.trimmed() : QString();
  e_.찾기.look_gername({}, {}, part, key, {10, 20}, S("거래처명"));
  const auto found = e_.cursors.get(S("Ger_Search"));
  if (found && !found->eof()) {
    상자.거래처명 = found->text(S("d11_cname"));
    상자.거래처코드 = found->text(S("d11_code"));
  } else {
    // No such customer yet: this is how a new one is started, under the
    // class's next code; the typed name stays.
    say(k구분확인);
    구분코드확인();
  }
  if (!상자.거래처코드.trimmed().isEmpty()) nextSite();
}

void 거래처관리작업::추가() {
  if (e_.g.viewOnly()) {
    e_.dialogs.show({S("여기서는 조회만 할 수 있습니다!!"), S("확인"), DialogService::Icon::Exclamation,
                     DialogService::Buttons::Ok});
    return;
  }
  const QString code = 상자.거래처코드;
  const QString name = 상자.거래처명.trimmed().left(30);
  const QString site = 상자.현장코드.trimmed();
  const QString siteName = 상자.현장명.trimmed();
  const QString address = 상자.현장주소.trimmed();
  // The stored pair only has to begin with the typed pair: code "1010" with site "0001" is refused
  // when "101001" has a site "0001". An empty site matches all sites of the customer. view_ can be
  // out of date here, which is why the save below reports duplicates of its own.
  for (int r = 0; r < view_.rowCount(); ++r)
    if (customercodes::앞부분같음(view_.value(r, S("업체코드")).toString(), code) &&
        customercodes::앞부분같음(view_.value(r, S("현장코드")).toString(), site)) {
      say(k중복);
      return;
    }
  QString why;
  switch (e_.view.추가(code, site, name, siteName, address, &why)) {
    case 저장결과::저장됨:
      break;
    case 저장결과::중복:
      // Another station added the pair since the view was read: the view is
      // read again so the next code steps past it.
      readView();
      say(k중복);
      return;
    case 저장결과::실패:
      say(k다시입력);
      return;
  }
  if (!목록만들기()) return;
  // 목록만들기 left the first row current; this moves to the added row and refills the boxes from it.
  for (int r = 0; r < list_.rowCount(); ++r)
    if (list_.value(r, S("d11_code")).toString() == code && list_.value(r, S("d16_code")).toString() == site) {
      행변경(r);
      break;
    }
  초점요청 = 초점::목록;
}

void 거래처관리작업::삭제() { say(k삭제불가); }

넘긴곳 거래처관리작업::나가기() {
  // HEAD 10 leaves without a hand-back. Resetting it to 0 sends the next exit down the normal path
  // unless it is set again.
  if (e_.g.HEAD == 10) {
    e_.g.isediting = false;
    e_.g.HEAD = 0;
    return 넘긴곳::없음;
  }
  // The deferred plant steps of the release step are never pending (their
  // flags are only ever cleared), so nothing runs before the hand-back.
  선택결과 row;
  // With no current row, as after a search that found nothing, the choice is handed on empty.
  if (!list_.eof())
    row = {list_.text(S("d11_code")), list_.text(S("d11_cname")), list_.text(S("d16_code")),
           list_.text(S("d16_cname"))};
  QString why;
  const 넘긴곳 where = 거래처넘기기(e_.g, e_.store, e_.console, e_.caller, row, &why);
  if (!why.isEmpty()) e_.dialogs.stop(why);
  e_.g.isediting = false;
  return where;
}
