/*
 * Works behind the schedule entry panel: prices, operator texts, allotment figures, and reading,
 * adding and changing rows of `yejung`. The panel reads a row, keeps it as `loaded`, and hands it
 * back with the edited columns. An update then writes just the columns that differ and requires
 * the stored ones to be as they were loaded, so two stations can't silently overwrite each other's
 * edits to a column.
 */
#include "dispatch/ticketpages/schedule_panel.h"

#include "app/core/globals.h"
#include "app/core/text.h"
#include "app/core/traffic_log.h"
#include "app/db/connections.h"
#include "app/db/data_router.h"
#include "app/db/schema.h"
#include "app/db/write_retry.h"
#include "schedules/statement.h"
#include "schedules/yejung.h"
#include "tickets/status/ticket_status.h"

namespace 예정판 {

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
QString figure(double v) { return QStringLiteral("%1").arg(v, 10, 'f', 2); }
}  // namespace

// Applies the rate in per cent and cuts the result down to the unit, where units 1 to 4 mean steps
// of 1, 10, 100 and 1000. For 65430 at 87 with unit 3: 5692410 / 10000 gives 569, times 100 is
// 56900. A price or rate of zero or below gives 0.
long long 적용단가(long long 정상단가, long long 적용율, int 단위) {
  if (정상단가 <= 0 || 적용율 <= 0) return 0;
  long long step = 1;
  for (int i = 1; i < std::clamp(단위, 1, 4); ++i) step *= 10;
  // (R × p / 100) / step, truncated, times step: one integer division does both
  // cuts.
  return 정상단가 * 적용율 / (100 * step) * step;
}

// Only the first character is looked at; whatever doesn't give 1 to 4 falls back to 1, which cuts
// at whole units.
int 단위값(const QString& unitText) {
  const int d = int(text::leadingNumber(unitText.left(1)));
  return d >= 1 && d <= 4 ? d : 1;
}

const QStringList& 구분목록() {
  static const QStringList l{S("민수=1"), S("관수=2"), S("개인=3"), S("수의=4")};
  return l;
}

QString 도서비고(const QString& v) {
  if (v.trimmed() == QLatin1String("1")) return S("염화 물량 : 0.10 ㎏/㎥이하 공  기  량 : 4.5±1.5 %");
  return QString(50, u' ');
}

// Never below zero, whereas the message below shows the plain difference, which turns negative
// once more was shipped than allotted.
double 배정::상한() const { return std::max(0.0, 배정량 - 이전출하()); }

QString 배정문구(const 배정& b) {
  return S("배 정 량 :=") + figure(b.배정량) + u'\n' + S("출 하 량 :=") + figure(b.이전출하()) + u'\n' +
         S("최대잔량 :=") + figure(b.배정량 - b.이전출하()) + S("\n\n") + S("금일 출하량 :=") + figure(b.금일출하);
}

QString 초과문구(double cap) {
  return S("주문량이 잔량을 초과 합니다.\n\n예정량을 [ ") + QString::number(qRound64(cap)) +
         S(" ㎥ ] 이하로 하여야 합니다.");
}

}  // namespace 예정판

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }

// Text columns stored as empty text, never as null.
QVariantMap cleaned(QVariantMap columns) {
  // Touches only values of string type that are null; numbers, dates and invalid variants pass
  // through unchanged.
  for (auto it = columns.begin(); it != columns.end(); ++it)
    if (it.value().typeId() == QMetaType::QString && it.value().toString().isNull()) it.value() = S("");
  return columns;
}

// The panel's columns, in the order of its boxes; only these are written.
const QStringList& panelColumns() {
  static const QStringList c{S("scode"),    S("saho"),   S("hcode"),  S("hyun"),   S("gol"),      S("simen"),
                             S("bcode"),    S("bhap"),   S("ye"),     S("f_time"), S("spc_time"), S("prt"),
                             S("order_no"), S("h_tel"),  S("s_hyun"), S("honhwa"), S("hon"),      S("jagup"),
                             S("d31_pri"),  S("dc_pri"), S("danga"),  S("remk"),   S("mg")};
  return c;
}
}  // namespace

예정입력판::예정입력판(DataRouter& router, const Globals& g, TrafficLog* log)
    : router_(router), g_(g), log_(log), writes_(router, g, log) {}

