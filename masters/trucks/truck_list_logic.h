#pragma once
// The older truck form `car` ("차량관리") without its widgets: the
// dispatcher's truck list that the console's per-truck panel opens, to pick a
// truck (selection mode, `isediting` false) or to keep the trucks (management
// mode). It lists every truck with number, driver, mobile number,
// affiliation and remark; "추가" adds or changes the truck of the boxes,
// "삭제" deletes the current truck; closing rebuilds the console's trip
// table and panel and hands back the pick.
//
// It writes through the truck ledger (the view `im_car`): a write the
// database refuses or locks out says "다른 곳에서 사용중입니다" and leaves the
// table and the typed boxes as they were.

#include <QString>

#include "app/core/console.h"
#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/core/work_folder.h"
#include "app/db/cursor.h"
#include "masters/trucks/truck_ledger.h"

class TrafficLog;

// The five boxes below the list and the two search boxes.
struct 차량관리상자 {
  QString 차번호, 기사명, 휴대폰번호, 차량소속, 비고;
  QString 찾는번호, 찾는이름;
};

class 차량관리작업 {
 public:
  struct 환경 {
    Globals& g;
    DialogService& dialogs;
    차량원장& 원장;
    const WorkFolder& folder;
    Console* console;           // the console that opened it (`FORM_chk`); may be null
    TrafficLog* log = nullptr;  // where the reason of a refused write goes
  };

  explicit 차량관리작업(환경 env) : e_(env) {}

  차량관리상자 상자;

  const Cursor& 목록() const { return list_; }
  int 현재행() const { return current_; }
  bool 목록초점() const { return focusList_; }
  // Counts the reads of the list, so a view binds it again only after one.
  int 목록판() const { return version_; }
  bool 관리모드() const { return e_.g.isediting; }

  // Opening: the marker "CAR.$$$" on a dispatch station, the list with the
  // row `CAR_RECNO` current.
  void 열기();
  bool 목록만들기();
  void 행선택(int row);
  // An edit of a list cell in management mode (column 0-based: number,
  // driver, mobile number, affiliation): the row and its boxes take it; "추가"
  // writes it.
  void 셀수정(int row, int column, const QString& text);
  // Leaving "찾는번호": the first truck whose number ends with the text.
  void 번호찾기();
  // Enter in "찾는이름": the first truck whose driver's name contains the text.
  void 이름찾기();
  // F2 in the list: flips between selection and management mode.
  void 모드전환();
  void 추가();
  void 삭제();
  // Closing (the icon button, or Enter in the list in selection mode): the
  // console rebuilds its trip table and per-truck panel, and the pick is kept
  // in `CAR_retval`, which is also returned: in selection mode the current
  // truck's number (four characters), a blank and its driver, otherwise "".
  QString 닫기();

  // The pick as the callers read it: number filled to four characters, one
  // blank, the driver without trailing blanks.
  static QString 선택결과(const QString& cno, const QString& name);

  static inline const QString k표지 = QStringLiteral("CAR.$$$");
  static inline const QString k번호입력 = QStringLiteral("차량번호를 입력 하세요!");
  static inline const QString k사용중 = QStringLiteral("다른 곳에서 사용중입니다");
  static inline const QString k지움 = QStringLiteral("자료를 지움니까?");
  static inline const QString k읽기실패 = QStringLiteral("차량 자료를 읽지 못했습니다.");

 private:
  bool viewOnlyRefused();
  void show(int row);
  void refused(const QString& why);

  환경 e_;
  Cursor list_;
  int current_ = -1;
  bool focusList_ = false;
  int version_ = 0;
};
