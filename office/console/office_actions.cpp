#include "office/console/office_actions.h"

#include "app/core/dates.h"
#include "app/core/scoped_work.h"
#include "office/console/office_texts.h"
#include "schedules/master_import.h"
#include "schedules/schedule_writes.h"
#include "schedules/yejung.h"

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
bool isY(const QString& s) { return s.trimmed().compare(S("Y"), Qt::CaseInsensitive) == 0; }
const QString kSendTitle = S("전송 확인");
}  // namespace

namespace 사무동작 {

std::vector<항목> 목록(const Globals& g) {
  std::vector<항목> out{{사무문구::일보출력, 폼::일보}, {사무문구::송장확인, 폼::송장관리}};
  if (isY(g.eedit1)) out.push_back({사무문구::송장발행, 폼::임의송장});
  if (isY(g.ddong)) out.push_back({사무문구::동하중1, 폼::공정관리});
  // Plant 2 has no process control of its own: the item is listed and does nothing.
  if (isY(g.ddong) && g.bpan.trimmed() == QLatin1String("2")) out.push_back({사무문구::동하중2, {}});
  out.push_back({사무문구::돌아가기, {}});
  return out;
}

std::vector<도구단추> 도구들(const WorkFolder& folder) {
  const bool test = folder.exists(표지::시험);
  const bool masters = test || folder.exists(표지::마스터);
  const bool repair = test || folder.exists(표지::복구);
  const bool daily = test || folder.exists(표지::일계);
  return {
      {도구::거래처, S("Command5"), S("거래처"), masters},
      {도구::현장, S("Command6"), S("현장"), masters},
      {도구::규격, S("Command9"), S("규격"), masters},
      {도구::배합, S("Command10"), S("배합"), masters},
      {도구::예정읽기, S("Command11"), S("예정읽기"), masters},
      {도구::송장읽기, S("Command13"), S("송장읽기"), masters},
      {도구::거래처별, S("Command14"), S("거래처별"), masters},
      {도구::Varo전송, S("Command16"), S("Varo전송"), repair},
      {도구::일계조회, S("Command17"), S("일계조회"), daily},
  };
}

}  // namespace 사무동작

using namespace 사무동작;

bool 사무동작실행::쓸수있음(const 항목& item) const { return item.폼.isEmpty() || e_.forms.있음(item.폼); }

bool 사무동작실행::쓸수있음(도구 tool) const {
  switch (tool) {
    case 도구::거래처:
    case 도구::현장:
    case 도구::규격:
    case 도구::배합: return true;
    case 도구::예정읽기:
    case 도구::송장읽기:
    case 도구::거래처별:
    case 도구::Varo전송: return e_.전송 != nullptr;
    case 도구::일계조회: return e_.forms.있음(폼::일계);
  }
  return false;
}

void 사무동작실행::선택(const QString& text) {
  Globals& g = e_.station.g;
  // The poll waits while the choice runs (for the forms it waits for, until
  // they close); then `work` is what it was before.
  const ScopedWork busy(g.work);
  if (text == 사무문구::일보출력) {
    // The report viewer reads the work date from the console's `txtWorkDate`.
    e_.forms.열기(폼::일보, true);
  } else if (text == 사무문구::송장확인) {
    e_.forms.열기(폼::송장관리, true);
  } else if (text == 사무문구::송장발행) {
    g.임의발행 = 1;
    g.수정발행 = 0;
    e_.forms.열기(폼::임의송장, false);
  } else if (text == 사무문구::동하중1) {
    g.HOGI = S("1");
    g.START_DATE = dates::text(e_.station.clock.today().addDays(-1));
    if (e_.forms.열기(폼::공정관리, false)) e_.model.tot_yejung();
  }
}

void 사무동작실행::거래처폼() {
  Globals& g = e_.station.g;
  g.look_code.clear();
  g.isediting = true;
  g.HEAD = 10;
  e_.forms.열기(폼::거래처, true);
}

void 사무동작실행::배합폼() {
  Globals& g = e_.station.g;
  g.look_code.clear();
  g.isediting = true;
  g.HEAD = 10;
  e_.forms.열기(폼::배합, true);
}

