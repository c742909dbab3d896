/*
 * Edits a private copy of one print-buffer record and prints it, storing it first when the editor
 * was opened for a correction. The constructor fixes the mode, loads copy_ and remembers the date,
 * number and status the ticket had; the look-ups and boxes then change copy_ alone through 설정. 인쇄
 * drives the rest: it checks rights and values, asks the operator, runs 저장 for a correction,
 * completes the fields the paper needs, writes the buffer and prints. 저장 repeats 저장한번, one whole
 * transaction, while the failure is worth retrying, and moves truck trips only after it has
 * succeeded.
 */
#include "tickets/manage/ticket_editor.h"

#include <QFile>

#include "app/core/dates.h"
#include "app/db/write_retry.h"
#include "app/local/local_tables.h"
#include "app/station.h"
#include "schedules/schedule_locks.h"
#include "schedules/yejung_apply.h"
#include "tickets/manage/ticket_rules.h"
#include "tickets/status/reissue_print.h"
#include "tickets/status/ticket_status.h"
#include "tickets/status/ticket_status_service.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// A text that dates::parse does not take is tried by its first ten characters as an ISO date,
// which drops a time part behind the day. Anything else gives an invalid QDate.
QDate asDate(const QVariant& v) {
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  const QString t = v.toString().trimmed();
  const QDate d = dates::parse(t);
  return d.isValid() ? d : QDate::fromString(t.left(10), Qt::ISODate);
}

// The schedule columns the ticket keeps as its own when the schedule pick
// copies a schedule into the editor.
bool keptByTicket(const QString& column) {
  static const QStringList kept{S("date"), S("code"), S("cono"), S("time"), S("lube"), S("cno"), S("name")};
  return kept.contains(column, Qt::CaseInsensitive);
}

}  // namespace

송장편집::송장편집(환경 env) : s_(env.s), printing_(env.printing), find_(env.s.router, env.picks, env.s.dialogs) {
  // The mode is decided once; later changes of the shared flag do not reach this editor.
  correcting_ = s_.g.수정발행 == 1;
  QString error;
  LocalTable buffer = s_.local.table(localtables::song3_prt, &error);
  if (buffer.valid()) {
    copy_ = buffer.first(&error);
    // An empty buffer still gives the copy the table's field names with null values, so 설정 finds
    // them and keeps their spelling.
    if (copy_.isEmpty())
      for (const QString& f : buffer.fieldNames()) copy_.insert(f, QVariant());
  }
  if (!error.isEmpty()) s_.log.editlog(S("송장발행 버퍼: ") + error);
  // date_ and cono_ are the key of the status read below and of the save, so they must be set
  // before either.
  date_ = asDate(값(S("date")));
  cono_ = 값(S("cono")).toInt();
  code_ = 값(S("code")).toInt();
  cno_ = 글(S("cno"));
  if (correcting_) {
    // The status the ticket has now: a cancel or restore that another station
    // makes while this editor is open is not undone by its save.
    const 처리결과 now = s_.router.데이타처리("chek", "songjang", "date = ?d AND cono = ?c", S("t_zelk_chek"), S("R"),
                                            {{S("d"), date_}, {S("c"), cono_}});
    const auto rows = s_.cursors.get(S("t_zelk_chek"));
    // Without a stored row the buffer's own status is used; if that is missing too, openedChek_
    // stays empty and the save skips its comparison.
    if (now.ok() && rows && !rows->isEmpty()) {
      openedChek_ = rows->value(0, S("chek")).toInt();
    } else if (값(S("chek")).isValid()) {
      openedChek_ = 값(S("chek")).toInt();
    }
    s_.cursors.drop(S("t_zelk_chek"));
  }
  // The hook captures this, so the editor must stay where it was built while the hook can be
  // called. Without a running console no count is moved.
  tripCounter = [this](const QString& cno, const QString& direction) {
    if (s_.dspch) s_.dspch->carupdw(cno, direction);
  };
  송장종류정리();
}

QString 송장편집::모드() const { return correcting_ ? S("수정발행") : S("임의발행"); }

