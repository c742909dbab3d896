/*
 * Turns the operator's actions in the entry area into look-ups, checks and schedule writes. A
 * registration or a saved change trims the boxes into one value, checks it, refuses a wrong date,
 * asks the operator, writes, and has the model read the day again before the boxes are emptied.
 * Status changes and deletions work on the model's current row instead. The allotment figures and
 * the class `v_mg` travel through the station's globals, where the order-sheet list leaves its
 * figures for the later volume check.
 */
#include "office/console/office_entry.h"

#include "app/core/text.h"
#include "office/console/office_texts.h"

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
}  // namespace

using 입력칸 = 예정입력상자::칸;

예정쓰기 사무예정입력::쓰기() {
  예정쓰기 w(e_.station.router, e_.station.g, &e_.station.log);
  w.회사키비교(true);
  return w;
}

출하예정조회 사무예정입력::조회() {
  return 출하예정조회(e_.station.router, e_.picks, e_.station.dialogs, e_.station.g, &e_.console);
}

목록모양 사무예정입력::주문서모양() {
  목록모양 m;
  m.제목 = 사무문구::주문서제목;
  m.열 = {{S(" 규 격"), 20, S("bhap"), {}},
          {S(" 주문량"), 10, S("order_qty"), S("999,999.99")},
          {S(" 출하량 "), 10, S("lube"), S("999,999.99")},
          {S(" 잔량"), 10, S("잔량"), S("999,999.99")}};
  return m;
}

// ------------------------------------------------------------------ focus

void 사무예정입력::거래처명들어감() {
  // 이름칸나감 gives back `work` alone. The poll comes on again later, for example with the operator's
  // next row change in the schedule grid.
  nameHold_.take();
  e_.model.setPollEnabled(false);
}

void 사무예정입력::현장명들어감() { nameHold_.take(); }

void 사무예정입력::이름칸나감() { nameHold_.give(); }

// ---------------------------------------------------------------- look-ups

void 사무예정입력::거래처조회() {
  주문입력상자 boxes(e_.console);
  조회().출하예정입력(boxes, S("ger"), S("zelk"), QString());
}

void 사무예정입력::현장조회() {
  주문입력상자 boxes(e_.console);
  조회().출하예정입력(boxes, S("hyun"), S("zelk"), e_.boxes.값(입력칸::거래처코드).trimmed());
}

void 사무예정입력::규격명조회() { 조회().규격조회(e_.boxes, false, S("zelk")); }

void 사무예정입력::규격코드조회() { 조회().규격조회(e_.boxes, true, S("zelk")); }

void 사무예정입력::주문서목록() {
  Globals& g = e_.station.g;
  // Zeroed before the first return, so another customer class, a failed read or a closed list
  // leaves no figures of an earlier choice behind for 배정확인.
  g.V_배정 = g.V_생산 = g.V_잔량 = 0;
  if (g.v_mg.trimmed() != g.MG_관수) return;
  배정::배정자료 자료(e_.station.router);
  QString why;
  const auto rows = 자료.주문서(e_.boxes.값(입력칸::거래처코드), e_.boxes.값(입력칸::현장코드), e_.model.작업일(),
                                e_.station.clock.today(), &why);
  if (!rows) {
    e_.station.log.editlog(S("zelk 주문서: ") + why);
    알림(출하예정조회::kReadFailed, S("확인"));
    return;
  }
  if (rows->isEmpty()) return;
  const int chosen = e_.picks.pick(주문서모양(), *rows, 0);
  if (chosen < 0) return;
  // The total row can be chosen as well: its text then lands in the grade box, and 점검 refuses it
  // there.
  e_.boxes.넣기(입력칸::규격명, rows->value(chosen, S("bhap")).toString());
  e_.boxes.초점(입력칸::규격명);
  g.V_배정 = rows->value(chosen, S("order_qty")).toDouble();
  g.V_생산 = rows->value(chosen, S("lube")).toDouble();
  // Negative once more was sold than allotted. With 500 ordered and 320 sold, 180 remain: a
  // planned 200 brings the warning of 배정확인, a planned 180 does not.
  g.V_잔량 = g.V_배정 - g.V_생산;
}

