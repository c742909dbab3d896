/*
 * Reads and writes the customers in pdmx110 and their sites in pdmx165 through the data router. A
 * read leaves its rows in a named cursor of the router's store, and take moves them out and frees
 * the name. Router calls with "R" or "D" are given a table and a condition, while "W" is given a
 * whole statement, even for a SELECT. Saves and deletes run inside a ServerTransaction and count
 * only once commit succeeds. Codes are compared with trailing blanks removed, because the customer
 * code is stored padded to six characters.
 */
#include "masters/customers/customer_records.h"

#include "app/core/text.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

const QString kReadFailed = S("거래처 자료를 읽을 수 없습니다.");

// Header -> column and its fixed sort. The code breaks ties, so a
// sorted list keeps one order from one read to the next.
struct SortRow {
  const char* column;
  // The ORDER BY text comes from this table; the caller's key only selects an entry and never
  // enters the statement.
  SqlText orderBy;
};
// The order counts: header n is entry n - 1, and the first entry is the default sort.
const SortRow kSorts[] = {
    {"d11_code", "d11_code"},
    {"d11_cname", "d11_cname, d11_code"},
    {"d11_name", "d11_name, d11_code"},
    {"d11_uptae", "d11_uptae, d11_code"},
    {"d11_jong", "d11_jong, d11_code"},
    {"d11_addr", "d11_addr, d11_code"},
    {"d15_code", "d15_code, d11_code"},
    {"d15_name", "d15_name, d11_code"},
    {"d11_tel", "d11_tel, d11_code"},
    {"d11_hp", "d11_hp, d11_code"},
    {"d11_fax", "d11_fax, d11_code"},
    {"d11_remk", "d11_remk, d11_code"},
    {"d11_cno", "d11_cno, d11_code"},
    {"d11_jmno", "d11_jmno, d11_code"},
    {"d11_cgubun", "d11_cgubun, d11_code"},
};

// The columns of the customer list and of the boxes its row change fills.
const SqlText kCustomerColumns =
    "d11_code, d11_cname, d11_name, d11_uptae, d11_jong, d11_addr, d15_code, d15_name, d11_tel, d11_hp, d11_fax, "
    "d11_remk, d11_cno, d11_jmno, d11_cgubun, d11_post, d11_여신액, d11_mgcode, d11_관리번호";

// Moves a cursor the router filled out of the station's store.
void take(DataRouter& router, const QString& name, Cursor* out) {
  // When the router left no such cursor, *out keeps its previous contents.
  if (auto c = router.cursors().get(name)) *out = std::move(*c);
  router.cursors().drop(name);
}

// True means failure. The message is copied only then, so a success leaves *error alone.
bool failed(const 처리결과& r, QString* error) {
  if (r.ok()) return false;
  if (error) *error = r.오류;
  return true;
}

// Carries the code twice: "1010" becomes d11_code "1010  " to store and key "1010" to compare with
// RTRIM(d11_code). One map serves the insert, the update and the taken test, and each statement
// uses the names it holds.
QVariantMap customerValues(const 거래처값& v) {
  return {{S("d11_code"), customercodes::저장형(v.d11_code)},
          {S("key"), text::rtrim(v.d11_code)},
          {S("d11_cname"), v.d11_cname},
          {S("d11_tel"), v.d11_tel},
          {S("d11_name"), v.d11_name},
          {S("d11_cno"), v.d11_cno},
          {S("d11_jmno"), v.d11_jmno},
          {S("d11_uptae"), v.d11_uptae},
          {S("d11_jong"), v.d11_jong},
          {S("d11_addr"), v.d11_addr},
          {S("d11_post"), v.d11_post},
          {S("d11_remk"), v.d11_remk},
          {S("d11_fax"), v.d11_fax},
          {S("d11_hp"), v.d11_hp},
          {S("d11_여신액"), v.d11_여신액},
          {S("d11_cgubun"), v.d11_cgubun},
          {S("d11_관리번호"), v.d11_관리번호},
          {S("d11_mgcode"), v.d11_mgcode}};
}