std::optional<int> 예정입력판::다음번호(const QDate& date, QString* error) {
  return 예정번호::다음(router_.connections().database(handles::nhnd1), date, error);
}

// False means the read failed, and then `row` and `found` are left alone. A schedule that doesn't
// exist returns true with `found` false and an empty row.
bool 예정입력판::읽기(const QDate& date, int code, QVariantMap* row, bool* found, QString* error) {
  const QString c = S("t_yej_input");
  const 처리결과 r =
      router_.데이타처리("*", "yejung", "date = ?d AND code = ?c", c, S("R"), {{S("d"), date}, {S("c"), code}});
  if (!r) {
    if (error) *error = r.오류;
    return false;
  }
  const auto rows = router_.cursors().get(c);
  *found = !rows->isEmpty();
  row->clear();
  if (*found)
    for (const QString& col : rows->columns()) row->insert(col, rows->value(0, col));
  router_.cursors().drop(c);
  return true;
}

std::optional<예정판::배정> 예정입력판::배정읽기(const QDate& date, long long orderNo, QString* error) {
  // Order numbers are texts compared by their numeric value ("0012" is 12):
  // the rows that hold the digits are read and compared here.
  const QString digits = QString::number(orderNo);
  const QString handle = DataRouter::route(DataRouter::Table::Primary, S("songjang"));
  // The pattern only narrows the read: for order 12 it also brings "112" and "0120", which the
  // numeric comparison below drops while keeping "0012".
  const QVariantMap pat{{S("pat"), router_.connections().dialect(handle).likeContains(digits)}};
  예정판::배정 b;
  const QString c = S("t_yej_order");
  const 처리결과 t =
      router_.데이타처리("date, lube, chek, order_no", "songjang", "order_no LIKE ?pat ESCAPE '\\'", c, S("R"), pat);
  if (!t) {
    if (error) *error = t.오류;
    return std::nullopt;
  }
  {
    const auto rows = router_.cursors().get(c);
    for (int r = 0; r < rows->rowCount(); ++r) {
      if (text::leadingNumber(rows->value(r, S("order_no")).toString().trimmed()) != orderNo) continue;
      if (!송장상태::집계(rows->value(r, S("chek")).toInt())) continue;
      const double lube = rows->value(r, S("lube")).toDouble();
      b.전체출하 += lube;
      // Today's quantity is part of the total as well, so the two sums overlap.
      if (rows->value(r, S("date")).toDate() == date) b.금일출하 += lube;
    }
  }
  // The same cursor name is used again, so the ticket rows must be finished with before this read.
  const 처리결과 k =
      router_.데이타처리("D18_ORDER, d18_qty", "K18A", "D18_ORDER LIKE ?pat ESCAPE '\\'", c, S("R"), pat);
  if (!k) {
    if (error) *error = k.오류;
    return std::nullopt;
  }
  const auto sheets = router_.cursors().get(c);
  for (int r = 0; r < sheets->rowCount(); ++r)
    if (text::leadingNumber(sheets->value(r, S("D18_ORDER")).toString().trimmed()) == orderNo) {
      // The first sheet with the matching number decides; quantities of further sheets are not
      // added.
      b.배정량 = sheets->value(r, S("d18_qty")).toDouble();
      break;
    }
  router_.cursors().drop(c);
  return b;
}

쓰기결과 예정입력판::신규(const QDate& date, const QVariantMap& columns) {
  QVariantMap row;
  // Columns outside the panel's list are dropped, and those the caller left out are not set here.
  for (const QString& col : panelColumns())
    if (columns.contains(col)) row.insert(col, columns.value(col));
  const double ye = row.value(S("ye")).toDouble();
  // A new schedule has nothing shipped, so its remainder starts as the full planned quantity.
  row.insert(S("ch"), 0.0);
  row.insert(S("jan"), ye);
  return writes_.행등록(date, cleaned(row));
}

쓰기결과 예정입력판::수정(const QDate& date, int code, const QVariantMap& loaded, const QVariantMap& columns) {
  // Repeats only failures the retry rule accepts. A refusal comes back at once, since another
  // attempt would not remove its reason.
  return 다시쓰기::실행([&] { return 수정한번(date, code, loaded, columns); },
                        [](const 쓰기결과& r) { return r.결과 == 쓰기결과::종류::실패 && 다시쓰기::다시할만함(r.오류); });
}

