#pragma once
// `hyun` ("현장명관리") without its widgets: the list built from the
// customer-site rows of 거래처정보, each row addressing the site of the sales
// master with its customer and site codes; the column editors that give a site
// another customer or sales staff member and save it at once; the searches,
// the code steps, the add and the hand-back.

#include <QString>

#include "app/core/console.h"
#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/core/work_folder.h"
#include "app/ui/controls/logic/pick_list.h"
#include "masters/customers/customer_records.h"
#include "masters/customers/customer_site_table.h"
#include "masters/customers/hand_back.h"

class 거래처선택;
class 로컬선택;

struct 현장관리상자 {
  QString 찾는번호, 찾는현장명;
  QString 구분코드 = QStringLiteral("민수:1");
  QString 거래처코드, 거래처명, 현장코드;
  QString 현장명 = QString(30, u' ');
};

class 현장관리작업 {
 public:
  enum class 초점 { 그대로, 목록, 현장코드 };
  // Leaving a non-empty cell acts as Enter.
  static constexpr int kLeave = 1000;

  struct 환경 {
    Globals& g;
    DialogService& dialogs;
    PickList& picks;
    거래처정보자료& customers;  // im_ger
    현장자료& sites;            // im_hyun
    거래처원장& 원장;           // the sales staff list
    거래처선택& 찾기;           // look_gername
    로컬선택& 로컬;             // look_ger over im_ger
    CursorStore& cursors;
    const WorkFolder& folder;  // the open-form marker
    Console* console;
  };

  explicit 현장관리작업(환경 env) : e_(env) {}

  현장관리상자 상자;
  초점 초점요청 = 초점::그대로;

  bool 열기();
  void 닫힘();
  // The form goes without closing (the program ends): the console may be gone
  // already and is left alone.
  void 콘솔놓기() {
    e_.console = nullptr;
    consoleOff_ = false;
  }

  // HSearch: d16_code, d16_cname, d11_code, d11_cname, d15_code, d16_15name,
  // d16_tele, d16_remk (the list's eight columns in order).
  const Cursor& 목록() const { return list_; }
  int 현재행() const { return list_.eof() ? -1 : list_.position(); }
  QString 제목() const;

  bool 목록만들기();
  void 행변경(int row);
  void 목록키();  // Enter or F2 in the columns without their own editor
  void 거래처열(int row, int key, const QString& cell);
  void 담당열(int row, int key, const QString& cell);
  void 번호찾기떠남();
  void 현장명찾기();
  void 구분코드확인();
  void 이름찾기(int key);
  void 추가();
  넘긴곳 나가기();

  static inline const QString k현장명입력 = QStringLiteral("현장명을 입력 하십시요!!");
  static inline const QString k이미등록 = QStringLiteral("이미 등록된 코드입니다");
  static inline const QString k구분확인 = QStringLiteral("구분코드를 확인 하세요!");
  static inline const QString k현장없음 = QStringLiteral("이 줄의 현장이 현장 자료에 없어 저장하지 않았습니다.");
  static inline const QString k저장실패 = QStringLiteral("자료를 저장하지 못했습니다.");
  static inline const QString kMarker = QStringLiteral("HYUN.$$$");

 private:
  bool readViews();
  int siteRow(const QString& customer, const QString& site) const;  // in sites_, -1 when none
  void change(int row, const QVariantMap& changes);
  void moveTo(const QString& customer, const QString& site);
  void say(const QString& text);
  bool dispatchStation() const;

  환경 e_;
  Cursor customers_, sites_, staff_, list_;
  bool consoleOff_ = false;
  bool marker_ = false;
};
