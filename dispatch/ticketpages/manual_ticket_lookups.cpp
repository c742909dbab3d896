/*
 * Fills the manual ticket buffer from lists the user picks from. Each lookup clears error_, reads
 * rows into one named cursor, takes them out and drops it, shows them through list_.pick and
 * writes the chosen row with put. A failed read shows a message and leaves the buffer alone. A
 * negative choice is written too, as empty text, because field gives an empty string for it. The
 * cement and admixture lookups also hand values back to the caller.
 */
#include "dispatch/ticketpages/manual_ticket_lookups.h"

#include "app/core/dialogs.h"
#include "app/db/data_router.h"
#include "dispatch/ticketpages/manual_ticket_buffer.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// One name serves all the lookups, so each must drop the cursor when it has its rows.
const QString kCursor = S("t_manual_lookup");

열모양 column(const char* caption, int width, const char* field) { return {S(caption), width, S(field), {}}; }

// Customer-site pairs of the sales database; the codes are compared without
// the trailing blanks some rows are stored with.
#define PAIRS                                                               \
  "SELECT g.d11_code, g.d11_cname, h.d16_code, h.d16_cname FROM pdmx110 g " \
  "INNER JOIN pdmx165 h "                                                   \
  "ON RTRIM(h.d11_code) = RTRIM(g.d11_code) WHERE "
#define PAIR_ORDER " LIKE ?pat ESCAPE '\\' ORDER BY g.d11_code, h.d16_code"
// The literals join at compile time into one statement, and the four differ only in the column
// compared with ?pat. The doubled backslash in the source reaches the database as a single one.
const SqlText kByCustomerCode = PAIRS "g.d11_code" PAIR_ORDER;
const SqlText kByCustomerName = PAIRS "g.d11_cname" PAIR_ORDER;
const SqlText kBySiteCode = PAIRS "h.d16_code" PAIR_ORDER;
const SqlText kBySiteName = PAIRS "h.d16_cname" PAIR_ORDER;
#undef PAIRS
#undef PAIR_ORDER

// Row -1 stands for no choice and gives an empty string, which is how a lookup blanks its boxes.
QString field(const Cursor& rows, int row, const char* name) {
  return row >= 0 ? rows.value(row, S(name)).toString().trimmed() : QString();
}

// The cement list keeps its shares as typed text ("15"); the buffer takes them
// as they are.
QString percent(const QVariant& v) { return v.toString().trimmed(); }

}  // namespace

// The third value of each column is the name it is read by, so it must match a column that the
// lookup's statement selects.
목록모양 수동송장조회::거래처현장모양() {
  목록모양 m;
  m.제목 = S(" > 거래/현장 자료  < ");
  m.열 = {column(" 거래처코드 ", 7, "d11_code"), column(" 거래처 명 ", 20, "d11_cname"),
          column(" 현장코드 ", 5, "d16_code"), column(" 현장명 ", 30, "d16_cname")};
  return m;
}

목록모양 수동송장조회::차량모양() {
  목록모양 m;
  m.제목 = S(" > 차량 자료  < ");
  m.열 = {column(" 차번호 ", 5, "cno"), column(" 기사명 ", 15, "name")};
  return m;
}

// A search by name shows two columns, a search by code nine. 배합 reads the same columns either way,
// so the flag changes only what the list shows.
목록모양 수동송장조회::배합모양(bool byCode) {
  목록모양 m;
  m.제목 = S(" > 배합 자료  < ");
  if (!byCode) {
    m.열 = {column(" 배합코드", 5, "d14_code"), column(" 배합명 ", 15, "d14_name")};
    return m;
  }
  m.열 = {
      column(" 배합코드", 10, "d14_code"),     column(" 배합명 ", 20, "d14_name"),  column(" 골재종류", 30, "비고2"),
      column(" 시멘트종류", 30, "시멘트종류"), column(" 혼화제종류", 50, "honhwa"), column(" FLY-ASH", 30, "비고1"),
      column(" 공기량1 ", 5, "공기량1"),       column(" 공기량2 ", 5, "공기량2"),   column(" 염화물 ", 10, "염화물")};
  return m;
}

목록모양 수동송장조회::골재모양() {
  목록모양 m;
  m.제목 = S(" >골재 종류  < ");
  m.열 = {column(" 코드 ", 6, "gno"), column(" 종류 ", 50, "gol")};
  return m;
}

목록모양 수동송장조회::시멘트모양() {
  목록모양 m;
  m.제목 = S(" >시멘트 종류  < ");
  m.열 = {column(" 코드 ", 6, "sno"),    column(" 시멘트종류 ", 30, "siment"), column(" fly(%)", 5, "fly"),
          column(" slag(%)", 5, "slag"), column(" S/C(%) ", 5, "sc"),          column(" 실리카흄(%)", 5, "silc")};
  return m;
}

