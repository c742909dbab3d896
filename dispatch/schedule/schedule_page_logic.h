#pragma once
// What the buttons, boxes and grid of page "예정관리" do, without the widgets:
// registration, modification and the hidden deletion with their different
// checks, the edit mode, the in-progress filter, the lookups, the dispatch pick,
// the status group of the page, the carry-over and the recount of one row. The
// page widget hands its events here and offers its boxes and grid through
// 예정입력상자 and 예정화면.
//
// The hidden status group of the status page (page 1) is 출하현황상태단추.

#include <QDate>
#include <functional>
#include <optional>

#include "app/core/scoped_work.h"
#include "schedules/schedule_lookup.h"
#include "schedules/schedule_pick.h"
#include "schedules/schedule_writes.h"

struct Station;

// What the page offers the logic.
class 예정화면 {
 public:
  virtual ~예정화면() = default;
  // Reloads the day (`tot_yejung`) and with it the schedule grid.
  virtual void 하루다시() = 0;
  // Reloads the schedule list and binds the grid (`grid2_ini`): the first row
  // current and highlighted.
  virtual void grid2_ini() = 0;
  // Makes the schedule of that number the current and highlighted row
  // (`NOW_RECNO1`) without a pick; no row when the list does not show it.
  virtual void 행으로(int code) = 0;
  virtual void 격자초점() = 0;
  // The schedule of the grid's current row.
  virtual std::optional<예정> 현재예정() const = 0;
  // 출하량 and 차수, shown only in edit mode.
  virtual void 출하칸보임(bool shown) = 0;
  // The status group `Commandgroup1` of the page.
  virtual void 상태단추보임(bool shown) = 0;
  // The list "예정별 송장발행내역" of the schedule's tickets (`거래처별출하현황1`).
  virtual void 예정송장(int code) { (void)code; }
  // Opens the schedule's ticket view `CAR_DISP`; returns when it has closed.
  virtual void 차량현황(int code) { (void)code; }
};

namespace 예정관리문구 {
inline const QString 수정중 = QStringLiteral("현재 예정수정 작업이 선택 되어 있습니다!");
inline const QString 수정아님 = QStringLiteral("현재 예정수정 작업이 선택 되어 있지 않습니다!");
inline const QString 거래처없음 = QStringLiteral("거래처명 또는 거래처코드를 입력 하세요!");
inline const QString 현장없음 = QStringLiteral("현장명 또는 현장코드를 입력 하세요!");
inline const QString 규격없음 = QStringLiteral("규격명 또는 규격코드를 입력 하세요!");
inline const QString 예정량없음 = QStringLiteral("예정량을 입력 하세요!");
inline const QString 등록질문 = QStringLiteral("예정 등록을 하시겠습니까?");
inline const QString 수정질문 = QStringLiteral("예정을 수정 하시겠습니까?");
inline const QString 삭제질문 = QStringLiteral("예정을 삭제하시겠습니까?");
inline const QString 종료확인 = QStringLiteral("종료 확인");
inline const QString 삭제확인 = QStringLiteral("삭제 확인");
}  // namespace 예정관리문구

class 예정관리 {
 public:
  예정관리(Station& station, 예정입력상자& boxes, 예정화면& page, PickList& list, 생산입력대상* panel);

  // --- buttons of the page
  void 예정등록();              // Command3
  void 예정수정();              // Command1
  void 숨은예정삭제();          // Command2, never shown
  void 수정모드(bool checked);  // the check box 예정수정
  void 진행중만(bool checked);  // Check1: v_ye_chk

  // --- boxes
  void 거래처조회();              // Enter in 거래처명
  void 현장조회();                // Enter in 현장명
  void 규격조회(bool byCode);     // Enter or double click in 규격명 / 규격코드
  void 이름칸초점(bool entered);  // 거래처명 / 현장명 take or leave the focus (`work` held, then given back)

  // --- grid
  // The dispatch pick on the new current row (recno: 1-based row of the list).
  void 선택(const 예정& row, int recno);
  void 재계산(int code);  // Enter in the planned-volume column
  void 차량현황열기();    // right click in the truck-count column
  void 격자클릭();        // `work` 0

  // --- status group of the page
  void 상태(const QString& sta);  // "완료" 2, "대기" 1, "시작" blank
  void 상태취소();
  void 상태삭제();
  void 이월();

  // `v_ye_chk`: 1 while the grid lists only the schedules in progress.
  int v_ye_chk() const { return v_ye_chk_; }

  // The working date (`yydate`).
  QDate 작업일() const;
  bool 쓰기가능() const;  // the day may be written from this station
  예정쓰기& 쓰기() { return writes_; }

 private:
  예정입력 boxesInput() const;
  void emptyBoxes();
  void pollOff();
  QString resolvedMg(const QString& scode);
  bool refuseWrite(const QDate& date);

  Station& st_;
  예정입력상자& boxes_;
  예정화면& page_;
  생산입력대상* panel_;
  예정쓰기 writes_;
  출하예정조회 lookup_;
  // The customer code whose class `v_mg` was set to, and that class (from the
  // lookup or the picked row).
  QString mgCode_, mgValue_;
  // The counters the edit boxes were filled with by the last pick.
  int loadedCode_ = 0;
  // What the edit boxes held at the last pick.
  std::optional<예정원본> picked_;
  int v_ye_chk_ = 0;
  QString loadedCh_, loadedNuge_;
  WorkHold nameHold_;  // `work` while a name box holds the focus
};

// The hidden status group of the status page "출하현황" (page 1): "완료",
// "대기", "시작", "취소" and "예정삭제" on the schedule of the current row of
// the day's schedule list. Its deletion cancels the schedule's tickets and
// deletes the schedule, after two questions when it has shipped volume.
class 출하현황상태단추 {
 public:
  struct 연결 {
    std::function<std::optional<예정>()> 현재예정;  // the current row of the loaded schedules
    std::function<void()> 숨기기;                   // hides the group
    std::function<void()> grid3_ini;                // redraws the trips-per-truck chart
  };
  출하현황상태단추(Station& station, 연결 hooks);

  void 상태(const QString& sta);
  void 취소();
  void 예정삭제();

 private:
  Station& st_;
  연결 hooks_;
  예정쓰기 writes_;
};

// The message of a failed or refused write, as the operator is shown it: the
// database's seven items under "Error def." when a statement was refused,
// else the message (title "확인").
void 쓰기결과보이기(DialogService& dialogs, const 쓰기결과& r);
