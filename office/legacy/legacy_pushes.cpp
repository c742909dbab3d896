/*
 * Rewrites orders and loads in the legacy shipment tables from the console's schedules, the own
 * shipping database or the legacy backup. A push first passes its guards, then reads and converts
 * its rows, and only then hands 써넣기 a function that deletes and inserts. 써넣기 owns the transaction
 * and its retries, and 보고 turns the outcome into a message and decides whether the closing
 * messages appear. Row builders give positional value lists, so their order must match the legacy
 * columns. Problems found while converting travel in the same 결과 as database errors and reach the
 * same box.
 */
#include "office/legacy/legacy_pushes.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <map>

#include "app/core/clock.h"
#include "app/core/dates.h"
#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/core/text.h"
#include "app/core/traffic_log.h"
#include "app/db/connections.h"
#include "app/db/cursor.h"
#include "app/db/data_router.h"
#include "app/ui/controls/logic/pick_list.h"
#include "office/legacy/legacy_error.h"
#include "schedules/schedule_writes.h"

namespace {

#define S QStringLiteral

using 결과 = LegacyShipments::결과;
using 쓰기 = LegacyShipments::쓰기;

// The constant columns the legacy program fills itself: empty texts, not NULL.
const QString kEmpty = S("");

QString textOf(const Cursor& c, int row, const char* column) {
  return text::rtrim(c.value(row, QString::fromUtf8(column)).toString());
}
double numberOf(const Cursor& c, int row, const char* column) {
  return c.value(row, QString::fromUtf8(column)).toDouble();
}

// One order row of `r_suju` from a schedule row, in the column order of the
// legacy table.
QVariantList 주문행(const Cursor& c, int r, const QString& date, const QString& seq, double danga, const QString& vat,
                 const QString& okno) {
  const QString hon = QString::number(c.value(r, S("hon")).toInt());
  // Columns without a source still get an empty text or 0, since leaving one out would shift the
  // values after it.
  return {S("AA"),
          date,
          seq,
          textOf(c, r, "scode"),
          textOf(c, r, "hcode"),
          textOf(c, r, "bcode"),
          textOf(c, r, "simen"),
          textOf(c, r, "gol"),
          numberOf(c, r, "ye"),
          danga,
          S("00:00"),
          hon,
          textOf(c, r, "remk") + u'/' + textOf(c, r, "jagup"),
          kEmpty,
          0,
          kEmpty,
          textOf(c, r, "saho"),
          textOf(c, r, "hyun"),
          textOf(c, r, "bhap"),
          numberOf(c, r, "ch"),
          numberOf(c, r, "jan"),
          S("00:00"),
          S("00:00"),
          c.value(r, S("nuge")).toInt(),
          S("00:00"),
          vat,
          S("YES"),
          S("레미콘"),
          okno,
          kEmpty,
          0};
}

// A ticket ready to be written: its numbers already in their text forms.
struct 송장준비 {
  // scode and count are the texts from 두자리 and 세자리; time stays as read until 출하행 adds the seconds.
  QString scode, count, time;
  double lube = 0;
  QString cno;
};

QVariantList 출하행(const 송장준비& t, const QString& date, const QString& seconds) {
  return {t.scode, S("1"), date, 레거시글::시분초(t.time, seconds), t.lube, t.cno, t.cno, S("**"), date, 0, t.count};
}

// The text goes in as driver text with no database text or code, so 설명 shows it as the message and
// -1 as the number.
QSqlError refusal(const QString& text) { return QSqlError(text, QString(), QSqlError::StatementError); }

// The error box of a refused legacy statement.
void box(DialogService& dialogs, TrafficLog* log, const Connections& conns, const QString& handle,
         const QString& title, const 결과& r) {
  // The handle picks both the name shown and the connection whose values get masked, so it must be
  // the one the step ran on.
  레거시오류::보이기(dialogs, log, title, r.error, handle, r.statement, conns.database(handle));
}

// Reads tickets of the own shipping database into a cursor, in ticket-number
// order; false with the router's message as the error.
bool readTickets(Connections& conns, const QDate& day, const SqlText& condition, const QVariantMap& extra,
                 Cursor* out, 결과* failure) {
  CursorStore store;
  DataRouter router(conns, store);
  QVariantMap values = extra;
  values.insert(S("d"), day);
  const 처리결과 r = router.데이타처리("CODE, TIME, LUBE, CNO, CONO, NUGE1", "songjang", condition,
                                       OrderBy("cono"), S("tm_legacy_send"), S("R"), values, handles::nhnd1);
  if (!r) {
    failure->error = refusal(r.오류);
    failure->statement = S("SELECT ... FROM songjang");
    return false;
  }
  *out = *store.get(S("tm_legacy_send"));
  return true;
}

// Puts the tickets' numbers into their text forms. An order number that
// does not fit refuses the whole push (it would land on another order). A
// running number keeps its last three digits; a ticket whose three digits
// repeat an earlier ticket's of the same order stays out, since the legacy
// table holds one load per date, order and number, and is named in `left`.
bool prepareTickets(const Cursor& c, bool truckCount, std::vector<송장준비>* out, QStringList* left,
                    결과* failure) {
  std::map<QString, int> taken;  // order and number -> the row that holds them
  for (int r = 0; r < c.rowCount(); ++r) {
    const int code = c.value(r, S("CODE")).toInt();
    const int cono = c.value(r, S("CONO")).toInt();
    // The day push numbers loads by ticket number, the single push by NUGE1, so the same ticket
    // can get a different count in the two.
    const int n = c.value(r, truckCount ? S("NUGE1") : S("CONO")).toInt();
    const auto scode = 레거시글::두자리(code);
    if (!scode) {
      failure->error = refusal(S("예정번호 %1 은 두 자리로 쓸 수 없습니다").arg(code));
      failure->statement = S("cholha");
      return false;
    }
    const auto three = 레거시글::세자리(n);
    // Here just the one ticket is dropped and reported, unlike the order number above.
    if (!three) {
      left->append(S("송장번호 %1: 번호 %2 은(는) 쓸 수 없어 보내지 않았습니다").arg(cono).arg(n));
      continue;
    }
    const QString count = *three;
    // emplace keeps the existing entry, so the ticket read first wins. Tickets 1012 and 2012 of
    // one order both shorten to 012: the first is written, the second is named in left with its
    // rival.
    const auto [at, fresh] = taken.emplace(*scode + u'|' + count, r);
    if (!fresh) {
      const int first = at->second;
      const QString what = truckCount ? S("송장번호 %1 (차수 %2)").arg(cono).arg(n) : S("송장번호 %1").arg(cono);
      const QString other = truckCount ? S("송장번호 %1 (차수 %2)")
                                             .arg(c.value(first, S("CONO")).toInt())
                                             .arg(c.value(first, S("NUGE1")).toInt())
                                       : S("송장번호 %1").arg(c.value(first, S("CONO")).toInt());
      left->append(what + S(": 예정 ") + *scode + S("의 ") + other + S("와(과) 같은 번호 ") + count +
                   S("(으)로 기록되므로 보내지 않았습니다"));
      continue;
    }
    out->push_back({*scode, count, textOf(c, r, "TIME"), numberOf(c, r, "LUBE"), textOf(c, r, "CNO")});
  }
  return true;
}

}  // namespace

