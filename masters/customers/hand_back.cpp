/*
 * Passes a picked customer and site on to the place that opened the picker: the first record of
 * the print buffer and the calling editor, or the console's order entry. The correction and
 * free-issue flags are tested before `HEAD`, so a running ticket takes the choice even when the
 * console waits for one. The returned value tells where it went, 없음 meaning nowhere.
 */
#include "masters/customers/hand_back.h"

#include "app/local/local_tables.h"

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
bool isWord(const QString& zelk, const char* word) { return zelk.trimmed() == QLatin1String(word); }
}  // namespace

bool 발행중(const Globals& g) {
  return g.송장입력수정 == 1 || g.회차발행 == 1 || g.재발행 == 1 || g.삭제복구 == 1 || g.임의발행 == 1 ||
         g.수정발행 == 1;
}

넘긴곳 거래처넘기기(Globals& g, LocalStore& store, Console* console, const 선택받는곳& caller, const 선택결과& row,
                    QString* error) {
  const bool chul = isWord(g.ch_zelk, "CHUL");
  const bool zelk = isWord(g.ch_zelk, "ZELK");
  if (!chul && !zelk) return 넘긴곳::없음;
  if (g.수정발행 == 1 || g.임의발행 == 1) {
    LocalTable buffer = store.table(localtables::song3_prt);
    const auto recnos = buffer.recnos();
    if (!buffer.valid() || recnos.empty()) {
      if (error) *error = localtables::song3_prt + S(": no record");
      return 넘긴곳::없음;
    }
    if (!buffer.update(recnos.front(),
                       {{S("scode"), row.거래처코드},
                        {S("saho"), row.거래처명},
                        {S("hcode"), row.현장코드},
                        {S("hyun"), row.현장명}},
                       error))
      return 넘긴곳::없음;
    // Called after the buffer update has succeeded, so the editor never shows a choice the buffer
    // refused.
    if (caller.송장편집기) caller.송장편집기(row);
    return 넘긴곳::송장버퍼;
  }
  const bool line = chul && g.HEAD == 0;
  const bool panel = g.HEAD == 5;
  if ((!line && !panel) || !console) return 넘긴곳::없음;
  // Read, change and write back the whole entry, so its other boxes keep their values.
  OrderEntry e = console->orderEntry();
  e.거래처코드 = row.거래처코드;
  e.거래처명 = row.거래처명;
  e.현장코드 = row.현장코드;
  e.현장명 = row.현장명;
  console->setOrderEntry(e);
  if (line) return 넘긴곳::예정라인;
  g.HEAD = 0;
  return 넘긴곳::예정입력판;
}

넘긴곳 현장넘기기(Globals& g, Console* console, const 선택결과& row) {
  if (!isWord(g.ch_zelk, "CHUL") || g.HEAD != 5 || !console) return 넘긴곳::없음;
  OrderEntry e = console->orderEntry();
  e.현장코드 = row.현장코드;
  e.현장명 = row.현장명;
  console->setOrderEntry(e);
  g.HEAD = 0;
  return 넘긴곳::예정입력판;
}
