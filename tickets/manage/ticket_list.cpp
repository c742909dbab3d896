/*
 * Lists the working date's tickets, lets one be corrected through a set of boxes, and passes
 * status actions on to the status routine. 불러오기 fills rows_ in the order named by the shared
 * order_key, and 행선택 keeps current_ and the shared row positions in step with it. 상자 turns a row
 * into box texts, the look-ups return changed copies of those, and 수정 checks them and writes them
 * back in one transaction. Because each change reloads the list, rows are found again by ticket
 * number, not by position.
 */
#include "tickets/manage/ticket_list.h"

#include "app/core/dates.h"
#include "app/station.h"
#include "app/ui/controls/logic/pickers.h"
#include "schedules/schedule_locks.h"
#include "schedules/yejung_apply.h"
#include "tickets/manage/ticket_rules.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

const QString kCursor = QStringLiteral("tchul_song");

QString number(const QVariant& v, int decimals) { return QString::number(v.toDouble(), 'f', decimals); }

}  // namespace

// customers_ is built over *source_, so source_ must be declared before it in the class and has to
// outlive it.
송장관리목록::송장관리목록(Station& station, TicketStatusActions& actions, PickList& picks)
    : s_(station),
      actions_(actions),
      find_(station.router, picks, station.dialogs),
      source_(std::make_unique<RouterCustomerSource>(station.router)),
      customers_(std::make_unique<거래처선택>(*source_, station.cursors, picks, station.dialogs)) {
  tripCounter = [this](const QString& cno, const QString& direction) {
    if (s_.dspch) s_.dspch->carupdw(cno, direction);
  };
}

송장관리목록::~송장관리목록() = default;

// A sort is picked by its field, and only these fixed order texts reach the query. Every order
// ends in cono, so tickets that tie on the leading column stay in number order.
const std::vector<송장관리목록::정렬>& 송장관리목록::정렬표() {
  static const std::vector<정렬> sorts{
      {S("CONO"), S("송장No"), "cono"},           {S("CODE"), S("예정No"), "code, cono"},
      {S("SCODE"), S("거래처No"), "scode, cono"}, {S("SAHO"), S("거래처명"), "saho, cono"},
      {S("HCODE"), S("현장No"), "hcode, cono"},   {S("HYUN"), S("현장명"), "hyun, cono"},
      {S("BCODE"), S("배합No"), "bcode, cono"},   {S("BHAP"), S("배합명"), "bhap, cono"},
      {S("TIME"), S("시간"), "time, cono"},       {S("CNO"), S("차번"), "cno, cono"},
      {S("NAME"), S("기사명"), "name, cono"},     {S("BNO"), S("호기"), "bno, cono"},
  };
  return sorts;
}

QDate 송장관리목록::작업일() const { return dates::parse(s_.g.yydate); }

bool 송장관리목록::불러오기(QString* error) {
  // An empty or unlisted order_key falls back to the first entry, the ticket number.
  const 정렬* sort = &정렬표().front();
  for (const 정렬& s : 정렬표())
    if (s.field.compare(s_.g.order_key.trimmed(), Qt::CaseInsensitive) == 0) sort = &s;
  const 처리결과 r = s_.router.데이타처리(
      "*", "songjang", "date = ?d AND 법인코드 = ?company AND 공장코드 = ?plant", OrderBy(sort->order), kCursor, S("R"),
      {{S("d"), 작업일()}, {S("company"), s_.g.V_법인코드}, {S("plant"), s_.g.V_공장코드}});
  const auto c = s_.cursors.get(kCursor);
  rows_ = c ? *c : Cursor();
  if (!r.ok()) {
    // A failed read empties the list, so no row of an earlier load can be edited.
    rows_.clear();
    current_ = -1;
    if (error) *error = r.오류;
    return false;
  }
  // Selects the last row; an empty list gives -1, which clears the selection.
  행선택(rows_.rowCount() - 1);
  return true;
}