QVariant 송장편집::값(const QString& field) const { return 재발행인쇄::값(copy_, field); }

void 송장편집::설정(const QString& field, const QVariant& v) {
  // The date box holds "YYYY.MM.DD"; the buffer a date.
  const QVariant value = field.compare(QLatin1String("date"), Qt::CaseInsensitive) == 0 ? QVariant(asDate(v)) : v;
  // The existing key is reused whatever its case, so a field does not get a second entry under
  // another spelling.
  for (auto it = copy_.begin(); it != copy_.end(); ++it)
    if (it.key().compare(field, Qt::CaseInsensitive) == 0) {
      it.value() = value;
      return;
    }
  copy_.insert(field, value);
}

QString 송장편집::출하자() const {
  return s_.local.table(localtables::hoching).first().value(S("출하자")).toString().trimmed();
}

bool 송장편집::출하자설정(const QString& name, QString* error) {
  LocalTable t = s_.local.table(localtables::hoching, error);
  if (!t.valid()) return false;
  // The first record is the one used; an empty table gets a new record first. A record number of 0
  // or less counts as failure.
  const std::vector<int> recnos = t.recnos(false, error);
  const int recno = recnos.empty() ? t.append({}, error) : recnos.front();
  return recno > 0 && t.update(recno, {{S("출하자"), name}}, error);
}

QString 송장편집::송장종류정리() {
  // toInt gives 0 for a null or non-numeric prt, so those read as "자사송장" too.
  if (값(S("prt")).toInt() != 0) 설정(S("prt"), 1);
  return 값(S("prt")).toInt() == 0 ? S("자사송장") : S("타사송장");
}

void 송장편집::현장코드입력() {
  설정(S("scode"), QString());
  설정(S("saho"), QString());
  설정(S("hyun"), QString());
}

void 송장편집::출하시간지금() { 설정(S("time"), 송장규칙::시각(s_.clock.now().time())); }

bool 송장편집::거래처현장찾기(const QString& text) {
  // An empty result leaves the copy untouched; the same holds for the four look-ups that follow.
  const auto r = find_.거래처현장(text);
  if (!r) return false;
  설정(S("scode"), r->scode);
  설정(S("saho"), r->saho);
  설정(S("hcode"), r->hcode);
  설정(S("hyun"), r->hyun);
  return true;
}

bool 송장편집::차량찾기(const QString& text) {
  const auto r = find_.차량(text, false, false);
  if (!r) return false;
  설정(S("cno"), r->코드);
  설정(S("name"), r->이름);
  // The plate prefix printed before the number is the chosen truck's.
  설정(S("carnum"), 재발행인쇄::값(printing_.차량(r->코드), S("rem")).toString().trimmed());
  return true;
}

bool 송장편집::규격찾기(const QString& text) {
  const auto r = find_.규격(text);
  if (!r) return false;
  설정(S("bcode"), r->코드);
  설정(S("bhap"), r->이름);
  return true;
}

bool 송장편집::골재찾기() {
  const auto r = find_.골재();
  if (!r) return false;
  설정(S("gno"), r->코드);
  설정(S("gol"), r->이름);
  return true;
}

bool 송장편집::시멘트찾기() {
  const auto r = find_.시멘트();
  if (!r) return false;
  설정(S("sno"), r->코드);
  설정(S("simen"), r->이름);
  return true;
}

