#include "tickets/status/ticket_status_service.h"

#include "app/core/dates.h"
#include "app/db/write_retry.h"
#include "app/station.h"
#include "schedules/schedule_locks.h"
#include "schedules/yejung_apply.h"
#include "tickets/status/reissue_print.h"
#include "tickets/status/status_transitions.h"

namespace {

const QString kTicketCursor = QStringLiteral("t_status_ticket");

QVariantMap rowOf(const Cursor& c, int r) {
  QVariantMap out;
  for (const QString& col : c.columns()) out.insert(col, c.value(r, col));
  return out;
}

}  // namespace

TicketStatusService::TicketStatusService(Station& station, 재발행인쇄* printing) : s_(station), printing_(printing) {
  tripCounter = [this](const QString& cno, const QString& direction) {
    if (s_.dspch) s_.dspch->carupdw(cno, direction);
  };
}

QString TicketStatusService::cutOverMessage(const QDate& cutOver) {
  return QStringLiteral("최초사용일자(%1)까지의 자료는 조회만 됩니다").arg(dates::text(cutOver));
}

상태작업결과 TicketStatusService::refuse(const QString& message) {
  s_.dialogs.inform(message, QString(), DialogService::Icon::Exclamation);
  상태작업결과 r;
  r.거절 = true;
  return r;
}

상태작업결과 TicketStatusService::fail(const QString& message, const QString& detail) {
  // The operator gets the short message; what the driver said goes to the log.
  s_.log.editlog(QStringLiteral("송장상태 ") + message + QStringLiteral(": ") + detail);
  s_.dialogs.stop(message);
  상태작업결과 r;
  r.오류 = message;
  return r;
}

상태작업결과 TicketStatusService::apply(상태작업 action, const 송장위치& ticket, const Options& options) {
  Globals& g = s_.g;
  // A view-only station changes nothing; it may still print a lost ticket
  // again, which leaves the stored ticket as it is.
  const bool reprintOnly = g.viewOnly();
  if (reprintOnly && action != 상태작업::재발행) return refuse(kViewOnly);
  // Only a station with the ticket-editing right changes what a ticket says or
  // where it counts, whichever button or key asked.
  if (편집권한필요(action) && g.eedit1.trimmed().toUpper() != QLatin1String("Y")) return refuse(kNoRight);
  const QDate day = dates::parse(ticket.date);
  if (!day.isValid()) return fail(QStringLiteral("송장 일자가 올바르지 않습니다"), ticket.date);
  // Nothing is written into, nor printed from, the days that belong to the
  // legacy database.
  if (g.최초사용일자.isValid() && day <= g.최초사용일자) return refuse(cutOverMessage(g.최초사용일자));
  // Enter on the delete question keeps the ticket.
  auto agreed = [&] {
    return action == 상태작업::삭제 ? s_.dialogs.yesDeleting(송장상태::질문(action), kTitle)
                                    : s_.dialogs.yes(송장상태::질문(action), kTitle);
  };
  if (options.ask && !agreed()) {
    상태작업결과 r;
    r.거절 = true;
    return r;
  }
  if (action == 상태작업::재발행) return reissue(day, ticket, options, reprintOnly);

  저장결과 saved = store(action, day, ticket, options);
  상태작업결과& r = saved.결과;
  if (!saved.찾음 || !r.오류.isEmpty()) return r;
  if (action == 상태작업::수정발행 && !options.correctionStatusFirst) return openCorrection(saved.행, r);
  if (!r.변경) return r;
  if (options.adjustTrips && saved.전이.운행증감() != 0 && tripCounter)
    tripCounter(saved.차량, saved.전이.운행증감() > 0 ? QStringLiteral("UP") : QStringLiteral("DW"));
  if (action == 상태작업::수정발행) return openCorrection(saved.행, r);
  return r;
}

