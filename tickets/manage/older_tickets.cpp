/*
 * Lists the tickets of the current schedule line on the working day and corrects the volume, time
 * or truck of one of them. 불러오기 fills rows_, and each row argument is an index into it, good only
 * until the next load or sort. The three corrections check the right and the input, build their
 * UPDATEs and pass them to 쓰기, which runs them in one transaction, adjusts the truck trips and
 * loads again. The status buttons go through the shared status actions instead, and 닫기 brings the
 * schedule up to date at the end.
 */
#include "tickets/manage/older_tickets.h"

#include "app/core/dates.h"
#include "app/station.h"
#include "schedules/schedule_locks.h"
#include "schedules/schedule_writes.h"
#include "schedules/yejung_apply.h"
#include "tickets/manage/ticket_rules.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
const QString kCursor = QStringLiteral("t_sujung1");

}  // namespace

옛송장관리::옛송장관리(Station& station, TicketStatusActions& actions, PickList& picks)
    : s_(station), actions_(actions), find_(station.router, picks, station.dialogs) {}

// Each order ends in cono, so tickets with equal values keep a fixed sequence. The first entry is
// the default. The list is static, so the pointer 불러오기 takes into it stays valid.
const std::vector<옛송장관리::정렬>& 옛송장관리::정렬표() {
  // The customer and site names sort by their codes, the plant by plant and number.
  static const std::vector<정렬> sorts{
      {S("CONO"), "cono"},        {S("CODE"), "code, cono"},           {S("SAHO"), "scode, cono"},
      {S("HYUN"), "hcode, cono"}, {S("BCODE"), "bcode, cono"},         {S("BHAP"), "bhap, cono"},
      {S("LUBE"), "lube, cono"},  {S("NUGE2"), "nuge2, cono"},         {S("TIME"), "time, cono"},
      {S("CNO"), "cno, cono"},    {S("NAME"), "name, cono"},           {S("NUGE1"), "nuge1, cono"},
      {S("BNO"), "bno, cono"},    {S("CHEK_CONT"), "chek_cont, cono"},
  };
  return sorts;
}

QDate 옛송장관리::작업일() const { return dates::parse(s_.g.yydate); }

int 옛송장관리::예정번호() const { return s_.g.ccode; }

bool 옛송장관리::불러오기(QString* error) {
  const 정렬* sort = nullptr;
  for (const 정렬& s : 정렬표())
    if (s.field == order_) sort = &s;
  // An order_ that matches no field falls back to the ticket number.
  if (!sort) sort = &정렬표().front();
  const 처리결과 r = s_.router.데이타처리(
      "*", "songjang", "date = ?d AND code = ?c AND 법인코드 = ?company AND 공장코드 = ?plant", OrderBy(sort->order),
      kCursor, S("R"),
      {{S("d"), 작업일()}, {S("c"), 예정번호()}, {S("company"), s_.g.V_법인코드}, {S("plant"), s_.g.V_공장코드}});
  const auto c = s_.cursors.get(kCursor);
  // After a failed read the grid is emptied, so no correction can work on rows of an earlier load.
  rows_ = r.ok() && c ? *c : Cursor();
  if (!r.ok() && error) *error = r.오류;
  return r.ok();
}

// An unknown field returns false and leaves both the order and the rows as they were.
bool 옛송장관리::정렬하기(const QString& field, QString* error) {
  for (const 정렬& s : 정렬표())
    if (s.field == field) {
      order_ = field;
      return 불러오기(error);
    }
  return false;
}

