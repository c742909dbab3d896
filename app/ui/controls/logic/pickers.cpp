/*
 * The pickers over customers, sites and mixes collect matching row indices, sort them, copy those
 * rows into a result cursor and ask the list for a choice. The live customer pickers read through
 * the customer source and report trouble in dialogs; the local ones work on lists kept as named
 * cursors and afterwards move those lists to the chosen row. 거래처명입력 and serch return the choice
 * itself; elsewhere the caller reads it from the current row of a cursor stored under a fixed
 * name, where a position past the last row stands for no choice.
 */
#include "app/ui/controls/logic/pickers.h"

#include <algorithm>
#include <map>

#include "app/core/text.h"
#include "app/db/data_router.h"
#include "app/startup/run_error.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Rows count from 0, so going to the row count puts the cursor past the last row, the state that
// callers test with eof().
void goEnd(Cursor& c) { c.go(c.rowCount()); }

// Row indices of c ordered by the given columns (stable, text order).
std::vector<int> orderedRows(const Cursor& c, const QStringList& by, const std::vector<int>& rows) {
  std::vector<int> out = rows;
  // Text order puts "10" before "9". A later column in `by` decides only when the earlier ones are
  // equal, and rows equal in all of them keep their incoming order.
  std::stable_sort(out.begin(), out.end(), [&](int a, int b) {
    for (const QString& f : by) {
      const int cmp = QString::compare(c.value(a, f).toString(), c.value(b, f).toString());
      if (cmp != 0) return cmp < 0;
    }
    return false;
  });
  return out;
}

std::vector<int> allRows(const Cursor& c) {
  std::vector<int> r(size_t(c.rowCount()));
  for (int i = 0; i < c.rowCount(); ++i) r[size_t(i)] = i;
  return r;
}

// The show rule of the local pickers: on Enter with a code the result is
// searched for the first row whose code begins with it; the list is shown
// unless Enter found that code or had neither code nor name to go by.
struct ShowDecision {
  bool show = true;
  int row = 0;
};
// With result codes 0100 and 1200, Enter with code 12 gives row 1 and no list. Code 99 finds
// nothing, so the list is shown, as it is for a name without a code. Enter with both empty takes
// row 0.
ShowDecision showRule(const Cursor& result, const QString& codeField, const QString& code, const QString& name,
                      int key) {
  ShowDecision d;
  if (key != keys::Enter) return d;
  int found = -1;
  if (!code.isEmpty())
    for (int r = 0; r < result.rowCount() && found < 0; ++r)
      if (result.value(r, codeField).toString().trimmed().startsWith(code)) found = r;
  if (found >= 0 || (code.isEmpty() && name.isEmpty())) {
    d.show = false;
    d.row = found >= 0 ? found : 0;
  }
  return d;
}

void showOrStay(Cursor& result, const ShowDecision& d, PickList& list, const 목록모양& shape) {
  if (!d.show) {
    // Row 0 of an empty result equals its row count, so this asks for the same position as goEnd.
    result.go(result.isEmpty() ? 0 : d.row);
    return;
  }
  const int chosen = list.pick(shape, result, 0);
  if (chosen < 0)
    goEnd(result);
  else
    result.go(chosen);
}

// Empty text accepts every row, which lets callers apply the filter without testing first whether
// anything was typed. Neither side is trimmed and case counts, so blanks in the text must match
// too.
bool containsExactly(const QVariant& v, const QString& text) {
  return text.isEmpty() || v.toString().contains(text, Qt::CaseSensitive);
}

}  // namespace

// ------------------------------------------------------------------ sources