// The customer code is padded for storing, while the site code goes in as given; ckey and skey are
// the trimmed pair for the WHERE clauses.
QVariantMap siteValues(const 현장값& v) {
  return {{S("d11_code"), customercodes::저장형(v.d11_code)},
          {S("ckey"), text::rtrim(v.d11_code)},
          {S("skey"), text::rtrim(v.d16_code)},
          {S("d16_code"), v.d16_code},
          {S("d16_cname"), v.d16_cname},
          {S("d15_code"), v.d15_code},
          {S("d16_여신액"), v.d16_여신액},
          {S("d16_post"), v.d16_post},
          {S("d16_addr"), v.d16_addr},
          {S("d16_tele"), v.d16_tele},
          {S("d16_15name"), v.d16_15name},
          {S("d16_time"), v.d16_time},
          {S("d16_kiro"), v.d16_kiro},
          {S("d16_remk"), v.d16_remk},
          {S("d16_posi"), v.d16_posi},
          {S("현장구분"), v.현장구분},
          {S("d31_code"), v.d31_code}};
}

const SqlText kInsertCustomer =
    "INSERT INTO pdmx110 (d11_code, d11_cname, d11_tel, d11_name, d11_cno, d11_jmno, d11_uptae, d11_jong, "
    "d11_addr, d11_post, d11_remk, d11_fax, d11_hp, d11_여신액, d11_cgubun, d11_관리번호, d11_mgcode) VALUES "
    "(?d11_code, ?d11_cname, ?d11_tel, ?d11_name, ?d11_cno, ?d11_jmno, ?d11_uptae, ?d11_jong, ?d11_addr, "
    "?d11_post, ?d11_remk, ?d11_fax, ?d11_hp, ?d11_여신액, ?d11_cgubun, ?d11_관리번호, ?d11_mgcode)";
// d11_code is not among the columns set, so an edit cannot rename a customer.
const SqlText kUpdateCustomer =
    "UPDATE pdmx110 SET d11_cname = ?d11_cname, d11_tel = ?d11_tel, d11_name = ?d11_name, d11_cno = ?d11_cno, "
    "d11_jmno = ?d11_jmno, d11_uptae = ?d11_uptae, d11_jong = ?d11_jong, d11_addr = ?d11_addr, "
    "d11_post = ?d11_post, d11_remk = ?d11_remk, d11_fax = ?d11_fax, d11_hp = ?d11_hp, "
    "d11_여신액 = ?d11_여신액, d11_cgubun = ?d11_cgubun, d11_관리번호 = ?d11_관리번호, "
    "d11_mgcode = ?d11_mgcode WHERE RTRIM(d11_code) = ?key";
const SqlText kCustomerTaken = "SELECT COUNT(*) AS n FROM pdmx110 WHERE RTRIM(d11_code) = ?key";

const SqlText kInsertSite =
    "INSERT INTO pdmx165 (d11_code, d16_code, d16_cname, d15_code, d16_여신액, d16_post, d16_addr, d16_tele, "
    "d16_15name, d16_time, d16_kiro, d16_remk, d16_posi, 현장구분, d31_code) VALUES (?d11_code, ?d16_code, "
    "?d16_cname, ?d15_code, ?d16_여신액, ?d16_post, ?d16_addr, ?d16_tele, ?d16_15name, ?d16_time, ?d16_kiro, "
    "?d16_remk, ?d16_posi, ?현장구분, ?d31_code)";
const SqlText kUpdateSite =
    "UPDATE pdmx165 SET d16_cname = ?d16_cname, d15_code = ?d15_code, d16_여신액 = ?d16_여신액, "
    "d16_post = ?d16_post, d16_addr = ?d16_addr, d16_tele = ?d16_tele, d16_15name = ?d16_15name, "
    "d16_time = ?d16_time, d16_kiro = ?d16_kiro, d16_remk = ?d16_remk, d16_posi = ?d16_posi, "
    "현장구분 = ?현장구분, d31_code = ?d31_code WHERE RTRIM(d11_code) = ?ckey AND RTRIM(d16_code) = ?skey";
const SqlText kSiteTaken =
    "SELECT COUNT(*) AS n FROM pdmx165 WHERE RTRIM(d11_code) = ?ckey AND RTRIM(d16_code) = ?skey";

}  // namespace

QStringList 거래처원장::목록열() {
  QStringList out;
  for (const SortRow& r : kSorts) out << QString::fromLatin1(r.column);
  return out;
}

// Headers count from 1: 2 gives "d11_cname". A number outside the table gives an empty key, which
// 거래처목록 sorts by code.
QString 거래처원장::헤더정렬키(int header) {
  if (header < 1 || header > int(std::size(kSorts))) return {};
  return QString::fromLatin1(kSorts[header - 1].column);
}

