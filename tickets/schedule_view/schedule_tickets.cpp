/*
 * Loads one schedule's tickets for the working date into a list in memory and runs the actions of
 * the ticket view on that list. Renumbering and range reprint both address tickets through the
 * loaded rows, write to the database, then reload, so the list shows what is stored. Schedule code
 * and date are read from the shared globals at each call. Closing recounts the schedule first and
 * refreshes the console afterwards.
 */
#include "tickets/schedule_view/schedule_tickets.h"

#include "app/core/console.h"
#include "app/core/dates.h"
#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/core/traffic_log.h"
#include "app/db/data_router.h"
#include "schedules/schedule_locks.h"
#include "schedules/schedule_writes.h"
#include "schedules/statement.h"
#include "schedules/yejung_apply.h"

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
const QString kCursor = S("myResult");
}  // namespace

// Both numbers are right-aligned in three places: 1 and 12 give "  1 번 부터 12 번 까지".
QString 차량현황문구::범위질문(int from, int to) {
  return QStringLiteral("%1").arg(from, 3) + S(" 번 부터") + QStringLiteral("%1").arg(to, 3) + S(" 번 까지\n") +
         S("재발행 하시겠습니까?");
}

// Read from the globals on each call, not kept at construction, so a changed selection moves the
// next load, write or recount to another schedule.
int 현장별차량현황::예정코드() const { return e_.g.iSelectedPlanCode; }

QDate 현장별차량현황::작업일() const { return dates::parse(e_.g.yydate); }

// Adds every listed row, also one that 송장상태::집계 does not count, so the total can differ from the
// last running volume.
double 현장별차량현황::lube_total() const {
  double sum = 0;
  for (const 현장송장& r : rows_) sum += r.lube;
  return sum;
}

