/*
 * Runs each look-up along one path: a parameterised read through the router into a named cursor, a
 * check by the shared failure helper, and the rows handed to the pick list, whose returned index
 * selects the answer. The customer and site look-up differs in joining two reads in memory before
 * it shows them. Nothing is remembered here between calls; the named cursors belong to the router,
 * and some names serve more than one look-up, so a result is good only until the next read under
 * its name.
 */
#include "tickets/manage/ticket_lookups.h"

#include <algorithm>
#include <map>

#include "app/core/dates.h"
#include "app/core/dialogs.h"
#include "app/db/data_router.h"
#include "app/ui/controls/logic/pick_list.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

열모양 column(const char* caption, int width, const char* field) { return {S(caption), width, S(field), {}}; }

목록모양 shape(const QString& title, std::vector<열모양> columns) {
  return {title, std::move(columns), 8, 30, 20, 100};
}

}  // namespace

// The dialect is that of the database the table is routed to, so `table` must be the one whose
// column the LIKE tests. Surrounding blanks are dropped before the text becomes a pattern.
QString 송장찾기::pattern(const QString& table, const QString& text) const {
  const QString handle = DataRouter::route(DataRouter::Table::Primary, table);
  return router_.connections().dialect(handle).likeContains(text.trimmed());
}