// The searches using this pattern declare the backslash as ESCAPE, so the dialect has to escape
// with the same character.
QString 거래처원장::pattern(const QString& handle, const QString& typed) const {
  return router_.connections().dialect(handle).likeContains(typed);
}

bool 거래처원장::거래처목록(const QString& orderKey, Cursor* out, QString* error) {
  SqlText order = kSorts[0].orderBy;
  for (const SortRow& r : kSorts)
    if (orderKey.compare(QString::fromLatin1(r.column), Qt::CaseInsensitive) == 0) order = r.orderBy;
  const 처리결과 r = router_.데이타처리(kCustomerColumns, "pdmx110", "", OrderBy(order), S("ger"), S("R"));
  if (failed(r, error)) return false;
  take(router_, S("ger"), out);
  return true;
}

// Reads the customer's sites twice: a short list into hview, then full rows with customer data
// into disp. The first is handed over before the second read starts, so after a failure hview may
// be new while disp is not.
bool 거래처원장::현장목록(const QString& customer, Cursor* hview, Cursor* disp, QString* error) {
  const QVariantMap v{{S("code"), text::rtrim(customer)}};
  처리결과 r = router_.데이타처리("d11_code, d16_code, d16_cname", "pdmx165",
                                  "RTRIM(d11_code) = ?code ORDER BY d16_code", S("hview"), S("R"), v);
  if (failed(r, error)) return false;
  take(router_, S("hview"), hview);
  // The inner join drops sites whose customer row does not exist, so disp can lack sites that
  // hview lists.
  r = router_.데이타처리(
      "SELECT h.d16_code, h.d16_cname, h.d11_code, c.d11_cname, c.d11_tel, c.d11_cno, c.d11_jmno, c.d11_uptae, "
      "c.d11_jong, c.d11_fax, c.d11_hp, c.d11_name, h.d16_여신액, h.d15_code, h.d16_15name, h.d16_time, "
      "h.d16_kiro, h.d16_addr, h.d16_post, h.d16_tele, h.d16_posi, h.d16_remk, h.현장구분, h.d31_code, "
      "h.d17_jogun FROM pdmx165 h JOIN pdmx110 c ON RTRIM(c.d11_code) = RTRIM(h.d11_code) "
      "WHERE RTRIM(h.d11_code) = ?code ORDER BY h.d16_code",
      "pdmx165", "", S("hyun_disp"), S("W"), v);
  if (failed(r, error)) return false;
  take(router_, S("hyun_disp"), disp);
  return true;
}

bool 거래처원장::담당자목록(Cursor* out, QString* error) {
  const 처리결과 r = router_.데이타처리("d15_code, d15_name", "pdmx150", "", OrderBy("d15_code"), S("sales"), S("R"));
  if (failed(r, error)) return false;
  take(router_, S("sales"), out);
  return true;
}

// The LIKE narrows the read to the class; the rule of the same name filters again by exact first
// character and does the counting. The code is not reserved: two stations can be offered the same
// one, and 거래처입력 settles that when saving.
customercodes::코드결과 거래처원장::다음거래처코드(const QString& classChar) {
  const QVariantMap v{{S("pat"), router_.connections().dialect(handles::nhnd).likeStartsWith(classChar)}};
  const 처리결과 r =
      router_.데이타처리("d11_code", "pdmx110", "d11_code LIKE ?pat ESCAPE '\\'", S("t_code"), S("R"), v);
  if (!r.ok()) return {{}, kReadFailed};
  Cursor rows;
  take(router_, S("t_code"), &rows);
  QStringList codes;
  for (int i = 0; i < rows.rowCount(); ++i) codes << rows.value(i, S("d11_code")).toString();
  return customercodes::다음거래처코드(codes, classChar);
}

// Reads just this customer's sites, since the serial runs per customer: highest "0012" gives
// "0013". Nothing is reserved here either.
customercodes::코드결과 거래처원장::다음현장코드(const QString& customer) {
  const QVariantMap v{{S("code"), text::rtrim(customer)}};
  const 처리결과 r = router_.데이타처리("d16_code", "pdmx165", "RTRIM(d11_code) = ?code", S("t_code"), S("R"), v);
  if (!r.ok()) return {{}, kReadFailed};
  Cursor rows;
  take(router_, S("t_code"), &rows);
  QStringList codes;
  for (int i = 0; i < rows.rowCount(); ++i) codes << rows.value(i, S("d16_code")).toString();
  return customercodes::다음현장코드(codes);
}