// Needs a valid row, and statements that take ?d and ?c, which are bound here. An empty newCno
// means the truck stays the same.
옛송장관리::결과 옛송장관리::쓰기(int row, const std::vector<변경>& changes, const QString& newCno) {
  // Status and truck are read before the write; the trip adjustment below needs the old values,
  // and the reload replaces rows_.
  const int chek = rows_.value(row, S("chek")).toInt();
  const QString oldCno = rows_.value(row, S("cno")).toString().trimmed();
  const QDate day = 작업일();
  auto failed = [&](const QString& why) {
    s_.log.editlog(S("송장관리(옛) 수정 실패: ") + why);
    s_.dialogs.stop(S("수정 실패!"));
    return 결과::실패;
  };
  {
    // The block ends the transaction before trips and grid are touched. Each failure inside it
    // returns before the commit, so no part of the correction is committed alone.
    ServerTransaction tx(s_.connections, handles::nhnd1);
    if (!tx.active()) return failed(S("no transaction: ") + tx.beginError());
    // The schedule before its tickets, as every writer locks them.
    QString locked;
    if (!예정잠금::잠금(s_.router, day, {예정번호()}, &locked)) return failed(locked);
    for (const 변경& c : changes) {
      QVariantMap v = c.values;
      v.insert(S("d"), day);
      v.insert(S("c"), c.cono);
      const 처리결과 up = s_.router.데이타처리(c.sql, "songjang", "", QString(), S("U"), v);
      if (!up.ok()) return failed(up.오류);
      // Each statement must hit exactly one ticket. Zero rows means the ticket is no longer there,
      // more than one that the number is not unique; either stops the whole correction.
      if (up.행수 != 1) return failed(QStringLiteral("%1 rows updated").arg(up.행수));
    }
    // Runs after the ticket updates, so it works from the new values, and before the commit, so
    // schedule and tickets change together.
    const 처리결과 rc = yejung_apply(s_.router, day, 예정번호());
    if (!rc.ok()) return failed(rc.오류);
    QString why;
    if (!tx.commit(&why)) return failed(why);
  }
  // The corrected ticket counts: it gains its trip when it did not count,
  // and a changed truck takes the trip over.
  if (s_.dspch) {
    const QString cno = newCno.isEmpty() ? oldCno : newCno;
    // With the truck changed from 1234 to 5678: if the ticket did not count, only 5678 goes UP,
    // since 1234 had no trip for it. If it counted, 1234 goes DW and 5678 UP. A counted ticket
    // that keeps its truck changes nothing.
    if (!송장상태::집계(chek)) {
      s_.dspch->carupdw(cno, S("UP"));
    } else if (cno != oldCno) {
      s_.dspch->carupdw(oldCno, S("DW"));
      s_.dspch->carupdw(cno, S("UP"));
    }
  }
  QString error;
  // The correction is already committed, so a failed reload does not change the result.
  불러오기(&error);
  return 결과::완료;
}