bool 현장별차량현황::불러오기() {
  const 처리결과 r = e_.router.데이타처리(
      "code, scode, saho, hcode, hyun, bcode, bhap, lube, time, cno, name, nuge1, nuge2, bno, chek_cont, cono, "
      "chek, remk",
      "songjang", "date = ?v_date AND code = ?v_code AND COALESCE(chek, 0) <> 1 ORDER BY time, nuge1, cono", kCursor,
      S("R"), {{S("v_date"), 작업일()}, {S("v_code"), 예정코드()}});
  // Cleared before the result is checked: after a failed read the list is empty and does not show
  // old tickets.
  rows_.clear();
  if (!r) {
    e_.dialogs.show(
        {S("송장 자료를 읽을 수 없습니다."), S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return false;
  }
  const auto c = e_.router.cursors().get(kCursor);
  for (int i = 0; c && i < c->rowCount(); ++i) {
    auto t = [&](const char* f) { return c->value(i, S(f)).toString().trimmed(); };
    현장송장 s;
    s.code = c->value(i, S("code")).toInt();
    s.scode = t("scode");
    s.saho = t("saho");
    s.hcode = t("hcode");
    s.hyun = t("hyun");
    s.bcode = t("bcode");
    s.bhap = t("bhap");
    s.lube = c->value(i, S("lube")).toDouble();
    s.time = t("time");
    s.cno = t("cno");
    s.name = t("name");
    s.nuge1 = c->value(i, S("nuge1")).toInt();
    s.nuge2 = c->value(i, S("nuge2")).toDouble();
    s.bno = t("bno");
    s.chek_cont = t("chek_cont");
    s.cono = c->value(i, S("cono")).toInt();
    s.chek = c->value(i, S("chek")).toInt();
    s.remk = t("remk");
    rows_.push_back(s);
  }
  e_.router.cursors().drop(kCursor);
  return true;
}

int 현장별차량현황::누계수정(int currentRow) {
  if (!e_.dialogs.yesDeleting(차량현황문구::누계질문, 차량현황문구::질문제목)) return currentRow;
  예정쓰기 guard(e_.router, e_.g);
  if (const QString no = guard.쓰기거절(작업일()); !no.isEmpty()) {
    e_.dialogs.show({no, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return currentRow;
  }
  // The ticket number is kept because a row index may point to another ticket after the reload; 0
  // stands for no valid row.
  const int remembered = currentRow >= 0 && currentRow < 건수() ? rows_[size_t(currentRow)].cono : 0;
  {
    // The inner block destroys the transaction object before the list is read again below.
    Connections& c = e_.router.connections();
    ServerTransaction tx(c, handles::nhnd1);
    QSqlDatabase db = c.database(handles::nhnd1);
    int count = 0;
    double sum = 0;
    bool ok = tx.active();
    QSqlError error = db.lastError();
    // The schedule before its tickets, as every writer locks them.
    QString locked;
    if (ok && !예정잠금::잠금(e_.router, 작업일(), {예정코드()}, &locked)) {
      ok = false;
      error = QSqlError(locked, {}, QSqlError::StatementError);
    }
    for (const 현장송장& s : rows_) {
      if (!ok) break;
      // A ticket that does not count takes no number and adds no volume.
      if (!송장상태::집계(s.chek)) continue;
      // Volumes 6, 5 and 4 with the second ticket not counting store 1 / 6 on the first and 2 / 10
      // on the third.
      ++count;
      sum += s.lube;
      const 문장::결과 up =
          문장::실행(db, S("UPDATE songjang SET nuge1 = ?n1, nuge2 = ?n2 WHERE date = ?v_date AND cono = ?cono"),
                     {{S("n1"), count}, {S("n2"), sum}, {S("v_date"), 작업일()}, {S("cono"), s.cono}}, e_.log);
      if (!up) {
        ok = false;
        error = up.오류;
      }
    }
    QString why;
    if (!ok || !tx.commit(&why)) {
      e_.dialogs.show({차량현황문구::누계실패 + u'\n' + 문장::오류설명(error, handles::nhnd1), 문장::kErrorTitle,
                       DialogService::Icon::None, DialogService::Buttons::Ok});
    }
  }
  불러오기();
  for (int i = 0; i < 건수(); ++i)
    if (rows_[size_t(i)].cono == remembered) return i;
  // A ticket no longer listed, or none remembered, falls back to the first row; an empty list
  // gives -1.
  return 건수() > 0 ? 0 : -1;
}

bool 현장별차량현황::범위재발행(int from, int to) {
  if (from > to || from < 1) {
    e_.dialogs.show({차량현황문구::범위오류, S("확인"), DialogService::Icon::Stop, DialogService::Buttons::Ok});
    return false;
  }
  if (!e_.dialogs.yes(차량현황문구::범위질문(from, to), 차량현황문구::질문제목)) return false;
  if (!e_.actions) {
    e_.dialogs.show(
        {S("송장 재발행을 할 수 없습니다."), S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return false;
  }
  // A copy, so the loop does not depend on rows_. Both ends are capped at the list size: 2 to 4
  // takes indexes 1 to 3, and 5 to 9 of three rows takes nothing.
  const std::vector<현장송장> range(rows_.begin() + std::min(from - 1, 건수()), rows_.begin() + std::min(to, 건수()));
  TicketStatusActions::Options o;
  o.ask = false;  // the range question was asked
  for (const 현장송장& s : range) {
    if (s.chek == 1) continue;
    // A failure that is not a refusal does not stop the loop; the next ticket is still tried.
    const 상태작업결과 r = e_.actions->apply(상태작업::재발행, {e_.g.yydate, s.cono}, o);
    // A refusal (view-only station, cut-over date) holds for every row.
    if (r.거절) break;
  }
  불러오기();
  return true;
}

void 현장별차량현황::닫기() {
  예정쓰기 w(e_.router, e_.g, e_.log);
  const 쓰기결과 r = w.재계산(작업일(), 예정코드());
  // A refused recount stays silent while another failure is shown; the console is refreshed in
  // either case.
  if (!r.ok() && !r.거절())
    e_.dialogs.show({r.메시지, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
  if (e_.console) e_.console->tot_yejung();
}