// The statement must name its count column n, which is read from the first row. No row counts as
// 0, and a failed read leaves *n alone.
bool 거래처원장::count(const SqlText& sql, const SqlText& table, const QVariantMap& values, int* n, QString* error) {
  const 처리결과 r = router_.데이타처리(sql, table, "", S("t_count"), S("W"), values);
  if (failed(r, error)) return false;
  Cursor c;
  take(router_, S("t_count"), &c);
  *n = c.isEmpty() ? 0 : c.value(0, S("n")).toInt();
  return true;
}

bool 거래처원장::exists(const SqlText& sql, const SqlText& table, const QVariantMap& values, bool* found,
                        QString* error) {
  int n = 0;
  if (!count(sql, table, values, &n, error)) return false;
  *found = n > 0;
  return true;
}

// Tests for the code and inserts it in one transaction. A code already there returns 중복 without an
// insert and without a message in *error.
거래처원장::저장결과 거래처원장::거래처입력(const 거래처값& v, QString* error) {
  const QVariantMap values = customerValues(v);
  {
    // The enclosing block ends this transaction before the second test looks at the table again.
    ServerTransaction tx(router_.connections(), handles::nhnd);
    bool taken = false;
    if (!exists(kCustomerTaken, "pdmx110", values, &taken, error)) return 저장결과::실패;
    if (taken) return 저장결과::중복;
    const 처리결과 r = router_.데이타처리(kInsertCustomer, "pdmx110", "", {}, S("W"), values);
    if (r.ok() && tx.commit(error)) return 저장결과::저장됨;
    if (!r.ok() && error) *error = r.오류;
  }
  // A station that inserted the same code between the test and the insert
  // makes the key refuse it: that is a taken code, not a broken save.
  bool taken = false;
  QString ignored;
  // The message of this test goes to ignored, so *error keeps the one from the failed insert or
  // commit. If this test fails too, the result is 실패.
  return exists(kCustomerTaken, "pdmx110", values, &taken, &ignored) && taken ? 저장결과::중복 : 저장결과::실패;
}

// Updates first and inserts when the router reports zero rows, both in one transaction, so saving
// a customer that was deleted meanwhile creates it again.
거래처원장::저장결과 거래처원장::거래처수정(const 거래처값& v, QString* error) {
  const QVariantMap values = customerValues(v);
  ServerTransaction tx(router_.connections(), handles::nhnd);
  처리결과 r = router_.데이타처리(kUpdateCustomer, "pdmx110", "", {}, S("W"), values);
  if (failed(r, error)) return 저장결과::실패;
  if (r.행수 == 0) {
    r = router_.데이타처리(kInsertCustomer, "pdmx110", "", {}, S("W"), values);
    if (failed(r, error)) return 저장결과::실패;
  }
  return tx.commit(error) ? 저장결과::저장됨 : 저장결과::실패;
}

// Works as 거래처입력 does, but with customer and site code together as the key: site "0001" of "1010"
// does not clash with "0001" of "1020".
거래처원장::저장결과 거래처원장::현장입력(const 현장값& v, QString* error) {
  const QVariantMap values = siteValues(v);
  {
    ServerTransaction tx(router_.connections(), handles::nhnd);
    bool taken = false;
    if (!exists(kSiteTaken, "pdmx165", values, &taken, error)) return 저장결과::실패;
    if (taken) return 저장결과::중복;
    const 처리결과 r = router_.데이타처리(kInsertSite, "pdmx165", "", {}, S("W"), values);
    if (r.ok() && tx.commit(error)) return 저장결과::저장됨;
    if (!r.ok() && error) *error = r.오류;
  }
  bool taken = false;
  QString ignored;
  return exists(kSiteTaken, "pdmx165", values, &taken, &ignored) && taken ? 저장결과::중복 : 저장결과::실패;
}

// Same update-then-insert as 거래처수정. Both codes only select the row, so a changed code addresses
// another site: that one is updated if it exists and inserted if not, and the old site stays.
거래처원장::저장결과 거래처원장::현장수정(const 현장값& v, QString* error) {
  const QVariantMap values = siteValues(v);
  ServerTransaction tx(router_.connections(), handles::nhnd);
  처리결과 r = router_.데이타처리(kUpdateSite, "pdmx165", "", {}, S("W"), values);
  if (failed(r, error)) return 저장결과::실패;
  if (r.행수 == 0) {
    r = router_.데이타처리(kInsertSite, "pdmx165", "", {}, S("W"), values);
    if (failed(r, error)) return 저장결과::실패;
  }
  return tx.commit(error) ? 저장결과::저장됨 : 저장결과::실패;
}