목록모양 수동송장조회::혼화제모양() {
  목록모양 m;
  m.제목 = S(" > 혼화제정보  < ");
  m.열 = {column(" 코드", 10, "hno"), column(" 혼화제종류 ", 20, "honhwa")};
  return m;
}

// The pattern is made by the dialect of the connection that pdmx110 is routed to, since databases
// differ in how LIKE text is escaped. The truck and mix lookups use it as well, and their
// conditions carry the same ESCAPE clause.
QVariant 수동송장조회::pat(const QString& typed) const {
  const QString handle = DataRouter::route(DataRouter::Table::Primary, S("pdmx110"));
  return router_.connections().dialect(handle).likeContains(typed.trimmed());
}

// Returns nothing: a failed write is shown to the user and left in error_, where 거래처현장 looks for
// it afterwards.
void 수동송장조회::put(const QVariantMap& values) {
  QString why;
  if (!buffer_.쓰기(values, &why)) {
    error_ = why;
    dialogs_.stop(S("송장 인쇄 버퍼에 쓰지 못했습니다.\n") + why, S("확인"));
  }
}

// True means the list was shown and the buffer took the result, even if no row was chosen and the
// four fields were blanked. False means a failed read, no matching pair or a failed write; in the
// first two cases the fields keep their values.
bool 수동송장조회::거래처현장(거래처칸 box, const QString& typed) {
  error_.clear();
  const SqlText* statement = box == 거래처칸::거래처코드 ? &kByCustomerCode
                             : box == 거래처칸::거래처명 ? &kByCustomerName
                             : box == 거래처칸::현장코드 ? &kBySiteCode
                                                         : &kBySiteName;
  const 처리결과 r = router_.데이타처리(*statement, "pdmx110", "", kCursor, S("W"), {{S("pat"), pat(typed)}});
  if (!r) {
    error_ = r.오류;
    dialogs_.show({kReadFailed, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return false;
  }
  const Cursor rows = *router_.cursors().get(kCursor);
  // rows is a copy of its own, so the shared cursor can go before the list opens and waits for the
  // user.
  router_.cursors().drop(kCursor);
  // Only this lookup stops on an empty result. The others go on to the list and then write what it
  // returns.
  if (rows.isEmpty()) {
    dialogs_.show({kNoPair, S("확인"), DialogService::Icon::Question, DialogService::Buttons::Ok});
    return false;
  }
  const int chosen = list_.pick(거래처현장모양(), rows, 0);
  // Code and name of both customer and site are written together, whichever of the four boxes was
  // searched, so the pair stays consistent.
  put({{S("scode"), field(rows, chosen, "d11_code")},
       {S("saho"), field(rows, chosen, "d11_cname")},
       {S("hcode"), field(rows, chosen, "d16_code")},
       {S("hyun"), field(rows, chosen, "d16_cname")}});
  return error_.isEmpty();
}

void 수동송장조회::차량(const QString& typed, bool 전차) {
  error_.clear();
  const 처리결과 r = router_.데이타처리("cno, name", "car", "cno LIKE ?pat ESCAPE '\\'", OrderBy("cno"), kCursor,
                                        S("R"), {{S("pat"), pat(typed)}});
  // A failed read shows its message and the boxes stay; an empty list blanks
  // them.
  if (!r) {
    error_ = r.오류;
    dialogs_.show({kReadFailed, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return;
  }
  const Cursor rows = *router_.cursors().get(kCursor);
  router_.cursors().drop(kCursor);
  const int chosen = list_.pick(차량모양(), rows, 0);
  // 전차 picks the target: the same chosen row goes to j_cno3 and j_name3 when it is set, otherwise
  // to cno and name.
  put({{S(전차 ? "j_cno3" : "cno"), field(rows, chosen, "cno")},
       {S(전차 ? "j_name3" : "name"), field(rows, chosen, "name")}});
}

void 수동송장조회::기사(const QString& typed, bool 전차) {
  error_.clear();
  // The station's list of all trucks, in number order, narrowed here.
  const 처리결과 r = router_.데이타처리("cno, name", "car", "", OrderBy("cno"), kCursor, S("R"));
  if (!r) {
    error_ = r.오류;
    dialogs_.show({kReadFailed, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return;
  }
  const QString want = typed.trimmed();
  // The match is made in memory: the trimmed name must contain the typed text, with case
  // respected. Empty text is contained in every name, so it keeps the whole list.
  const Cursor rows = router_.cursors().get(kCursor)->filtered([&want](const Cursor& c, int row) {
    return c.value(row, S("name")).toString().trimmed().contains(want, Qt::CaseSensitive);
  });
  router_.cursors().drop(kCursor);
  const int chosen = list_.pick(차량모양(), rows, 0);
  put({{S(전차 ? "j_cno3" : "cno"), field(rows, chosen, "cno")},
       {S(전차 ? "j_name3" : "name"), field(rows, chosen, "name")}});
}

void 수동송장조회::배합(bool byCode, const QString& typed) {
  error_.clear();
  // Blank text is turned away before anything is read, and the buffer keeps its mix. The truck
  // lookups have no such test.
  if (typed.trimmed().isEmpty()) {
    dialogs_.show({kMixHint, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return;
  }
  const SqlText columns =
      "d14_code, d14_name, 비고2, 시멘트종류, honhwa, "
      "비고1, 공기량1, 공기량2, 염화물";
  // The two reads differ only in the column compared; both come back in code order.
  const 처리결과 r = byCode ? router_.데이타처리(columns, "pdmx140", "d14_code LIKE ?pat ESCAPE '\\'",
                                                 OrderBy("d14_code"), kCursor, S("R"), {{S("pat"), pat(typed)}})
                            : router_.데이타처리(columns, "pdmx140", "d14_name LIKE ?pat ESCAPE '\\'",
                                                 OrderBy("d14_code"), kCursor, S("R"), {{S("pat"), pat(typed)}});
  if (!r) {
    error_ = r.오류;
    dialogs_.show({kReadFailed, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return;
  }
  const Cursor rows = *router_.cursors().get(kCursor);
  router_.cursors().drop(kCursor);
  const int chosen = list_.pick(배합모양(byCode), rows, 0);
  // Only the code and the name go into the buffer. The other seven columns are there for the user
  // to compare mixes by.
  put({{S("bcode"), field(rows, chosen, "d14_code")}, {S("bhap"), field(rows, chosen, "d14_name")}});
}

// Takes no typed text: the whole table is offered, sorted by the type's text and not by its code.
void 수동송장조회::골재() {
  error_.clear();
  const 처리결과 r = router_.데이타처리("gno, gol", "goljae", "", OrderBy("gol"), kCursor, S("R"));
  if (!r) {
    error_ = r.오류;
    dialogs_.show({kReadFailed, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return;
  }
  const Cursor rows = *router_.cursors().get(kCursor);
  router_.cursors().drop(kCursor);
  const int chosen = list_.pick(골재모양(), rows, 0);
  put({{S("gno"), field(rows, chosen, "gno")}, {S("gol"), field(rows, chosen, "gol")}});
}

// Three results are kept apart. nullopt comes from a failed read or a call without fromCode, an
// empty 시멘트값 from a call with fromCode where no row was chosen, and a filled one carries the
// chosen row's two shares. A failed buffer write does not alter the result; it shows in error_.
std::optional<수동송장조회::시멘트값> 수동송장조회::시멘트(bool fromCode) {
  error_.clear();
  const 처리결과 r =
      router_.데이타처리("sno, siment, fly, slag, sc, silc", "siment", "", OrderBy("siment"), kCursor, S("R"));
  if (!r) {
    error_ = r.오류;
    dialogs_.show({kReadFailed, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return std::nullopt;
  }
  const Cursor rows = *router_.cursors().get(kCursor);
  router_.cursors().drop(kCursor);
  const int chosen = list_.pick(시멘트모양(), rows, 0);
  // Written before fromCode is looked at, so type and code reach the buffer in both modes; only
  // the shares depend on the flag.
  put({{S("simen"), field(rows, chosen, "siment")}, {S("sno"), field(rows, chosen, "sno")}});
  if (!fromCode) return std::nullopt;
  if (chosen < 0) return 시멘트값{};
  return 시멘트값{percent(rows.value(chosen, S("fly"))), percent(rows.value(chosen, S("slag")))};
}

// The type goes into the buffer, while its code is only returned. An empty result can mean a
// failed read or no choice; a failed read also leaves its reason in error_.
QString 수동송장조회::혼화제() {
  error_.clear();
  const 처리결과 r = router_.데이타처리("hno, honhwa", "honhwa", "", OrderBy("hno"), kCursor, S("R"));
  if (!r) {
    error_ = r.오류;
    dialogs_.show({kReadFailed, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return {};
  }
  const Cursor rows = *router_.cursors().get(kCursor);
  router_.cursors().drop(kCursor);
  const int chosen = list_.pick(혼화제모양(), rows, 0);
  put({{S("honhwa"), field(rows, chosen, "honhwa")}});
  return field(rows, chosen, "hno");
}