void 사무예정입력::배정확인() {
  Globals& g = e_.station.g;
  // The figures have two sources: in change mode they are read for the grade in the box, otherwise
  // they are what 주문서목록 left in the globals, 0 when no row was chosen.
  if (g.v_mg.trimmed() != g.MG_관수) return;
  if (e_.model.수정모드()) {
    // A schedule being changed is checked against its own grade.
    g.V_배정 = g.V_생산 = g.V_잔량 = 0;
    배정::배정자료 자료(e_.station.router);
    QString why;
    const auto v = 자료.규격(e_.boxes.값(입력칸::거래처코드), e_.boxes.값(입력칸::현장코드),
                             e_.boxes.값(입력칸::규격명), e_.model.작업일(), &why);
    if (!v) {
      e_.station.log.editlog(S("zelk 배정: ") + why);
      알림(출하예정조회::kReadFailed, S("확인"));
      return;
    }
    g.V_배정 = v->배정;
    g.V_생산 = v->생산;
    g.V_잔량 = v->잔량;
  }
  // Only a warning: the planned volume stays as entered.
  if (예정량() > g.V_잔량)
    e_.station.dialogs.show({사무문구::배정경고(g.V_배정, g.V_생산, g.V_잔량), 사무문구::배정제목,
                             DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
}

// ------------------------------------------------------------------ checks

bool 사무예정입력::입력허용() const { return e_.station.g.yyejung.trimmed().startsWith(u'Y', Qt::CaseInsensitive); }

bool 사무예정입력::보기전용() {
  // Shows its message itself, so callers test it after the silent conditions: a station without
  // entry permission returns before this and sees no message.
  if (!e_.station.g.viewOnly()) return false;
  e_.station.dialogs.show({예정문구::조회만, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
  return true;
}

bool 사무예정입력::날짜거절() {
  // Commands take the schedule's number from the view or the boxes but write to the work date.
  // When `yydate` has moved and the new day failed to load, the view still shows the old day, and
  // its numbers must not be applied to the new one. Before the first successful load the shown
  // date is invalid, which differs too.
  const QDate day = e_.model.작업일();
  QString why;
  if (e_.model.표시일() != day)
    why = 사무문구::화면다름;
  else
    why = 예정쓰기(e_.station.router, e_.station.g).쓰기거절(day);
  if (why.isEmpty()) return false;
  e_.station.dialogs.show({why, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
  return true;
}

// Text that is not a number gives 0, which 점검 refuses as a missing volume.
double 사무예정입력::예정량() const { return e_.boxes.값(입력칸::예정량).trimmed().toDouble(); }

예정입력 사무예정입력::입력값() const {
  예정입력 in;
  in.거래처코드 = e_.boxes.값(입력칸::거래처코드).trimmed();
  in.거래처명 = e_.boxes.값(입력칸::거래처명).trimmed();
  in.현장코드 = e_.boxes.값(입력칸::현장코드).trimmed();
  in.현장명 = e_.boxes.값(입력칸::현장명).trimmed();
  in.규격코드 = e_.boxes.값(입력칸::규격코드).trimmed();
  in.규격명 = e_.boxes.값(입력칸::규격명).trimmed();
  in.비고 = e_.boxes.값(입력칸::비고).trimmed();
  in.현장주소 = e_.boxes.값(입력칸::현장주소).trimmed();
  in.배합종류 = int(text::leadingNumber(e_.boxes.값(입력칸::배합종류).trimmed()));
  in.예정량 = 예정량();
  return in;
}

std::optional<QString> 사무예정입력::점검(bool siteNameNeeded) const {
  // The first failure is the answer, in the order customer, site, grade, volume. A registration
  // passes with a site code alone; a change needs the site's name as well.
  const 예정입력 in = 입력값();
  if (in.거래처명.isEmpty() || in.거래처코드.isEmpty()) return 사무문구::거래처없음;
  if (siteNameNeeded && (in.현장명.isEmpty() || in.현장코드.isEmpty())) return 사무문구::현장없음;
  if (!siteNameNeeded && in.현장코드.isEmpty()) return 사무문구::현장코드없음;
  // The order sheet's total row is a figure, not a grade.
  if (in.규격명.isEmpty() || in.규격코드.isEmpty() || in.규격명 == 사무문구::합계행) return 사무문구::규격없음;
  if (in.예정량 <= 0) return 사무문구::예정량없음;
  return std::nullopt;
}

void 사무예정입력::알림(const QString& text, const QString& title) {
  e_.station.dialogs.show({text, title, DialogService::Icon::None, DialogService::Buttons::Ok});
}

void 사무예정입력::실패알림(const 쓰기결과& r, const QString& title) {
  QString text = r.메시지;
  if (!r.오류.isEmpty()) text += S("\n\n") + r.오류.trimmed();
  e_.station.dialogs.show({text, title, DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
}

void 사무예정입력::비우기() {
  for (입력칸 b : {입력칸::거래처코드, 입력칸::거래처명, 입력칸::현장코드, 입력칸::현장명, 입력칸::규격코드,
                   입력칸::규격명, 입력칸::비고, 입력칸::현장주소})
    e_.boxes.넣기(b, QString());
  e_.boxes.넣기(입력칸::예정량, S("0.00"));
  // Emptied boxes hold nothing of the operator's yet.
  e_.model.입력기억();
}

// ------------------------------------------------------------ registration

bool 사무예정입력::등록() {
  Globals& g = e_.station.g;
  if (!입력허용() || 보기전용()) return false;
  if (e_.model.수정모드()) {
    알림(사무문구::수정중);
    return false;
  }
  if (const auto failed = 점검(false)) {
    알림(*failed);
    return false;
  }
  if (날짜거절()) return false;
  if (!e_.station.dialogs.yes(사무문구::등록질문, 사무문구::질문제목)) return false;
  const 쓰기결과 r = 쓰기().등록(e_.model.작업일(), 입력값(), g.v_mg);
  if (!r.ok()) {
    // What was typed stays for another try.
    실패알림(r, S("예정등록"));
    return false;
  }
  // The order matters: the new schedule is among the model's rows after the reload, and 예정선택 finds
  // it there by the number the write returned.
  e_.model.tot_yejung();
  e_.model.예정선택(r.code);
  비우기();
  return true;
}

// ------------------------------------------------------------------ change

void 사무예정입력::수정모드클릭(bool ticked) {
  e_.model.set수정모드(ticked);
  if (!입력허용()) return;
  e_.model.setPollEnabled(e_.station.g.work == 0);
  // Makes the first schedule current without a row change, so ticking the box fills nothing yet;
  // the boxes wait for the next row change.
  e_.model.grid3_ini();
  if (!ticked) 비우기();
}

bool 사무예정입력::수정저장() {
  Globals& g = e_.station.g;
  if (!입력허용() || 보기전용()) return false;
  if (!e_.model.수정모드()) {
    알림(사무문구::수정아님);
    return false;
  }
  if (const auto failed = 점검(true)) {
    알림(*failed);
    return false;
  }
  if (날짜거절()) return false;
  if (!e_.station.dialogs.yes(사무문구::수정질문, 사무문구::질문제목)) return false;
  // 상자채우기 put this number into the box. It must still be among the rows shown, since a reload can
  // drop a schedule while its edited values stay in the boxes.
  const int code = int(text::leadingNumber(e_.boxes.값(입력칸::Text6).trimmed()));
  bool loaded = false;
  const Cursor& day = e_.model.예정();
  for (int r = 0; r < day.rowCount() && !loaded; ++r) loaded = day.value(r, S("code")).toInt() == code;
  if (!loaded) {
    알림(예정문구::예정없음);
    return false;
  }
  // The shipped volume stays as the database holds it when the change is
  // written, so a ticket issued meanwhile is kept and `jan` follows from it.
  // Only the boxes changed since the pick are written, so what another
  // station changed meanwhile in the others stays.
  const 쓰기결과 r =
      쓰기().수정(e_.model.작업일(), code, e_.model.수정원본(code), 입력값(), g.v_mg, std::nullopt, std::nullopt);
  if (!r.ok()) {
    실패알림(r, S("예정수정"));
    // Choosing the schedule again refills the boxes and renews the starting values, so the next
    // save compares with the row as it is now; what was typed is replaced.
    if (r.메시지 == 예정문구::다른곳수정) {
      e_.model.grid3_ini();
      e_.model.예정선택(code);
    }
    return false;
  }
  // The reload leaves the first row current, so the saved one is chosen again by number. In change
  // mode that fills the boxes, hence the emptying comes last.
  e_.model.grid3_ini();
  e_.model.예정선택(code);
  비우기();
  return true;
}

// ------------------------------------------------------- status, deletion

bool 사무예정입력::상태(const QString& sta) {
  Globals& g = e_.station.g;
  // A legacy day shows orders that are not the own database's rows.
  if (!입력허용() || e_.model.옛날자료() || 보기전용()) return false;
  const int row = e_.model.예정현재();
  if (row < 0) return false;
  if (날짜거절()) return false;
  // The poll waits while the command runs; afterwards `work` is what it was.
  const ScopedWork busy(g.work);
  const int code = e_.model.예정().value(row, S("code")).toInt();
  const 쓰기결과 r = 쓰기().상태변경(e_.model.작업일(), code, sta);
  if (!r.ok()) 실패알림(r, S("예정상태"));
  e_.model.set상태단추(false);
  e_.model.grid3_ini();
  emit e_.model.focusScheduleGridRequested();
  // If the schedule is gone after the reload, the row change runs for the first row, or for -1 on
  // an empty day, which clears the ticket list.
  if (!e_.model.예정선택(code)) e_.model.예정행변경(e_.model.예정현재());
  return r.ok();
}

void 사무예정입력::취소() {
  if (!입력허용()) return;
  e_.model.set상태단추(false);
  emit e_.model.focusScheduleGridRequested();
}

bool 사무예정입력::삭제() {
  if (!입력허용() || e_.model.옛날자료() || 보기전용()) return false;
  const int row = e_.model.예정현재();
  if (row < 0) return false;
  if (날짜거절()) return false;
  const int code = e_.model.예정().value(row, S("code")).toInt();
  DialogService& d = e_.station.dialogs;
  // The number was taken before the questions, so a reload while they are open cannot shift the
  // deletion to another row.
  if (!d.yesDeleting(사무문구::삭제질문(code), 사무문구::삭제제목, DialogService::Icon::Stop)) return false;
  if (!d.yesDeleting(사무문구::삭제확인, 사무문구::삭제확인제목, DialogService::Icon::Stop)) return false;
  const 쓰기결과 r = 쓰기().송장과함께삭제(e_.model.작업일(), code);
  if (!r.ok()) 실패알림(r, S("예정삭제"));
  // The full day load rather than grid3_ini, since the tickets go with the schedule and the totals
  // are counted from them. It runs after a failure too.
  e_.model.tot_yejung();
  return r.ok();
}
