#include "schedule_panel.h"

#include "core/globals.h"
#include "core/text.h"
#include "core/traffic_log.h"
#include "db/connections.h"
#include "db/data_router.h"
#include "ticket_status.h"
#include "yejung.h"

namespace 예정판 {

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
QString figure(double v) { return QStringLiteral("%1").arg(v, 10, 'f', 2); }
}  // namespace

long long 적용단가(long long 정상단가, long long 적용율, int 단위) {
  if (정상단가 <= 0 || 적용율 <= 0) return 0;
  long long step = 1;
  for (int i = 1; i < std::clamp(단위, 1, 4); ++i) step *= 10;
  // (R × p / 100) / step, truncated, times step: one integer division does both
  // cuts.
  return 정상단가 * 적용율 / (100 * step) * step;
}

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
      if (rows->value(r, S("date")).toDate() == date) b.금일출하 += lube;
    }
  }
  const 처리결과 k =
      router_.데이타처리("D18_ORDER, d18_qty", "K18A", "D18_ORDER LIKE ?pat ESCAPE '\\'", c, S("R"), pat);
  if (!k) {
    if (error) *error = k.오류;
    return std::nullopt;
  }
  const auto sheets = router_.cursors().get(c);
  for (int r = 0; r < sheets->rowCount(); ++r)
    if (text::leadingNumber(sheets->value(r, S("D18_ORDER")).toString().trimmed()) == orderNo) {
      b.배정량 = sheets->value(r, S("d18_qty")).toDouble();
      break;
    }
  router_.cursors().drop(c);
  return b;
}

쓰기결과 예정입력판::신규(const QDate& date, const QVariantMap& columns) {
  QVariantMap row;
  for (const QString& col : panelColumns())
    if (columns.contains(col)) row.insert(col, columns.value(col));
  const double ye = row.value(S("ye")).toDouble();
  row.insert(S("ch"), 0.0);
  row.insert(S("jan"), ye);
  return writes_.행등록(date, cleaned(row));
}

쓰기결과 예정입력판::수정(const QDate& date, int code, const QVariantMap& columns) {
  if (const QString no = writes_.쓰기거절(date); !no.isEmpty()) {
    쓰기결과 r;
    r.결과 = 쓰기결과::종류::거절;
    r.메시지 = no;
    return r;
  }
  const SqlText update =
      "UPDATE yejung SET scode = ?scode, saho = ?saho, hcode = ?hcode, hyun = "
      "?hyun, gol = ?gol, simen = ?simen, "
      "bcode = ?bcode, bhap = ?bhap, ye = ?ye, jan = ?ye - COALESCE(ch, 0), "
      "f_time = ?f_time, spc_time = ?spc_time, "
      "prt = ?prt, order_no = ?order_no, h_tel = ?h_tel, s_hyun = ?s_hyun, "
      "honhwa = ?honhwa, hon = ?hon, "
      "jagup = ?jagup, d31_pri = ?d31_pri, dc_pri = ?dc_pri, danga = ?danga, "
      "remk = ?remk, mg = ?mg "
      "WHERE date = ?date AND code = ?code";
  QVariantMap v;
  for (const QString& col : panelColumns()) v.insert(col, columns.value(col, S("")));
  v = cleaned(v);
  v.insert(S("date"), date);
  v.insert(S("code"), code);
  const 처리결과 r = router_.데이타처리(update, "yejung", "", QString(), S("U"), v);
  쓰기결과 out;
  if (!r || r.행수 != 1) {
    out.결과 = r ? 쓰기결과::종류::거절 : 쓰기결과::종류::실패;
    out.메시지 = r ? 예정문구::예정없음 : 예정문구::수정실패;
    out.오류 = r.오류;
    if (log_) log_->editlog(S("yej_input 수정 %1: ").arg(code) + (r ? S("no row") : r.오류));
    return out;
  }
  out.결과 = 쓰기결과::종류::완료;
  out.code = code;
  return out;
}
