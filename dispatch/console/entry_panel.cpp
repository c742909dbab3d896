/*
 * Fills and empties one plant's production entry boxes and hands their text on for registration.
 * The same code serves both plants: the plant number picks the box names, the list position and
 * which fields of a schedule pick are read. Schedules, trucks and the registration itself come
 * through hooks, while quantities pass through hundredths so that the boxes show two decimals. In
 * normal use a schedule sets both quantities, mortar then lowers the production one, a truck is
 * picked, and 등록 looks the schedule up again by its number before sending everything.
 */
#include "dispatch/console/entry_panel.h"

#include "app/core/dates.h"
#include "app/core/text.h"

namespace {

using 상자칸 = 생산입력상자::칸;

// Decodes as UTF-8 because the literals passed in include Korean text, which a Latin-1 conversion
// would garble.
QString S(const char* s) { return QString::fromUtf8(s); }

// A quantity box's text in hundredths; nullopt when it is not a quantity.
std::optional<long long> quantityOf(const QString& text) { return parseQuantity(text); }

}  // namespace

// Goes through whole hundredths first, so the text shows the same value the quantity arithmetic
// uses: 6 becomes "6.00".
QString 수량글(double m3) { return QString::number(double(hundredths(m3)) / 100.0, 'f', 2); }

// Any plant other than 2 gets the first name column. The site box and its tag share one name, and
// a box not in the table gives an empty string.
QString 상자이름(int plant, 생산입력상자::칸 b) {
  struct 이름들 {
    상자칸 box;
    const char* one;
    const char* two;
  };
  // Plant 2 has one mix box for both codes; the console's names of its truck,
  // driver and mortar boxes follow the plant-1 panel's.
  static const 이름들 names[] = {
      {상자칸::예정번호, "Text8", "Text17"},  {상자칸::생산배합, "Text16", "Text25"},
      {상자칸::송장배합, "Text6", "Text25"},  {상자칸::규격, "Text19", "Text26"},
      {상자칸::생산량, "Text20", "Text28"},   {상자칸::송장량, "Text21", "Text29"},
      {상자칸::차번호, "Text22", "Text30"},   {상자칸::기사, "Text35", "Text36"},
      {상자칸::시간, "Text23", "Text31"},     {상자칸::현장, "Text24", "Text32"},
      {상자칸::현장태그, "Text24", "Text32"}, {상자칸::몰탈비, "Combo1", "Combo2"},
      {상자칸::몰탈배합, "Text37", "Text40"}, {상자칸::몰탈규격, "Text38", "Text41"},
      {상자칸::몰탈량, "Text39", "Text42"},
  };
  for (const 이름들& n : names)
    if (n.box == b) return QString::fromLatin1(plant == 2 ? n.two : n.one);
  return {};
}

목록모양 차량선택모양(int plant) {
  목록모양 shape;
  shape.제목 = S("> 차 량 선 택  <");
  shape.열 = {{S("차No"), 6, S("cno"), {}}, {S(" 이  름 "), 10, S("name"), {}}};
  // Over the plant's own entry boxes: plant 2's panel stands to the right.
  shape.위 = 6;
  shape.아래 = 20;
  // With the fixed width of 22 the list spans 56 to 78 for plant 2 and 50 to 72 otherwise.
  shape.왼쪽 = plant == 2 ? 56 : 50;
  shape.오른쪽 = shape.왼쪽 + 22;
  return shape;
}

// "0" makes 몰탈선택 clear the mortar boxes; the other digits become part of its name search.
QStringList 생산입력판::몰탈비목록() { return {S("0"), S("1"), S("2"), S("3"), S("4"), S("5"), S("9")}; }

// Proposes one load from the remaining quantity, at most 6: 7.5 gives 6 and 2.5 gives 2.5. Zero or
// a negative remainder also gives 6.
double 생산입력판::제안량(double jan) {
  if (jan >= 6) return 6.0;
  if (jan > 0) return jan;
  return 6.0;
}

// Hooks may be left empty: each use tests its hook first, and a missing list hook counts as an
// empty list.
생산입력판::생산입력판(Station& station, int plant, 생산입력상자& boxes, PickList& picks, 연결 hooks)
    : st_(station), plant_(plant), boxes_(boxes), picks_(picks), hooks_(std::move(hooks)) {}