bool 송장관리목록::정렬하기(const QString& field, QString* error) {
  for (const 정렬& s : 정렬표())
    if (s.field == field) {
      // The choice lives in shared state, so later reloads keep it. An unlisted field returns
      // false and leaves error untouched.
      s_.g.order_key = field;
      return 불러오기(error);
    }
  return false;
}

void 송장관리목록::행선택(int row) {
  current_ = row >= 0 && row < rows_.rowCount() ? row : -1;
  if (current_ < 0) return;
  rows_.go(current_);
  // The shared positions count from 1: row 0 is stored as 1. With no selection they keep their
  // last values.
  s_.g.so_pos = s_.g.no_recno = current_ + 1;
}

int 송장관리목록::행찾기(int cono) const {
  for (int r = 0; r < rows_.rowCount(); ++r)
    if (rows_.value(r, S("cono")).toInt() == cono) return r;
  return -1;
}

int 송장관리목록::현재송장() const { return current_ < 0 ? 0 : rows_.value(current_, S("cono")).toInt(); }

// A row out of range gives empty boxes. Numbers get a fixed form: schedule 7 becomes "07", a
// volume of 6.5 "6.50", and a null volume "0.00".
송장관리목록::입력 송장관리목록::상자(int row) const {
  입력 in;
  if (row < 0 || row >= rows_.rowCount()) return in;
  auto t = [&](const char* f) { return rows_.value(row, S(f)).toString().trimmed(); };
  in.송장번호 = t("cono");
  in.예정번호 = QStringLiteral("%1").arg(rows_.value(row, S("code")).toInt(), 2, 10, QChar(u'0'));
  in.거래처코드 = t("scode");
  in.거래처명 = t("saho");
  in.현장코드 = t("hcode");
  in.현장명 = t("hyun");
  in.규격코드 = t("bcode");
  in.규격명 = t("bhap");
  in.출하량 = number(rows_.value(row, S("lube")), 2);
  in.출하누계 = number(rows_.value(row, S("nuge2")), 2);
  in.시간 = t("time");
  in.차번 = t("cno");
  in.기사명 = t("name");
  in.대수 = QString::number(rows_.value(row, S("nuge1")).toInt());
  in.호기 = t("bno");
  in.골재 = t("gol");
  in.시멘트 = t("simen");
  return in;
}

// Gives the first message that applies, or an empty string. *code may be used only after an empty
// result. 수정 dereferences its own 숫자 results untested, relying on the limits used here (3,2 and
// 5,2 and 4,0), so the two places must change together.
QString 송장관리목록::확인(const 입력& in, int* code) const {
  bool ok = false;
  *code = in.예정번호.trimmed().toInt(&ok);
  if (!ok || *code < 1 || *code > 99) return 송장규칙::k예정번호오류;
  if (!송장규칙::숫자(in.출하량, 3, 2)) return 송장규칙::k출하량오류;
  if (!송장규칙::숫자(in.출하누계, 5, 2)) return 송장규칙::k출하누계오류;
  if (!송장규칙::시간맞음(in.시간.trimmed())) return 송장규칙::k시간오류;
  if (in.차번.trimmed().size() > 4) return 송장규칙::k차번오류;
  const auto trucks = 송장규칙::숫자(in.대수, 4, 0);
  if (!trucks) return 송장규칙::k대수오류;
  return {};
}

