#pragma once
// The office console's schedule entry and change: the focus rules and
// look-ups of the entry boxes, the order-sheet list and allotment warning of a
// public customer, the registration, the change mode and its save, the status
// commands and the deletion. The writes go through the shared schedule writes
// (numbering, one transaction, the company keys compared) and only where the
// station's `yyejung` begins with "Y"; a view-only station is told so, and no
// write reaches a date on or before the cut-over date.

#include <QString>
#include <optional>

#include "app/core/scoped_work.h"
#include "app/ui/controls/logic/pick_list.h"
#include "office/console/office_allotment.h"
#include "office/console/office_model.h"
#include "schedules/schedule_lookup.h"
#include "schedules/schedule_writes.h"

class 사무예정입력 {
 public:
  struct 환경 {
    Station& station;
    OfficeConsoleModel& model;
    예정입력상자& boxes;  // the entry area of the form
    PickList& picks;
    Console& console;  // `dspch`: the customer and site look-up fills its order entry
  };
  explicit 사무예정입력(환경 env) : e_(env), nameHold_(env.station.g.work) {}

  // --- focus rules ----------------------------------------------------------------
  void 거래처명들어감();  // `work` held and the poll off while the customer name is typed
  void 현장명들어감();    // `work` held
  void 이름칸나감();      // `work` back to what it was

  // --- look-ups -------------------------------------------------------------------
  void 거래처조회();    // Enter in 거래처명
  void 현장조회();      // Enter in 현장명
  void 규격명조회();    // Enter or double click in 규격명
  void 규격코드조회();  // Enter or double click in 규격코드
  void 주문서목록();    // the focus enters 규격코드
  void 배정확인();      // the focus leaves 예정량

  // --- writes ---------------------------------------------------------------------
  // `Command3` "예정등록"; true when a schedule was registered.
  bool 등록();
  // The check box `예정수정` clicked; ticked is its new state.
  void 수정모드클릭(bool ticked);
  // `Command1` "예정수정"; true when the change was stored.
  bool 수정저장();
  // "완료" (예정상태::완료), "대기" (대기) and "시작" (an empty status).
  bool 상태(const QString& sta);
  // "취소": the group closes.
  void 취소();
  // "예정삭제": the current schedule and all its tickets of the day, after two questions.
  bool 삭제();

  // The order-sheet list's shape.
  static 목록모양 주문서모양();

 private:
  bool 입력허용() const;  // `yyejung` begins with "Y"
  bool 보기전용();        // a view-only station is told so
  bool 날짜거절();        // the view is of another day, or the day is the legacy database's
  예정입력 입력값() const;
  double 예정량() const;
  // The first failed check's message, or nothing.
  std::optional<QString> 점검(bool siteNameNeeded) const;
  void 알림(const QString& text, const QString& title = {});
  void 실패알림(const 쓰기결과& r, const QString& title);
  void 비우기();
  예정쓰기 쓰기();
  출하예정조회 조회();

  환경 e_;
  WorkHold nameHold_;  // while a name box holds the focus
};
