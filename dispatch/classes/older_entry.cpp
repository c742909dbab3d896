/*
 * Turns the boxes of an order entry into a queued production order for one of two plants. The
 * focus and leave handlers fill the boxes from trucks, schedules and mixes read through the
 * router; registration then checks them, stores the queue rows together with a sales copy, and
 * sends the order or issues its ticket depending on the plant link. Two pieces of state tie the
 * handlers together: the schedule codes last listed, without which a selection cannot be resolved,
 * and the support mark of the truck last entered, which registration tests. Schedules are read
 * again at each use, so a selection is matched by code and not by position.
 */
#include "dispatch/classes/older_entry.h"

#include "app/core/dates.h"
#include "app/core/text.h"
#include "plant/queue_editor.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Goes through whole hundredths, so a box shows the same precision the volumes are compared in: 6
// becomes "6.00".
QString m3(double v) { return QString::number(double(hundredths(v)) / 100.0, 'f', 2); }

// The parsed value is in hundredths, so 600 gives 6.0. Text that does not parse counts as 0, which
// the callers treat as no volume.
double quantity(const QString& t) {
  const auto h = parseQuantity(t);
  return h ? double(*h) / 100.0 : 0;
}

}  // namespace

// The title is also data: its first character prefills the 확인 box and supplies the plant digit
// when that box yields 0.
구생산지시::구생산지시(Station& station, PlantHost& plants, 구생산지시상자& boxes, 연결 hooks, QString title)
    : st_(station), plants_(plants), boxes_(boxes), hooks_(std::move(hooks)), title_(std::move(title)) {}

void 구생산지시::say(const QString& t) {
  if (hooks_.안내) hooks_.안내(t);
}