// 거절 also stands for a "no" to the question, which shows no message. The ticket's status is left
// alone, and the 호기, 골재 and 시멘트 boxes are not stored.
송장관리목록::결과 송장관리목록::수정(int row, const 입력& in) {
  if (row < 0 || row >= rows_.rowCount()) return 결과::거절;
  // The ticket is the selected row's, whatever the number box says.
  const int cono = rows_.value(row, S("cono")).toInt();
  const QDate day = 작업일();
  auto refuse = [&](const QString& why) {
    s_.dialogs.show({why, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return 결과::거절;
  };
  if (const QString no = 송장규칙::쓰기거절(s_.g, day, false); !no.isEmpty()) return refuse(no);
  int code = 0;
  if (const QString bad = 확인(in, &code); !bad.isEmpty()) return refuse(bad);
  const 처리결과 exists = s_.router.데이타처리("code", "yejung", "date = ?d AND code = ?c", S("t_sujung_ye"), S("R"),
                                               {{S("d"), day}, {S("c"), code}});
  if (exists.ok() && exists.행수 == 0) return refuse(송장규칙::예정없음(code));
  if (!s_.dialogs.yes(k수정질문, k수정제목)) return 결과::거절;

  auto failed = [&](const QString& why) {
    s_.log.editlog(QStringLiteral("송장관리 수정 %1 %2번: %3").arg(s_.g.yydate).arg(cono).arg(why));
    s_.dialogs.show({k수정실패, S("확인"), DialogService::Icon::Stop, DialogService::Buttons::Ok});
    return 결과::실패;
  };
  const QVariantMap key{
      {S("d"), day}, {S("cono"), cono}, {S("company"), s_.g.V_법인코드}, {S("plant"), s_.g.V_공장코드}};
  QString oldCno, why;
  int oldCode = 0, oldChek = 0;
  {
    ServerTransaction tx(s_.connections, handles::nhnd1);
    if (!tx.active()) return failed(S("no transaction: ") + tx.beginError());
    // The schedules it leaves and joins before the ticket, as every writer.
    if (!예정잠금::송장의예정(s_.router, day, cono, {code}, &why)) return failed(why);
    const 처리결과 before = s_.router.데이타처리(
        "code, cno, chek", "songjang", "date = ?d AND cono = ?cono AND 법인코드 = ?company AND 공장코드 = ?plant",
        S("t_sujung_old"), S("R"), key);
    if (!before.ok()) return failed(before.오류);
    const auto old = s_.cursors.get(S("t_sujung_old"));
    if (old->isEmpty()) return failed(S("the ticket is gone"));
    // The old values come from the locked ticket, not from rows_, which may be older than another
    // station's change.
    oldCode = old->value(0, S("code")).toInt();
    oldCno = old->value(0, S("cno")).toString().trimmed();
    oldChek = old->value(0, S("chek")).toInt();

    QVariantMap values = key;
    values.insert(S("code"), code);
    values.insert(S("scode"), in.거래처코드.trimmed());
    values.insert(S("saho"), in.거래처명.trimmed());
    values.insert(S("hcode"), in.현장코드.trimmed());
    values.insert(S("hyun"), in.현장명.trimmed());
    values.insert(S("bcode"), in.규격코드.trimmed());
    values.insert(S("bhap"), in.규격명.trimmed());
    values.insert(S("lube"), *송장규칙::숫자(in.출하량, 3, 2));
    values.insert(S("nuge2"), *송장규칙::숫자(in.출하누계, 5, 2));
    values.insert(S("time"), in.시간.trimmed());
    values.insert(S("cno"), in.차번.trimmed());
    values.insert(S("name"), in.기사명.trimmed());
    values.insert(S("nuge1"), int(*송장규칙::숫자(in.대수, 4, 0)));
    const 처리결과 up = s_.router.데이타처리(
        "UPDATE songjang SET code = ?code, scode = ?scode, saho = ?saho, hcode = ?hcode, hyun = ?hyun, "
        "bcode = ?bcode, bhap = ?bhap, lube = ?lube, nuge2 = ?nuge2, time = ?time, cno = ?cno, name = ?name, "
        "nuge1 = ?nuge1 WHERE date = ?d AND cono = ?cono AND 법인코드 = ?company AND 공장코드 = ?plant",
        "songjang", "", QString(), S("U"), values);
    if (!up.ok()) return failed(up.오류);
    if (up.행수 != 1) return failed(QStringLiteral("%1 rows updated").arg(up.행수));
    // The schedule the ticket left and the one it joined count from their tickets.
    std::vector<int> recount{oldCode};
    if (code != oldCode) recount.push_back(code);
    // Runs after the update, so a ticket moved from schedule 3 to 5 is already out of 3 and in 5
    // when both are counted.
    for (int c : recount) {
      const 처리결과 rc = yejung_apply(s_.router, day, c);
      if (!rc.ok()) return failed(rc.오류);
    }
    if (!tx.commit(&why)) return failed(why);
  }
  s_.log.editlog(QStringLiteral("송장관리 수정 %1 %2번: 예정 %3 -> %4, 차량 %5 -> %6")
                     .arg(s_.g.yydate)
                     .arg(cono)
                     .arg(oldCode)
                     .arg(code)
                     .arg(oldCno, in.차번.trimmed()));
  // Trips move only after the commit, and only for a ticket that counted before. From truck 12 to
  // 15, 12 gets "DW" and 15 gets "UP".
  if (송장상태::집계(oldChek) && oldCno != in.차번.trimmed() && tripCounter) {
    tripCounter(oldCno, S("DW"));
    tripCounter(in.차번.trimmed(), S("UP"));
  }
  s_.dialogs.show({k수정완료, S("확인"), DialogService::Icon::Information, DialogService::Buttons::Ok});
  QString error;
  불러오기(&error);
  // The reload has selected the last row, and the edit may have moved the ticket within the order,
  // so it is looked up again. If it is not found, the selection is cleared.
  행선택(행찾기(cono));
  return 결과::완료;
}

상태작업결과 송장관리목록::상태작업(int nkey, int row, bool full) {
  // Key 77 concerns no ticket, so it is handled before the key and row checks.
  if (full && nkey == 77) {
    if (waterTrucks) waterTrucks();
    return {};
  }
  const auto action = 상태작업_키(nkey);
  // An unknown key, or the return trip when full is false, does nothing and gives a default
  // result.
  if (!action || (!full && *action == 상태작업::회차)) return {};
  if (row < 0 || row >= rows_.rowCount()) return {};
  const int cono = rows_.value(row, S("cono")).toInt();
  TicketStatusActions::Options o;
  o.adjustTrips = true;
  if (full) {
    o.reissuePreview = false;
  } else {
    o.restoreFromFive = true;
    o.reissueForm = S("SONG30");
    o.correctionStatusFirst = false;
  }
  const 상태작업결과 r = actions_.apply(*action, {s_.g.yydate, cono}, o);
  QString error;
  // Reloaded whatever the action returned; cono was read beforehand because this replaces rows_.
  불러오기(&error);
  행선택(행찾기(cono));
  return r;
}

// Searches by the customer name for "ger" and by the site name for other kinds. Like the two
// look-ups below it returns a changed copy, or nothing when no choice was made; the ticket changes
// only through 수정.
std::optional<송장관리목록::입력> 송장관리목록::거래처찾기(const 입력& in, const QString& kind) {
  const auto chosen = customers_->거래처명입력(kind == QLatin1String("ger") ? in.거래처명 : in.현장명, kind);
  if (!chosen) return std::nullopt;
  입력 out = in;
  out.거래처코드 = chosen->거래처코드.trimmed();
  out.거래처명 = chosen->거래처명.trimmed();
  out.현장코드 = chosen->현장코드.trimmed();
  out.현장명 = chosen->현장명.trimmed();
  return out;
}

std::optional<송장관리목록::입력> 송장관리목록::배합찾기(const 입력& in) {
  const auto chosen = find_.제품(in.규격명);
  if (!chosen) return std::nullopt;
  입력 out = in;
  out.규격코드 = chosen->코드;
  out.규격명 = chosen->이름;
  return out;
}

std::optional<송장관리목록::입력> 송장관리목록::차량찾기(const 입력& in, bool byName) {
  // Both boxes are filled from the one pick, whichever of them was searched, so truck and driver
  // stay a pair.
  const auto chosen = find_.차량(byName ? in.기사명 : in.차번, byName, true);
  if (!chosen) return std::nullopt;
  입력 out = in;
  out.차번 = chosen->코드;
  out.기사명 = chosen->이름;
  return out;
}