// Code 0 is refused before the search, because toInt also returns 0 for a blank or non-numeric
// code and would match such a row. With duplicate codes the first row wins.
int 생산입력판::scheduleRow(const Cursor& rows, int code) const {
  if (code == 0) return -1;
  for (int r = 0; r < rows.rowCount(); ++r)
    if (rows.value(r, S("code")).toInt() == code) return r;
  return -1;
}

// -------------------------------------------------------------- schedule

void 생산입력판::예정조회() {
  const Cursor rows = hooks_.예정목록 ? hooks_.예정목록() : Cursor();
  const int r = scheduleRow(rows, int(text::leadingNumber(v(상자칸::예정번호).trimmed())));
  if (r < 0) {
    초기화();
    if (hooks_.예정격자초점) hooks_.예정격자초점();
    return;
  }
  const QString bcode = rows.value(r, S("bcode")).toString().trimmed();
  // Production and ticket quantity start equal, with mortar at zero; 몰탈량나감 later separates them.
  const QString q = 수량글(제안량(rows.value(r, S("jan")).toDouble()));
  set(상자칸::생산배합, bcode);
  set(상자칸::송장배합, bcode);
  set(상자칸::규격, rows.value(r, S("bhap")).toString().trimmed());
  set(상자칸::생산량, q);
  set(상자칸::송장량, q);
  set(상자칸::시간, QString());
  set(상자칸::현장, rows.value(r, S("hyun")).toString().trimmed());
  set(상자칸::현장태그, rows.value(r, S("saho")).toString().trimmed());
  set(상자칸::몰탈량, 수량글(0));
  set(상자칸::몰탈배합, QString());
  set(상자칸::몰탈규격, QString());
}

// Leaves "0" in the schedule number, which scheduleRow never matches.
void 생산입력판::초기화() {
  set(상자칸::예정번호, S("0"));
  set(상자칸::생산배합, QString());
  set(상자칸::규격, QString());
  set(상자칸::차번호, QString());
  set(상자칸::시간, plant_ == 2 ? S("-") : QString());
  set(상자칸::현장, QString());
  set(상자칸::현장태그, QString());
  set(상자칸::생산량, 수량글(0));
  set(상자칸::송장량, 수량글(0));
  set(상자칸::몰탈량, 수량글(0));
  set(상자칸::몰탈배합, QString());
  set(상자칸::몰탈규격, QString());
}

void 생산입력판::예정선택(const 생산입력값& x) {
  // A quantity the pick gives as a number shows as the boxes show quantities.
  auto qty = [](const QString& t) {
    const auto h = quantityOf(t);
    // Blank text and text that is not a quantity pass through unchanged, so an empty box stays
    // empty instead of showing "0.00".
    return h && !t.trimmed().isEmpty() ? 수량글(double(*h) / 100.0) : t;
  };
  const bool one = plant_ == 1;
  set(상자칸::예정번호, one ? x.Text8 : x.Text17);
  set(상자칸::생산배합, one ? x.Text16 : x.Text25);
  // Skipped for plant 2, whose two mix codes share Text25: writing here would replace the
  // production mix just set.
  if (one) set(상자칸::송장배합, x.Text6);
  set(상자칸::규격, one ? x.Text19 : x.Text26);
  set(상자칸::생산량, qty(one ? x.Text20 : x.Text28));
  set(상자칸::송장량, qty(one ? x.Text21 : x.Text29));
  set(상자칸::시간, one ? x.Text23 : x.Text31);
  set(상자칸::현장, one ? x.Text24 : x.Text32);
  set(상자칸::현장태그, x.Text24태그);
  set(상자칸::몰탈량, qty(one ? x.Text39 : x.Text42));
  set(상자칸::몰탈배합, one ? x.Text37 : x.Text40);
}

// ---------------------------------------------------------------- mortar