bool RouterCustomerSource::거래처읽기(이름열 열, const QString& 포함, Cursor* out, QString* error) {
  const SqlText columns = "업체코드, 현장코드, 거래처명, 현장명, 연락처, 영업담당, 전화번호, 주소";
  // The handle names the connection that serves this table; its dialect builds the pattern because
  // the escaping has to suit the database that runs the query.
  const QString handle = DataRouter::route(DataRouter::Table::Primary, S("거래처정보"));
  const QVariantMap values{{S("pat"), router_.connections().dialect(handle).likeContains(포함)}};
  처리결과 r;
  const QString cursor = S("t_거래처정보");
  if (열 == 이름열::없음 || 포함.isEmpty())
    r = router_.데이타처리(columns, "거래처정보", "", cursor, S("R"));
  else if (열 == 이름열::거래처명)
    r = router_.데이타처리(columns, "거래처정보", "거래처명 LIKE ?pat ESCAPE '\\'", cursor, S("R"), values);
  else
    r = router_.데이타처리(columns, "거래처정보", "현장명 LIKE ?pat ESCAPE '\\'", cursor, S("R"), values);
  // On failure out is left untouched, and the reason is passed on only if the caller gave a place
  // for it.
  if (!r.ok()) {
    if (error) *error = r.오류;
    return false;
  }
  *out = *router_.cursors().get(cursor);
  // The rows were copied to out above, so the working cursor can leave the store without affecting
  // the caller.
  router_.cursors().drop(cursor);
  return true;
}

bool RouterCustomerSource::담당자읽기(Cursor* out, QString* error) {
  const QString cursor = S("tsales");
  const 처리결과 r = router_.데이타처리("담당코드, 담당자", "담당자정보", "", cursor, S("R"));
  if (!r.ok()) {
    if (error) *error = r.오류;
    return false;
  }
  *out = *router_.cursors().get(cursor);
  router_.cursors().drop(cursor);
  return true;
}

// New rows are read into a separate cursor and stored only on success, so a failed refresh keeps
// the old list in place. Without a refresh function the stored rows count as current.
bool 커서목록::새로읽기(QString* error) {
  if (!refresh_) return true;
  Cursor fresh;
  if (!refresh_(fresh, error)) return false;
  store_.put(name_, std::move(fresh));
  return true;
}

// A name not yet in the store gets an empty cursor there, so callers have a list to walk and move
// even before the first read.
Cursor& 커서목록::행() {
  if (auto c = store_.get(name_)) return *c;
  return store_.put(name_, Cursor());
}

// ------------------------------------------------------------- look_gername

bool 거래처선택::looksLikeCode(const QString& text) {
  const QString t = text::withoutBlanks(text);
  if (t.isEmpty()) return false;
  // AB12345 has 7 characters, so index 2, the 1, is tested and it counts as a code. A1234 is
  // tested at its A and does not; 123 is shorter than five and is tested at its first character.
  const QChar c = t.size() < 5 ? t.at(0) : t.at(t.size() - 5);
  return c.isDigit();
}