쓰기결과 예정입력판::수정한번(const QDate& date, int code, const QVariantMap& loaded, const QVariantMap& columns) {
  쓰기결과 out;
  // Asked inside the attempt, so a retry checks again whether the date may be written.
  if (const QString no = writes_.쓰기거절(date); !no.isEmpty()) {
    out.결과 = 쓰기결과::종류::거절;
    out.메시지 = no;
    return out;
  }
  const TableDef* def = schema::findServerTable(S("yejung"));
  auto numeric = [def](const QString& col) {
    const ColumnDef* c = def ? def->column(col) : nullptr;
    return c && (c->type == ColType::Numeric || c->type == ColType::Integer);
  };
  auto same = [&](const QString& col, const QVariant& a, const QVariant& b) {
    // Numbers closer than 0.005 count as equal, so 12.5 and 12.504 are no change but 12.5 and
    // 12.51 are.
    if (numeric(col)) return qAbs(a.toDouble() - b.toDouble()) < 0.005;
    return a.toString().trimmed() == b.toString().trimmed();
  };
  QStringList set, unchanged;
  QVariantMap v;
  bool yeWritten = false;
  for (const QString& col : panelColumns()) {
    // A column missing from `columns` counts as empty text and would overwrite a loaded value, so
    // callers must pass all panel columns.
    const QVariant now = columns.value(col, S(""));
    // With an empty `loaded` there is nothing to compare: every panel column is written and no
    // was_ condition is added.
    if (!loaded.isEmpty() && same(col, now, loaded.value(col, S("")))) continue;
    set << col + S(" = ?") + col;
    v.insert(col, now);
    if (col == QLatin1String("ye")) yeWritten = true;
    if (loaded.isEmpty()) continue;
    const QVariant was = loaded.value(col, S(""));
    if (numeric(col)) {
      // The condition uses the same tolerance as same(), and NULL counts as 0. Only changed
      // columns are guarded, so another station's edit to a different column neither blocks this
      // update nor gets lost.
      unchanged << S("ABS(COALESCE(") + col + S(", 0) - ?was_") + col + S(") < 0.005");
      v.insert(S("was_") + col, was.toDouble());
    } else {
      unchanged << S("RTRIM(LTRIM(COALESCE(") + col + S(", ''))) = ?was_") + col;
      v.insert(S("was_") + col, was.toString().trimmed());
    }
  }
  // Nothing differs, so it succeeds without a statement; an UPDATE with an empty SET list would be
  // invalid SQL.
  if (set.isEmpty()) {
    out.결과 = 쓰기결과::종류::완료;
    out.code = code;
    return out;
  }
  // The remainder is computed from the stored shipped quantity, not the loaded one, so shipments
  // made meanwhile count: `ye` 60 with `ch` 24 gives 36.
  if (yeWritten) set << S("jan = ?ye - COALESCE(ch, 0)");
  v = cleaned(v);
  v.insert(S("date"), date);
  v.insert(S("code"), code);
  QString where = S(" WHERE date = ?date AND code = ?code");
  // Kept without the was_ conditions, so the count below can look for the row by its key alone.
  const QString one = where;
  if (!unchanged.isEmpty()) where += S(" AND ") + unchanged.join(S(" AND "));
  QSqlDatabase db = router_.connections().database(handles::nhnd1);
  const 문장::결과 r = 문장::실행(db, S("UPDATE yejung SET ") + set.join(S(", ")) + where, v, log_);
  if (!r || r.행수 != 1) {
    QVariant n;
    // An update that ran but matched no row has two causes: the row is still there but a guarded
    // column changed, or it is gone. The count picks the message.
    const bool there = r && 문장::값읽기(db, S("SELECT COUNT(*) FROM yejung") + one, v, &n) && n.toInt() > 0;
    out.결과 = r ? 쓰기결과::종류::거절 : 쓰기결과::종류::실패;
    out.메시지 = r ? (there ? 예정문구::다른곳수정 : 예정문구::예정없음) : 예정문구::수정실패;
    out.오류 = r ? QString() : r.오류.text();
    if (log_) log_->editlog(S("yej_input 수정 %1: ").arg(code) + (r ? out.메시지 : out.오류));
    return out;
  }
  out.결과 = 쓰기결과::종류::완료;
  out.code = code;
  return out;
}