상태작업결과 TicketStatusService::reissue(const QDate& day, const 송장위치& ticket, const Options& options,
                                         bool reprintOnly) {
  // The paper goes out first: a ticket is marked reissued only once its print
  // could be started, so a station that cannot print changes nothing.
  const QString cursor = QStringLiteral("t_status_reprint");
  const 처리결과 read = s_.router.데이타처리("*", "songjang", "date = ?d AND cono = ?c", cursor, QStringLiteral("R"),
                                            {{QStringLiteral("d"), day}, {QStringLiteral("c"), ticket.cono}});
  if (!read.ok()) return fail(QStringLiteral("송장을 읽지 못했습니다."), read.오류);
  const auto found = s_.cursors.get(cursor);
  if (!found || found->isEmpty())
    return fail(QStringLiteral("송장을 찾을 수 없습니다. (%1 %2번)").arg(ticket.date).arg(ticket.cono), QString());
  QVariantMap row = rowOf(*found, 0);
  s_.cursors.drop(cursor);
  상태작업결과 r;
  r.예정번호 = 재발행인쇄::값(row, QStringLiteral("code")).toInt();
  s_.g.ccode = r.예정번호;
  if (!reprintOnly) {
    // What the paper shows is the ticket as it will be stored.
    const 송장상태::전이 t = 송장상태::상태전이(상태작업::재발행, 상태of(row), options);
    row = withStatus(row, t.후);
  }

  QString where;
  if (printing_) {
    QString why;
    if (!printing_->인쇄(row, {options.reissueForm, options.reissuePreview, 재발행인쇄::k재발행}, &why, &where)) {
      s_.log.editlog(QStringLiteral("재발행 인쇄 실패 %1 %2번: ").arg(ticket.date).arg(ticket.cono) + why);
      s_.dialogs.stop(QStringLiteral("송장을 인쇄하지 못했습니다.\n") + why +
                      (reprintOnly ? QString() : QStringLiteral("\n재발행 표시는 하지 않았습니다.")));
      r.오류 = why;
      return r;
    }
  }
  const QString went = where.isEmpty() ? QStringLiteral("인쇄 안 함") : where;
  if (reprintOnly) {
    s_.log.editlog(
        QStringLiteral("재발행 인쇄 %1 %2번 (조회용, 상태 그대로): %3").arg(ticket.date).arg(ticket.cono).arg(went));
    return r;
  }
  s_.log.editlog(QStringLiteral("재발행 인쇄 %1 %2번: %3").arg(ticket.date).arg(ticket.cono).arg(went));

  // The paper is out; should the mark fail, the operator is told so.
  저장결과 saved = store(상태작업::재발행, day, ticket, options, kReissuedNotMarked);
  if (!saved.결과.오류.isEmpty()) return saved.결과;
  if (options.adjustTrips && saved.전이.운행증감() != 0 && tripCounter)
    tripCounter(saved.차량, saved.전이.운행증감() > 0 ? QStringLiteral("UP") : QStringLiteral("DW"));
  return saved.결과;
}

송장상태::상태 TicketStatusService::상태of(const QVariantMap& row) {
  return {재발행인쇄::값(row, QStringLiteral("chek")).toInt(), 재발행인쇄::값(row, QStringLiteral("chek_cont")).toString(),
          재발행인쇄::값(row, QStringLiteral("remk")).toString(), 재발행인쇄::값(row, QStringLiteral("bno")).toString()};
}

QVariantMap TicketStatusService::withStatus(QVariantMap row, const 송장상태::상태& after) {
  // The stored cursor spells its columns as the database does; the buffer
  // takes them without regard to case.
  for (const QString& k : row.keys())
    for (const char* c : {"chek", "chek_cont", "bno", "remk"})
      if (k.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) row.remove(k);
  row.insert(QStringLiteral("chek"), after.CHEK);
  row.insert(QStringLiteral("chek_cont"), after.CHEK_CONT);
  row.insert(QStringLiteral("bno"), after.bno);
  row.insert(QStringLiteral("remk"), after.remk);
  return row;
}

