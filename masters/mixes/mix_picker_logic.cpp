/*
 * Runs the older mix list on two cursors: the product view is read afresh, then copied into a
 * three-column grid whose current row is the pick. Searching moves that row, while adding goes to
 * the view and refills the grid. b_recno mirrors the row counted from 1, with 0 for none. 나가기 and
 * 취소 settle retval_, and 닫힘 publishes it in the globals, so 닫힘 has to run after them. The opener's
 * panel is held from 열기 until 닫힘.
 */
#include "masters/mixes/mix_picker_logic.h"

#include <algorithm>

#include "app/core/text.h"
#include "masters/customers/hand_back.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

const QString kGrid = S("dp_baehap");

bool digits(const QString& s) {
  // An empty string passes this test, so callers make sure of the length or of a leading series
  // digit first.
  return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool onDispatch(const Globals& g) { return g.ch_zelk.trimmed() == QLatin1String("CHUL"); }

}  // namespace

void 배합선택작업::say(const QString& text, DialogService::Icon icon) {
  e_.dialogs.show({text, S("확인"), icon, DialogService::Buttons::Ok});
}

bool 배합선택작업::viewOnlyRefused() {
  if (!e_.g.viewOnly()) return false;
  say(k조회만);
  return true;
}

QString 배합선택작업::제목() const { return e_.g.isediting ? S("배합 관리") : S("배합 선택"); }

Cursor& 배합선택작업::dp() {
  if (auto c = e_.cursors.get(kGrid)) return *c;
  return e_.cursors.put(kGrid, Cursor({S("d14_code"), S("d14_name"), S("HONHWA")}));
}

const Cursor& 배합선택작업::목록() { return dp(); }

int 배합선택작업::현재행() {
  const Cursor& c = dp();
  return c.eof() ? -1 : c.position();
}

void 배합선택작업::현재로(int row) {
  Cursor& c = dp();
  // A row outside the grid is sent past the last row, which puts the cursor at eof; b_recno then
  // becomes 0 and 현재행 gives -1.
  c.go(row >= 0 && row < c.rowCount() ? row : c.rowCount());
  e_.g.b_recno = c.eof() ? 0 : c.position() + 1;
}

void 배합선택작업::격자채우기() {
  QString why;
  const bool read = e_.view.새로읽기(&why);
  // The work goes on after a failed read: the view is empty then, and the grid is emptied with it.
  if (!read) say(k읽기실패, DialogService::Icon::Stop);
  const Cursor& view = e_.view.행();
  std::vector<int> rows(size_t(view.rowCount()));
  for (int r = 0; r < view.rowCount(); ++r) rows[size_t(r)] = r;
  // The rows are sorted again by QString's own comparison, which need not agree with the collation
  // the server ordered them by.
  std::stable_sort(rows.begin(), rows.end(), [&view](int a, int b) {
    return view.value(a, S("제품코드")).toString() < view.value(b, S("제품코드")).toString();
  });
  Cursor grid({S("d14_code"), S("d14_name"), S("HONHWA")});
  // The view's admixture is not used; HONHWA is twenty blanks in each row, and 행변경 copies these
  // into the box.
  for (int r : rows)
    grid.appendRow({view.value(r, S("제품코드")).toString(), view.value(r, S("규격")).toString(), QString(20, u' ')});
  grid.goTop();
  e_.cursors.put(kGrid, std::move(grid));
  현재로(0);
}

void 배합선택작업::열기() {
  // A moved-from std::function has no guaranteed content, so the global is cleared explicitly. The
  // panel then belongs to this form alone.
  panel_ = std::move(e_.g.yej_input1);
  e_.g.yej_input1 = nullptr;
  retval_.clear();
  // consoleOff_ records that this form switched the console off; 닫힘 switches it on again only in
  // that case.
  if (e_.console && !발행중(e_.g)) {
    e_.console->setConsoleEnabled(false);
    consoleOff_ = true;
  }
  격자채우기();
  if (!e_.g.isediting) 초점요청 = 초점::목록첫칸;
}

void 배합선택작업::닫힘() {
  if (onDispatch(e_.g) && e_.folder.exists(kMarker)) e_.folder.remove(kMarker);
  if (consoleOff_ && e_.console) e_.console->setConsoleEnabled(true);
  consoleOff_ = false;
  e_.g.RETVAL = retval_;
  panel_ = nullptr;
}

void 배합선택작업::행변경(int row) {
  현재로(row);
  const Cursor& c = dp();
  if (c.eof()) return;
  상자.코드 = c.text(S("d14_code"));
  상자.이름 = c.text(S("d14_name"));
  상자.혼화제 = c.text(S("HONHWA"));
}

void 배합선택작업::번호찾기() {
  const QString typed = 상자.찾는번호.trimmed();
  if (typed.isEmpty()) return;
  // Compared by number, so "12" finds "0012". The first match wins, and without one the row, the
  // boxes and the focus stay as they are.
  const long long wanted = text::leadingNumber(typed);
  const Cursor& c = dp();
  for (int r = 0; r < c.rowCount(); ++r)
    if (text::leadingNumber(c.value(r, S("d14_code")).toString()) == wanted) {
      행변경(r);
      초점요청 = 초점::목록;
      return;
    }
}

