/*
 * Reads and writes the two site tables through the router, each on its own server handle. A read
 * takes its result out of the router's named cursors and hands it over. A save opens a
 * transaction, counts the rows that hold the key, writes and commits, and any return before the
 * commit leaves the work uncommitted. 거래처정보 is matched on the codes as given, pdmx165 on codes
 * without trailing blanks.
 */
#include "masters/customers/customer_site_table.h"

#include <map>

#include "app/core/text.h"
#include "masters/customers/customer_codes.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Moves the result out and drops its name, so no used-up cursor stays behind in the router. If
// there is no cursor of that name, out keeps what it had.
void take(DataRouter& router, const QString& name, Cursor* out) {
  if (auto c = router.cursors().get(name)) *out = std::move(*c);
  router.cursors().drop(name);
}

// True means failure. The message is copied only when the caller passed a place for it.
bool failed(const 처리결과& r, QString* error) {
  if (r.ok()) return false;
  if (error) *error = r.오류;
  return true;
}

// Returns -1 when the query fails, which keeps a failure apart from "no such row" (0). Callers
// must therefore test n < 0 before n > 0.
int countOf(DataRouter& router, const SqlText& sql, const SqlText& table, const QVariantMap& v, QString* error) {
  const 처리결과 r = router.데이타처리(sql, table, "", S("t_count"), S("W"), v);
  if (failed(r, error)) return -1;
  Cursor c;
  take(router, S("t_count"), &c);
  return c.isEmpty() ? 0 : c.value(0, S("n")).toInt();
}

// The parameters are filled by name from the caller's map, which may hold more values than this
// text uses.
const SqlText kPairTaken = "SELECT COUNT(*) AS n FROM 거래처정보 WHERE 업체코드 = ?업체코드 AND 현장코드 = ?현장코드";

}  // namespace

// 행저장 fills its parameters from this list, so a new column has to be added here and in both its
// UPDATE and INSERT texts.
QStringList 거래처정보자료::열() {
  return {S("업체코드"),  S("현장코드"),  S("거래처명"), S("현장명"),   S("약식상호"), S("업체구분"), S("영업담당"),
          S("대표자"),    S("주민번호"),  S("휴대전화"), S("등록번호"), S("우편번호"), S("주소"),     S("상세주소"),
          S("업태"),      S("종목"),      S("전화번호"), S("팩스번호"), S("담당자"),   S("연락처"),   S("단가율"),
          S("최초거래"),  S("최종매출"),  S("최종수금"), S("신용도"),   S("관리구분"), S("거래상태"), S("지역구분"),
          S("특기사항1"), S("특기사항2"), S("보증유무"), S("계약구분")};
}

// Joins two separate queries in memory: the site rows, then the credit limits by customer code.
// The result is assigned only at the end, so a failed read leaves the caller's cursor as it was.
bool 거래처정보자료::읽기(Cursor* out, QString* error) {
  처리결과 r = router_.데이타처리("업체코드, 거래처명, 현장코드, 현장명, 전화번호, 상세주소", "거래처정보",
                                  "", OrderBy("업체코드, 현장코드"), S("t_im_ger"), S("R"));
  if (failed(r, error)) return false;
  Cursor rows;
  take(router_, S("t_im_ger"), &rows);
  // The credit limits of the sales master, where the station reaches it.
  std::map<QString, double> credit;
  // With this connection closed the read still succeeds and every limit is 0. With it open, a
  // failed credit query fails the whole read.
  if (router_.connections().isOpen(DataRouter::route(DataRouter::Table::Primary, S("pdmx110")))) {
    r = router_.데이타처리("d11_code, d11_여신액", "pdmx110", "", S("t_credit"), S("R"));
    if (failed(r, error)) return false;
    Cursor c;
    take(router_, S("t_credit"), &c);
    // Codes are trimmed here and again at the lookup, so blank filling on either side does not
    // prevent a match.
    for (int i = 0; i < c.rowCount(); ++i)
      credit[c.value(i, S("d11_code")).toString().trimmed()] = c.value(i, S("d11_여신액")).toDouble();
  }
  Cursor view({S("업체코드"), S("거래처명"), S("현장코드"), S("현장명"), S("전화번호"), S("상세주소"), S("d11_code"),
               S("d11_cname"), S("d16_code"), S("d16_cname"), S("d16_tele"), S("d16_juso"), S("d11_여신액")});
  view.reserve(rows.rowCount());
  for (int i = 0; i < rows.rowCount(); ++i) {
    const QVariantList& v = rows.row(i);
    const auto it = credit.find(v.at(0).toString().trimmed());
    // The positions follow the column order of the SELECT above: v.at(4) is 전화번호 and appears again
    // as d16_tele. Reordering that SELECT would shift the values silently. A customer without a
    // credit entry gets 0.
    view.appendRow({v.at(0), v.at(1), v.at(2), v.at(3), v.at(4), v.at(5), v.at(0), v.at(1), v.at(2), v.at(3), v.at(4),
                    v.at(5), it == credit.end() ? 0.0 : it->second});
  }
  view.goTop();
  *out = std::move(view);
  return true;
}

