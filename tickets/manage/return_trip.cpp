/*
 * Moves one ticket's load to another schedule of the working date by retiring the old ticket and
 * issuing a new one. 열기 loads the ticket into ticket_; 실행 checks the request, reads the target
 * schedule and hands it to 저장, which does the writing in one transaction. 저장 leaves the finished
 * row in printed_, and 실행 prints from that only after the commit. A successful 열기 must come first:
 * with ticket_ empty, 실행 returns without doing anything.
 */
#include "tickets/manage/return_trip.h"

#include <QFile>

#include "app/core/dates.h"
#include "app/station.h"
#include "schedules/schedule_locks.h"
#include "schedules/yejung_apply.h"
#include "tickets/issue/ticket_store.h"
#include "tickets/manage/ticket_rules.h"
#include "tickets/status/reissue_print.h"
#include "tickets/status/ticket_status.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

QVariantMap lowerRow(const Cursor& c, int r) {
  QVariantMap out;
  for (const QString& col : c.columns()) out.insert(col.toLower(), c.value(r, col));
  return out;
}

}  // namespace

QString 회차발행::글(const char* column) const { return ticket_.value(S(column)).toString().trimmed(); }

// ticket_ is cleared before the read, so a failed open leaves nothing for 실행 to move. The error
// text separates a failed read from a number without a ticket.
bool 회차발행::열기(int cono, QString* error) {
  ticket_.clear();
  const 처리결과 r = s_.router.데이타처리("*", "songjang", "date = ?d AND cono = ?c", S("t_hoycar"), S("R"),
                                          {{S("d"), dates::parse(s_.g.yydate)}, {S("c"), cono}});
  if (!r.ok() || r.행수 == 0) {
    if (error)
      *error = r.ok() ? QStringLiteral("송장을 찾을 수 없습니다. (%1 %2번)").arg(s_.g.yydate).arg(cono) : r.오류;
    return false;
  }
  ticket_ = lowerRow(*s_.cursors.get(S("t_hoycar")), 0);
  return true;
}

// Both conditions are needed: calling an empty std::function would throw.
void 회차발행::새로고침() {
  if (QFile::exists(s_.folder.path(S("CARDISP.$$$"))) && 차량현황새로고침) 차량현황새로고침();
}

// Needs a loaded ticket_ and a non-null why. The steps build on one another, so their order
// matters; a return before the commit leaves newCono_ and printed_ as they were.
bool 회차발행::저장(int newCode, const QVariantMap& schedule, const QString& time, QString* why) {
  const QDate day = dates::parse(s_.g.yydate);
  const int oldCono = ticket_.value(S("cono")).toInt();
  const int oldCode = ticket_.value(S("code")).toInt();
  const double lube = ticket_.value(S("lube")).toDouble();
  QSqlDatabase db = s_.connections.database(handles::nhnd1);
  TicketStore numbers(db, s_.connections.dialect(handles::nhnd1));
  // The day's highest number is read before the transaction; the counter is
  // its first statement.
  const auto floor = numbers.highestCono(day, why);
  if (!floor) return false;
  ServerTransaction tx(s_.connections, handles::nhnd1);
  if (!tx.active()) {
    *why = S("no transaction");
    return false;
  }
  const auto cono = numbers.takeNumber(day, *floor, why);
  if (!cono) return false;
  // The two schedules before the tickets, as every writer locks them.
  if (!예정잠금::잠금(s_.router, day, {oldCode, newCode}, why)) return false;

  // expect is the exact number of rows the update must touch; -1 accepts any number, including
  // none. Expecting 1 for the old ticket stops a load from being issued again when another station
  // has meanwhile deleted or returned it.
  auto run = [&](const SqlText& sql, const QVariantMap& values, int expect) {
    const 처리결과 r = s_.router.데이타처리(sql, "songjang", "", QString(), S("U"), values);
    if (!r.ok()) {
      *why = r.오류;
      return false;
    }
    if (expect >= 0 && r.행수 != expect) {
      *why = QStringLiteral("%1 rows changed").arg(r.행수);
      return false;
    }
    return true;
  };
  // The old ticket leaves the counts (only while it still counts: another
  // station may have deleted it meanwhile).
  if (!run("UPDATE songjang SET chek = 5, chek_cont = '회차' WHERE date = ?d AND cono = ?c AND "
           "COALESCE(chek, 0) NOT IN (1, 5)",
           {{S("d"), day}, {S("c"), oldCono}}, 1))
    return false;

  // The new ticket: the old one's truck, driver, load, plant and materials,
  // the new schedule's customer, site, mix and contacts.
  const auto stored = s_.cursors.get(S("t_hoycar"));
  QStringList columns;
  for (const QString& c : stored->columns())
    if (c.compare(S("ISSUE_TOKEN"), Qt::CaseInsensitive) != 0) columns << c;
  Cursor fresh(columns);
  QVariantMap values;
  for (const QString& c : columns) values.insert(c, ticket_.value(c.toLower()));
  // Writes under the cursor's own spelling of the column; a name the row does not have is ignored,
  // so no extra column reaches the insert.
  auto set = [&](const char* column, const QVariant& v) {
    for (const QString& c : columns)
      if (c.compare(S(column), Qt::CaseInsensitive) == 0) values.insert(c, v);
  };
  set("code", newCode);
  set("cono", int(*cono));
  set("chek", 0);
  set("chek_cont", QString(4, u' '));
  set("time", time);
  for (const char* f : {"scode", "saho", "hcode", "hyun", "bcode", "bhap", "s_tel", "h_tel", "s_ger", "s_hyun"})
    set(f, schedule.value(S(f)));
  set("nuge1", 0);
  set("nuge2", 0.0);
  fresh.appendRecord(values);
  s_.cursors.put(S("t_hoycar_new"), fresh);
  const 처리결과 ins = s_.router.데이타처리("", "songjang", "", S("t_hoycar_new"), S("P"));
  if (!ins.ok()) {
    *why = ins.오류;
    return false;
  }
  // Both recounts come after the old ticket is marked and the new one stored, so the target
  // schedule's figures include this load and the old schedule's no longer do.
  for (int code : {oldCode, newCode}) {
    const 처리결과 rc = yejung_apply(s_.router, day, code);
    if (!rc.ok()) {
      *why = rc.오류;
      return false;
    }
  }
  const 처리결과 counted = s_.router.데이타처리("nuge, ch", "yejung", "date = ?d AND code = ?c", S("t_hoycar_ye"),
                                                S("R"), {{S("d"), day}, {S("c"), newCode}});
  if (!counted.ok() || counted.행수 != 1) {
    *why = counted.ok() ? S("the new schedule is gone") : counted.오류;
    return false;
  }
  // The recounted figures replace the zeros the new ticket was inserted with: a schedule now at
  // nuge 4 and ch 24.0 gives the ticket nuge1 4 and nuge2 24.0.
  const auto ye = s_.cursors.get(S("t_hoycar_ye"));
  const int nuge1 = ye->value(0, S("nuge")).toInt();
  const double nuge2 = ye->value(0, S("ch")).toDouble();
  if (!run("UPDATE songjang SET nuge1 = ?n1, nuge2 = ?n2 WHERE date = ?d AND cono = ?c",
           {{S("n1"), nuge1}, {S("n2"), nuge2}, {S("d"), day}, {S("c"), int(*cono)}}, 1))
    return false;
  const 처리결과 last =
      s_.router.데이타처리("UPDATE yejung SET f_carno = ?cno WHERE date = ?d AND code = ?c", "yejung", "", QString(),
                           S("U"), {{S("cno"), 글("cno")}, {S("d"), day}, {S("c"), newCode}});
  if (!last.ok()) {
    *why = last.오류;
    return false;
  }
  // The old schedule's later tickets were numbered with this load in them.
  if (!run("UPDATE songjang SET nuge1 = nuge1 - 1, nuge2 = nuge2 - ?lube WHERE date = ?d AND code = ?code AND "
           "cono > ?c",
           {{S("lube"), lube}, {S("d"), day}, {S("code"), oldCode}, {S("c"), oldCono}}, -1))
    return false;
  // By now the old schedule's later tickets have moved down by one load: with 6.0 taken out, one
  // that read 3 and 18.0 reads 2 and 12.0. The tickets before it keep their figures.
  if (!tx.commit(why)) return false;

  newCono_ = int(*cono);
  printed_.clear();
  // The two inserts after this loop must stay behind it, because values still holds zeros for
  // nuge1 and nuge2.
  for (auto it = values.begin(); it != values.end(); ++it) printed_.insert(it.key().toLower(), it.value());
  printed_.insert(S("nuge1"), nuge1);
  printed_.insert(S("nuge2"), nuge2);
  s_.log.editlog(QStringLiteral("회차발행 %1: %2번 예정 %3 -> %4번 예정 %5")
                     .arg(s_.g.yydate)
                     .arg(oldCono)
                     .arg(oldCode)
                     .arg(newCono_)
                     .arg(newCode));
  return true;
}