bool 송장편집::예정찾기(const QString& dateText) {
  if (!correcting_) return false;
  const QDate day = dates::parse(dateText.trimmed());
  if (!day.isValid()) {
    s_.dialogs.show({S("일자를 확인하세요."), S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return false;
  }
  const auto row = find_.예정(day);
  if (!row) return false;
  // Every column the schedule and the buffer both have, but the ticket's own.
  for (auto it = row->begin(); it != row->end(); ++it) {
    // The schedule's row has its own date and code, which would otherwise overwrite the ticket's.
    // Columns the copy does not have are dropped.
    if (keptByTicket(it.key())) continue;
    for (auto c = copy_.begin(); c != copy_.end(); ++c)
      if (c.key().compare(it.key(), Qt::CaseInsensitive) == 0) c.value() = it.value();
  }
  // From here on f_carno counts as the schedule's, so 인쇄 does not replace it with the one 이전차량
  // gives.
  scheduleTruck_ = true;
  // The ticket keeps its own schedule number; the operator changes the box
  // to move it to another schedule.
  설정(S("code"), code_);
  송장종류정리();
  return true;
}

// Gives the first message that applies, or an empty string when the copy can be used. The schedule
// number is tested only for a correction, as a manual issue stores no ticket.
QString 송장편집::확인() const {
  if (!송장규칙::시간맞음(글(S("time")))) return 송장규칙::k시간오류;
  if (correcting_) {
    const int code = 값(S("code")).toInt();
    if (code < 1 || code > 99) return 송장규칙::k예정번호오류;
  }
  if (!송장규칙::숫자(글(S("lube")), 3, 2)) return 송장규칙::k출하량오류;
  if (!송장규칙::숫자(글(S("nuge2")), 5, 2)) return 송장규칙::k출하누계오류;
  if (!송장규칙::숫자(글(S("nuge1")), 4, 0)) return 송장규칙::k대수오류;
  if (!송장규칙::숫자(글(S("mollube")), 3, 2)) return 송장규칙::k몰탈량오류;
  if (글(S("cno")).size() > 4) return 송장규칙::k차번오류;
  return {};
}

bool 송장편집::저장(QString* why) {
  const int code = 값(S("code")).toInt();
  const QVariantMap key{
      {S("kd"), date_}, {S("kc"), cono_}, {S("company"), s_.g.V_법인코드}, {S("plant"), s_.g.V_공장코드}};
  QString oldCno;
  int oldCode = 0, oldChek = 0;
  statusMoved_ = false;
  // Each attempt runs the whole transaction again and refills the old values; why is cleared first
  // so that the retry decision sees only that attempt's reason. Trips are moved after the loop, so
  // a repeated attempt cannot move them twice.
  const bool stored = 다시쓰기::실행(
      [&] {
        why->clear();
        return 저장한번(code, key, &oldCode, &oldCno, &oldChek, why);
      },
      [&](bool ok) { return !ok && 다시쓰기::다시할만함(*why); });
  if (!stored) return false;
  s_.log.editlog(QStringLiteral("수정발행 %1 %2번: 예정 %3 -> %4, 차량 %5 -> %6")
                     .arg(dates::text(date_))
                     .arg(cono_)
                     .arg(oldCode)
                     .arg(code)
                     .arg(oldCno, 글(S("cno"))));
  // The corrected ticket counts (status 3): a ticket that did not count
  // gains its trip; one that did moves it when the truck changed.
  if (tripCounter) {
    if (!송장상태::집계(oldChek)) {
      tripCounter(글(S("cno")), S("UP"));
    } else if (oldCno != 글(S("cno"))) {
      // Changing truck 12 to 15 takes a trip from 12 and gives one to 15; with the truck unchanged
      // neither call is made.
      tripCounter(oldCno, S("DW"));
      tripCounter(글(S("cno")), S("UP"));
    }
  }
  return true;
}

// One attempt: lock, read the ticket as stored, compare its status, update, recount, commit. The
// old values come from the locked read because the recount and the trips depend on what was
// stored, not on what the copy shows. They are passed out for 저장 to use after the commit.
bool 송장편집::저장한번(int code, const QVariantMap& key, int* oldCodeOut, QString* oldCnoOut, int* oldChekOut,
                        QString* why) {
  int& oldCode = *oldCodeOut;
  QString& oldCno = *oldCnoOut;
  int& oldChek = *oldChekOut;
  {
    ServerTransaction tx(s_.connections, handles::nhnd1);
    if (!tx.active()) {
      *why = S("no transaction: ") + tx.beginError();
      return false;
    }
    // The schedules it leaves and joins are locked before the ticket, in the
    // order every writer takes them.
    if (!예정잠금::송장의예정(s_.router, date_, cono_, {code}, why)) return false;
    const 처리결과 before = s_.router.데이타처리(
        "code, cno, chek", "songjang", "date = ?kd AND cono = ?kc AND 법인코드 = ?company AND 공장코드 = ?plant",
        S("t_zelk_old"), S("R"), key);
    if (!before.ok()) {
      *why = before.오류;
      return false;
    }
    const auto old = s_.cursors.get(S("t_zelk_old"));
    if (old->isEmpty()) {
      *why = S("the ticket is gone");
      return false;
    }
    oldCode = old->value(0, S("code")).toInt();
    oldCno = old->value(0, S("cno")).toString().trimmed();
    oldChek = old->value(0, S("chek")).toInt();
    // The comparison belongs inside the transaction: the update sets status 3 whatever was there
    // and would otherwise undo another station's cancel. statusMoved_ makes 인쇄 show the message
    // that asks for a reload.
    if (openedChek_ && oldChek != *openedChek_) {
      statusMoved_ = true;
      *why = S("status %1 -> %2 since the editor opened").arg(*openedChek_).arg(oldChek);
      return false;
    }

    // The 29 columns of a corrected ticket, keyed by the date and number it
    // had when the editor opened.
    QVariantMap v = key;
    auto text = [&](const char* f) { v.insert(S(f), 글(S(f))); };
    for (const char* f : {"scode", "saho", "hcode", "hyun", "bcode", "bhap", "time", "cno", "name", "moltal", "m_bcode",
                          "m_bhap", "bno", "honhwa", "gol", "simen", "fly"})
      text(f);
    v.insert(S("code"), code);
    v.insert(S("nuge1"), 값(S("nuge1")).toInt());
    v.insert(S("nuge2"), 값(S("nuge2")).toDouble());
    v.insert(S("lube"), 값(S("lube")).toDouble());
    v.insert(S("mollube"), 값(S("mollube")).toDouble());
    v.insert(S("prt"), 값(S("prt")).toInt());
    const 처리결과 up = s_.router.데이타처리(
        "UPDATE songjang SET code = ?code, scode = ?scode, saho = ?saho, hcode = ?hcode, hyun = ?hyun, "
        "bcode = ?bcode, bhap = ?bhap, date = ?kd, time = ?time, cono = ?kc, cno = ?cno, name = ?name, "
        "nuge1 = ?nuge1, nuge2 = ?nuge2, moltal = ?moltal, m_bcode = ?m_bcode, m_bhap = ?m_bhap, "
        "법인코드 = ?company, 공장코드 = ?plant, lube = ?lube, mollube = ?mollube, bno = ?bno, honhwa = ?honhwa, "
        "gol = ?gol, simen = ?simen, fly = ?fly, prt = ?prt, chek_cont = '수정', chek = 3 "
        "WHERE date = ?kd AND cono = ?kc AND 법인코드 = ?company AND 공장코드 = ?plant",
        "songjang", "", QString(), S("U"), v);
    if (!up.ok()) {
      *why = up.오류;
      return false;
    }
    if (up.행수 != 1) {
      *why = QStringLiteral("%1 rows updated").arg(up.행수);
      return false;
    }
    // A move from schedule 3 to 5 recounts both; an unchanged number is recounted once. The
    // ticket's update must come first, since the counts are taken from the tickets.
    std::vector<int> recount{oldCode};
    if (code != oldCode) recount.push_back(code);
    for (int c : recount) {
      const 처리결과 rc = yejung_apply(s_.router, date_, c);
      if (!rc.ok()) {
        *why = rc.오류;
        return false;
      }
    }
    if (!tx.commit(why)) return false;
  }
  return true;
}

송장편집::결과 송장편집::인쇄() {
  auto refuse = [&](const QString& why) {
    s_.dialogs.show({why, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return 결과::거절;
  };
  // A hand ticket or a correction is the ticket-editing station's work; a
  // correction stores into a day that must be this system's.
  if (correcting_) {
    if (const QString no = 송장규칙::쓰기거절(s_.g, date_, true); !no.isEmpty()) return refuse(no);
  } else if (s_.g.viewOnly()) {
    return refuse(TicketStatusService::kViewOnly);
  } else if (!송장규칙::편집권한(s_.g)) {
    return refuse(TicketStatusService::kNoRight);
  }
  if (const QString bad = 확인(); !bad.isEmpty()) return refuse(bad);
  if (correcting_) {
    const int code = 값(S("code")).toInt();
    const 처리결과 exists = s_.router.데이타처리("code", "yejung", "date = ?d AND code = ?c", S("t_zelk_ye"), S("R"),
                                                 {{S("d"), date_}, {S("c"), code}});
    // Refuses only when the read worked and found nothing; a failed read goes on to the save,
    // which handles its own errors.
    if (exists.ok() && exists.행수 == 0) return refuse(송장규칙::예정없음(code));
  }
  if (!s_.dialogs.yes(k인쇄질문, k인쇄제목)) {
    s_.g.pbsangsan = true;
    return 결과::안함;
  }
  // pbsangsan is shared state: it is false while the work runs, and each way out from here on must
  // set it back to true.
  s_.g.pbsangsan = false;
  s_.g.ccno = 글(S("cno"));
  const QVariantMap mde = printing_.배합설계(글(S("bcode")));
  const QVariantMap car = printing_.차량(글(S("cno")));
  // A truck number typed over the one the editor opened with brings that
  // truck's driver and plate; a truck the table does not know keeps what was
  // typed.
  if (글(S("cno")) != cno_.trimmed() && !car.isEmpty()) {
    설정(S("name"), 재발행인쇄::값(car, S("name")).toString().trimmed());
    설정(S("carnum"), 재발행인쇄::값(car, S("rem")).toString().trimmed());
  }

  결과 out = 결과::완료;
  QString why;
  if (correcting_) {
    if (!저장(&why)) {
      s_.log.editlog(S("수정발행 저장 실패: ") + why);
      s_.dialogs.stop(statusMoved_ ? k상태바뀜 : k수정실패);
      s_.g.pbsangsan = true;
      return 결과::실패;
    }
    // The ticket stays on its own day and number.
    설정(S("date"), date_);
    설정(S("cono"), cono_);
    // What the paper shows beside the ticket's own columns, as at issue.
    QVariantMap extra = printing_.이전차량(date_, 값(S("code")).toInt(), cono_, 값(S("nuge1")).toInt());
    if (scheduleTruck_) extra.remove(S("f_carno"));
    // The mix values are merged last, so they win over entries of the same name in extra. 설정 adds
    // the fields the copy does not have yet.
    const QVariantMap spec = printing_.규격값(글(S("bcode")), false);
    for (auto it = spec.begin(); it != spec.end(); ++it) extra.insert(it.key(), it.value());
    for (auto it = extra.begin(); it != extra.end(); ++it) 설정(it.key(), it.value());
  }
  // Applies to both modes and only fills blanks, so a driver or plate that is already there is
  // kept.
  if (글(S("carnum")).isEmpty()) 설정(S("carnum"), 재발행인쇄::값(car, S("rem")).toString().trimmed());
  if (글(S("name")).isEmpty()) 설정(S("name"), 재발행인쇄::값(car, S("name")).toString().trimmed());

  const QString mark = correcting_ ? 재발행인쇄::k수정발행 : 재발행인쇄::k수동발행;
  // The buffer is written first, and a failure there skips the printing. A correction stored above
  // stays stored even though the result is then 실패.
  if (!재발행인쇄::버퍼기록(s_.local, copy_, &why) || !printing_.출력(S("SONG30"), mde, true, &why, mark)) {
    s_.log.editlog(S("송장발행 인쇄 실패: ") + why);
    s_.dialogs.stop(k인쇄실패 + u'\n' + why);
    out = 결과::실패;
  }
  // Reached after a failed print as well, because a correction may already have changed the stored
  // ticket.
  if (QFile::exists(s_.folder.path(S("CARDISP.$$$"))) && 차량현황새로고침) 차량현황새로고침();
  s_.g.pbsangsan = true;
  return out;
}

void 송장편집::닫기() {
  s_.g.임의발행 = 0;
  s_.g.수정발행 = 0;
}