void 사무동작실행::차량관리(int row) {
  const Cursor& day = e_.model.예정();
  if (row < 0 || row >= day.rowCount()) return;
  // A legacy order's tickets are not the own database's: nothing to manage.
  if (e_.model.옛날자료()) return;
  if (day.value(row, S("ch")).toDouble() <= 0) return;
  Globals& g = e_.station.g;
  // The corrected-issue mode lasts only while the view is open.
  g.수정발행 = 1;
  g.iSelectedPlanCode = day.value(row, S("code")).toInt();
  e_.forms.차량관리(g.iSelectedPlanCode);
  g.수정발행 = 0;
  g.iSelectedPlanCode = 0;
  e_.model.grid3_ini();
}

void 사무동작실행::배합셋(const QString& item) {
  if (!item.isEmpty() && e_.forms.있음(폼::배합재료)) {
    e_.station.g.mmsx = S("00") + item.left(1);
    e_.forms.열기(폼::배합재료, true);
  }
  emit e_.model.focusScheduleGridRequested();
}

QString 사무동작실행::옛날짜() const { return dates::dashText(e_.model.작업일()); }

void 사무동작실행::도구실행(사무동작::도구 tool) {
  Station& s = e_.station;
  if (!쓸수있음(tool)) return;
  마스터가져오기 imports({s.connections, s.g, s.dialogs, e_.browse, s.clock.today(), &s.local, &s.log});
  switch (tool) {
    case 도구::거래처: imports.거래처가져오기(); return;
    case 도구::현장: imports.현장가져오기(); return;
    case 도구::규격: imports.규격가져오기(); return;
    case 도구::배합: imports.품질배합가져오기(); return;
    case 도구::일계조회: e_.forms.열기(폼::일계, true); return;
    default: break;
  }
  // The pushes write the legacy database: a view-only station is told so first.
  if (s.g.viewOnly()) {
    s.dialogs.show({예정문구::조회만, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return;
  }
  // The days up to the cut-over date exist only in the legacy database: no
  // push writes them (only the repair copy restores them from its backup).
  const QDate day = e_.model.작업일();
  const QDate& cutOver = s.g.최초사용일자;
  if (tool != 도구::Varo전송 && (!day.isValid() || (cutOver.isValid() && day <= cutOver))) {
    s.dialogs.show({예정문구::이전자료(cutOver), S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return;
  }
  const QString date = 옛날짜();
  if (tool == 도구::예정읽기) {
    if (s.dialogs.yesDeleting(date + S("예정을 Varo으로 전송하시겠습니까?\n"), kSendTitle)) e_.전송->예정읽기();
  } else if (tool == 도구::송장읽기) {
    if (s.dialogs.yesDeleting(date + S("송장을 Varo으로 전송하시겠습니까?\n"), kSendTitle)) e_.전송->송장읽기();
  } else if (tool == 도구::거래처별) {
    const int row = e_.model.예정현재();
    if (row < 0) return;
    const Cursor& day = e_.model.예정();
    const int code = day.value(row, S("code")).toInt();
    const QString text = date + S("일자 ") + 예정번호::두자리(code) + S("번예정\n") +
                         day.value(row, S("saho")).toString().trimmed() + S("의 예정/송장을\n") +
                         S("Varo으로 전송하시겠습니까?\n");
    if (s.dialogs.yesDeleting(text, kSendTitle)) e_.전송->거래처별전송(code, date);
  } else if (tool == 도구::Varo전송) {
    if (s.dialogs.yesDeleting(S("2015.02.18 ~ 2015.03.11 의 예정/송장을\nVaro으로 전송하시겠습니까?\n"), kSendTitle))
      e_.전송->Varo전송();
  }
}

void 사무동작실행::KS갱신() {
  Station& s = e_.station;
  마스터가져오기({s.connections, s.g, s.dialogs, e_.browse, s.clock.today(), &s.local, &s.log}).KS갱신();
}

void 사무동작실행::끝준비() {
  e_.model.setPollEnabled(false);
  e_.station.g.look_code.clear();
}

끝 사무동작실행::종료단추() {
  if (!e_.station.dialogs.yes(사무문구::종료질문, 사무문구::종료제목)) return 끝::아니오;
  끝준비();
  // With the test marker the program goes back to its start program, which
  // closes the tables and connections and returns.
  return e_.station.folder.exists(표지::시험) ? 끝::돌아가기 : 끝::끝내기;
}

끝 사무동작실행::Esc() {
  if (!e_.station.dialogs.yes(사무문구::Esc질문, 사무문구::종료제목)) return 끝::아니오;
  끝준비();
  return 끝::끝내기;
}
