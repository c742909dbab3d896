/*
 * Moves one stored ticket to the values of the operator's boxes and brings the schedule counts
 * along. 수정 passes the date and boxes through 쓰기거절 and 검사, so a refusal opens no transaction, then
 * hands over to 수정한번, which the retry may run again from its start. Inside one attempt the order
 * matters: lock the schedules, read the ticket as it stands, update it, recount, commit. A failed
 * step leaves through fail, whose detail text is also what the retry judges by.
 */
#include "dispatch/ticketpages/ticket_correction.h"

#include <QRegularExpression>
#include <QSqlError>

#include "app/core/dates.h"
#include "app/core/globals.h"
#include "app/core/traffic_log.h"
#include "app/db/connections.h"
#include "app/db/data_router.h"
#include "app/db/write_retry.h"
#include "schedules/schedule_locks.h"
#include "schedules/yejung_apply.h"
#include "tickets/status/ticket_status.h"
#include "tickets/status/ticket_status_service.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The pattern must cover the whole trimmed text, so blanks around it pass: a caller converts the
// trimmed text, or checks the length itself as 시간형식 does.
bool matches(const QString& text, const char* pattern) {
  return QRegularExpression(QRegularExpression::anchoredPattern(S(pattern))).match(text.trimmed()).hasMatch();
}

// The date and number only find the ticket and are not set, so a correction cannot renumber it.
// `chek` is not set either, so the counting state read before the update still holds after it.
const SqlText kUpdate =
    "UPDATE songjang SET code = ?code, scode = ?scode, "
    "saho = ?saho, hcode = ?hcode, hyun = ?hyun, "
    "bcode = ?bcode, bhap = ?bhap, lube = ?lube, nuge2 = "
    "?nuge2, time = ?time, cno = ?cno, name = ?name, "
    "nuge1 = ?nuge1 WHERE date = ?date AND cono = ?cono";

}  // namespace

bool 송장수정::시간형식(const QString& hhmm) {
  // The time is stored as typed, without trimming, so blanks that matches() lets through are
  // refused by the length: " 0745" has five characters against four. "2530" passes as 25 hours 30
  // minutes, "4760" fails on its minutes.
  if (!matches(hhmm, "[0-9]{4}") || hhmm.trimmed().size() != hhmm.size()) return false;
  return hhmm.left(2).toInt() <= 47 && hhmm.mid(2, 2).toInt() <= 59;
}

QString 송장수정::검사(const 송장수정입력& in) {
  // The pattern comes first, so the conversion sees one to four digits; the second test then
  // refuses "0" and "0000".
  if (!matches(in.송장번호, "[0-9]{1,4}") || in.송장번호.trimmed().toInt() <= 0) return S("송장번호를 확인하세요.");
  if (!matches(in.예정번호, "[0-9]{1,2}") || in.예정번호.trimmed().toInt() <= 0)
    return S("예정번호는 1에서 99까지의 숫자로 입력하세요.");
  if (!시간형식(in.시간)) return S("시간은 네 자리 숫자(시분, 예: 0745)로 입력하세요. 시는 47까지입니다.");
  // A digit must stand before the point and at most two after it: "7", "7." and "7.25" pass, ".5",
  // "-1" and "7.255" do not.
  if (!matches(in.출하량, "[0-9]{1,3}(\\.[0-9]{0,2})?")) return S("출하량은 0.00에서 999.99까지의 숫자로 입력하세요.");
  if (!matches(in.출하누계, "[0-9]{1,5}(\\.[0-9]{0,2})?"))
    return S("누계는 0.00에서 99999.99까지의 숫자로 입력하세요.");
  if (!matches(in.대수, "[0-9]{1,4}")) return S("대수는 0에서 9999까지의 숫자로 입력하세요.");
  return {};
}

QString 송장수정::쓰기거절(const QDate& date) const {
  if (g_.viewOnly()) return TicketStatusService::kViewOnly;
  // The correction rewrites what the ticket says: the ticket-editing right, as
  // for deleting and restoring it.
  if (g_.eedit1.trimmed().toUpper() != QLatin1String("Y")) return TicketStatusService::kNoRight;
  // The cut-over date itself is closed, as the comparison includes it. Without a valid cut-over
  // date no lower bound applies, but an invalid working date is still refused.
  if (!date.isValid() || (g_.최초사용일자.isValid() && date <= g_.최초사용일자))
    return TicketStatusService::cutOverMessage(g_.최초사용일자);
  return {};
}

// The detail must keep the database's own words, because the retry decides from them whether
// another attempt is worthwhile. Each failed attempt is logged, including one that is then
// repeated.
송장수정결과 송장수정::fail(const QString& detail) const {
  송장수정결과 r;
  r.결과 = 송장수정결과::종류::실패;
  r.메시지 = kFailed;
  r.상세 = detail;
  if (log_) log_->editlog(S("송장 수정 실패: ") + detail);
  return r;
}

