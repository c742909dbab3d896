/*
 * Turns the operator's actions on the schedule page into checks, questions, database writes and
 * refreshes. In edit mode a pick in the grid fills the boxes and remembers their contents, and the
 * later modification compares against that memory. The shared state in st_.g carries the working
 * date, the current schedule number and the customer class from one step to the next. A smaller
 * class at the end offers status changes and a deletion through hooks instead of the page
 * interface.
 */
#include "dispatch/schedule/schedule_page_logic.h"

#include "app/core/dates.h"
#include "app/core/text.h"
#include "app/station.h"
#include "schedules/statement.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

using 상자 = 예정입력상자::칸;

// Text that is no number, such as "12a" or a blank, gives 0, which the volume check then reports
// as not entered.
double number(const QString& typed) { return typed.trimmed().toDouble(); }

QString volumeText(double v) { return QString::number(v, 'f', 2); }

}  // namespace

void 쓰기결과보이기(DialogService& dialogs, const 쓰기결과& r) {
  // Success shows nothing, so callers can pass a result on without testing it first.
  if (r.ok()) return;
  if (!r.오류.isEmpty())
    dialogs.show({r.오류, 문장::kErrorTitle, DialogService::Icon::None, DialogService::Buttons::Ok});
  else
    dialogs.show({r.메시지, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
}

예정관리::예정관리(Station& st, 예정입력상자& boxes, 예정화면& page, PickList& list, 생산입력대상* panel)
    : st_(st),
      boxes_(boxes),
      page_(page),
      panel_(panel),
      writes_(st.router, st.g, &st.log),
      lookup_(st.router, list, st.dialogs, st.g, st.dspch),
      nameHold_(st.g.work) {}

QDate 예정관리::작업일() const { return dates::parse(st_.g.yydate); }

bool 예정관리::쓰기가능() const { return writes_.쓰기거절(작업일()).isEmpty(); }

void 예정관리::pollOff() {
  if (st_.dspch) st_.dspch->setPollEnabled(false);
}

// True means the operator has already been told why, and the caller only has to return.
bool 예정관리::refuseWrite(const QDate& date) {
  const QString no = writes_.쓰기거절(date);
  if (no.isEmpty()) return false;
  st_.dialogs.show({no, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
  return true;
}

// Trimming makes a box of blanks fail the empty checks. The shipped volume and truck count are not
// included; 예정수정 reads those boxes itself.
예정입력 예정관리::boxesInput() const {
  예정입력 in;
  in.거래처코드 = boxes_.값(상자::거래처코드).trimmed();
  in.거래처명 = boxes_.값(상자::거래처명).trimmed();
  in.현장코드 = boxes_.값(상자::현장코드).trimmed();
  in.현장명 = boxes_.값(상자::현장명).trimmed();
  in.규격코드 = boxes_.값(상자::규격코드).trimmed();
  in.규격명 = boxes_.값(상자::규격명).trimmed();
  in.비고 = boxes_.값(상자::비고).trimmed();
  in.현장주소 = boxes_.값(상자::현장주소).trimmed();
  in.배합종류 = int(text::leadingNumber(boxes_.값(상자::배합종류).trimmed()));
  in.예정량 = number(boxes_.값(상자::예정량));
  return in;
}

// Text6, 배합종류, 출하량 and 차수 are not touched; 수정모드 relies on the schedule number staying in Text6.
void 예정관리::emptyBoxes() {
  for (상자 b : {상자::거래처코드, 상자::거래처명, 상자::현장코드, 상자::현장명, 상자::규격코드, 상자::규격명,
                 상자::비고, 상자::현장주소})
    boxes_.넣기(b, QString());
  boxes_.넣기(상자::예정량, S("0"));
}

// The remembered class counts only while both the customer code and the shared v_mg are as
// recorded; if v_mg was changed elsewhere, the master is read again. A failed read records
// nothing, so the next call tries once more.
QString 예정관리::resolvedMg(const QString& scode) {
  // The class belongs to the customer it was taken from: a code typed without
  // the lookup gets its own class from the customer master.
  if (scode == mgCode_ && st_.g.v_mg == mgValue_) return st_.g.v_mg;
  QString why;
  const std::optional<QString> mg = writes_.고객구분(scode, &why);
  if (!mg) return st_.g.v_mg;  // the master could not be read: keep what was chosen
  st_.g.v_mg = *mg;
  mgCode_ = scode;
  mgValue_ = *mg;
  return *mg;
}

// ------------------------------------------------------------------ buttons

void 예정관리::예정등록() {
  using namespace 예정관리문구;
  // In edit mode the boxes hold an existing schedule, which registering would store a second time.
  if (boxes_.수정모드()) {
    st_.dialogs.inform(수정중);
    return;
  }
  pollOff();
  const QDate day = 작업일();
  if (refuseWrite(day)) return;
  // Read once before the question, so what is written is exactly what was checked.
  const 예정입력 in = boxesInput();
  // Only the first gap is reported: with both the customer and the volume missing, the operator
  // hears about the customer.
  QString problem;
  if (in.거래처명.isEmpty() || in.거래처코드.isEmpty())
    problem = 거래처없음;
  else if (in.현장코드.isEmpty())
    problem = 현장없음;  // a site name alone may be left empty
  else if (in.규격명.isEmpty() || in.규격코드.isEmpty())
    problem = 규격없음;
  else if (in.예정량 == 0)
    problem = 예정량없음;
  if (!problem.isEmpty()) {
    st_.dialogs.inform(problem);
    return;
  }
  if (!st_.dialogs.yes(등록질문, 종료확인)) return;
  // The class is resolved only after the yes, because doing so can change the shared v_mg.
  const 쓰기결과 r = writes_.등록(day, in, resolvedMg(in.거래처코드));
  // A refusal is shown with its own reason, any other failure with the general registration text.
  if (!r.ok()) {
    // The boxes keep what was typed, so nothing has to be typed again.
    if (r.거절())
      쓰기결과보이기(st_.dialogs, r);
    else
      st_.dialogs.show({예정문구::등록실패, {}, DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return;
  }
  // The write hands back the new schedule's number. The day has to be reloaded before 행으로, which
  // can only find a schedule that is in the list.
  st_.g.ccode = r.code;
  page_.하루다시();
  page_.행으로(r.code);
  page_.격자초점();
  emptyBoxes();
}

void 예정관리::예정수정() {
  using namespace 예정관리문구;
  if (!boxes_.수정모드()) {
    st_.dialogs.inform(수정아님);
    return;
  }
  pollOff();
  const QDate day = 작업일();
  if (refuseWrite(day)) return;
  const 예정입력 in = boxesInput();
  // Stricter than registration: here an empty site name is refused as well as an empty site code.
  QString problem;
  if (in.거래처명.isEmpty() || in.거래처코드.isEmpty())
    problem = 거래처없음;
  else if (in.현장명.isEmpty() || in.현장코드.isEmpty())
    problem = 현장없음;
  else if (in.규격명.isEmpty() || in.규격코드.isEmpty())
    problem = 규격없음;
  else if (in.예정량 == 0)
    problem = 예정량없음;
  if (!problem.isEmpty()) {
    st_.dialogs.inform(problem);
    return;
  }
  if (!st_.dialogs.yes(수정질문, 종료확인)) return;
  // The target is the number in Text6, not the shared ccode, which is brought into line with it.
  const int code = int(text::leadingNumber(boxes_.값(상자::Text6).trimmed()));
  st_.g.ccode = code;
  // The counters are written only when the operator changed them: tickets
  // issued since the pick stay counted.
  std::optional<double> ch;
  std::optional<int> nuge;
  const QString chText = boxes_.값(상자::출하량).trimmed(), nugeText = boxes_.값(상자::차수).trimmed();
  // Picked at 12.00 and left alone or retyped as 12, the volume compares equal and ch stays unset;
  // 18 is passed on. If Text6 no longer holds the picked number there is nothing to compare with,
  // so both counters are passed.
  if (code != loadedCode_ || number(chText) != number(loadedCh_)) ch = number(chText);
  if (code != loadedCode_ || text::leadingNumber(nugeText) != text::leadingNumber(loadedNuge_))
    nuge = int(text::leadingNumber(nugeText));
  // Only the boxes changed since the pick are written; another station's
  // change of the rest stays.
  const std::optional<예정원본> picked = code == loadedCode_ ? picked_ : std::nullopt;
  const 쓰기결과 r = writes_.수정(day, code, picked, in, resolvedMg(in.거래처코드), ch, nuge);
  if (!r.ok()) {
    쓰기결과보이기(st_.dialogs, r);
    // Other failures leave the grid alone. The boxes keep the typed values in either case.
    if (r.메시지 == 예정문구::다른곳수정) {
      // What the other station stored is shown, for the operator to pick again.
      page_.하루다시();
      page_.행으로(code);
      page_.격자초점();
    }
    return;
  }
  page_.하루다시();
  page_.행으로(code);
  page_.격자초점();
  emptyBoxes();
}

void 예정관리::숨은예정삭제() {
  using namespace 예정관리문구;
  if (boxes_.수정모드()) {
    st_.dialogs.inform(수정중);
    return;
  }
  pollOff();
  const QDate day = 작업일();
  if (refuseWrite(day)) return;
  // A schedule that has shipped is refused before the question, as the status
  // group's deletion does.
  예정 stored;
  // Read from the database rather than the grid, since tickets may have been issued after the list
  // was loaded. If the read fails or finds nothing, the question is still asked and the write
  // gives the result.
  bool found = false;
  QString why;
  if (예정한건(st_.router, day, st_.g.ccode, &stored, &found, &why) && found && stored.ch != 0) {
    st_.dialogs.show({예정문구::출하있음, S("확인"), DialogService::Icon::Question, DialogService::Buttons::Ok});
    return;
  }
  if (!st_.dialogs.yesDeleting(삭제질문, 삭제확인)) return;
  const 쓰기결과 r = writes_.출하없으면삭제(day, st_.g.ccode);
  쓰기결과보이기(st_.dialogs, r);
  // Reloaded after a failed deletion too, so the grid shows what is stored.
  page_.하루다시();
  page_.격자초점();
}

void 예정관리::수정모드(bool checked) {
  page_.출하칸보임(checked);
  if (!checked) emptyBoxes();
  // Rebinding puts the grid on its first row, so the number kept in Text6 is needed afterwards to
  // return to the earlier schedule.
  page_.grid2_ini();
  st_.g.ccode = int(text::leadingNumber(boxes_.값(상자::Text6).trimmed()));
  // This moves without a pick, which is why 선택 is called by hand below. The code comparison there
  // skips the fill when the list does not show this schedule and the grid stands on another.
  page_.행으로(st_.g.ccode);
  page_.격자초점();
  // In edit mode the boxes follow the schedule the grid now stands on.
  if (checked)
    if (const auto row = page_.현재예정(); row && row->code == st_.g.ccode) 선택(*row, st_.g.now_recno1);
}

void 예정관리::진행중만(bool checked) {
  v_ye_chk_ = checked ? 1 : 0;
  // The shared switch: the console's day load filters its list and totals by it.
  st_.g.v_ye_chk = v_ye_chk_;
  // Has to follow the switch, or the day would be loaded with the old filter.
  page_.하루다시();
  page_.격자초점();
}

// -------------------------------------------------------------------- boxes

void 예정관리::거래처조회() {
  lookup_.출하예정입력(boxes_, S("ger"), S("dspch"), QStringLiteral("    "));
  // Recording the customer together with the class lets resolvedMg accept the choice without
  // reading the master.
  mgCode_ = lookup_.구분거래처();
  mgValue_ = st_.g.v_mg;
}

void 예정관리::현장조회() {
  // The search is given the customer code now in the box, whether typed or looked up.
  lookup_.출하예정입력(boxes_, S("hyun"), S("dspch"), boxes_.값(상자::거래처코드).trimmed());
}

void 예정관리::규격조회(bool byCode) { lookup_.규격조회(boxes_, byCode); }

void 예정관리::이름칸초점(bool entered) {
  // Leaving the box gives back what `work` was, whoever else holds it.
  if (entered)
    nameHold_.take();
  else
    nameHold_.give();
}

// --------------------------------------------------------------------- grid

void 예정관리::선택(const 예정& row, int recno) {
  // Each pick updates the shared state and the ticket list, but the boxes follow only in edit
  // mode, so a half-typed registration survives moving through the grid.
  st_.g.입력수정 = 0;
  st_.g.work = 0;
  st_.g.ccode = row.code;
  st_.g.now_recno1 = recno;
  page_.예정송장(row.code);
  if (boxes_.수정모드()) {
    boxes_.넣기(상자::Text6, QString::number(row.code));
    boxes_.넣기(상자::거래처코드, row.scode.trimmed());
    boxes_.넣기(상자::거래처명, row.saho.trimmed());
    boxes_.넣기(상자::현장코드, row.hcode.trimmed());
    boxes_.넣기(상자::현장명, row.hyun.trimmed());
    boxes_.넣기(상자::배합종류, QString::number(row.hon));
    boxes_.넣기(상자::규격코드, row.bcode.trimmed());
    boxes_.넣기(상자::규격명, row.bhap.trimmed());
    boxes_.넣기(상자::예정량, volumeText(row.ye));
    // From here on the pick's values are kept as the basis for 예정수정.
    loadedCode_ = row.code;
    picked_ = 예정원본::of(row);
    // The box gets this same rounded text, so an untouched counter compares equal: 8.504 is shown
    // and remembered as 8.50.
    loadedCh_ = volumeText(row.ch);
    loadedNuge_ = QString::number(row.nuge);
    boxes_.넣기(상자::출하량, loadedCh_);
    boxes_.넣기(상자::차수, loadedNuge_);
    boxes_.넣기(상자::비고, row.remk.trimmed());
    boxes_.넣기(상자::현장주소, row.jagup.trimmed());
    // The class and the pair behind it are set together; otherwise resolvedMg would look the
    // customer up again.
    st_.g.v_mg = row.mg.trimmed();
    mgCode_ = row.scode.trimmed();
    mgValue_ = st_.g.v_mg;
  }
  if (panel_) panel_->예정선택(예정선택값(row));
}

void 예정관리::재계산(int code) {
  // Only a failure is reported; the grid is not reloaded here.
  const 쓰기결과 r = writes_.재계산(작업일(), code);
  쓰기결과보이기(st_.dialogs, r);
}

void 예정관리::차량현황열기() {
  const auto row = page_.현재예정();
  if (!row) return;
  // Set before the volume test, so the number is shared even when nothing has shipped and no view
  // opens.
  st_.g.iSelectedPlanCode = row->code;
  if (row->ch <= 0) return;
  page_.차량현황(row->code);
  // Runs once the ticket view has closed, to put the grid back on the schedule it was opened for.
  page_.행으로(row->code);
  page_.격자초점();
}

void 예정관리::격자클릭() { st_.g.work = 0; }

// ------------------------------------------------------------- status group

void 예정관리::상태(const QString& sta) {
  // Taken before grid2_ini, which makes the first row current. Without a row the buttons are still
  // hidden and the list is still rebound.
  const auto row = page_.현재예정();
  if (row) {
    st_.g.ccode = row->code;
    쓰기결과보이기(st_.dialogs, writes_.상태변경(작업일(), row->code, sta));
  }
  page_.상태단추보임(false);
  page_.grid2_ini();
}

void 예정관리::상태취소() { page_.상태단추보임(false); }

void 예정관리::상태삭제() {
  using namespace 예정관리문구;
  if (boxes_.수정모드()) {
    st_.dialogs.inform(수정중);
    return;
  }
  // The two early exits below restore this value, so a poll that was off stays off after a "no".
  // Past them the poll is switched on, whatever it was before.
  const bool pollWas = st_.dspch && st_.dspch->pollEnabled();
  pollOff();
  const auto row = page_.현재예정();
  if (!row) {
    if (st_.dspch) st_.dspch->setPollEnabled(pollWas);
    return;
  }
  if (row->ch != 0) {
    st_.dialogs.show({예정문구::출하있음, S("확인"), DialogService::Icon::Question, DialogService::Buttons::YesNo});
  } else {
    if (!st_.dialogs.yesDeleting(삭제질문, 삭제확인)) {
      // Nothing happened: the poll goes back to what it was.
      if (st_.dspch) st_.dspch->setPollEnabled(pollWas);
      return;
    }
    쓰기결과보이기(st_.dialogs, writes_.출하없으면삭제(작업일(), row->code));
    page_.grid2_ini();
    page_.격자초점();
  }
  if (st_.dspch) st_.dspch->setPollEnabled(true);
  page_.상태단추보임(false);
}

void 예정관리::이월() {
  if (const auto row = page_.현재예정()) {
    // The target is the day after the working date, not after today: 31 January carries over to 1
    // February.
    const 쓰기결과 r = writes_.이월(*row, 작업일().addDays(1));
    if (!r.ok()) {
      if (r.거절())
        쓰기결과보이기(st_.dialogs, r);
      else
        st_.dialogs.show({예정문구::등록실패, {}, DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    }
  }
  page_.상태단추보임(false);
}

// ---------------------------------------------------- status page's group

출하현황상태단추::출하현황상태단추(Station& st, 연결 hooks)
    : st_(st), hooks_(std::move(hooks)), writes_(st.router, st.g, &st.log) {}

void 출하현황상태단추::상태(const QString& sta) {
  // Hooks may be left unset; calling an empty std::function would throw, so each is tested first.
  if (const auto row = hooks_.현재예정 ? hooks_.현재예정() : std::nullopt)
    쓰기결과보이기(st_.dialogs, writes_.상태변경(dates::parse(st_.g.yydate), row->code, sta));
  if (hooks_.숨기기) hooks_.숨기기();
  if (hooks_.grid3_ini) hooks_.grid3_ini();
}

void 출하현황상태단추::취소() {
  if (hooks_.숨기기) hooks_.숨기기();
}

void 출하현황상태단추::예정삭제() {
  const auto row = hooks_.현재예정 ? hooks_.현재예정() : std::nullopt;
  if (!row) return;
  // Fixed before the questions, so the check and the deletion use the same day even if the working
  // date changes while a dialog is open.
  const QDate day = dates::parse(st_.g.yydate);
  if (const QString no = writes_.쓰기거절(day); !no.isEmpty()) {
    st_.dialogs.show({no, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return;
  }
  const QString question =
      S("예정(") + 예정번호::두자리(row->code) + S(")을 삭제합니까?\n\n예정 번호를 필히 확인하세요.");
  if (st_.dialogs.show({question, S("예정삭제확인"), DialogService::Icon::Stop, DialogService::Buttons::YesNo,
                       DialogService::Answer::No}) !=
      DialogService::Answer::Yes)
    return;
  // A schedule with 0 shipped needs one yes, one with 6.00 needs two. Both questions default to
  // No, so a stray Enter deletes nothing.
  if (row->ch != 0 && st_.dialogs.show({S("출하량이 있습니다.삭제하시겠습니까?"), S("확인"), DialogService::Icon::Stop,
                                        DialogService::Buttons::YesNo,
                                        DialogService::Answer::No}) != DialogService::Answer::Yes)
    return;
  쓰기결과보이기(st_.dialogs, writes_.송장취소후삭제(day, row->code));
  // The day is loaded again whether or not the deletion succeeded.
  if (st_.dspch) st_.dspch->tot_yejung();
}