void 거래처선택::look_gername(const QString&, const QString&, const QString& text, int key, 칸 box,
                             const QString& boxName) {
  const QStringList resultColumns{S("d11_Code"), S("d11_cName"), S("d16_Code"), S("d16_cName"),
                                  S("D11_TEL"),  S("영업담당"),  S("담당자명")};
  // Storing the empty result first means that a failed read or a search without matches leaves no
  // rows of an earlier search for the caller to pick up.
  Cursor& result = cursors_.put(S("Ger_Search"), Cursor(resultColumns));

  enum class Filter { AnyCode, Code, CustomerName, SiteName } filter = Filter::AnyCode;
  if (!text.isEmpty()) {
    // Text that looks like a code is searched as one whichever box it came from; the box name
    // decides only for other text. So 12345 typed in the customer name box still filters by code.
    if (looksLikeCode(text))
      filter = Filter::Code;
    else if (boxName.contains(S("거래처명")))
      filter = Filter::CustomerName;
    else
      filter = Filter::SiteName;
  }

  Cursor tger, tsales;
  QString error;
  const auto column = filter == Filter::CustomerName ? 거래처정보원본::이름열::거래처명
                      : filter == Filter::SiteName   ? 거래처정보원본::이름열::현장명
                                                     : 거래처정보원본::이름열::없음;
  // A code search reads all customer rows, because the source narrows by name only and the code
  // test is made below. If this read fails, the staff are not read.
  if (!source_.거래처읽기(column, filter == Filter::Code ? QString() : text, &tger, &error) ||
      !source_.담당자읽기(&tsales, &error)) {
    dialogs_.stop(kReadFailed);
    return;
  }

  const QString typedCode = text::withoutBlanks(text);
  std::vector<int> keep;
  for (int r = 0; r < tger.rowCount(); ++r) {
    const QString code = tger.value(r, S("업체코드")).toString();
    bool ok = false;
    switch (filter) {
      case Filter::AnyCode:
        ok = !code.trimmed().isEmpty();
        break;
      case Filter::Code: {
        // A row without a customer code is no customer, though "" agrees with any text.
        const QString c = text::withoutBlanks(code);
        // The prefix test works both ways: typed 123 finds customer 12345, and typed 1234501 finds
        // it too.
        ok = !c.isEmpty() && (c.startsWith(typedCode) || typedCode.startsWith(c));
        break;
      }
      case Filter::CustomerName:
        ok = containsExactly(tger.value(r, S("거래처명")), text);
        break;
      case Filter::SiteName:
        ok = containsExactly(tger.value(r, S("현장명")), text);
        break;
    }
    if (ok) keep.push_back(r);
  }
  keep = orderedRows(tger, {S("업체코드"), S("현장명")}, keep);
  if (keep.empty()) {
    dialogs_.show({kNoCustomer, {}, DialogService::Icon::None, DialogService::Buttons::Ok});
    return;
  }

  // Staff are indexed by trimmed code, the first row winning on duplicates. A customer whose 영업담당
  // has no entry still gets a row, with an empty 담당자명, so a gap in the staff table does not hide
  // the customer.
  std::map<QString, QString> staff;
  for (int r = 0; r < tsales.rowCount(); ++r) {
    const QString code = tsales.value(r, S("담당코드")).toString().trimmed();
    if (!staff.count(code)) staff[code] = tsales.value(r, S("담당자")).toString().trimmed();
  }
  for (int r : keep) {
    const QString 영업담당 = tger.value(r, S("영업담당")).toString();
    auto it = staff.find(영업담당.trimmed());
    const QString name = it == staff.end() ? QString() : text::cutCp949(it->second, 15);
    // Values go in by position and must follow the order of resultColumns; 연락처 is the one that
    // fills D11_TEL.
    result.appendRow({tger.value(r, S("업체코드")), tger.value(r, S("거래처명")), tger.value(r, S("현장코드")),
                      tger.value(r, S("현장명")), tger.value(r, S("연락처")), 영업담당, name});
  }
  result.goTop();

  if (key == keys::Enter && text.isEmpty()) return;  // the first row, without a list
  // The window is placed from the calling box: with the box at row 3, column 10 it spans rows 9 to
  // 53 and columns 9 to 165.
  목록모양 shape{S(" > 거래처 자료  < "),
             {{S(" 거래처코드 "), 10, S("d11_code"), {}},
              {S(" 거래처명 "), 30, S("d11_cname"), {}},
              {S("코드"), 5, S("d16_code"), {}},
              {S(" 현장명 "), 60, S("d16_cname"), {}},
              {S(" 영업담당 "), 5, S("영업담당"), {}},
              {S(" 담당자명 "), 10, S("담당자명"), {}},
              {S(" 전화번호 "), 20, S("D11_TEL"), {}}},
             box.행 + 6,
             box.행 + 50,
             box.열 - 1,
             box.열 + 155};
  const int chosen = list_.pick(shape, result, 0);
  if (chosen < 0)
    goEnd(result);
  else
    result.go(chosen);
}

// ------------------------------------------------------------- 거래처명입력

