#pragma once
// `차량` ("MT차량관리") without its widgets: the truck and driver master. Its
// list is every truck of `car` by number; its boxes are the current truck's
// number, driver, mobile number, class text and remark; its buttons save
// (`차량정보입력`), delete and export the list. The form copies the boxes in
// before an action and shows the boxes and the list again after it.
//
// A save takes the boxes, not the list row: the number decides between a new
// truck and a change by the list as last read ("12" beside "1234" is a new
// truck). Every write is refused on a view-only station, every failure is
// shown and leaves the table and the boxes as they were, and a number that
// another station registered meanwhile is reported instead of doubled.

#include <QString>

#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/core/work_folder.h"
#include "app/db/cursor.h"
#include "masters/trucks/truck_ledger.h"
#include "reports/export/excel_export.h"

// The boxes below the list, with their opening values.
struct 차량등록상자 {
  QString 차량코드, 기사명, 휴대폰번호;
  QString 차량소속 = QStringLiteral("자  차");  // the class drop-down's text
  QString 비고;                                 // the box `타공장지원`
  QString 찾는번호, 찾는이름;
};

class 차량등록작업 {
 public:
  struct 환경 {
    Globals& g;
    DialogService& dialogs;
    차량원장& 원장;
    const WorkFolder& folder;
    DesktopFileOpener& opener;  // opens the exported file (right-click on "엑셀")
  };

  explicit 차량등록작업(환경 env) : e_(env) {}

  차량등록상자 상자;

  // The list table: every column of `car` as stored, by number.
  const Cursor& 목록() const { return list_; }
  int 현재행() const { return current_; }
  // Whether the last action asks the list to take the focus.
  bool 목록초점() const { return focusList_; }
  // Counts the reads of the list, so a view binds it again only after one.
  int 목록판() const { return version_; }

  // Loading: `FINAME` "CAR", nothing exported yet from this screen, the
  // list read with its first truck current.
  void 열기();
  // `grid1_ini`: reads the list again; false when the read failed (shown; the
  // list is then empty).
  bool grid1_ini();
  // The operator made a row current: its values go into the boxes.
  void 행선택(int row);
  // Leaving "찾는번호": the first truck whose number ends with the text.
  void 번호찾기();
  // Enter in "찾는이름": the first truck whose driver's name begins with the text.
  void 이름찾기();
  // "등록" (`차량정보입력`).
  void 차량정보입력();
  // "삭제".
  void 삭제();
  // "엑셀": the list as stored to "MADBF/CAR_CAR.xlsx"; right-click opens it.
  void 엑셀();
  void 엑셀열기();
  // The form goes: the older truck form's marker "CAR.$$$" goes with it.
  void 닫힘();

  static inline const QString k양식명 = QStringLiteral("CAR");
  static inline const QString k표지 = QStringLiteral("CAR.$$$");
  static inline const QString k코드입력 = QStringLiteral("차량코드를 입력 하세요!");
  static inline const QString k읽기실패 = QStringLiteral("차량 자료를 읽지 못했습니다.");
  static inline const QString k저장실패 = QStringLiteral("차량 자료를 저장하지 못했습니다.");
  static inline const QString k삭제실패 = QStringLiteral("차량 자료를 삭제하지 못했습니다.");

 private:
  bool viewOnlyRefused();
  void show(int row);
  bool load(QString* why);
  void reportReadFailure(const QString& why);
  차량값 boxValues() const;

  환경 e_;
  Cursor list_;
  int current_ = -1;
  bool focusList_ = false;
  int version_ = 0;
};
