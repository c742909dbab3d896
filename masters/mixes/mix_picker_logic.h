#pragma once
// `bhap` ("배합관리") without its widgets: the older mix list over the product
// table, its searches by number and by name, the next code of a series, the
// add, the delete through `gkey_chk`, and the pick it hands back when it
// closes.
//
// The pick: RETVAL ("code name", "" for Esc and for the management close of
// HEAD 10) is left in the globals when the form goes, for the opener's
// onClosed to read; in context 5 on a dispatch station the code and name go
// to the opener's schedule entry panel (`yej_input1`, TEXT24 and TEXT25).

#include <QString>
#include <functional>

#include "app/core/console.h"
#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/core/work_folder.h"
#include "app/ui/controls/logic/gkey_chk.h"
#include "masters/mixes/product_mix_view.h"

// The picker's boxes.
struct 배합선택상자 {
  QString 찾는번호, 찾는규격;
  QString 배합종류 = QStringLiteral("0");  // series combo `msx`
  QString 코드, 이름, 혼화제;
};

class 배합선택작업 final : public 배합폼 {
 public:
  enum class 초점 { 그대로, 목록, 목록첫칸 };

  struct 환경 {
    Globals& g;
    DialogService& dialogs;
    제품배합뷰& view;      // im_baehap
    CursorStore& cursors;  // where dp_baehap is kept
    const WorkFolder& folder;
    Console* console;  // the running console (dspch)
  };

  explicit 배합선택작업(환경 env) : e_(env) {}

  배합선택상자 상자;
  초점 초점요청 = 초점::그대로;

  QString 제목() const;
  const Cursor& 목록();  // dp_baehap
  int 현재행();          // -1: none
  const QString& retval() const { return retval_; }

  // Opening: the console is switched off unless an issue is in progress; the
  // grid is filled; in pick mode the grid takes the focus on its first row.
  void 열기();
  // The form goes (every way): the marker file on a dispatch station, the
  // console switched on again, RETVAL left for the opener.
  void 닫힘();
  // The program ends with the form open: the console may be gone already.
  void 콘솔놓기() {
    e_.console = nullptr;
    consoleOff_ = false;
  }

  void 행변경(int row);
  void 번호찾기();  // leaving "찾는번호?"
  void 규격찾기();  // leaving "찾는규격?"
  void 종류선택(const QString& item);
  void 추가();
  // "삭제" (key 7), or Enter/F2 in the grid's name or admixture column.
  void 삭제(int key);
  // The close button: the pick. True when the form is to close.
  bool 나가기();
  // Esc: closes without a pick.
  void 취소() { retval_.clear(); }

  // 배합폼 (what gkey_chk asks of the form)
  void 첫칸포커스() override { 초점요청 = 초점::목록첫칸; }
  QString 현재배합코드() const override;
  void 격자다시() override { 격자채우기(); }
  void 배합선택(const QString& 제품코드) override;
  void 격자포커스() override {
    if (초점요청 == 초점::그대로) 초점요청 = 초점::목록;
  }

  static inline const QString k중복 = QStringLiteral("중복된 코드 입니다!");
  static inline const QString k다시입력 = QStringLiteral("다시입력 하세요!");
  static inline const QString k등록됨 = QStringLiteral("이미 등록된 코드입니다");
  static inline const QString k코드형식 =
      QStringLiteral("배합코드는 번호 3자리(배합종류는 목록에서 선택), 또는 배합종류를 붙여 숫자 4자리로 입력 하세요!");
  static inline const QString k종류끝 = QStringLiteral("%1 번배합은 999번까지 모두 썼습니다. 더 줄 번호가 없습니다!");
  static inline const QString k읽기실패 = QStringLiteral("배합 목록을 읽지 못했습니다.");
  static inline const QString k글자 = QStringLiteral("'%1' 글자는 저장할 수 없습니다. 다른 글자로 입력 하세요!");
  static inline const QString k조회만 = QStringLiteral("여기서는 조회만 할 수 있습니다!!");
  static inline const QString kMarker = QStringLiteral("BAEHAP.$$$");

 private:
  void 격자채우기();
  void 현재로(int row);
  Cursor& dp();
  bool viewOnlyRefused();
  void say(const QString& text, DialogService::Icon icon = DialogService::Icon::Exclamation);

  환경 e_;
  QString retval_;
  bool consoleOff_ = false;
  // The panel of the opener in context 5, taken over from the globals at opening.
  std::function<void(const QString&, const QString&)> panel_;
};