옛송장관리::결과 옛송장관리::출하량수정(int row, const QString& lube) {
  if (row < 0 || row >= rows_.rowCount()) return 결과::없음;
  if (const QString no = 송장규칙::쓰기거절(s_.g, 작업일(), true); !no.isEmpty()) {
    s_.dialogs.show({no, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return 결과::거절;
  }
  const auto v = 송장규칙::숫자(lube, 3, 2);
  if (!v) {
    s_.dialogs.show({송장규칙::k출하량오류, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return 결과::거절;
  }
  const double oldLube = rows_.value(row, S("lube")).toDouble();
  // qFuzzyCompare does not work against zero, so both sides are shifted by 1. An unchanged volume
  // writes nothing and leaves the status alone.
  if (qFuzzyCompare(1.0 + oldLube, 1.0 + *v)) return 결과::없음;
  std::vector<변경> changes;
  // Takes the old volume out of the running total and puts the new one in. With lube 6 and nuge2
  // 18, a correction to 5 gives 18 - 6 + 5 = 17; a counted ticket of 6 on the next row then gets
  // 23.
  double running = rows_.value(row, S("nuge2")).toDouble() - oldLube + *v;
  changes.push_back(
      {"UPDATE songjang SET lube = ?lube, nuge2 = ?nuge2, chek = 3, chek_cont = '수정' "
       "WHERE date = ?d AND cono = ?c",
       {{S("lube"), *v}, {S("nuge2"), running}},
       rows_.value(row, S("cono")).toInt()});
  // The later tickets of the grid carry the running volume on; the ones that
  // do not count keep theirs.
  for (int r = row + 1; r < rows_.rowCount(); ++r) {
    if (!송장상태::집계(rows_.value(r, S("chek")).toInt())) continue;
    running += rows_.value(r, S("lube")).toDouble();
    // Only nuge2 changes on these tickets; their status and correction mark stay, as they were not
    // corrected themselves.
    changes.push_back({"UPDATE songjang SET nuge2 = ?nuge2 WHERE date = ?d AND cono = ?c",
                       {{S("nuge2"), running}},
                       rows_.value(r, S("cono")).toInt()});
  }
  return 쓰기(row, changes, {});
}

// The time is not compared with the old one, so entering the same time again still marks the
// ticket as corrected.
옛송장관리::결과 옛송장관리::시간수정(int row, const QString& time) {
  if (row < 0 || row >= rows_.rowCount()) return 결과::없음;
  auto refuse = [&](const QString& why) {
    s_.dialogs.show({why, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return 결과::거절;
  };
  if (const QString no = 송장규칙::쓰기거절(s_.g, 작업일(), true); !no.isEmpty()) return refuse(no);
  if (!송장규칙::시간맞음(time.trimmed())) return refuse(송장규칙::k시간오류);
  return 쓰기(row,
              {{"UPDATE songjang SET time = ?time, chek = 3, chek_cont = '수정' WHERE date = ?d AND cono = ?c",
                {{S("time"), time.trimmed()}},
                rows_.value(row, S("cono")).toInt()}},
              {});
}

// Finds the truck by the end of its number. Exactly one match is taken at once; otherwise the pick
// list decides, except for four characters that match nothing.
옛송장관리::결과 옛송장관리::차량수정(int row, const QString& typed) {
  if (row < 0 || row >= rows_.rowCount()) return 결과::없음;
  const QString t = typed.trimmed();
  if (const QString no = 송장규칙::쓰기거절(s_.g, 작업일(), true); !no.isEmpty()) {
    s_.dialogs.show({no, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return 결과::거절;
  }
  // The trucks whose number ends in what was typed.
  const 처리결과 r = s_.router.데이타처리("cno, name", "car", "", OrderBy("cno"), S("t_sujung1_car"), S("R"));
  if (!r.ok()) {
    s_.dialogs.stop(S("차량 자료를 읽을 수 없습니다.\n") + r.오류);
    return 결과::실패;
  }
  const auto cars = s_.cursors.get(S("t_sujung1_car"));
  std::vector<int> ends;
  // Blank input skips the loop and so leads to the pick list. Typing 1234 when both 1234 and 51234
  // exist gives two matches and also opens the list.
  for (int i = 0; !t.isEmpty() && i < cars->rowCount(); ++i)
    if (cars->value(i, S("cno")).toString().trimmed().endsWith(t)) ends.push_back(i);
  QString cno, name;
  if (ends.size() == 1) {
    cno = cars->value(ends.front(), S("cno")).toString().trimmed();
    name = cars->value(ends.front(), S("name")).toString().trimmed();
  } else if (ends.empty() && t.size() == 4) {
    // Four characters that match no truck are taken as the number of an unlisted one; name stays
    // empty, so the ticket's name is blanked.
    cno = t;
  } else {
    const auto chosen = find_.차량(t, false, false);
    // Leaving the pick list without a choice changes nothing.
    if (!chosen || chosen->코드.isEmpty()) return 결과::없음;
    cno = chosen->코드;
    name = chosen->이름;
  }
  if (cno == rows_.value(row, S("cno")).toString().trimmed()) return 결과::없음;
  return 쓰기(row,
              {{"UPDATE songjang SET cno = ?cno, name = ?name, chek = 3, chek_cont = '수정' "
                "WHERE date = ?d AND cono = ?c",
                {{S("cno"), cno}, {S("name"), name}},
                rows_.value(row, S("cono")).toInt()}},
              cno);
}

// A row outside the grid or a key without an action gives a default result, and nothing is
// applied.
상태작업결과 옛송장관리::단추(int nkey, int row) {
  if (row < 0 || row >= rows_.rowCount()) return {};
  const auto action = 상태작업_키(nkey);
  if (!action) return {};
  TicketStatusActions::Options o;
  // This path does not go through 쓰기, so the trip adjustment has to be asked for here.
  o.adjustTrips = true;
  o.reissuePreview = false;
  const 상태작업결과 r = actions_.apply(*action, {s_.g.yydate, rows_.value(row, S("cono")).toInt()}, o);
  QString error;
  // Loads again whatever the outcome, so the grid shows the stored state even after a failed
  // action.
  불러오기(&error);
  return r;
}

// Clears both issue flags in the shared globals, so they do not carry over once the window is
// closed.
void 옛송장관리::닫기() {
  s_.g.수정발행 = 0;
  s_.g.임의발행 = 0;
  // The schedule counts from its tickets again; a station that may not write
  // the day leaves it as it is.
  예정쓰기 w(s_.router, s_.g, &s_.log);
  w.재계산(작업일(), 예정번호());
  // Comes after the recalculation, so that the totals are taken from the updated schedule.
  if (s_.dspch) s_.dspch->tot_yejung();
}