void 생산입력판::몰탈선택(const QString& entry) {
  // No ratio, or "0", means no mortar: the boxes are cleared without reading the database.
  const QString d = entry.trimmed();
  if (d.isEmpty() || d == S("0")) {
    set(상자칸::몰탈배합, QString());
    set(상자칸::몰탈규격, QString());
    set(상자칸::몰탈량, 수량글(0));
    return;
  }
  // Mortar mixes carry "01-000-0" and their ratio digit in their names.
  const QString pattern = S("01-000-0") + d;
  const 처리결과 read =
      st_.router.데이타처리("d14_code, d14_name", "pdmx140", "", OrderBy("d14_name"), S("v_pdmx140"), S("R"));
  const auto all = st_.cursors.get(S("v_pdmx140"));
  // Returns before any box is written, so a failed read leaves the earlier mortar entry as it was.
  if (!read || !all) {
    st_.log.editlog(S("몰탈 배합 읽기 실패: ") + read.오류);
    st_.dialogs.show(
        {S("배합 자료를 읽지 못했습니다."), S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return;
  }
  const Cursor kept =
      all->filtered([&](const Cursor& c, int r) { return c.value(r, S("d14_name")).toString().contains(pattern); });
  st_.cursors.put(S("disp_mor"), kept);
  // A single match is taken without asking. Several matches, or none, open the list, and a
  // negative answer from it clears code and name.
  int chosen = kept.rowCount() == 1 ? 0 : -1;
  if (kept.rowCount() != 1) {
    목록모양 shape;
    shape.제목 = kMortarTitle;
    shape.열 = {{S(" 배합코드"), 10, S("d14_code"), {}}, {S(" 배합명 "), 20, S("d14_name"), {}}};
    const 목록모양 at = 차량선택모양(plant_);
    shape.위 = at.위;
    shape.아래 = at.아래;
    // Wider than the truck list to fit the mix names: 40 to 74 for plant 1, 46 to 80 for plant 2.
    shape.왼쪽 = at.왼쪽 - 10;
    shape.오른쪽 = at.왼쪽 + 24;
    chosen = picks_.pick(shape, kept, 0);
  }
  set(상자칸::몰탈배합, chosen >= 0 ? kept.value(chosen, S("d14_code")).toString().trimmed() : QString());
  set(상자칸::몰탈규격, chosen >= 0 ? kept.value(chosen, S("d14_name")).toString().trimmed() : QString());
  boxes_.초점(상자칸::몰탈량);
}

// Production is the ticket quantity less mortar: 6.00 and 0.50 give 600 - 50 = 550 hundredths,
// shown as "5.50". Starting from the ticket quantity, not the production box, keeps a second call
// from subtracting the mortar twice.
void 생산입력판::몰탈량나감() {
  const auto ticket = quantityOf(v(상자칸::송장량));
  if (!ticket || *ticket == 0) return;
  const auto mortar = quantityOf(v(상자칸::몰탈량));
  if (!mortar) return;
  set(상자칸::생산량, 수량글(double(*ticket - *mortar) / 100.0));
  boxes_.초점(상자칸::차번호);
}

// ----------------------------------------------------------------- truck

void 생산입력판::차번호초점() {
  // Only warns when the working date is not today; entry can continue. The comparison is on text,
  // so both dates must have the same format.
  const QString today = dates::text(st_.clock.today());
  if (st_.g.yydate == today) return;
  st_.dialogs.show(
      {작업일자경고(st_.g.yydate), kDateTitle, DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
}

void 생산입력판::차번호클릭() {
  set(상자칸::차번호, QString());
  set(상자칸::기사, QString());
}

// Searches only when the text starts with a non-zero number. A name or a blank box does nothing
// here, while a double click searches with either.
void 생산입력판::차번호엔터() {
  const QString text = v(상자칸::차번호);
  if (text::leadingNumber(text.trimmed()) != 0) 차번호찾기(text);
}

void 생산입력판::차번호더블클릭() { 차번호찾기(v(상자칸::차번호).trimmed()); }

void 생산입력판::차번호찾기(const QString& typed) {
  const QString text = typed.trimmed();
  const Cursor all = hooks_.차량목록 ? hooks_.차량목록() : Cursor(QStringList{S("cno"), S("name")});
  // The first character decides the column: a digit searches truck numbers, anything else names.
  // Both match a part of the value, and blank text keeps every truck.
  const bool byNumber = !text.isEmpty() && text.at(0).isDigit();
  std::vector<int> kept;
  for (int r = 0; r < all.rowCount(); ++r) {
    const QString cno = all.value(r, S("cno")).toString().trimmed();
    const QString name = all.value(r, S("name")).toString().trimmed();
    if (text.isEmpty() || (byNumber ? cno : name).contains(text)) kept.push_back(r);
  }
  // Sorts row indexes, not the rows; being stable, it leaves trucks with equal names in their
  // source order.
  std::stable_sort(kept.begin(), kept.end(), [&](int a, int b) {
    return all.value(a, S("name")).toString() < all.value(b, S("name")).toString();
  });
  Cursor list(QStringList{S("cno"), S("name")});
  for (int r : kept) list.appendRow({all.value(r, S("cno")), all.value(r, S("name"))});
  list.goTop();
  st_.cursors.put(S("v_차량일운행"), list);
  // The list is shown also for one truck or none; closing it takes the line.
  const int chosen = picks_.pick(차량선택모양(plant_), list, 0);
  set(상자칸::차번호, chosen >= 0 ? list.value(chosen, S("cno")).toString().trimmed() : QString());
  set(상자칸::기사, chosen >= 0 ? list.value(chosen, S("name")).toString().trimmed() : QString());
  boxes_.초점(상자칸::차번호);
}

// ---------------------------------------------------------- registration

송장입력 생산입력판::상자표() const {
  // Copies the box texts as they stand, without parsing or checking them.
  송장입력 in;
  in.차번호 = v(상자칸::차번호);
  in.운전자 = v(상자칸::기사);
  in.예정번호 = v(상자칸::예정번호);
  in.생산배합 = v(상자칸::생산배합);
  in.규격 = v(상자칸::규격);
  in.생산량 = v(상자칸::생산량);
  in.송장량 = v(상자칸::송장량);
  in.시간 = v(상자칸::시간);
  in.몰탈배합 = v(상자칸::몰탈배합);
  in.몰탈규격 = v(상자칸::몰탈규격);
  in.몰탈량 = v(상자칸::몰탈량);
  in.현장명 = v(상자칸::현장);
  in.현장태그 = v(상자칸::현장태그);
  in.송장배합 = v(상자칸::송장배합);
  return in;
}

RegistrationResult 생산입력판::등록() {
  RegistrationResult res;
  // Records the reason in the shared result and shows it; a caller that still has to move the
  // focus can ignore the returned copy and return the result itself.
  auto refuse = [&](const QString& why) {
    res.refusal = why;
    st_.dialogs.show({why, QString(), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return res;
  };
  if (st_.g.viewOnly()) return refuse(kViewOnly);
  if (v(상자칸::차번호).trimmed().isEmpty()) {
    refuse(트럭없음(plant_));
    boxes_.초점(상자칸::차번호);
    return res;
  }
  // The names belong to the number in the box, whatever line the grid shows now.
  const Cursor rows = hooks_.예정목록 ? hooks_.예정목록() : Cursor();
  // A number without a matching schedule does not stop registration; both names are then passed
  // empty.
  const int r = scheduleRow(rows, int(text::leadingNumber(v(상자칸::예정번호).trimmed())));
  const QString saho = r >= 0 ? rows.value(r, S("saho")).toString() : QString();
  const QString hyun = r >= 0 ? rows.value(r, S("hyun")).toString() : QString();
  if (!hooks_.송장등록) {
    refuse(S("생산대기를 열지 못해 등록할 수 없습니다."));
  } else {
    // The hook's result replaces the whole local one, so success or refusal reaches the caller as
    // the hook reported it.
    res = hooks_.송장등록(QString::number(plant_), saho, hyun, 상자표());
  }
  // Reached with or without a registration hook, and whatever the hook answered; the two earlier
  // refusals return before it and leave the flag alone.
  st_.g.입력수정 = 0;
  boxes_.초점(상자칸::시간);
  return res;
}

void 생산입력판::현장엔터() { boxes_.초점(상자칸::예정번호); }
