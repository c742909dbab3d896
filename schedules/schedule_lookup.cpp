/*
 * Fills entry boxes from a customer, site or mix chosen in the sales data. A lookup takes the
 * trimmed text of one box, binds it as a LIKE pattern, and has read() fetch the rows through the
 * router into a local cursor. list_.pick then shows those rows in one of the shapes defined here,
 * and the chosen row is written back through 예정입력상자, so the lookups need not know which form hosts
 * the boxes. 주문입력상자 is the variant that passes the calls on to the console. Every exit has to deal
 * with the poll that pollOff() stopped, or the schedule would no longer refresh.
 */
#include "schedules/schedule_lookup.h"

#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/db/data_router.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Both lookups park their result in the router under this one name; read() drops it again, so no
// rows of an earlier lookup stay behind.
const QString kLookupCursor = S("t_yejung_lookup");

// The field has to be a column name that the lookup selects, since the shape and the rows meet
// only through it.
열모양 column(const char* caption, int width, const char* field) { return {S(caption), width, S(field), {}}; }

}  // namespace

// d11_mgcode is read with these rows but has no column here: the operator does not see it, yet the
// lookup stores it in v_mg.
목록모양 거래처목록모양() {
  목록모양 m;
  m.제목 = S(" > 거래처 자료  < ");
  m.열 = {column(" 거래처코드 ", 8, "d11_code"), column(" 거래처명 ", 20, "d11_cname"),
          column(" 담 당 자 ", 10, "d15_name")};
  return m;
}

목록모양 현장목록모양() {
  목록모양 m;
  m.제목 = S(" > 현장 자료  < ");
  m.열 = {column(" 현장코드 ", 5, "d16_code"), column(" 현장명 ", 30, "d16_cname"), column(" 전화번호", 15, "d16_tele"),
          column(" 특기사항", 25, "d16_addr"), column(" 담 당 자 ", 10, "d16_15name")};
  return m;
}

// The fields are the nine columns 규격조회 selects, in the same order; a column added to one belongs
// in the other.
목록모양 배합목록모양() {
  목록모양 m;
  m.제목 = S(" > 배합 자료  < ");
  m.열 = {
      column(" 배합코드", 10, "d14_code"),     column(" 배합명 ", 20, "d14_name"),  column(" 골재종류", 30, "비고2"),
      column(" 시멘트종류", 30, "시멘트종류"), column(" 혼화제종류", 50, "honhwa"), column(" FLY-ASH", 30, "비고1"),
      column(" 공기량1 ", 5, "공기량1"),       column(" 공기량2 ", 5, "공기량2"),   column(" 염화물 ", 10, "염화물")};
  return m;
}

// -------------------------------------------------------------- office boxes

QString 주문입력상자::값(칸 box) const {
  // Only seven boxes exist in the order entry; the others read as empty text.
  const OrderEntry e = console_.orderEntry();
  switch (box) {
    case 칸::거래처명:
      return e.거래처명;
    case 칸::거래처코드:
      return e.거래처코드;
    case 칸::현장명:
      return e.현장명;
    case 칸::현장코드:
      return e.현장코드;
    case 칸::현장주소:
      return e.현장주소;
    case 칸::비고:
      return e.비고;
    case 칸::배합종류:
      return e.배합종류;
    default:
      return {};
  }
}

void 주문입력상자::넣기(칸 box, const QString& text) {
  // The console takes the entry as a whole, so it is read, changed in one field and written back,
  // which keeps the other fields. A box the entry lacks returns before setOrderEntry and changes
  // nothing.
  OrderEntry e = console_.orderEntry();
  switch (box) {
    case 칸::거래처명:
      e.거래처명 = text;
      break;
    case 칸::거래처코드:
      e.거래처코드 = text;
      break;
    case 칸::현장명:
      e.현장명 = text;
      break;
    case 칸::현장코드:
      e.현장코드 = text;
      break;
    case 칸::현장주소:
      e.현장주소 = text;
      break;
    case 칸::비고:
      e.비고 = text;
      break;
    case 칸::배합종류:
      e.배합종류 = text;
      break;
    default:
      return;
  }
  console_.setOrderEntry(e);
}