std::optional<거래처현장> 거래처선택::거래처명입력(const QString& text, const QString& kind) {
  const QString typed = text::withoutBlanks(text);
  const bool byCustomer = kind == QLatin1String("ger");
  Cursor rows;
  QString error;
  std::vector<int> keep;
  // Blank text skips the read and, with keep still empty, ends in the not-found message.
  if (!typed.isEmpty()) {
    if (!source_.거래처읽기(byCustomer ? 거래처정보원본::이름열::거래처명 : 거래처정보원본::이름열::현장명, typed, &rows,
                         &error)) {
      // This return comes before imhyun_disp is replaced, so a failed read keeps the earlier
      // cursor, while a search without matches leaves an empty one.
      dialogs_.stop(kReadFailed);
      return std::nullopt;
    }
    // One row per pair of customer and site name; the smallest codes win.
    std::vector<int> ordered = orderedRows(rows, {S("거래처명"), S("현장명"), S("업체코드"), S("현장코드")}, allRows(rows));
    // The sort puts equal name pairs next to each other, so comparing with the last kept pair is
    // enough. For one customer and site name under codes 100 and 200, the row with 100 comes first
    // and is kept; the other is skipped.
    QString lastCustomer, lastSite;
    bool any = false;
    for (int r : ordered) {
      const QString site = rows.value(r, S("현장명")).toString();
      if (site.trimmed().isEmpty()) continue;
      const QString customer = rows.value(r, S("거래처명")).toString();
      if (!containsExactly(byCustomer ? customer : site, typed)) continue;
      if (any && customer == lastCustomer && site == lastSite) continue;
      any = true;
      lastCustomer = customer;
      lastSite = site;
      keep.push_back(r);
    }
  }
  const QStringList columns{S("d11_code"), S("d11_cname"), S("d16_code"), S("d16_cname"), S("d14_code"), S("d31_pri"),
                            S("t_pri"),    S("d31_qty"),   S("d16_tele"), S("d14_name"), S("d16_juso")};
  Cursor& result = cursors_.put(S("imhyun_disp"), Cursor(columns));
  if (keep.empty()) {
    dialogs_.show({kNotFound, S("확인"), DialogService::Icon::Question, DialogService::Buttons::Ok});
    return std::nullopt;
  }
  // Values follow the order of the columns above. The d14, d31 and t_pri columns have no
  // counterpart in the rows read, so they get fixed blanks and zeros.
  for (int r : keep)
    result.appendRow({rows.value(r, S("업체코드")), rows.value(r, S("거래처명")), rows.value(r, S("현장코드")),
                      rows.value(r, S("현장명")), S("    "), 0, 0, 0, rows.value(r, S("전화번호")).toString(),
                      QString(10, u' '), rows.value(r, S("주소"))});
  result.goTop();
  목록모양 shape{S(" > 거래처 자료  < "),
             {{S(" 거래처코드 "), 8, S("d11_code"), {}},
              {S(" 거래처 명 "), 40, S("d11_cname"), {}},
              {S(" 현장코드 "), 8, S("d16_code"), {}},
              {S(" 현장 명 "), 40, S("d16_cname"), {}}},
             15,
             48,
             15,
             120};
  const int chosen = list_.pick(shape, result, 0);
  // Returning nothing here leaves rows in the result cursor, so callers must go by the return
  // value and not by the cursor.
  if (chosen < 0 || !result.go(chosen)) return std::nullopt;
  return 거래처현장{result.text(S("d11_code")), result.text(S("d11_cname")), result.text(S("d16_code")),
                   result.text(S("d16_cname"))};
}

// ------------------------------------------------------------ local pickers