// Shows the reason twice, through the message hook and in a dialog that has to be acknowledged.
void 구생산지시::refuse(const QString& t) {
  say(t);
  st_.dialogs.show({t, QString(), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
}

// ------------------------------------------------------------------ reads

Cursor 구생산지시::trucks() const {
  const 처리결과 r =
      st_.router.데이타처리("cno, name, cellphone, rem", "car", "", OrderBy("cno"), S("v_im_car"), S("R"));
  // A failed read yields an empty cursor with the same columns, so callers simply loop over no
  // rows.
  const auto c = st_.cursors.get(S("v_im_car"));
  return r && c ? *c : Cursor(QStringList{S("cno"), S("name"), S("cellphone"), S("rem")});
}

Cursor 구생산지시::mixes() const {
  // The local mix table: code, name and, for mortar mixes ("01-000-0" and the
  // ratio digit in the name), the ratio as "1:" and the digit.
  Cursor out(QStringList{S("bcode"), S("bhap"), S("bhcgd")});
  const 처리결과 r =
      st_.router.데이타처리("d14_code, d14_name", "pdmx140", "", OrderBy("d14_code"), S("v_mix"), S("R"));
  const auto c = st_.cursors.get(S("v_mix"));
  if (!r || !c) return out;
  for (int i = 0; i < c->rowCount(); ++i) {
    const QString name = c->value(i, S("d14_name")).toString().trimmed();
    // The marker is 8 characters long and the ratio digit follows it: "01-000-03" gives "1:3". A
    // name without the marker, or ending with it, gets an empty ratio and is never found as a
    // mortar mix.
    const int at = name.indexOf(S("01-000-0"));
    const QString ratio = at >= 0 && at + 8 < name.size() ? S("1:") + name.at(at + 8) : QString();
    out.appendRow({c->value(i, S("d14_code")).toString().trimmed(), name, ratio});
  }
  return out;
}

Cursor 구생산지시::schedules() const {
  // The work date is kept as text; when it does not parse, the station's ddate is used instead.
  QDate day = dates::parse(st_.g.yydate);
  if (!day.isValid()) day = st_.g.ddate;
  const 처리결과 r = st_.router.데이타처리("code, scode, hcode, saho, hyun, bcode, bhap, honhwa, jan", "yejung",
                                           "date = ?d", OrderBy("code"), S("v_chul_yejung"), S("R"), {{S("d"), day}});
  const auto c = st_.cursors.get(S("v_chul_yejung"));
  return r && c ? *c : Cursor();
}

std::optional<int> 구생산지시::scheduleRow(const Cursor& rows) const {
  const int chosen = boxes_.예정선택();
  if (chosen < 0 || chosen >= int(listed_.size())) return std::nullopt;
  for (int r = 0; r < rows.rowCount(); ++r)
    if (rows.value(r, S("code")).toInt() == listed_[size_t(chosen)]) return r;
  return std::nullopt;
}

double 구생산지시::remaining() const {
  const Cursor rows = schedules();
  const auto r = scheduleRow(rows);
  // A code that matches no schedule offers a whole load.
  return r ? 잔량제한(rows.value(*r, S("jan")).toDouble()) : 6.0;
}

// ------------------------------------------------------------------ boxes

void 구생산지시::차번호초점() {
  // Entering the truck box starts a new order: what the previous one left is blanked before the
  // defaults go in.
  for (칸 b : {칸::차번호, 칸::기사, 칸::거래처, 칸::현장, 칸::배합코드, 칸::배합명, 칸::생산배합, 칸::생산배합명,
               칸::몰탈배합, 칸::몰탈규격, 칸::지시번호})
    set(b, QString());
  set(칸::생산량, m3(6));
  set(칸::인쇄량, m3(6));
  set(칸::시간, S("-"));
  set(칸::확인, title_.left(1));
  set(칸::몰탈비, S("0"));
  set(칸::몰탈량, m3(0));
  // The previous truck's support mark must not carry over, or registration would demand a support
  // choice for the next truck.
  support_.clear();
  boxes_.지원보임(false);
  say(S("차량번호를 입력하세요"));
}

// Completes a truck number from its ending: "34" becomes "1234" if that is the only truck ending
// so. Four digits matching no truck are accepted as they stand, with the driver blanked. Several
// matches, or a shorter text without any, go to the picker if one is connected.
void 구생산지시::차번호나감() {
  const QString typed = v(칸::차번호).trimmed();
  if (typed.isEmpty()) return;
  const Cursor all = trucks();
  std::vector<int> ends;
  for (int r = 0; r < all.rowCount(); ++r)
    if (all.value(r, S("cno")).toString().trimmed().endsWith(typed)) ends.push_back(r);
  bool fourDigits = typed.size() == 4;
  for (QChar c : typed) fourDigits = fourDigits && c.isDigit();
  // Reset ahead of the branches, since not all of them set it.
  support_.clear();
  if (ends.size() == 1) {
    set(칸::차번호, all.value(ends[0], S("cno")).toString().trimmed());
    set(칸::기사, all.value(ends[0], S("name")).toString().trimmed());
    support_ = all.value(ends[0], S("rem")).toString().trimmed();
  } else if (ends.empty() && fourDigits) {
    set(칸::기사, QString());
  } else if (hooks_.차량선택) {
    // The picker answers with fixed positions: the number in the first four characters, a
    // separator, then the driver from position 5.
    const QString picked = hooks_.차량선택(typed);
    set(칸::차번호, picked.left(4).trimmed());
    set(칸::기사, picked.mid(5).trimmed());
    // The picked text carries no support mark, so it is looked up in the truck list by number.
    for (int r = 0; r < all.rowCount(); ++r)
      if (all.value(r, S("cno")).toString().trimmed() == picked.left(4).trimmed())
        support_ = all.value(r, S("rem")).toString().trimmed();
  }
  boxes_.지원보임(support_ == S("Y"));
  // A truck on the road today: its tickets, then back to the schedule list.
  QDate day = dates::parse(st_.g.yydate);
  if (!day.isValid()) day = st_.g.ddate;
  const 처리결과 r = st_.router.데이타처리("cno", "songjang", "date = ?d AND cno = ?c", S("c_result"), S("R"),
                                           {{S("d"), day}, {S("c"), v(칸::차번호).trimmed()}});
  const auto ran = st_.cursors.get(S("c_result"));
  if (r && ran && !ran->isEmpty() && hooks_.차량송장) {
    // Raised only while the hook runs, so other code can tell that the ticket view was opened from
    // here.
    st_.g.bInSong = 1;
    hooks_.차량송장(v(칸::차번호).trimmed());
    st_.g.bInSong = 0;
  }
}

// Fills the list and the remembered codes in the same loop, so position n in the box is always
// entry n of listed_. Code 7 is shown as "07", followed by the shortened customer, site and mix.
void 구생산지시::예정목록초점() {
  const Cursor rows = schedules();
  QStringList entries;
  listed_.clear();
  for (int r = 0; r < rows.rowCount(); ++r) {
    const int code = rows.value(r, S("code")).toInt();
    listed_.push_back(code);
    entries << QStringLiteral("%1").arg(code, 2, 10, QChar(u'0')) + u' ' +
                   rows.value(r, S("saho")).toString().trimmed().left(20) + u' ' +
                   rows.value(r, S("hyun")).toString().trimmed().left(20) + u' ' +
                   rows.value(r, S("bhap")).toString().trimmed().left(12);
  }
  boxes_.예정목록(entries);
  say(S("예정을 선택하세요"));
}

// Copies the chosen schedule line into the boxes. Without a matching line only the two volumes are
// set, to a whole load of 6.00, and the other boxes keep what was typed.
void 구생산지시::예정선택() {
  const Cursor rows = schedules();
  const auto r = scheduleRow(rows);
  if (!r) {
    set(칸::생산량, m3(6));
    set(칸::인쇄량, m3(6));
    return;
  }
  const QString bcode = rows.value(*r, S("bcode")).toString().trimmed();
  const QString bhap = rows.value(*r, S("bhap")).toString().trimmed();
  set(칸::거래처, rows.value(*r, S("saho")).toString().trimmed());
  set(칸::현장, rows.value(*r, S("hyun")).toString().trimmed());
  set(칸::배합코드, bcode);
  set(칸::배합명, bhap + rows.value(*r, S("honhwa")).toString().left(9));
  set(칸::생산배합, bcode);
  set(칸::생산배합명, bhap);
  const double jan = rows.value(*r, S("jan")).toDouble();
  const double load = 잔량제한(jan);
  set(칸::생산량, m3(load));
  set(칸::인쇄량, m3(load));
  // Tested in hundredths, as the boxes show it. The message quotes the schedule's own remainder
  // and not the limited load, so the user sees the actual figure.
  if (hundredths(load) == 0) say(S("잔량을 확인해주세요 (") + QStringLiteral("%1").arg(jan, 6, 'f', 2) + S(" )"));
}

// Splits a picked entry by position: the code in the first five characters, a separator, then the
// name from position 6.
void 구생산지시::takeMix(const QString& picked, 칸 code, 칸 name) {
  set(code, picked.left(5).trimmed());
  set(name, picked.mid(6).trimmed());
}

// An exact code fills in the name; an unknown one opens the picker with the typed code.
void 구생산지시::생산배합나감() {
  const QString code = v(칸::생산배합).trimmed();
  if (code.isEmpty()) return;
  const Cursor all = mixes();
  for (int r = 0; r < all.rowCount(); ++r)
    if (all.value(r, S("bcode")).toString() == code) {
      set(칸::생산배합명, all.value(r, S("bhap")).toString());
      return;
    }
  if (hooks_.배합선택) takeMix(hooks_.배합선택(code), 칸::생산배합, 칸::생산배합명);
}

// A digit selects the mortar mix of that ratio: "3" looks for "1:3" and is taken only if exactly
// one mix has it. "9", no match or several matches open the picker. Blank or "0" clears the mortar
// boxes and their volume.
void 구생산지시::몰탈선택(const QString& entry) {
  const QString d = entry.trimmed();
  if (d.isEmpty() || d == S("0")) {
    set(칸::몰탈배합, QString());
    set(칸::몰탈규격, QString());
    set(칸::몰탈량, m3(0));
    return;
  }
  const Cursor all = mixes();
  std::vector<int> found;
  for (int r = 0; r < all.rowCount(); ++r)
    if (all.value(r, S("bhcgd")).toString() == S("1:") + d) found.push_back(r);
  if (d != S("9") && found.size() == 1) {
    set(칸::몰탈배합, all.value(found[0], S("bcode")).toString());
    set(칸::몰탈규격, all.value(found[0], S("bhap")).toString());
    return;
  }
  if (hooks_.배합선택) takeMix(hooks_.배합선택(QString()), 칸::몰탈배합, 칸::몰탈규격);
}

// Mortar takes its share of the load: 6.00 remaining with 0.50 mortar offers 5.50, and never less
// than zero.
void 구생산지시::생산량초점() { set(칸::생산량, m3(std::max(0.0, remaining() - quantity(v(칸::몰탈량))))); }

// The printed volume covers both parts: 5.50 produced and 0.50 mortar give 6.00.
void 구생산지시::인쇄량초점() { set(칸::인쇄량, m3(quantity(v(칸::생산량)) + quantity(v(칸::몰탈량)))); }

// The message comes last because resetting the boxes shows a prompt of its own, which would
// otherwise replace it.
void 구생산지시::취소() {
  차번호초점();
  boxes_.숨기기();
  say(kCancelled);
}

// ------------------------------------------------------------ registration

bool 구생산지시::deliveryAllowed() {
  // Orders of this one customer's site come from its ordering system.
  const Cursor rows = schedules();
  const auto r = scheduleRow(rows);
  // Only this pair of customer and site needs an order; any other line, or no schedule line at
  // all, passes without a lookup.
  if (!r || rows.value(*r, S("scode")).toString().trimmed() != S("100085") ||
      rows.value(*r, S("hcode")).toString().trimmed() != S("0898"))
    return true;
  const 처리결과 read = st_.router.데이타처리("gubun", "delivery", "deli_ymd = ?d AND deli_seq = ?s", S("v_delivery"),
                                              S("R"), {{S("d"), st_.g.yydate}, {S("s"), st_.g.ii_seq}}, handles::nhnd);
  const auto found = st_.cursors.get(S("v_delivery"));
  // A failed read is refused just like a missing order, so a lost connection cannot let a load
  // through.
  if (!read || !found || found->isEmpty()) {
    refuse(kNoOrder);
    return false;
  }
  if (found->value(0, S("gubun")).toString().trimmed() == S("2")) {
    refuse(kOrderCancelled);
    return false;
  }
  return true;
}

// Adds one queue row to the sales table of its plant, with the row number in slmp. It uses the
// handle the caller's transaction is opened on, so the insert counts only once that transaction
// commits.
bool 구생산지시::storeSalesCopy(int plant, int row, const QueueRow& r, QString* error) {
  static const SqlText kInsert1 =
      "INSERT INTO ch_ip1 (code, saho, hyun, bhap, slmp, bno, cno, lube, s_lube, t_bcode, t_bhap) "
      "VALUES (?code, ?saho, ?hyun, ?bhap, ?slmp, ?bno, ?cno, ?lube, ?s_lube, ?t_bcode, ?t_bhap)";
  static const SqlText kInsert2 =
      "INSERT INTO ch_ip2 (code, saho, hyun, bhap, slmp, bno, cno, lube, s_lube, t_bcode, t_bhap) "
      "VALUES (?code, ?saho, ?hyun, ?bhap, ?slmp, ?bno, ?cno, ?lube, ?s_lube, ?t_bcode, ?t_bhap)";
  static const SqlText kTable1 = "ch_ip1", kTable2 = "ch_ip2";
  const 처리결과 w =
      st_.router.데이타처리(plant == 2 ? kInsert2 : kInsert1, plant == 2 ? kTable2 : kTable1, "", QString(), S("W"),
                            {{S("code"), r.code},
                             {S("saho"), r.saho},
                             {S("hyun"), r.hyun},
                             {S("bhap"), r.type},
                             {S("slmp"), row},
                             {S("bno"), r.bno},
                             {S("cno"), r.cno},
                             {S("lube"), r.lube},
                             {S("s_lube"), r.s_lube},
                             {S("t_bcode"), r.t_bcode},
                             {S("t_bhap"), r.t_type}},
                            handles::nhnd);
  if (!w && error) *error = w.오류;
  return bool(w);
}

// The order of steps matters: everything that can be refused is tested before the first write.
// True means the order is stored; whether a ticket was printed does not change the result.
bool 구생산지시::등록() {
  if (st_.g.viewOnly()) {
    refuse(S("여기서는 조회만 됩니다"));
    return false;
  }
  if (!plants_.isOpen()) {
    refuse(S("생산대기를 열지 못해 등록할 수 없습니다."));
    return false;
  }
  if (!deliveryAllowed()) return false;
  if (support_ == S("Y") && !boxes_.물량지원() && !boxes_.차량지원()) {
    refuse(kSupport);
    return false;
  }
  // The digit in the 확인 box decides the plant, with the title's digit as fallback. The digit
  // itself is kept, because the queue row records it in bno and takes the plant number only when
  // it is 0.
  const int digit = int(text::leadingNumber(v(칸::확인).trimmed()));
  const int plant = 호기(digit == 0 ? int(text::leadingNumber(title_.left(1))) : digit);
  const Cursor rows = schedules();
  const auto sr = scheduleRow(rows);
  // The console's registration checks the boxes the frame and the queue carry.
  송장입력 in;
  in.차번호 = v(칸::차번호);
  in.운전자 = v(칸::기사);
  in.예정번호 = sr ? rows.value(*sr, S("code")).toString() : QString();
  in.생산배합 = v(칸::생산배합);
  in.규격 = v(칸::배합명);
  in.생산량 = v(칸::생산량);
  in.송장량 = v(칸::인쇄량);
  in.시간 = v(칸::시간).trimmed() == S("-") ? QString() : v(칸::시간);
  in.몰탈배합 = v(칸::몰탈배합);
  in.몰탈규격 = v(칸::몰탈규격);
  in.몰탈량 = v(칸::몰탈량);
  in.송장배합 = v(칸::배합코드);
  const bool production = quantity(in.생산량) > 0;
  // Mortar counts only with both a ratio and a volume. Otherwise its volume is zeroed below, so
  // the check does not see a leftover figure.
  const bool mortar = text::leadingNumber(v(칸::몰탈비).trimmed()) > 0 && quantity(in.몰탈량) > 0;
  if (!mortar) in.몰탈량 = m3(0);
  // A load shipped without production (a printed volume only) is checked as
  // if it were produced: its other boxes must still fit.
  송장입력 checked = in;
  if (!production) checked.생산량 = checked.송장량;
  if (const QString why = plants_.registration().check(plant, checked); !why.isEmpty()) {
    refuse(why);
    return false;
  }

  // Taken before the free row is chosen and held until the return, so gated work cannot change the
  // queue between the choice and the write.
  PlantOperationGate::Hold hold(plants_.gate());
  PlantQueue& queue = plants_.queue(plant);
  // Rows count from 1; 0 means the queue is full.
  const int row = queue.firstFree();
  if (row == 0) {
    say(가득(plant));
    return false;
  }
  // Mortar needs a row of its own directly behind the load: a load in row 2 requires row 3 to be
  // free.
  const int companion = mortar ? row + 1 : 0;
  if (companion && !queue.row(companion).isFree()) {
    refuse(QString::number(plant) + S("호기 몰탈 자리가 없습니다. %1번 줄이 비어 있지 않습니다.").arg(companion));
    return false;
  }
  QString error;
  // Read before anything is written, so a failure here leaves queue and sales tables untouched.
  const auto cono = plants_.registration().provisionalNumber(&error);
  if (!cono) {
    refuse(S("송장번호를 읽지 못했습니다. 서버 연결을 확인하세요."));
    return false;
  }
  // Starts from the free row's contents, so fields not assigned below keep their values. The
  // ticket state is therefore cleared explicitly and a new row id given, so nothing of an earlier
  // load sticks to this one.
  QueueRow r = queue.row(row);
  r.cno = in.차번호.trimmed();
  r.name = in.운전자.trimmed();
  r.code = sr ? rows.value(*sr, S("code")).toInt() : 0;
  r.saho = v(칸::거래처);
  r.hyun = v(칸::현장);
  r.bcode = v(칸::배합코드);
  r.type = v(칸::배합명);
  r.lube = quantity(in.생산량);
  r.s_lube = quantity(in.송장량);
  // A missing time is stored as four blanks, not as an empty text.
  r.time = in.시간.trimmed().isEmpty() ? S("    ") : in.시간.trimmed();
  r.bno = QString::number(digit == 0 ? plant : digit);
  r.t_bcode = v(칸::생산배합);
  r.t_type = v(칸::생산배합명);
  r.moltal = mortar ? v(칸::몰탈비).trimmed() : QString();
  r.m_bcode = mortar ? v(칸::몰탈배합) : QString();
  r.m_bhap = mortar ? v(칸::몰탈규격) : QString();
  r.mollube = mortar ? quantity(in.몰탈량) : 0;
  r.cono = *cono;
  r.s_prt = 0;
  r.s_token.clear();
  r.s_tday.clear();
  r.s_mark = QueueRow::kNone;
  r.s_seen = QueueRow::kUnreported;
  r.s_rid = newQueueRowId();
  std::vector<std::pair<int, QueueRow>> writes{{row, r}};
  if (companion) {
    // The mortar row repeats the load's schedule data but carries the mortar mix and volume in its
    // own mix and volume fields. Its number is the load's plus 1000, so 500 gives 1500, and it has
    // its own row id.
    QueueRow c;
    c.code = r.code;
    c.saho = r.saho;
    c.hyun = r.hyun;
    c.time = r.time;
    c.bno = r.bno;
    c.bcode = c.t_bcode = r.m_bcode;
    c.type = c.t_type = r.m_bhap;
    c.lube = c.mollube = r.mollube;
    c.cono = *cono + 1000;
    c.s_rid = newQueueRowId();
    writes.push_back({companion, c});
  }
  {
    // The sales side's copy and the queue: both or neither.
    std::vector<std::pair<int, QueueRow>> before;
    // The rows as they were, kept to put the queue back if the commit fails after the queue has
    // been written.
    for (const auto& [n, q] : writes) before.push_back({n, queue.row(n)});
    ServerTransaction tx(st_.connections, handles::nhnd);
    bool ok = tx.active();
    // After the first failure no further copy is attempted, and the queue is not written either.
    for (const auto& [n, q] : writes) ok = ok && storeSalesCopy(plant, n, q, &error);
    const bool queued = ok && queue.write(writes, &error);
    // The commit comes last: a failed queue write leaves the sales copies uncommitted.
    ok = queued && tx.commit(&error);
    if (!ok) {
      QString undo;
      // The queue is not covered by the server transaction, so it is restored by hand, and only if
      // it was written. A failed restore is added to the logged error.
      if (queued && !queue.write(before, &undo)) error += S(" / ") + undo;
      st_.log.editlog(QString::number(plant) + S("호기 생산지시 저장 실패: ") + error);
      refuse(QString::number(plant) + S("호기 생산지시를 저장하지 못했습니다."));
      return false;
    }
  }
  set(칸::지시번호, QString::number(row));
  // The two links have different types, so one branch is cast to give the conditional a common
  // base type.
  PlantLinkBase& link = plant == 1 ? static_cast<PlantLinkBase&>(plants_.plant1()) : plants_.plant2();
  (plant == 1 ? st_.g.ip_pos : st_.g.ip_pos2) = row;
  if (link.onQueueChanged) link.onQueueChanged();
  const bool linkOn = link.linkOn();
  if (linkOn && production) {
    // Among the first three rows the plant gets the order now, once no reply
    // is being handled (the gate is released at the end of this action).
    if (row <= 3) plants_.gate().run([&link] { link.send(); });
    // The issued test runs after the answer, so a row whose ticket went out while the question
    // stood open is not issued again.
    if (st_.dialogs.yes(kPrint, kPrintTitle) && !queue.issued(row)) {
      link.issueRow(row);
      if (hooks_.tot_yejung) hooks_.tot_yejung();
    }
  } else if (linkOn) {
    // Shipped without production: the ticket, and the row leaves the queue.
    link.issueRow(row);
    // A row whose issue is still pending stays in the queue.
    if (!queue.row(row).issuePending()) queue.up_data(row, &error);
    if (link.onQueueChanged) link.onQueueChanged();
    if (hooks_.tot_yejung) hooks_.tot_yejung();
  } else if (st_.dialogs.yes(kPrint, kPrintTitle)) {
    // With the link off nothing is sent to the plant: a yes issues the ticket and takes the row
    // out unless its issue is pending, a no leaves it queued.
    link.issueRow(row);
    if (!queue.row(row).issuePending()) {
      queue.up_data(row, &error);
      if (companion) queue.up_data(row, &error);
    }
    if (link.onQueueChanged) link.onQueueChanged();
    if (hooks_.tot_yejung) hooks_.tot_yejung();
  }
  say(QString::number(plant) + S("호기 %1 번 생산지시 등록").arg(row));
  return true;
}