void 주문입력상자::초점(칸 box) {
  // 출하량 and 차수 are not in the table, so asking for the focus there does nothing.
  static const std::pair<칸, const char*> names[] = {
      {칸::거래처명, "거래처명"}, {칸::거래처코드, "거래처코드"}, {칸::현장명, "현장명"},   {칸::현장코드, "현장코드"},
      {칸::현장주소, "현장주소"}, {칸::비고, "비고"},             {칸::배합종류, "배합종류"}, {칸::규격명, "규격명"},
      {칸::규격코드, "규격코드"}, {칸::예정량, "예정량"},         {칸::Text6, "Text6"}};
  for (const auto& [b, name] : names)
    if (b == box) console_.focusOrderEntry(S(name));
}

// -------------------------------------------------------------------- lookups

void 출하예정조회::pollOff() {
  if (dspch_) dspch_->setPollEnabled(false);
}

void 출하예정조회::pollOn() {
  if (dspch_) dspch_->setPollEnabled(true);
}

bool 출하예정조회::pollWasOn() const { return dspch_ && dspch_->pollEnabled(); }

bool 출하예정조회::read(const SqlText& columns, const SqlText& table, const SqlText& condition,
                        const OrderBy& order, const QVariantMap& values, Cursor* out) {
  // A failed read is reported to the operator here and leaves *out untouched; the caller only has
  // to restore the poll and return.
  const 처리결과 r = router_.데이타처리(columns, table, condition, order, kLookupCursor, S("R"), values);
  if (!r) {
    dialogs_.show({kReadFailed, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return false;
  }
  *out = *router_.cursors().get(kLookupCursor);
  // The drop comes after the rows are in *out, so the caller's cursor does not depend on the
  // router's.
  router_.cursors().drop(kLookupCursor);
  return true;
}

void 출하예정조회::출하예정입력(예정입력상자& boxes, const QString& kind, const QString& caller,
                                const QString& 거래처코드) {
  using 칸 = 예정입력상자::칸;
  const bool office = caller == QLatin1String("zelk");
  // Any kind other than "ger" is treated as a site lookup.
  const bool customers = kind.trimmed() == QLatin1String("ger");
  pollOff();
  const QString typed = boxes.값(customers ? 칸::거래처명 : 칸::현장명).trimmed();
  const QString handle = DataRouter::route(DataRouter::Table::Primary, S("pdmx110"));
  // Both values are passed to each query, though an empty box leads to a condition without ?pat.
  // likeContains and the ESCAPE clause must agree on the backslash.
  const QVariantMap values{{S("pat"), router_.connections().dialect(handle).likeContains(typed)},
                           {S("code"), 거래처코드.trimmed()}};
  Cursor rows;
  bool ok;
  if (customers)
    ok = typed.isEmpty()
             ? read("d11_code, d11_cname, d15_name, d11_mgcode", "pdmx110", "", OrderBy("d11_code"), values, &rows)
             : read("d11_code, d11_cname, d15_name, d11_mgcode", "pdmx110",
                    "d11_cname LIKE ?pat ESCAPE '\\'", OrderBy("d11_code"), values, &rows);
  else if (거래처코드.trimmed().isEmpty()) {
    // No customer, no sites: the list comes up empty.
    rows = Cursor(QStringList{S("d16_code"), S("d16_cname"), S("d16_tele"), S("d16_addr"), S("d16_15name")});
    ok = true;
  } else
    ok = typed.isEmpty()
             ? read("d16_code, d16_cname, d16_tele, d16_addr, d16_15name", "pdmx165",
                    "RTRIM(d11_code) = ?code", OrderBy("d16_code"), values, &rows)
             : read("d16_code, d16_cname, d16_tele, d16_addr, d16_15name", "pdmx165",
                    "RTRIM(d11_code) = ?code AND d16_cname LIKE ?pat ESCAPE '\\'", OrderBy("d16_code"), values, &rows);
  if (!ok) {
    pollOn();
    return;
  }
  const int chosen = list_.pick(customers ? 거래처목록모양() : 현장목록모양(), rows, 0);
  // Without a chosen row each field is empty text, so the assignments below clear the boxes
  // instead of needing a branch of their own.
  auto field = [&](const char* f) { return chosen >= 0 ? rows.value(chosen, S(f)).toString().trimmed() : QString(); };
  if (customers) {
    // v_mg and mgCode_ change together, so 구분거래처() names the customer whose class v_mg holds.
    g_.v_mg = field("d11_mgcode");
    mgCode_ = field("d11_code");
    boxes.넣기(칸::거래처코드, field("d11_code"));
    boxes.넣기(칸::거래처명, field("d11_cname"));
    boxes.초점(칸::현장코드);
  } else {
    // The telephone number goes to the 비고 box and d16_addr to 현장주소.
    boxes.넣기(칸::현장코드, field("d16_code"));
    boxes.넣기(칸::현장명, field("d16_cname"));
    boxes.넣기(칸::현장주소, field("d16_addr"));
    boxes.넣기(칸::비고, field("d16_tele"));
    // A site chosen for a new schedule starts its planned volume again.
    if (!office && !boxes.수정모드()) boxes.넣기(칸::예정량, S("0"));
    boxes.초점(칸::배합종류);
  }
  pollOn();
}

void 출하예정조회::규격조회(예정입력상자& boxes, bool byCode, const QString& caller) {
  using 칸 = 예정입력상자::칸;
  const bool office = caller == QLatin1String("zelk");
  // The office's search must not leave its poll off for good: the poll comes
  // back as it was. The dispatch page switches it on, as its other look-ups do.
  const bool pollBefore = pollWasOn();
  auto restorePoll = [&] {
    if (!office || pollBefore) pollOn();
  };
  pollOff();
  const QString typed = boxes.값(byCode ? 칸::규격코드 : 칸::규격명).trimmed();
  const QString handle = DataRouter::route(DataRouter::Table::Primary, S("pdmx140"));
  const QVariantMap values{{S("pat"), router_.connections().dialect(handle).likeContains(typed)}, {S("code"), typed}};
  const SqlText columns = "d14_code, d14_name, 비고2, 시멘트종류, honhwa, 비고1, 공기량1, 공기량2, 염화물";
  const OrderBy byName = office ? OrderBy("d14_code") : OrderBy("d14_name");
  Cursor rows;
  bool ok;
  // The order of the tests matters: with the office, a code such as "1234" must match whole, while
  // "123" falls through to the LIKE search and finds each code containing it. Empty text lists all
  // mixes.
  if (typed.isEmpty())
    ok = read(columns, "pdmx140", "", byCode ? OrderBy("d14_code") : byName, values, &rows);
  else if (byCode && office && typed.size() == 4)
    ok = read(columns, "pdmx140", "RTRIM(d14_code) = ?code", OrderBy("d14_code"), values, &rows);
  else if (byCode)
    ok = read(columns, "pdmx140", "d14_code LIKE ?pat ESCAPE '\\'", OrderBy("d14_code"), values, &rows);
  else
    ok = read(columns, "pdmx140", "d14_name LIKE ?pat ESCAPE '\\'", byName, values, &rows);
  if (!ok) {
    restorePoll();
    return;
  }
  // Stays -1 when nothing was found, and the two boxes are then emptied.
  int chosen = -1;
  if (rows.rowCount() == 1)
    chosen = 0;
  else if (rows.rowCount() > 1)
    chosen = list_.pick(배합목록모양(), rows, 0);
  boxes.넣기(칸::규격코드, chosen >= 0 ? rows.value(chosen, S("d14_code")).toString().trimmed() : QString());
  boxes.넣기(칸::규격명, chosen >= 0 ? rows.value(chosen, S("d14_name")).toString().trimmed() : QString());
  if (byCode) boxes.초점(칸::규격명);
  restorePoll();
}