// Falls back to the clock's today when yydate holds no readable date.
QString 레거시송신::작업일() const {
  const QDate d = dates::parse(e_.g.yydate);
  return 레거시글::날짜(d.isValid() ? d : e_.clock.today());
}

void 레거시송신::단계(const QString& name) const {
  if (e_.단계) e_.단계(name);
}

bool 레거시송신::조회만막기() {
  if (!e_.g.viewOnly()) return false;
  e_.dialogs.show({예정문구::조회만, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
  return true;
}

bool 레거시송신::옛날막기(const QString& legacyDate) {
  const QDate day = QDate::fromString(legacyDate, S("yyyy-MM-dd"));
  const QDate& cutOver = e_.g.최초사용일자;
  // An unreadable date is refused too, and without a valid cut-over date every readable day
  // passes. With a cut-over of 2020-03-31 that day is refused and 2020-04-01 goes through.
  if (day.isValid() && (!cutOver.isValid() || day > cutOver)) return false;
  e_.dialogs.show({예정문구::이전자료(cutOver), S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
  return true;
}

// writes can run up to 20 times, so it has to start from its deletes each time and must not show
// messages, which would hold the transaction open. Commit runs only when start and writes both
// succeeded; a failure at any of the three rolls back.
레거시송신::끝 레거시송신::써넣기(const LegacyShipments& legacy, const std::function<결과(쓰기&)>& writes,
                                 결과* failure) {
  for (int attempt = 1;; ++attempt) {
    결과 r;
    {
      // The inner scope destroys the transaction object before the wait, so no try carries over
      // into the next.
      쓰기 w(legacy);
      r = w.시작();
      if (r) r = writes(w);
      if (r) r = w.commit();
      if (!r) w.rollback();
    }
    if (r) return 끝::완료;
    // Only a refusal fills failure; on 사용중 it is left as it was, which is why 보고 reads it for 거절
    // alone.
    if (!r.busy) {
      *failure = r;
      return 끝::거절;
    }
    // Another station's push holds the date; its transaction is short.
    if (e_.log) e_.log->editlog(S("legacy push: rows held by another station, try %1").arg(attempt));
    // Checked before the wait: 20 tries mean 19 waits of 500 ms, about 9.5 seconds on top of the
    // statements.
    if (attempt >= k시도) return 끝::사용중;
    if (e_.wait) e_.wait(k대기ms);
  }
}

bool 레거시송신::보고(끝 how, const QString& handle, const QString& title, const 결과& failure) {
  if (how == 끝::사용중) e_.dialogs.inform(레거시문구::사용중, 레거시문구::확인, DialogService::Icon::Exclamation);
  if (how == 끝::거절) box(e_.dialogs, e_.log, e_.connections, handle, title, failure);
  return how == 끝::완료;
}

// ------------------------------------------------------------ 예정읽기

void 레거시송신::예정읽기() {
  if (조회만막기()) return;
  const QString date = 작업일();
  if (옛날막기(date)) return;
  LegacyShipments legacy(e_.connections);
  // The sources first: the marked schedules of the console's day.
  const auto day = e_.cursors.get(OfficeConsoleModel::kSchedules);
  // rows and seqs run in step: entry i of one belongs to entry i of the other. With no marked
  // schedule both stay empty and the push just deletes the date's orders.
  std::vector<int> rows;
  std::vector<QString> seqs;
  if (day) {
    for (int r = 0; r < day->rowCount(); ++r) {
      // textOf trims only the right end, so leading blanks are removed here before the prefix
      // test.
      if (!textOf(*day, r, "매출코드").trimmed().startsWith(LegacyShipments::kExchanged)) continue;
      const int code = day->value(r, S("code")).toInt();
      const auto seq = 레거시글::두자리(code);
      // One unusable number ends the whole push here, while the legacy date is still untouched.
      if (!seq) {
        결과 bad;
        bad.error = refusal(S("예정번호 %1 은 두 자리로 쓸 수 없습니다").arg(code));
        bad.statement = S("r_suju");
        box(e_.dialogs, e_.log, e_.connections, legacy.handle(), 레거시문구::오류, bad);
        return;
      }
      rows.push_back(r);
      seqs.push_back(*seq);
    }
  }
  결과 failure;
  const 끝 how = 써넣기(legacy, [&](쓰기& w) {
    결과 r = w.주문삭제(date);
    if (!r) return r;
    단계(S("deleted"));
    // The first failed insert ends the loop, and its result makes 써넣기 roll back the delete as
    // well.
    for (size_t i = 0; i < rows.size() && r; ++i) {
      // The day push writes price 0 and NO; the single push writes the looked-up price and OK.
      r = w.주문추가(주문행(*day, rows[i], date, seqs[i], 0, S("V"), S("NO")));
      단계(S("inserted"));
    }
    return r;
  }, &failure);
  if (!보고(how, legacy.handle(), 레거시문구::오류, failure)) return;
  // Every row written is confirmed by the operator, now that nothing waits on it.
  for (size_t i = 0; i < rows.size(); ++i)
    e_.dialogs.inform(textOf(*day, rows[i], "saho") + S(" 1 ") + textOf(*day, rows[i], "hyun") + u' ' + seqs[i], {},
                      DialogService::Icon::None);
}

// ------------------------------------------------------------ 송장읽기

void 레거시송신::송장읽기() {
  if (조회만막기()) return;
  const QString date = 작업일();
  if (옛날막기(date)) return;
  LegacyShipments legacy(e_.connections);
  Cursor tickets;
  std::vector<송장준비> ready;
  QStringList left;
  결과 failure;
  // Diverted tickets (status 5) stay out: the load went on under the ticket
  // issued in their place, and the legacy table, which has no status, would
  // count it twice.
  if (!readTickets(e_.connections, QDate::fromString(date, S("yyyy-MM-dd")),
                   "date = ?d AND COALESCE(CHEK, 0) NOT IN (1, 5) AND TRIM(매출코드) = ?m",
                   {{S("m"), LegacyShipments::kExchanged}}, &tickets, &failure) ||
      !prepareTickets(tickets, false, &ready, &left, &failure)) {
    box(e_.dialogs, e_.log, e_.connections, legacy.handle(), 레거시문구::오류, failure);
    return;
  }
  // The seconds filler as if a tenth of a second passed between two tickets.
  const QDateTime start = e_.clock.now();
  const 끝 how = 써넣기(legacy, [&](쓰기& w) {
    결과 r = w.출하삭제(date);
    if (!r) return r;
    단계(S("deleted"));
    for (size_t i = 0; i < ready.size() && r; ++i) {
      // Ticket i counts as start plus i times 100 ms, so i = 25 lies 2.5 seconds later. start is
      // taken before 써넣기, which gives a retried push the same seconds.
      const QString seconds = 레거시글::송장초(레거시글::시간(start.addMSecs(qint64(i) * 100).time()));
      r = w.출하추가(출하행(ready[i], date, seconds));
      단계(S("inserted"));
    }
    return r;
  }, &failure);
  if (!보고(how, legacy.handle(), 레거시문구::오류, failure)) return;
  for (size_t i = 0; i < ready.size(); ++i)
    e_.dialogs.inform(S("%1").arg(1, 10) + S(" ,recnum=") + S("%1").arg(int(i) + 1, 10), {},
                      DialogService::Icon::None);
  if (!left.isEmpty())
    e_.dialogs.inform(레거시문구::못보낸송장 + u'\n' + left.join(u'\n'), 레거시문구::확인,
                      DialogService::Icon::Exclamation);
}

// ------------------------------------------------------------ 거래처별전송

void 레거시송신::거래처별전송(int code, const QString& givenDate) {
  if (조회만막기()) return;
  const QString date = 레거시글::날짜(givenDate);
  if (옛날막기(date)) return;
  LegacyShipments legacy(e_.connections);
  const QString h = legacy.handle();
  const auto day = e_.cursors.get(OfficeConsoleModel::kSchedules);
  int row = -1;
  if (day)
    for (int r = 0; r < day->rowCount() && row < 0; ++r)
      if (day->value(r, S("code")).toInt() == code) row = r;
  if (row < 0) {
    e_.dialogs.inform(레거시문구::예정없음);
    return;
  }
  const auto seq = 레거시글::두자리(code);
  if (!seq) {
    box(e_.dialogs, e_.log, e_.connections, h, 레거시문구::예정전송오류,
        결과{false, refusal(S("예정번호 %1 은 두 자리로 쓸 수 없습니다").arg(code)), S("r_suju")});
    return;
  }
  const QDate when = QDate::fromString(date, S("yyyy-MM-dd"));
  // Everything is read before anything is deleted: the price, then the tickets.
  std::optional<LegacyShipments::단가행> price;
  // A successful read may still leave price empty; the order is then written with price 0 and vat
  // V.
  결과 r = legacy.단가(textOf(*day, row, "bcode"), when.month(), &price);
  if (!r) {
    box(e_.dialogs, e_.log, e_.connections, h, 레거시문구::단가오류, r);
    return;
  }
  Cursor tickets;
  std::vector<송장준비> ready;
  QStringList left;
  결과 failure;
  if (!readTickets(e_.connections, when, "date = ?d AND CODE = ?c AND COALESCE(CHEK, 0) NOT IN (1, 5)",
                   {{S("c"), code}}, &tickets, &failure) ||
      !prepareTickets(tickets, true, &ready, &left, &failure)) {
    box(e_.dialogs, e_.log, e_.connections, h, 레거시문구::송장전송오류, failure);
    return;
  }

  const QString vat = price ? price->vat : S("V");
  QString title = 레거시문구::예정삭제오류;  // the step that was refused
  const 끝 how = 써넣기(legacy, [&](쓰기& w) {
    // Reset on every try, because an earlier try may have moved the title on to the ticket step
    // before it met a held row.
    title = 레거시문구::예정삭제오류;
    // With seq the delete covers this one order, where 예정읽기 clears the whole date.
    결과 step = w.주문삭제(date, &*seq);
    if (!step) return step;
    단계(S("deleted"));
    title = 레거시문구::예정전송오류;
    if (!(step = w.주문추가(주문행(*day, row, date, *seq, price ? price->danga : 0.0, vat, S("OK"))))) return step;
    단계(S("inserted"));
    // Without counted tickets the order is written and its legacy loads stay.
    if (ready.empty()) return step;
    title = 레거시문구::송장전송오류;
    if (!(step = w.출하삭제(date, &*seq))) return step;
    for (const 송장준비& t : ready) {
      // The clock is read anew for each ticket, so unlike in 송장읽기 a retry can write other seconds;
      // a missing random source counts as 0.
      const double random = e_.random ? e_.random() : 0.0;
      const QString seconds = 레거시글::예정초(레거시글::시간(e_.clock.now().time()), random);
      if (!(step = w.출하추가(출하행(t, date, seconds)))) return step;
      단계(S("inserted"));
    }
    return step;
  }, &failure);
  if (!보고(how, h, title, failure)) return;
  if (!left.isEmpty())
    e_.dialogs.inform(레거시문구::못보낸송장 + u'\n' + left.join(u'\n'), 레거시문구::확인,
                      DialogService::Icon::Exclamation);
  e_.dialogs.inform(ready.empty() ? 레거시문구::송장없음 : 레거시문구::완료);
}

// ------------------------------------------------------------ Varo전송

void 레거시송신::Varo전송() {
  if (조회만막기()) return;
  const QString& first = 레거시문구::복구시작;
  const QString& last = 레거시문구::복구끝;
  QString why;
  // A missing openBackup counts as a failed open; the reason goes to the log and not to the box.
  if (!e_.openBackup || !e_.openBackup(&why)) {
    if (e_.log) e_.log->editlog(S("legacy backup copy not opened: ") + why);
    e_.dialogs.show({레거시문구::백업연결실패, 레거시문구::백업연결제목, DialogService::Icon::Stop, DialogService::Buttons::Ok});
    return;
  }
  // The backup copy serves this copy only.
  struct Closer {
    Connections& c;
    // Runs on every later return. closer is declared before backup, so it is destroyed after it
    // and the connection is still open while backup goes away.
    ~Closer() { c.close(handles::onhnd1b); }
  } closer{e_.connections};
  LegacyShipments backup(e_.connections, handles::onhnd1b);
  LegacyShipments legacy(e_.connections);
  Cursor orders, loads;
  결과 r = backup.범위주문(first, last, &orders);
  if (!r) return box(e_.dialogs, e_.log, e_.connections, backup.handle(), 레거시문구::복구예정오류, r);
  // The windows are for viewing: the choice returned by pick is ignored, and both open before the
  // transaction starts.
  auto show = [&](const Cursor& rows, const QString& title) {
    if (!e_.browse) return;
    목록모양 shape;
    shape.제목 = title;
    for (const QString& c : rows.columns()) shape.열.push_back({c, 10, c, {}});
    e_.browse->pick(shape, rows, 0);
  };
  show(orders, S("r_suju"));
  r = backup.범위출하(first, last, &loads);
  if (!r) return box(e_.dialogs, e_.log, e_.connections, backup.handle(), 레거시문구::송장전송오류, r);
  show(loads, S("cholha"));
  // Without loads nothing is deleted or written, even if orders were found.
  if (loads.isEmpty()) {
    e_.dialogs.inform(레거시문구::자료없음);
    return;
  }

  // The positions come from the legacy column lists, so the backup rows must have their columns in
  // the same order.
  const int dist = int(LegacyShipments::주문칸().indexOf(S("dist")));
  const QStringList& cols = LegacyShipments::출하칸();
  const int hogi = int(cols.indexOf(S("o_hogi"))), ret = int(cols.indexOf(S("o_return"))),
            odate = int(cols.indexOf(S("o_date"))), fdate = int(cols.indexOf(S("o_fdate")));
  QString title = 레거시문구::복구예정오류;  // the step that was refused
  결과 failure;
  const 끝 how = 써넣기(legacy, [&](쓰기& w) {
    title = 레거시문구::복구예정오류;
    결과 step = w.범위주문삭제(first, last);
    for (int i = 0; i < orders.rowCount() && step; ++i) {
      QVariantList v = orders.row(i);
      v[dist] = 0;
      step = w.주문추가(v);
    }
    if (!step) return step;
    title = 레거시문구::송장전송오류;
    if (!(step = w.범위출하삭제(first, last))) return step;
    단계(S("deleted"));
    for (int i = 0; i < loads.rowCount() && step; ++i) {
      QVariantList v = loads.row(i);
      // A one-off repair: every restored load is plant 1 on its second date.
      v[hogi] = S("1");
      v[ret] = S("**");
      // A load with o_date 2015-03-01 and o_fdate 2015-03-02 is stored with 2015-03-02 in both.
      v[odate] = v[fdate];
      step = w.출하추가(v);
      단계(S("inserted"));
    }
    return step;
  }, &failure);
  보고(how, legacy.handle(), title, failure);
}