void 로컬선택::look_ger(const QString& 구분, const QString& code, const QString& name, int key) {
  // The result is replaced before im_ger is checked, so without that list the caller finds an
  // empty Ger_Search and not an earlier one.
  Cursor& result = cursors_.put(S("Ger_Search"), Cursor({S("d11_Code"), S("d11_cName"), S("d11_여신액")}));
  if (!im_ger) return;
  // A list that cannot be read again is not shown as it was: the action stops
  // with the reason, the result stays empty and the view where it was.
  QString error;
  if (!im_ger->새로읽기(&error)) RAISE_RUN_ERROR(0, S("거래처 목록을 새로 읽을 수 없습니다: ") + error, S("im_ger"));
  // Taken after the refresh, because that may store a new cursor under the list's name.
  Cursor& view = im_ger->행();
  std::vector<int> keep;
  for (int r = 0; r < view.rowCount(); ++r) {
    const QString c = view.value(r, S("d11_code")).toString().trimmed();
    // Only the first character of 구분 counts: 12 admits codes starting with 1. The typed code does
    // not narrow the rows; it serves showRule alone.
    if (!구분.isEmpty() && !c.startsWith(구분.left(1))) continue;
    if (!containsExactly(view.value(r, S("d11_cname")), name)) continue;
    keep.push_back(r);
  }
  for (int r : orderedRows(view, {S("d11_cname")}, keep))
    result.appendRow({view.value(r, S("d11_code")), view.value(r, S("d11_cname")), view.value(r, S("d11_여신액"))});
  result.goTop();
  showOrStay(result, showRule(result, S("d11_Code"), code, name, key), list_,
             {S(" > 거래처 자료  < "),
              {{S(" 거래처코드 "), 10, S("d11_code"), {}},
               {S(" 거래처 명 "), 30, S("d11_cname"), {}},
               {S(" 여신금액 "), 20, S("d11_여신액"), S("999,999,999")}},
              5,
              45,
              40,
              130});
  // The result holds copied, reordered rows, so its row number means nothing in the view and the
  // choice is carried back by code.
  if (result.eof())
    view.go(view.rowCount());
  else
    moveToCode(view, S("d11_code"), result.text(S("d11_Code")).trimmed());
}