저장결과 거래처정보자료::추가(const QString& 업체코드, const QString& 현장코드, const QString& 거래처명,
                              const QString& 현장명, const QString& 상세주소, QString* error) {
  const QVariantMap v{{S("업체코드"), 업체코드},
                      {S("현장코드"), 현장코드},
                      {S("거래처명"), 거래처명},
                      {S("현장명"), 현장명},
                      {S("상세주소"), 상세주소}};
  {
    // The inner block ends this transaction before the second count below runs.
    ServerTransaction tx(router_.connections(), handles::nhnd2);
    const int n = countOf(router_, kPairTaken, "거래처정보", v, error);
    if (n < 0) return 저장결과::실패;
    if (n > 0) return 저장결과::중복;
    const 처리결과 r = router_.데이타처리(
        "INSERT INTO 거래처정보 (업체코드, 현장코드, 거래처명, 현장명, 상세주소) VALUES (?업체코드, ?현장코드, "
        "?거래처명, ?현장명, ?상세주소)",
        "거래처정보", "", {}, S("W"), v);
    if (!failed(r, error) && tx.commit(error)) return 저장결과::저장됨;
  }
  // Reached when the insert or the commit failed. If another station stored the same pair after
  // the first count, this count finds it and the answer is 중복 instead of 실패. The separate string
  // keeps the first failure's message in error.
  QString ignored;
  return countOf(router_, kPairTaken, "거래처정보", v, &ignored) > 0 ? 저장결과::중복 : 저장결과::실패;
}