void 배합선택작업::규격찾기() {
  const QString typed = 상자.찾는규격.trimmed();
  if (typed.isEmpty()) return;
  const Cursor& c = dp();
  for (int r = 0; r < c.rowCount(); ++r)
    if (c.value(r, S("d14_name")).toString().contains(typed)) {
      행변경(r);
      초점요청 = 초점::목록;
      return;
    }
}

void 배합선택작업::종류선택(const QString& item) {
  상자.배합종류 = item;
  const QString series = item.trimmed().left(1);
  if (series.isEmpty()) return;
  QString why;
  if (!e_.view.새로읽기(&why)) {
    say(k읽기실패, DialogService::Icon::Stop);
    return;
  }
  const Cursor& view = e_.view.행();
  QString highest;
  for (int r = 0; r < view.rowCount(); ++r) {
    const QString code = view.value(r, S("제품코드")).toString().trimmed();
    if (code.startsWith(series) && code > highest) highest = code;
  }
  // With "1027" as the highest code of series 1, the last three digits give 27 and the proposal
  // becomes "1028". A series without codes starts at 001.
  const int next = highest.isEmpty() ? 1 : int(text::leadingNumber(highest.right(3))) + 1;
  if (next > 999) {
    say(k종류끝.arg(series));
    격자채우기();
    return;
  }
  상자.코드 = series + QString::number(next).rightJustified(3, u'0');
  bool listed = false;
  for (int r = 0; r < view.rowCount() && !listed; ++r) {
    const QString code = view.value(r, S("제품코드")).toString().trimmed();
    listed = code.startsWith(series) && digits(code) && code.toLongLong() == 상자.코드.toLongLong();
  }
  e_.g.input_chk = listed ? 0 : 1;
  if (listed) say(k등록됨, DialogService::Icon::Information);
  // The refill moves the grid to its first row through 현재로, which leaves the boxes alone, so the
  // proposed code stays in 상자.코드. Going through 행변경 would overwrite it.
  격자채우기();
}

void 배합선택작업::추가() {
  if (viewOnlyRefused()) return;
  // With series "1" chosen, "028" becomes "1028". If no series is chosen, the code keeps its three
  // digits and the length test refuses it.
  QString code = 상자.코드.trimmed();
  const QString name = 상자.이름.trimmed();
  // A code is the series digit and a number of three digits. The form asks
  // for the three digits: the series is then the one chosen in its list.
  if (code.size() == 3 && digits(code)) code = 상자.배합종류.trimmed().left(1) + code;
  // An empty box would otherwise pass the duplicate test of an empty list.
  if (code.size() != 4 || !digits(code)) {
    say(k코드형식);
    return;
  }
  if (const QString bad = text::notInCp949(name); !bad.isEmpty()) {
    say(k글자.arg(bad));
    return;
  }
  QString why;
  if (!e_.view.새로읽기(&why)) {
    say(k읽기실패, DialogService::Icon::Stop);
    return;
  }
  const Cursor& view = e_.view.행();
  // A stored code that only begins with the four digits counts as taken too: "1028A" blocks
  // "1028".
  for (int r = 0; r < view.rowCount(); ++r)
    if (view.value(r, S("제품코드")).toString().trimmed().startsWith(code)) {
      say(k중복);
      return;
    }
  // The table's key refuses a code another station added meanwhile.
  if (!e_.view.추가(code, name, &why)) {
    say(k다시입력);
    return;
  }
  격자채우기();
  // The refill has put the grid on its first row, so the new code is selected after it, which also
  // fills the boxes from the stored row.
  배합선택(code);
  초점요청 = 초점::목록;
}

void 배합선택작업::삭제(int key) {
  if (viewOnlyRefused()) return;
  gkey_chk(key, 0, S("BHAP"), 1, *this, e_.view, e_.dialogs);
}

QString 배합선택작업::현재배합코드() const {
  // Reads the store directly, because dp() is not const and would create a missing grid.
  const auto c = e_.cursors.get(kGrid);
  return c && !c->eof() ? c->text(S("d14_code")) : QString();
}

// When the code is not in the grid, no row is current afterwards, and the boxes keep what they
// showed.
void 배합선택작업::배합선택(const QString& 제품코드) {
  const Cursor& c = dp();
  int found = -1;
  for (int r = 0; r < c.rowCount() && found < 0; ++r)
    if (c.value(r, S("d14_code")).toString().trimmed() == 제품코드.trimmed()) found = r;
  if (found >= 0)
    행변경(found);
  else
    현재로(-1);
}

bool 배합선택작업::나가기() {
  Globals& g = e_.g;
  // Context 10 closes without a pick, whatever row is current.
  if (g.HEAD == 10) {
    g.isediting = false;
    retval_.clear();
    g.HEAD = 0;
    return true;
  }
  const Cursor& c = dp();
  const QString code = c.eof() ? QString() : c.text(S("d14_code")).trimmed();
  const QString name = c.eof() ? QString() : c.text(S("d14_name")).trimmed();
  retval_ = c.eof() ? QString() : code + u' ' + name;
  // The panel is filled only in context 5 on a dispatch station with none of the four issue flags
  // at 1. HEAD returns to 0 even when there was no row or no panel to fill; retval_ is set in
  // either case.
  if (onDispatch(g) && g.임의발행 != 1 && g.수정발행 != 1 && g.moltal1 != 1 && g.moltal_ip != 1 && g.HEAD == 5) {
    if (panel_ && !c.eof()) panel_(code, name);
    g.HEAD = 0;
  }
  g.isediting = false;
  return true;
}