void 로컬선택::look_hyun(const QString& 구분, const QString& 거래처코드, const QString& 현장코드,
                        const QString& 현장명, int key) {
  Cursor& result = cursors_.put(S("Hyun_Search"), Cursor({S("d11_Code"), S("d11_cName"), S("d16_Code"), S("d16_cName"),
                                                          S("d15_Code"), S("d16_15Name"), S("d16_여신액")}));
  // Unlike look_ger, this works on hyun and ger as they stand, without reading them again. If
  // either is unset, the result stays empty.
  if (!hyun || !ger) return;
  Cursor& sites = hyun->행();
  Cursor& customers = ger->행();
  std::map<QString, QString> names;
  // Trimmed codes are the join keys; emplace keeps the first name when a customer code occurs
  // twice.
  for (int r = 0; r < customers.rowCount(); ++r)
    names.emplace(customers.value(r, S("d11_code")).toString().trimmed(), customers.value(r, S("d11_cname")).toString());
  std::vector<int> keep;
  for (int r = 0; r < sites.rowCount(); ++r) {
    const QString c = sites.value(r, S("d11_code")).toString().trimmed();
    if (!names.count(c)) continue;  // sites joined to their customers
    if (!구분.isEmpty() && !c.startsWith(구분.left(1))) continue;
    // The customer code must match in full after trimming, where 구분 compares a single character.
    if (!거래처코드.isEmpty() && c != 거래처코드.trimmed()) continue;
    if (!containsExactly(sites.value(r, S("d16_cname")), 현장명)) continue;
    keep.push_back(r);
  }
  // Ordered by the site name, then the customer's name.
  std::stable_sort(keep.begin(), keep.end(), [&](int a, int b) {
    const int s = QString::compare(sites.value(a, S("d16_cname")).toString(), sites.value(b, S("d16_cname")).toString());
    if (s != 0) return s < 0;
    // The join above let through only codes present in names, so operator[] finds an entry and
    // adds none during the sort.
    return QString::compare(names[sites.value(a, S("d11_code")).toString().trimmed()],
                            names[sites.value(b, S("d11_code")).toString().trimmed()]) < 0;
  });
  for (int r : keep) {
    const QString c = sites.value(r, S("d11_code")).toString();
    result.appendRow({c, names[c.trimmed()], sites.value(r, S("d16_code")), sites.value(r, S("d16_cname")),
                      sites.value(r, S("d15_code")), sites.value(r, S("d16_15name")), sites.value(r, S("d16_여신액"))});
  }
  result.goTop();
  // Only the site code and site name reach the show rule. Enter with just a customer code
  // therefore takes that customer's first site in name order, without a list.
  showOrStay(result, showRule(result, S("d16_Code"), 현장코드, 현장명, key), list_,
             {S(" > 현 장 명 자료  < "),
              {{S(" 거래처코드 "), 10, S("d11_code"), {}},
               {S(" 거래처명 "), 20, S("d11_cname"), {}},
               {S(" 현장코드 "), 10, S("d16_code"), {}},
               {S(" 현 장 명 "), 30, S("d16_cname"), {}},
               {S(" 담당코드 "), 7, S("d15_code"), {}},
               {S(" 담당자명 "), 10, S("d16_15name"), {}},
               {S(" 여신금액 "), 20, S("d16_여신액"), S("999,999,999")}},
              5,
              50,
              20,
              140});
  // Without a chosen row both source lists lose their current row, so they cannot be left on a
  // pair from an earlier search.
  if (result.eof()) {
    customers.go(customers.rowCount());
    sites.go(sites.rowCount());
    return;
  }
  const QString chosenCustomer = result.text(S("d11_Code")).trimmed();
  const QString chosenSite = result.text(S("d16_Code")).trimmed();
  moveToCode(customers, S("d11_code"), chosenCustomer);
  // Starting past the end leaves no current site if nothing matches. Both codes are compared so
  // that an equal site code under another customer is not taken.
  sites.go(sites.rowCount());
  for (int r = 0; r < sites.rowCount(); ++r)
    if (sites.value(r, S("d11_code")).toString().trimmed() == chosenCustomer &&
        sites.value(r, S("d16_code")).toString().trimmed() == chosenSite) {
      sites.go(r);
      break;
    }
}

void 로컬선택::look_bhap(const QString& code, const QString& name, int key) {
  const QStringList fields{S("d14_Code"),   S("d14_Name"),  S("honhwa"),    S("d14_Minsu0"), S("d14_Minsu1"),
                           S("d14_sang1"),  S("d14_sang0"), S("d14_ImSan0"), S("d14_Goan1"), S("d14_Goan0")};
  Cursor& result = cursors_.put(S("Baehap_Search"), Cursor(fields));
  if (!im_baehap) return;
  QString error;
  if (!im_baehap->새로읽기(&error))
    RAISE_RUN_ERROR(0, S("배합 목록을 새로 읽을 수 없습니다: ") + error, S("im_baehap"));
  Cursor& view = im_baehap->행();
  std::vector<int> keep;
  // The typed name is the only filter; the code is used by showRule alone, to decide whether the
  // list can be skipped.
  for (int r = 0; r < view.rowCount(); ++r)
    if (containsExactly(view.value(r, S("d14_name")), name)) keep.push_back(r);
  for (int r : orderedRows(view, {S("d14_name"), S("d14_code")}, keep)) {
    QVariantList row;
    // The same field list defined the result's columns, so values and columns stay in step when a
    // field is added or moved.
    for (const QString& f : fields) row << view.value(r, f);
    result.appendRow(row);
  }
  result.goTop();
  showOrStay(result, showRule(result, S("d14_Code"), code, name, key), list_,
             {S(" > 배 합 명 자료  < "),
              {{S(" 배합코드 "), 8, S("d14_code"), {}},
               {S(" 규 격 명 "), 15, S("d14_name"), {}},
               {S(" 사급(11) "), 9, S("d14_minsu0"), {}},
               {S(" 사급(12) "), 9, S("d14_minsu1"), {}},
               {S(" 사급(21) "), 9, S("d14_sang1"), {}},
               {S(" 사급(22) "), 9, S("d14_sang0"), {}},
               {S(" 관급(12) "), 9, S("d14_imsan0"), {}},
               {S(" 관급(11) "), 9, S("d14_goan1"), {}},
               {S(" 관급(12) "), 9, S("d14_goan0"), {}}},
              5,
              45,
              5,
              100});
  if (result.eof())
    view.go(view.rowCount());
  else
    moveToCode(view, S("d14_code"), result.text(S("d14_Code")).trimmed());
}

