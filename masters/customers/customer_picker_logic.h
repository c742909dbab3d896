#pragma once
// `ger` ("거래처 관리") without its widgets: the list `ma_ger` built from the
// customer-site rows of 거래처정보, its searches and orders, the class step and
// the next codes, the name search, the add, the refused delete and the
// hand-back to the caller.

#include <QString>

#include "app/core/console.h"
#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/local/local_store.h"
#include "masters/customers/customer_site_table.h"
#include "masters/customers/hand_back.h"

class 거래처선택;

// The picker's boxes, with their opening values.
struct 거래처관리상자 {
  QString 찾는번호, 찾는거래처, 찾는현장;
  QString 구분코드 = QStringLiteral("민수:1");
  QString 거래처코드;
  QString 거래처명 = QString(30, u' ');
  QString 현장코드, 현장명, 현장주소;
};

class 거래처관리작업 {
 public:
  enum class 초점 { 그대로, 목록, 거래처명, 찾는거래처 };

  struct 환경 {
    Globals& g;
    DialogService& dialogs;
    거래처정보자료& view;  // im_ger
    LocalStore& store;     // ma_ger and the print buffer
    거래처선택& 찾기;      // look_gername
    CursorStore& cursors;  // where look_gername leaves Ger_Search
    Console* console;      // the running console (dspch)
    선택받는곳 caller;     // FORM_chk
  };

  explicit 거래처관리작업(환경 env) : e_(std::move(env)) {}

  거래처관리상자 상자;
  초점 초점요청 = 초점::그대로;

  // Load and Init: the console is disabled unless an issue is in progress;
  // the list is built; the focus starts in the customer search box.
  bool 열기();
  // Unload (either way the form goes).
  void 닫힘();
  // The form goes without closing (the program ends): the console may be gone
  // already and is left alone.
  void 콘솔놓기() {
    e_.console = nullptr;
    consoleOff_ = false;
  }

  // The list: ma_ger rows (d11_code, d11_cname, d16_code, d16_cname,
  // d16_tele, d16_juso, recno, 삭제) in the current order.
  const Cursor& 목록() const { return list_; }
  int 현재행() const { return list_.eof() ? -1 : list_.position(); }
  bool 삭제표시() const { return showDeleted_; }
  QString 제목() const;  // the banner

  bool 목록만들기();
  void 행변경(int row);
  void 정렬(int column);  // header click, 1..4
  // Typing into columns 2 to 5 changes only the list copy.
  void 목록고침(int row, int column, const QString& text);
  void 목록키();  // Enter or F2 in columns 1 to 4
  void 번호찾기();
  void 거래처찾기();
  void 현장찾기();
  void 구분코드확인();  // leaving the class box
  void 이름찾기(int key);
  void 추가();
  void 삭제();
  void 제목더블클릭();
  // The exit button: hand-back (by HEAD) and close. Where the choice went.
  넘긴곳 나가기();

  static inline const QString k중복 = QStringLiteral("중복된 코드 입니다!");
  static inline const QString k다시입력 = QStringLiteral("다시입력 하세요!");
  static inline const QString k삭제불가 = QStringLiteral("출하에서는 거래처를 삭제 할 수 없읍니다!");
  static inline const QString k구분확인 = QStringLiteral("구분코드를 확인 하세요!");
  static inline const QString k지움 = QStringLiteral("자료를 지움니까?");

 private:
  bool readView();
  void loadList();
  void findIn(const char* field, const QString& typed);
  void nextSite();
  void say(const QString& text, DialogService::Icon icon = DialogService::Icon::Exclamation);

  환경 e_;
  Cursor view_;  // im_ger as last read
  Cursor list_;
  bool showDeleted_ = false;
  bool consoleOff_ = false;
};
