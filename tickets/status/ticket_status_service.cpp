#include "ticket_status_service.h"

#include "core/dates.h"
#include "reissue_print.h"
#include "station.h"
#include "status_transitions.h"
#include "yejung_apply.h"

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
  // Nothing is written from a view-only station, nor into the days that belong
  // to the legacy database.
  if (g.viewOnly()) return refuse(kViewOnly);
  // Only a station with the ticket-editing right changes what a ticket says or
  // where it counts, whichever button or key asked.
  if (편집권한필요(action) && g.eedit1.trimmed().toUpper() != QLatin1String("Y")) return refuse(kNoRight);
  const QDate day = dates::parse(ticket.date);
  if (!day.isValid()) return fail(QStringLiteral("송장 일자가 올바르지 않습니다"), ticket.date);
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

  const QString saveFailed = QStringLiteral("송장 상태를 저장하지 못했습니다.");
  ServerTransaction tx(s_.connections, handles::nhnd1);
  if (!tx.active()) return fail(saveFailed, QStringLiteral("no transaction on ") + handles::nhnd1);
  const QVariantMap key{{QStringLiteral("d"), day}, {QStringLiteral("c"), ticket.cono}};
  const 처리결과 read =
      s_.router.데이타처리("*", "songjang", "date = ?d AND cono = ?c", kTicketCursor, QStringLiteral("R"), key);
  if (!read.ok()) return fail(saveFailed, read.오류);
  const auto found = s_.cursors.get(kTicketCursor);
  if (!found || found->isEmpty())
    return fail(QStringLiteral("송장을 찾을 수 없습니다. (%1 %2번)").arg(ticket.date).arg(ticket.cono), QString());
  QVariantMap row = rowOf(*found, 0);
  const int code = found->value(0, QStringLiteral("code")).toInt();
  const QString cno = found->value(0, QStringLiteral("cno")).toString();
  g.ccode = code;

  const 송장상태::상태 before{
      found->value(0, QStringLiteral("chek")).toInt(), found->value(0, QStringLiteral("chek_cont")).toString(),
      found->value(0, QStringLiteral("remk")).toString(), found->value(0, QStringLiteral("bno")).toString()};
  const 송장상태::전이 t = 송장상태::상태전이(action, before, options);
  상태작업결과 r;
  r.예정번호 = code;
  if (action == 상태작업::수정발행 && !options.correctionStatusFirst) {
    // The editor stores the corrected ticket when it prints; nothing is written here.
    tx.rollback();
    return openCorrection(row, r);
  }
  if (!t.쓰기) return r;

  QVariantMap values = key;
  values.insert(QStringLiteral("chek"), t.후.CHEK);
  values.insert(QStringLiteral("cont"), t.후.CHEK_CONT);
  values.insert(QStringLiteral("remk"), t.후.remk);
  values.insert(QStringLiteral("bno"), t.후.bno);
  const 처리결과 update = s_.router.데이타처리(
      "UPDATE songjang SET chek = ?chek, chek_cont = ?cont, remk = ?remk, bno = ?bno WHERE date = ?d AND cono = ?c",
      "songjang", "", QString(), QStringLiteral("U"), values);
  if (!update.ok()) return fail(saveFailed, update.오류);
  if (update.행수 != 1) return fail(saveFailed, QStringLiteral("%1 rows updated").arg(update.행수));
  if (t.집계변경()) {
    const 처리결과 recount = yejung_apply(s_.router, day, code);
    if (!recount.ok()) return fail(saveFailed, recount.오류);
  }
  QString why;
  if (!tx.commit(&why)) return fail(saveFailed, why);
  r.변경 = true;
  r.집계변경 = t.집계변경();
  s_.log.editlog(QStringLiteral("송장상태 %1 %2번: %3 %4 -> %5 %6")
                     .arg(ticket.date)
                     .arg(ticket.cono)
                     .arg(before.CHEK)
                     .arg(before.CHEK_CONT.trimmed(), QString::number(t.후.CHEK), t.후.CHEK_CONT));

  if (options.adjustTrips && t.운행증감() != 0 && tripCounter)
    tripCounter(cno, t.운행증감() > 0 ? QStringLiteral("UP") : QStringLiteral("DW"));

  // The stored cursor spells its columns as the database does; the buffer
  // takes them without regard to case.
  for (const QString& k :
       {QStringLiteral("CHEK"), QStringLiteral("CHEK_CONT"), QStringLiteral("BNO"), QStringLiteral("REMK")})
    row.remove(k);
  row.insert(QStringLiteral("chek"), t.후.CHEK);
  row.insert(QStringLiteral("chek_cont"), t.후.CHEK_CONT);
  row.insert(QStringLiteral("bno"), t.후.bno);
  row.insert(QStringLiteral("remk"), t.후.remk);
  if (action == 상태작업::수정발행) return openCorrection(row, r);
  if (action == 상태작업::재발행 && printing_) {
    if (!printing_->인쇄(row, {options.reissueForm, options.reissuePreview}, &why)) {
      s_.log.editlog(QStringLiteral("재발행 인쇄 실패: ") + why);
      s_.dialogs.stop(QStringLiteral("송장을 인쇄하지 못했습니다.\n") + why);
      r.오류 = why;
    }
  }
  return r;
}

상태작업결과 TicketStatusService::openCorrection(QVariantMap ticket, 상태작업결과 r) {
  // The ticket row holds no plate prefix: the truck's, not the last print's.
  ticket.insert(QStringLiteral("carnum"),
                printing_ ? 재발행인쇄::값(printing_->차량(재발행인쇄::값(ticket, QStringLiteral("cno")).toString()),
                                           QStringLiteral("rem"))
                                .toString()
                                .trimmed()
                          : QString());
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