bool look_sales(DataRouter& router, PickList& list, const QString& code, int) {
  // The cursor read here is also the result, so it stays in the store for the caller.
  const 처리결과 r = router.데이타처리("*", "pdmx150", "", S("sales"), S("R"));
  if (!r.ok()) return false;
  Cursor& sales = *router.cursors().get(S("sales"));
  // The code only sets where the highlight starts: with codes 10, 20 and 21, code 2 starts on row
  // 1. An empty code or one without a match starts on row 0, and the list is shown regardless.
  int start = 0;
  if (!code.isEmpty())
    for (int i = 0; i < sales.rowCount(); ++i)
      if (sales.value(i, S("d15_code")).toString().startsWith(code)) {
        start = i;
        break;
      }
  const int chosen = list.pick({S(">  담 당 자 자료  <"),
                                {{S(" 담당자코드 "), 20, S("d15_code"), {}}, {S(" 담당자명 "), 30, S("d15_name"), {}}},
                                5,
                                45,
                                40,
                                90},
                               sales, start);
  // An empty list puts the cursor past the end and still returns true, so true tells that the read
  // worked, not that somebody was chosen.
  sales.go(chosen < 0 ? sales.rowCount() : chosen);
  return true;
}

// -------------------------------------------------------------------- serch

QString serch(const QString& text, const QString& nameField, const Cursor& source, PickList& list, 칸 box) {
  // A name containing d16 in either letter case selects sites; anything else is treated as
  // customers.
  const bool sites = nameField.contains(S("d16"), Qt::CaseInsensitive);
  const QString codeField = sites ? S("d16_code") : S("d11_code");
  const QString name = sites ? S("d16_cname") : S("d11_cname");
  // The matches go into a cursor of their own, since source is const and its current row must not
  // move; the caller applies the returned code itself.
  Cursor found({S("코드"), S("명칭")});
  std::vector<int> keep;
  for (int r = 0; r < source.rowCount(); ++r)
    if (containsExactly(source.value(r, name), text)) keep.push_back(r);
  for (int r : orderedRows(source, {name}, keep)) found.appendRow({source.value(r, codeField), source.value(r, name)});
  found.goTop();
  // With the box at row 10, column 5 the window spans rows 3 to 25 and columns 25 to 95.
  const int chosen = list.pick({S(" 검 색  결  과   "),
                                {{S("코 드"), 10, S("코드"), {}}, {S(" 검색명칭 "), 35, S("명칭"), {}}},
                                box.행 - 7,
                                box.행 + 15,
                                box.열 + 20,
                                box.열 + 90},
                               found, 0);
  if (chosen < 0 || !found.go(chosen)) return {};
  return found.text(S("코드")).trimmed();
}

void moveToCode(Cursor& list, const QString& codeField, const QString& code) {
  // Moving past the end first means that a code without a match leaves no current row, instead of
  // the previous one. Fields are trimmed for the comparison but code is not, so callers pass it
  // trimmed.
  list.go(list.rowCount());
  // Without this return, an empty code would match the first row whose code field is blank.
  if (code.isEmpty()) return;
  for (int r = 0; r < list.rowCount(); ++r)
    if (list.value(r, codeField).toString().trimmed() == code) {
      list.go(r);
      return;
    }
}