// Removes the customer and all its sites together; if either delete fails, nothing is committed.
// Rows in songjang, pdmx310 and pdmx320 are not looked at here, so a caller that must know about
// them asks 관련자료 first.
bool 거래처원장::거래처삭제(const QString& customer, QString* error) {
  const QVariantMap v{{S("code"), text::rtrim(customer)}};
  ServerTransaction tx(router_.connections(), handles::nhnd);
  if (failed(router_.데이타처리("", "pdmx110", "RTRIM(d11_code) = ?code", {}, S("D"), v), error)) return false;
  if (failed(router_.데이타처리("", "pdmx165", "RTRIM(d11_code) = ?code", {}, S("D"), v), error)) return false;
  return tx.commit(error);
}

// Both codes are needed, as site numbers start again for each customer. A pair that matches no row
// still succeeds, since the row count is not examined.
bool 거래처원장::현장삭제(const QString& customer, const QString& site, QString* error) {
  const QVariantMap v{{S("ckey"), text::rtrim(customer)}, {S("skey"), text::rtrim(site)}};
  ServerTransaction tx(router_.connections(), handles::nhnd);
  if (failed(router_.데이타처리("", "pdmx165", "RTRIM(d11_code) = ?ckey AND RTRIM(d16_code) = ?skey", {}, S("D"), v),
             error))
    return false;
  return tx.commit(error);
}

// The chain stops at the first count that fails, and the later fields of *out are then not filled
// in. songjang holds the customer code under scode.
bool 거래처원장::관련자료(const QString& customer, 관련건수* out, QString* error) {
  const QVariantMap v{{S("code"), text::rtrim(customer)}};
  return count("SELECT COUNT(*) AS n FROM songjang WHERE RTRIM(scode) = ?code", "songjang", v, &out->출하, error) &&
         count("SELECT COUNT(*) AS n FROM pdmx310 WHERE RTRIM(d11_code) = ?code", "pdmx310", v, &out->판매, error) &&
         count("SELECT COUNT(*) AS n FROM pdmx320 WHERE RTRIM(d11_code) = ?code", "pdmx320", v, &out->수금, error);
}

bool 거래처원장::거래처명검색(const QString& part, Cursor* out, QString* error) {
  const QVariantMap v{{S("pat"), pattern(handles::nhnd, part)}};
  const 처리결과 r =
      router_.데이타처리("d11_code, d11_cname", "pdmx110",
                         "d11_cname LIKE ?pat ESCAPE '\\' ORDER BY d11_cname, d11_code", S("t_ger"), S("R"), v);
  if (failed(r, error)) return false;
  take(router_, S("t_ger"), out);
  return true;
}

bool 거래처원장::현장명검색(const QString& part, Cursor* out, QString* error) {
  const QVariantMap v{{S("pat"), pattern(handles::nhnd, part)}};
  // Passed as a whole statement because of the join; a site without a customer row is not found.
  const 처리결과 r = router_.데이타처리(
      "SELECT h.d11_code, c.d11_cname, h.d16_code, h.d16_cname FROM pdmx165 h JOIN pdmx110 c "
      "ON RTRIM(c.d11_code) = RTRIM(h.d11_code) WHERE h.d16_cname LIKE ?pat ESCAPE '\\' "
      "ORDER BY c.d11_cname, h.d11_code, h.d16_code",
      "pdmx165", "", S("t_hyun"), S("W"), v);
  if (failed(r, error)) return false;
  take(router_, S("t_hyun"), out);
  return true;
}

bool 거래처원장::출하자료(const QString& customer, Cursor* out, QString* error) {
  const QVariantMap v{{S("code"), text::rtrim(customer)}};
  // cono only orders the rows within a date and is not among the columns returned.
  const 처리결과 r = router_.데이타처리("date, scode, saho, hcode, hyun, bcode, bhap, lube", "songjang",
                                        "RTRIM(scode) = ?code ORDER BY date, cono", S("t_song"), S("R"), v);
  if (failed(r, error)) return false;
  take(router_, S("t_song"), out);
  return true;
}