TicketStatusService::저장결과 TicketStatusService::store(상태작업 action, const QDate& day, const 송장위치& ticket,
                                                       const Options& options, const QString& saveFailed) {
  저장결과 out;
  상태작업결과& r = out.결과;
  const QString notFound = QStringLiteral("송장을 찾을 수 없습니다. (%1 %2번)").arg(ticket.date).arg(ticket.cono);
  // One run of the transaction; a deadlock or a busy file the server broke it
  // off for is run again before the operator hears of it.
  struct 한번 {
    bool ok = false;
    QString 메시지, 상세;
    bool 끝 = false;  // nothing to write, or the editor opens: no commit
  };
  int code = 0;
  송장상태::상태 before;
  auto once = [&]() -> 한번 {
    ServerTransaction tx(s_.connections, handles::nhnd1);
    if (!tx.active()) return {false, saveFailed, tx.beginError()};
    // The ticket's schedule is locked before the ticket, as every writer
    // locks them.
    QString why;
    bool missing = false;
    const std::optional<int> locked = 예정잠금::송장의예정(s_.router, day, ticket.cono, {}, &why, &missing);
    if (!locked) return missing ? 한번{false, notFound, {}} : 한번{false, saveFailed, why};
    // The status is read inside the transaction that writes it, so the
    // recount follows the ticket as it stands now.
    const QVariantMap key{{QStringLiteral("d"), day}, {QStringLiteral("c"), ticket.cono}};
    const 처리결과 read =
        s_.router.데이타처리("*", "songjang", "date = ?d AND cono = ?c", kTicketCursor, QStringLiteral("R"), key);
    if (!read.ok()) return {false, saveFailed, read.오류};
    const auto found = s_.cursors.get(kTicketCursor);
    if (!found || found->isEmpty()) return {false, notFound, {}};
    out.찾음 = true;
    out.행 = rowOf(*found, 0);
    code = found->value(0, QStringLiteral("code")).toInt();
    out.차량 = found->value(0, QStringLiteral("cno")).toString();
    before = 상태of(out.행);
    out.전이 = 송장상태::상태전이(action, before, options);
    const 송장상태::전이& t = out.전이;
    if ((action == 상태작업::수정발행 && !options.correctionStatusFirst) || !t.쓰기) return {true, {}, {}, true};

    QVariantMap values = key;
    values.insert(QStringLiteral("chek"), t.후.CHEK);
    values.insert(QStringLiteral("cont"), t.후.CHEK_CONT);
    values.insert(QStringLiteral("remk"), t.후.remk);
    values.insert(QStringLiteral("bno"), t.후.bno);
    const 처리결과 update = s_.router.데이타처리(
        "UPDATE songjang SET chek = ?chek, chek_cont = ?cont, remk = ?remk, bno = ?bno WHERE date = ?d AND cono = ?c",
        "songjang", "", QString(), QStringLiteral("U"), values);
    if (!update.ok()) return {false, saveFailed, update.오류};
    if (update.행수 != 1) return {false, saveFailed, QStringLiteral("%1 rows updated").arg(update.행수)};
    if (t.집계변경()) {
      const 처리결과 recount = yejung_apply(s_.router, day, code);
      if (!recount.ok()) return {false, saveFailed, recount.오류};
    }
    if (!tx.commit(&why)) return {false, saveFailed, why};
    return {true, {}, {}};
  };
  const 한번 done = 다시쓰기::실행(once, [](const 한번& o) { return !o.ok && 다시쓰기::다시할만함(o.상세); });
  if (!done.ok) {
    r = fail(done.메시지, done.상세);
    return out;
  }
  s_.g.ccode = code;
  r.예정번호 = code;
  if (done.끝) return out;
  const 송장상태::전이& t = out.전이;
  r.변경 = true;
  r.집계변경 = t.집계변경();
  s_.log.editlog(QStringLiteral("송장상태 %1 %2번: %3 %4 -> %5 %6")
                     .arg(ticket.date)
                     .arg(ticket.cono)
                     .arg(before.CHEK)
                     .arg(before.CHEK_CONT.trimmed(), QString::number(t.후.CHEK), t.후.CHEK_CONT));
  out.행 = withStatus(out.행, t.후);
  return out;
}

상태작업결과 TicketStatusService::openCorrection(QVariantMap ticket, 상태작업결과 r) {
  // The ticket row holds no plate prefix: the truck's, not the last print's.
  ticket.insert(QStringLiteral("carnum"),
                printing_ ? 재발행인쇄::값(printing_->차량(재발행인쇄::값(ticket, QStringLiteral("cno")).toString()),
                                           QStringLiteral("rem"))
                                .toString()
                                .trimmed()
                          : QString());
  // And what the paper showed of its schedule.
  if (printing_) {
    const QVariantMap line = printing_->예정값(재발행인쇄::값(ticket, QStringLiteral("date")), r.예정번호);
    for (auto it = line.begin(); it != line.end(); ++it) ticket.insert(it.key(), it.value());
  }
  QString why;
  if (!재발행인쇄::버퍼기록(s_.local, ticket, &why)) {
    s_.log.editlog(QStringLiteral("수정발행 버퍼: ") + why);
    s_.dialogs.stop(QStringLiteral("송장 인쇄 버퍼에 쓰지 못했습니다.\n") + why);
    r.오류 = why;
    return r;
  }
  s_.g.수정발행 = 1;
  s_.g.임의발행 = 0;
  if (correctionEditor) correctionEditor();
  return r;
}