송장수정결과 송장수정::수정(const QDate& date, const 송장수정입력& in) {
  송장수정결과 out;
  if (const QString no = 쓰기거절(date); !no.isEmpty()) {
    out.결과 = 송장수정결과::종류::거절;
    out.메시지 = no;
    return out;
  }
  if (const QString bad = 검사(in); !bad.isEmpty()) {
    out.결과 = 송장수정결과::종류::거절;
    out.메시지 = bad;
    return out;
  }
  // The whole attempt is repeated, not just the broken statement: locks and values read in a
  // failed transaction no longer count, so the next run takes and reads them anew.
  return 다시쓰기::실행([&] { return 수정한번(date, in); },
                        [](const 송장수정결과& r) { return !r.ok() && 다시쓰기::다시할만함(r.상세); });
}

송장수정결과 송장수정::수정한번(const QDate& date, const 송장수정입력& in) {
  송장수정결과 out;
  const int cono = in.송장번호.trimmed().toInt();
  const int code = in.예정번호.trimmed().toInt();
  ServerTransaction tx(router_.connections(), handles::nhnd1);
  if (!tx.active()) return fail(S("transaction: ") + tx.beginError());
  // The schedules first, the one the ticket leaves and the one it joins, in
  // the order every writer takes them; then the ticket.
  QString locked;
  // The number of the schedule being left is not read yet, so the call gets the ticket's date and
  // number beside the target schedule. On failure `locked` holds the reason.
  if (!예정잠금::송장의예정(router_, date, cono, {code}, &locked)) return fail(locked);

  // The ticket as stored, for the schedule it leaves and its truck.
  const QString cursor = S("t_ticket_correction");
  const 처리결과 old = router_.데이타처리("code, cno, chek", "songjang", "date = ?date AND cono = ?cono", cursor,
                                          S("R"), {{S("date"), date}, {S("cono"), cono}});
  if (!old) return fail(old.오류);
  const auto before = router_.cursors().get(cursor);
  // Zero rows means the ticket is gone, two that the number is ambiguous; both end here, before
  // anything is written. The old schedule and truck must be taken now, since the update overwrites
  // them.
  if (before->rowCount() != 1)
    return fail(S("ticket %1 of %2: %3 rows").arg(cono).arg(dates::text(date)).arg(before->rowCount()));
  out.이전예정 = before->value(0, S("code")).toInt();
  out.이전차 = before->value(0, S("cno")).toString();
  out.집계 = 송장상태::집계(before->value(0, S("chek")).toInt());
  router_.cursors().drop(cursor);

  const 처리결과 up = router_.데이타처리(kUpdate, "songjang", "", QString(), S("U"),
                                         {{S("code"), code},
                                          {S("scode"), in.거래처코드},
                                          {S("saho"), in.거래처명},
                                          {S("hcode"), in.현장코드},
                                          {S("hyun"), in.현장명},
                                          {S("bcode"), in.규격코드},
                                          {S("bhap"), in.규격명},
                                          {S("lube"), in.출하량.trimmed().toDouble()},
                                          {S("nuge2"), in.출하누계.trimmed().toDouble()},
                                          {S("time"), in.시간},
                                          {S("cno"), in.차번},
                                          {S("name"), in.기사명},
                                          {S("nuge1"), in.대수.trimmed().toInt()},
                                          {S("date"), date},
                                          {S("cono"), cono}});
  if (!up) return fail(up.오류);
  // A second check on the write itself: any count but one returns before the commit.
  if (up.행수 != 1) return fail(S("update changed %1 rows").arg(up.행수));
  // Both schedules count from their tickets again: the one it joined and the
  // one it left.
  const 처리결과 now = yejung_apply(router_, date, code);
  if (!now) return fail(now.오류);
  // A ticket moved from schedule 3 to 5 recounts 5 above and 3 here; one that stays on 3 is
  // recounted once.
  if (out.이전예정 != code) {
    const 처리결과 left = yejung_apply(router_, date, out.이전예정);
    if (!left) return fail(left.오류);
  }
  QString why;
  if (!tx.commit(&why)) return fail(S("commit: ") + why);
  // The result turns to done only after the commit, so ok() and the truck's trip move cannot
  // report a change that was not stored.
  out.결과 = 송장수정결과::종류::완료;
  out.메시지 = kDone;
  out.cono = cono;
  out.새예정 = code;
  out.새차 = in.차번;
  if (log_)
    log_->editlog(S("송장 수정 %1 %2: 예정 %3 -> %4, 차 %5 -> %6")
                      .arg(dates::text(date))
                      .arg(cono)
                      .arg(out.이전예정)
                      .arg(code)
                      .arg(out.이전차.trimmed(), out.새차.trimmed()));
  return out;
}