회차발행::결과 회차발행::실행(int newCode, const QString& newTime) {
  auto refuse = [&](const QString& why) {
    s_.dialogs.show({why, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return 결과::거절;
  };
  if (ticket_.isEmpty()) return 결과::닫기;
  if (newCode == ticket_.value(S("code")).toInt()) {
    새로고침();
    return 결과::닫기;
  }
  const QDate day = dates::parse(s_.g.yydate);
  if (const QString no = 송장규칙::쓰기거절(s_.g, day, true); !no.isEmpty()) return refuse(no);
  // This status dates from 열기 and may be out of date; the update in 저장 tests the stored row again.
  if (!송장상태::집계(ticket_.value(S("chek")).toInt())) return refuse(k셈밖);
  if (newCode < 1 || newCode > 99) return refuse(송장규칙::k예정번호오류);
  QString time = newTime.trimmed();
  // A dash anywhere in the text means the clock's time, so a half-typed "14-" is replaced as well.
  if (time.isEmpty() || time.contains(u'-')) time = 송장규칙::시각(s_.clock.now().time());
  if (!송장규칙::시간맞음(time)) return refuse(송장규칙::k시간오류);
  const 처리결과 r = s_.router.데이타처리("*", "yejung", "date = ?d AND code = ?c", S("t_hoycar_sched"), S("R"),
                                          {{S("d"), day}, {S("c"), newCode}});
  if (!r.ok()) {
    s_.dialogs.stop(k실패 + u'\n' + r.오류);
    return 결과::실패;
  }
  if (r.행수 == 0) return refuse(송장규칙::예정없음(newCode));
  const QVariantMap schedule = lowerRow(*s_.cursors.get(S("t_hoycar_sched")), 0);

  QString why;
  if (!저장(newCode, schedule, time, &why)) {
    s_.log.editlog(S("회차발행 실패: ") + why);
    s_.dialogs.stop(k실패);
    return 결과::실패;
  }
  if (printing_) {
    QString error;
    // The move is already committed, so a failed print leaves the result at 완료. Without a
    // printing_ object the load is moved and nothing is printed.
    if (!printing_->인쇄(printed_, {QString(), false, 재발행인쇄::k회차발행}, &error)) {
      s_.log.editlog(S("회차발행 인쇄 실패: ") + error);
      s_.dialogs.stop(QStringLiteral("송장을 인쇄하지 못했습니다.\n") + error);
    }
  }
  새로고침();
  return 결과::완료;
}