저장결과 거래처정보자료::행저장(const QVariantMap& row, const 원래키* replacing, QString* error) {
  QVariantMap v;
  // Every parameter gets a value: a column missing from row is written as empty text, and keys
  // that are not columns are ignored.
  for (const QString& c : 열()) v.insert(c, row.value(c).toString());
  ServerTransaction tx(router_.connections(), handles::nhnd2);
  if (replacing) {
    // The old codes need names of their own, since ?업체코드 and ?현장코드 already carry the new codes for
    // the SET part.
    v.insert(S("old1"), replacing->업체코드);
    v.insert(S("old2"), replacing->현장코드);
    // The pair may only move onto codes that no other row holds.
    const bool samePair = replacing->업체코드 == v.value(S("업체코드")).toString() &&
                          replacing->현장코드 == v.value(S("현장코드")).toString();
    // With unchanged codes the count would find the row itself, give 1 and wrongly refuse the
    // change as 중복, so it is skipped.
    if (!samePair) {
      const int n = countOf(router_, kPairTaken, "거래처정보", v, error);
      if (n < 0) return 저장결과::실패;
      if (n > 0) return 저장결과::중복;
    }
    const 처리결과 r = router_.데이타처리(
        "UPDATE 거래처정보 SET 업체코드 = ?업체코드, 현장코드 = ?현장코드, 거래처명 = ?거래처명, 현장명 = ?현장명, "
        "약식상호 = ?약식상호, 업체구분 = ?업체구분, 영업담당 = ?영업담당, 대표자 = ?대표자, 주민번호 = ?주민번호, "
        "휴대전화 = ?휴대전화, 등록번호 = ?등록번호, 우편번호 = ?우편번호, 주소 = ?주소, 상세주소 = ?상세주소, "
        "업태 = ?업태, 종목 = ?종목, 전화번호 = ?전화번호, 팩스번호 = ?팩스번호, 담당자 = ?담당자, 연락처 = ?연락처, "
        "단가율 = ?단가율, 최초거래 = ?최초거래, 최종매출 = ?최종매출, 최종수금 = ?최종수금, 신용도 = ?신용도, "
        "관리구분 = ?관리구분, 거래상태 = ?거래상태, 지역구분 = ?지역구분, 특기사항1 = ?특기사항1, "
        "특기사항2 = ?특기사항2, 보증유무 = ?보증유무, 계약구분 = ?계약구분 "
        "WHERE 업체코드 = ?old1 AND 현장코드 = ?old2",
        "거래처정보", "", {}, S("W"), v);
    if (failed(r, error)) return 저장결과::실패;
    // An update that matches no row is not an error to the server. A count of 0 means the old
    // codes are gone, for example deleted by another station, and returning here skips the commit.
    if (r.행수 != 1) {
      if (error) *error = S("the row to change is no longer there");
      return 저장결과::실패;
    }
  } else {
    const int n = countOf(router_, kPairTaken, "거래처정보", v, error);
    if (n < 0) return 저장결과::실패;
    if (n > 0) return 저장결과::중복;
    const 처리결과 r = router_.데이타처리(
        "INSERT INTO 거래처정보 (업체코드, 현장코드, 거래처명, 현장명, 약식상호, 업체구분, 영업담당, 대표자, "
        "주민번호, 휴대전화, 등록번호, 우편번호, 주소, 상세주소, 업태, 종목, 전화번호, 팩스번호, 담당자, 연락처, "
        "단가율, 최초거래, 최종매출, 최종수금, 신용도, 관리구분, 거래상태, 지역구분, 특기사항1, 특기사항2, "
        "보증유무, 계약구분) VALUES (?업체코드, ?현장코드, ?거래처명, ?현장명, ?약식상호, ?업체구분, ?영업담당, "
        "?대표자, ?주민번호, ?휴대전화, ?등록번호, ?우편번호, ?주소, ?상세주소, ?업태, ?종목, ?전화번호, "
        "?팩스번호, ?담당자, ?연락처, ?단가율, ?최초거래, ?최종매출, ?최종수금, ?신용도, ?관리구분, ?거래상태, "
        "?지역구분, ?특기사항1, ?특기사항2, ?보증유무, ?계약구분)",
        "거래처정보", "", {}, S("W"), v);
    if (failed(r, error)) return 저장결과::실패;
  }
  // A save counts as done only once the commit succeeds.
  return tx.commit(error) ? 저장결과::저장됨 : 저장결과::실패;
}

bool 현장자료::읽기(Cursor* out, QString* error) {
  const 처리결과 r = router_.데이타처리("d11_code, d16_code, d16_cname, d16_tele, d16_remk, d15_code, d16_15name",
                                        "pdmx165", "", OrderBy("d11_code, d16_code"), S("t_im_hyun"), S("R"));
  if (failed(r, error)) return false;
  take(router_, S("t_im_hyun"), out);
  out->goTop();
  return true;
}