// True means the caller must stop and return nullopt, because the message has been shown already.
// Callers test this before they fetch the cursor, which is dereferenced without a check.
bool 송장찾기::failed(bool ok, const QString& why) {
  if (ok) return false;
  dialogs_.show({k읽기실패 + u'\n' + why, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
  return true;
}

// A blank text skips the database but still opens the list, with no rows. The hand-made cursor
// therefore carries the same three column names as the query, so the code after it works for both
// cases.
std::optional<송장찾기::코드이름> 송장찾기::제품(const QString& text) {
  const QString cursor = S("im_baehap");
  Cursor rows({S("제품코드"), S("규격"), S("민수단가")});
  if (!text.trimmed().isEmpty()) {
    const 처리결과 r =
        router_.데이타처리("제품코드, 규격, 민수단가", "제품정보", "규격 LIKE ?pat ESCAPE '\\'", OrderBy("제품코드"),
                           cursor, S("R"), {{S("pat"), pattern(S("제품정보"), text)}});
    if (failed(r.ok(), r.오류)) return std::nullopt;
    rows = *router_.cursors().get(cursor);
  }
  const int chosen = picks_.pick(
      shape(S(" > 배합 자료  < "), {column(" 배합코드", 5, "제품코드"), column(" 배합명 ", 15, "규격")}), rows, 0);
  // A negative index gives blank texts here, as in the truck and grade look-ups; the other
  // look-ups answer nullopt and so keep the boxes.
  if (chosen < 0) return 코드이름{};
  return 코드이름{rows.value(chosen, S("제품코드")).toString().trimmed(),
                  rows.value(chosen, S("규격")).toString().trimmed()};
}

// The two flags act separately: byName only changes the column that LIKE tests, while order and
// columns stay the same. Without emptyMatchesNothing a blank text goes to the query like any
// other.
std::optional<송장찾기::코드이름> 송장찾기::차량(const QString& text, bool byName, bool emptyMatchesNothing) {
  const QString cursor = S("tim_car1");
  Cursor rows({S("cno"), S("name"), S("belong")});
  if (!(emptyMatchesNothing && text.trimmed().isEmpty())) {
    const QVariantMap values{{S("pat"), pattern(S("car"), text)}};
    const 처리결과 r = byName ? router_.데이타처리("cno, name, belong", "car", "name LIKE ?pat ESCAPE '\\'",
                                                   OrderBy("cno, name"), cursor, S("R"), values)
                              : router_.데이타처리("cno, name, belong", "car", "cno LIKE ?pat ESCAPE '\\'",
                                                   OrderBy("cno, name"), cursor, S("R"), values);
    if (failed(r.ok(), r.오류)) return std::nullopt;
    rows = *router_.cursors().get(cursor);
  }
  const int chosen =
      picks_.pick(shape(S(" > 차량 자료  < "), {column(" 차번호", 5, "cno"), column(" 기사명 ", 15, "name")}), rows, 0);
  if (chosen < 0) return 코드이름{};
  return 코드이름{rows.value(chosen, S("cno")).toString().trimmed(),
                  rows.value(chosen, S("name")).toString().trimmed()};
}

// Unlike 제품 this has no shortcut for a blank text, which is searched as a pattern. Both use the
// cursor name "im_baehap", so the rows are copied into a local cursor before the list is shown.
std::optional<송장찾기::코드이름> 송장찾기::규격(const QString& text) {
  const QString cursor = S("im_baehap");
  const 처리결과 r = router_.데이타처리("d14_code, d14_name", "pdmx140", "d14_name LIKE ?pat ESCAPE '\\'",
                                        OrderBy("d14_code"), cursor, S("R"), {{S("pat"), pattern(S("pdmx140"), text)}});
  if (failed(r.ok(), r.오류)) return std::nullopt;
  const Cursor rows = *router_.cursors().get(cursor);
  const int chosen = picks_.pick(
      shape(S(" > 배합 자료  < "), {column(" 배합코드", 5, "d14_code"), column(" 배합명 ", 15, "d14_name")}), rows, 0);
  if (chosen < 0) return 코드이름{};
  return 코드이름{rows.value(chosen, S("d14_code")).toString().trimmed(),
                  rows.value(chosen, S("d14_name")).toString().trimmed()};
}

// Reads the matching customers, then the sites of those same customers, and joins them by customer
// code. One pattern serves both reads because the LIKE is on `pdmx110` in each. A customer without
// a site does not appear in the list.
std::optional<송장찾기::거래처현장값> 송장찾기::거래처현장(const QString& text) {
  const QVariantMap values{{S("pat"), pattern(S("pdmx110"), text)}};
  const 처리결과 customers = router_.데이타처리("d11_code, d11_cname", "pdmx110", "d11_cname LIKE ?pat ESCAPE '\\'",
                                                S("t_ger_song"), S("R"), values);
  if (failed(customers.ok(), customers.오류)) return std::nullopt;
  const 처리결과 sites =
      router_.데이타처리("d11_code, d16_code, d16_cname, d16_tele, d16_addr", "pdmx165",
                         "d11_code IN (SELECT d11_code FROM pdmx110 WHERE d11_cname LIKE ?pat ESCAPE '\\')",
                         S("t_hyun_song"), S("R"), values);
  if (failed(sites.ok(), sites.오류)) return std::nullopt;
  const auto c = router_.cursors().get(S("t_ger_song"));
  const auto s = router_.cursors().get(S("t_hyun_song"));
  // Codes are trimmed on both sides of the join so that padding cannot keep a site from its
  // customer. If a code occurs twice, the name read last stays.
  std::map<QString, QString> names;
  for (int r = 0; r < c->rowCount(); ++r)
    names[c->value(r, S("d11_code")).toString().trimmed()] = c->value(r, S("d11_cname")).toString().trimmed();
  struct Row {
    QString code, cname, scode, sname, tele, juso;
  };
  std::vector<Row> joined;
  for (int r = 0; r < s->rowCount(); ++r) {
    const QString code = s->value(r, S("d11_code")).toString().trimmed();
    auto it = names.find(code);
    if (it == names.end()) continue;
    joined.push_back({code, it->second, s->value(r, S("d16_code")).toString().trimmed(),
                      s->value(r, S("d16_cname")).toString().trimmed(), s->value(r, S("d16_tele")).toString(),
                      s->value(r, S("d16_addr")).toString()});
  }
  // Neither read asks for an order, so it is made here: customer name first, site name within it.
  // The comparison goes by character code, not by language rules, and sites with equal names keep
  // the order they were read in.
  std::stable_sort(joined.begin(), joined.end(), [](const Row& a, const Row& b) {
    return a.cname != b.cname ? a.cname < b.cname : a.sname < b.sname;
  });
  if (joined.empty()) {
    dialogs_.show({k거래처없음, S("확인"), DialogService::Icon::Question, DialogService::Buttons::Ok});
    return std::nullopt;
  }
  Cursor rows({S("d11_code"), S("d11_cname"), S("d16_code"), S("d16_cname"), S("d16_tele"), S("d14_code"),
               S("d14_name"), S("d16_juso")});
  // The values follow the column order declared above. The two mix columns have no source here and
  // get 4 and 10 blanks.
  for (const Row& j : joined)
    rows.appendRow({j.code, j.cname, j.scode, j.sname, j.tele, QString(4, u' '), QString(10, u' '), j.juso});
  rows.goTop();
  const int chosen = picks_.pick(
      shape(S(" > 거래처 자료  < "), {column(" 거래처코드 ", 8, "d11_code"), column(" 거래처 명 ", 30, "d11_cname"),
                                      column(" 현장코드 ", 8, "d16_code"), column(" 현장 명 ", 30, "d16_cname")}),
      rows, 0);
  if (chosen < 0) return std::nullopt;
  // The index fits `joined` because the shown rows were appended from it one for one after
  // sorting; filtering or reordering only one of the two would return the wrong site.
  const Row& j = joined[size_t(chosen)];
  return 거래처현장값{j.code, j.cname, j.scode, j.sname};
}

std::optional<송장찾기::코드이름> 송장찾기::골재() {
  const QString cursor = S("c_gol");
  const 처리결과 r = router_.데이타처리("gno, gol", "goljae", "", OrderBy("gno"), cursor, S("R"));
  if (failed(r.ok(), r.오류)) return std::nullopt;
  const Cursor rows = *router_.cursors().get(cursor);
  if (rows.isEmpty()) {
    dialogs_.show({k데이터없음, S("확인"), DialogService::Icon::Question, DialogService::Buttons::Ok});
    return std::nullopt;
  }
  const int chosen =
      picks_.pick(shape(S(" >골재 종류  < "), {column(" 코드 ", 4, "gno"), column(" 종류 ", 16, "gol")}), rows, 0);
  if (chosen < 0) return std::nullopt;
  return 코드이름{rows.value(chosen, S("gno")).toString().trimmed(), rows.value(chosen, S("gol")).toString().trimmed()};
}

// The four percentage columns are shown only to help the choice; just the code and name are
// returned.
std::optional<송장찾기::코드이름> 송장찾기::시멘트() {
  const QString cursor = S("c_sim");
  const 처리결과 r =
      router_.데이타처리("sno, siment, fly, slag, sc, silc", "siment", "", OrderBy("sno"), cursor, S("R"));
  if (failed(r.ok(), r.오류)) return std::nullopt;
  const Cursor rows = *router_.cursors().get(cursor);
  if (rows.isEmpty()) {
    dialogs_.show({k데이터없음, S("확인"), DialogService::Icon::Question, DialogService::Buttons::Ok});
    return std::nullopt;
  }
  const int chosen =
      picks_.pick(shape(S(" >시멘트 종류  < "), {column(" 코드 ", 4, "sno"), column(" 시멘트종류 ", 22, "siment"),
                                                 column(" fly(%)", 6, "fly"), column(" slag(%)", 7, "slag"),
                                                 column(" S/C(%) ", 8, "sc"), column(" 실리카흄(%)", 11, "silc")}),
                  rows, 0);
  if (chosen < 0) return std::nullopt;
  return 코드이름{rows.value(chosen, S("sno")).toString().trimmed(),
                  rows.value(chosen, S("siment")).toString().trimmed()};
}

std::optional<QVariantMap> 송장찾기::예정(const QDate& date) {
  const QString cursor = S("t_yejung");
  const 처리결과 r =
      router_.데이타처리("*", "yejung", "date = ?d", OrderBy("code, saho, hyun"), cursor, S("R"), {{S("d"), date}});
  if (failed(r.ok(), r.오류)) return std::nullopt;
  const Cursor rows = *router_.cursors().get(cursor);
  if (rows.isEmpty()) {
    dialogs_.show({k예정없음, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return std::nullopt;
  }
  const int chosen = picks_.pick(
      shape(S(" > ") + dates::text(date) + S(" 일자 예정 자료  < "),
            {column(" 예정번호 ", 4, "code"), column(" 거래처코드 ", 8, "scode"), column(" 거래처 명 ", 24, "saho"),
             column(" 현장코드 ", 6, "hcode"), column(" 현 장 명 ", 24, "hyun"), column(" 규격코드 ", 6, "bcode"),
             column(" 규 격 명 ", 12, "bhap")}),
      rows, 0);
  if (chosen < 0) return std::nullopt;
  // Field names become lower case, so a column reported as "BHAP" is found under "bhap" whatever
  // case the database uses. Values go in untrimmed, unlike those of the other look-ups.
  QVariantMap row;
  for (const QString& c : rows.columns()) row.insert(c.toLower(), rows.value(chosen, c));
  return row;
}
