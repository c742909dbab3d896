/*
 * Reads and writes the rows of pdmx140 through the data router and keeps the displayed list in the
 * shared cursor store. 등록 and 수정 follow the same path: open a transaction, take the register lock,
 * check or update, insert where needed, commit. Each early return skips the commit, and the result
 * tells a taken number from a failure. Duplicates are found by reading the stored codes and
 * comparing them here, since equality of text in SQL would not see "150" and "0150" as one mix.
 */
#include "masters/mixes/mix_grade_table.h"

#include <algorithm>
#include <numeric>

#include "app/core/text.h"
#include "app/db/number_counter.h"
#include "masters/mixes/mix_grade_codes.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

const QString kList = S("disp_bhap");
const QString kCodes = S("pdmx140_codes");

QVariantMap valuesOf(const 규격기록& r) {
  // The keys must match the ?names in both the INSERT and the UPDATE. "fly" is stored in 비고1 and
  // "gol" in 비고2, so swapping these two would mix up the materials.
  return {{S("code"), r.d14_code}, {S("name"), r.d14_name}, {S("minsu"), r.d14_minsu0},  {S("goan"), r.d14_goan0},
          {S("honhwa"), r.honhwa}, {S("fly"), r.비고1},     {S("gol"), r.비고2},         {S("yum"), r.염화물},
          {S("air1"), r.공기량1},  {S("air2"), r.공기량2},  {S("siment"), r.시멘트종류}, {S("ks"), r.ks구분}};
}

}  // namespace

Cursor& 규격원장::목록() {
  // Before the first read an empty cursor is put in place, so callers can take a reference without
  // a null test.
  if (auto c = router_.cursors().get(kList)) return *c;
  return router_.cursors().put(kList, Cursor());
}

bool 규격원장::목록읽기(순서 order, QString* error) {
  const 처리결과 r = order == 순서::이름
                         ? router_.데이타처리("*", "pdmx140", "", OrderBy("d14_name, d14_code"), kList, S("R"))
                         : router_.데이타처리("*", "pdmx140", "", OrderBy("d14_code"), kList, S("R"));
  if (!r) {
    if (error) *error = r.오류;
    return false;
  }
  if (order == 순서::이름) return true;
  // The number decides; the server cannot be asked for it, since a code a
  // legacy transfer left need not be a number at all.
  Cursor& read = 목록();
  std::vector<int> rows(size_t(read.rowCount()));
  std::iota(rows.begin(), rows.end(), 0);
  // Text order from the server such as "0150", "10", "9" becomes "9", "10", "0150". The sort is
  // stable, so codes with the same number keep the server's text order.
  std::stable_sort(rows.begin(), rows.end(), [&read](int a, int b) {
    return text::leadingNumber(read.value(a, S("d14_code")).toString()) <
           text::leadingNumber(read.value(b, S("d14_code")).toString());
  });
  Cursor sorted(read.columns());
  sorted.reserve(read.rowCount());
  for (int row : rows) sorted.appendRow(read.row(row));
  sorted.goTop();
  // This replaces the cursor that read refers to, so read is not used after it.
  router_.cursors().put(kList, std::move(sorted));
  return true;
}

bool 규격원장::lock(QString* error) {
  Connections& c = router_.connections();
  NumberCounter counter(c.database(handles::nhnd), c.dialect(handles::nhnd));
  // The number drawn is thrown away. What matters is that the counter row is touched inside the
  // caller's transaction, so lock() comes after the transaction is opened and before the stored
  // codes are tested.
  return counter.next(kRegisterLock, 0, error).has_value();
}

std::optional<bool> 규격원장::taken(const QString& code, QString* error) {
  const 처리결과 r = router_.데이타처리("d14_code", "pdmx140", "", kCodes, S("R"));
  if (!r) {
    if (error) *error = r.오류;
    return std::nullopt;
  }
  // The rows are copied out because the next line drops the cursor from the store.
  const Cursor codes = *router_.cursors().get(kCodes);
  router_.cursors().drop(kCodes);
  for (int row = 0; row < codes.rowCount(); ++row)
    if (규격코드::같은배합(codes.value(row, S("d14_code")).toString(), code)) return true;
  return false;
}

bool 규격원장::insert(const 규격기록& r, QString* error) {
  const 처리결과 w = router_.데이타처리(
      "INSERT INTO pdmx140 (d14_code, d14_name, d14_minsu0, d14_goan0, honhwa, 비고1, 비고2, 염화물, 공기량1, "
      "공기량2, 시멘트종류, ks구분) VALUES (?code, ?name, ?minsu, ?goan, ?honhwa, ?fly, ?gol, ?yum, ?air1, ?air2, "
      "?siment, ?ks)",
      "pdmx140", "", QString(), S("W"), valuesOf(r));
  if (!w && error) *error = w.오류;
  return w.ok();
}

규격원장::결과 규격원장::등록(const 규격기록& r, QString* error) {
  ServerTransaction tx(router_.connections(), handles::nhnd);
  if (!tx.active()) {
    if (error) *error = S("transaction not started");
    return 결과::실패;
  }
  if (!lock(error)) return 결과::실패;
  const auto used = taken(r.d14_code, error);
  // No value means that the codes could not be read, which must not pass for a free number.
  if (!used) return 결과::실패;
  if (*used) return 결과::중복;
  if (!insert(r, error)) return 결과::실패;
  return tx.commit(error) ? 결과::완료 : 결과::실패;
}

규격원장::결과 규격원장::수정(const 규격기록& r, QString* error) {
  ServerTransaction tx(router_.connections(), handles::nhnd);
  if (!tx.active()) {
    if (error) *error = S("transaction not started");
    return 결과::실패;
  }
  if (!lock(error)) return 결과::실패;
  // Only the stored code is trimmed in SQL, so the record must bring its code already trimmed, as
  // the form does. The code itself is not among the columns set.
  const 처리결과 u = router_.데이타처리(
      "UPDATE pdmx140 SET d14_name = ?name, d14_minsu0 = ?minsu, d14_goan0 = ?goan, honhwa = ?honhwa, 비고1 = ?fly, "
      "비고2 = ?gol, 염화물 = ?yum, 공기량1 = ?air1, 공기량2 = ?air2, 시멘트종류 = ?siment, ks구분 = ?ks "
      "WHERE LTRIM(RTRIM(d14_code)) = ?code",
      "pdmx140", "", QString(), S("U"), valuesOf(r));
  if (!u) {
    if (error) *error = u.오류;
    return 결과::실패;
  }
  // No row has this spelling, so the code is either new or its number is stored differently. With
  // "150" stored, "0150" ends as 중복 instead of becoming a second row for mix 150.
  if (u.행수 == 0) {
    const auto used = taken(r.d14_code, error);
    if (!used) return 결과::실패;
    if (*used) return 결과::중복;
    if (!insert(r, error)) return 결과::실패;
  }
  return tx.commit(error) ? 결과::완료 : 결과::실패;
}

bool 규격원장::삭제(const QString& code, QString* error) {
  // Removing a row cannot make a number double, so neither the register lock nor the duplicate
  // test is needed here.
  const 처리결과 d = router_.데이타처리("", "pdmx140", "LTRIM(RTRIM(d14_code)) = ?code", QString(), S("D"),
                                        {{S("code"), code.trimmed()}});
  if (!d && error) *error = d.오류;
  return d.ok();
}