저장결과 현장자료::추가(const QString& 거래처코드, const QString& 현장코드, const QString& 현장명, QString* error) {
  // Each code has two forms: d11_code and d16_code are what gets stored, while ckey and skey lack
  // trailing blanks to match the RTRIM in the count.
  const QVariantMap v{{S("d11_code"), customercodes::저장형(거래처코드)},
                      {S("ckey"), text::rtrim(거래처코드)},
                      {S("skey"), text::rtrim(현장코드)},
                      {S("d16_code"), 현장코드},
                      {S("d16_cname"), 현장명}};
  const SqlText taken = "SELECT COUNT(*) AS n FROM pdmx165 WHERE RTRIM(d11_code) = ?ckey AND RTRIM(d16_code) = ?skey";
  {
    ServerTransaction tx(router_.connections(), handles::nhnd);
    const int n = countOf(router_, taken, "pdmx165", v, error);
    if (n < 0) return 저장결과::실패;
    if (n > 0) return 저장결과::중복;
    const 처리결과 r = router_.데이타처리(
        "INSERT INTO pdmx165 (d11_code, d16_code, d16_cname) VALUES (?d11_code, ?d16_code, ?d16_cname)", "pdmx165", "",
        {}, S("W"), v);
    if (!failed(r, error) && tx.commit(error)) return 저장결과::저장됨;
  }
  // As in the other add, a second count after the transaction tells a code taken meanwhile from a
  // real failure.
  QString ignored;
  return countOf(router_, taken, "pdmx165", v, &ignored) > 0 ? 저장결과::중복 : 저장결과::실패;
}

// Moves the site to another customer first, if asked, then writes the staff columns. Both steps
// share one transaction, so a failure in the second also leaves the move uncommitted.
저장결과 현장자료::고치기(const QString& 거래처코드, const QString& 현장코드, const QVariantMap& changes,
                          QString* error) {
  QString customer = 거래처코드;
  const bool moves = changes.contains(S("d11_code"));
  if (moves) customer = changes.value(S("d11_code")).toString();
  QVariantMap v{{S("ckey"), text::rtrim(거래처코드)},
                {S("skey"), text::rtrim(현장코드)},
                {S("newcustomer"), customercodes::저장형(customer)},
                {S("newkey"), text::rtrim(customer)}};
  ServerTransaction tx(router_.connections(), handles::nhnd);
  // A new code that differs only in trailing blanks is no move; counting it would find the site
  // itself and answer 중복.
  if (moves && text::rtrim(customer) != text::rtrim(거래처코드)) {
    const int n = countOf(
        router_, "SELECT COUNT(*) AS n FROM pdmx165 WHERE RTRIM(d11_code) = ?newkey AND RTRIM(d16_code) = ?skey",
        "pdmx165", v, error);
    if (n < 0) return 저장결과::실패;
    if (n > 0) return 저장결과::중복;
    const 처리결과 r = router_.데이타처리(
        "UPDATE pdmx165 SET d11_code = ?newcustomer WHERE RTRIM(d11_code) = ?ckey AND RTRIM(d16_code) = ?skey",
        "pdmx165", "", {}, S("W"), v);
    if (failed(r, error)) return 저장결과::실패;
    // The row now belongs to the new customer. After a move from "A1" to "B2" the next update must
    // search under "B2", or it would match nothing.
    v.insert(S("ckey"), text::rtrim(customer));
  }
  // The two staff columns are written as a pair: one that is missing from changes is written as
  // empty text, so callers pass both to keep both.
  if (changes.contains(S("d15_code")) || changes.contains(S("d16_15name"))) {
    v.insert(S("d15_code"), changes.value(S("d15_code")).toString());
    v.insert(S("d16_15name"), changes.value(S("d16_15name")).toString());
    const 처리결과 r = router_.데이타처리(
        "UPDATE pdmx165 SET d15_code = ?d15_code, d16_15name = ?d16_15name WHERE RTRIM(d11_code) = ?ckey AND "
        "RTRIM(d16_code) = ?skey",
        "pdmx165", "", {}, S("W"), v);
    if (failed(r, error)) return 저장결과::실패;
  }
  return tx.commit(error) ? 저장결과::저장됨 : 저장결과::실패;
}
