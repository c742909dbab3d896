#pragma once
// `현장기초` without its widgets: the boxes of the customer half and of the site
// half, the two lists, and what each button, box key and row change does.
// The form copies its boxes in before an action and shows them again after
// it; the logic asks the operator through the dialog service and the pick
// list, and names the control that should have the focus afterwards.

#include <QString>
#include <functional>

#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/ui/controls/logic/pick_list.h"
#include "masters/customers/customer_records.h"

class 거래처선택;

// The customer half's boxes, with their opening values.
struct 거래처상자 {
  QString 거래처코드, 거래처명, 대표자명;
  QString 사업자번호 = QStringLiteral("   -  -     ");  // input form "XXX-XX-XXXXX"
  QString 주민번호 = QStringLiteral("      -       ");  // input form "XXXXXX-XXXXXXX"
  QString 거래처전화번호, 핸드폰번호, 팩스, 업태, 종목, 주소;
  QString 우편번호 = QStringLiteral("   -   ");  // input form "XXX-XXX"
  QString 이메일;
  QString 여신액 = QStringLiteral("0");
  QString 비고2;
  QString 구분코드 = QStringLiteral("1");  // d11_cgubun as held; the combo shows its item
  QString 민관 = QStringLiteral("1");      // d11_mgcode: "1" 민수, "2" 관수, "" no choice made
  QString 현장구분 = QStringLiteral("거래처별");
  QString 담당자코드, 담당자명;
  bool 신규입력 = false;
  bool 자동번호부여 = true;
  QString 거래처검색, 대표자검색;
};

// The site half's boxes, with their opening values.
struct 현장상자 {
  QString 거래처코드1, 거래처명1;
  QString 현장코드, 현장명, 현장전화번호, 비고1, 현장위치, 비고;
  QString 담당자코드, 담당자명;
  QString 여신금액 = QStringLiteral("0");
  QString 왕복시간 = QStringLiteral("0");
  QString 왕복거리 = QStringLiteral("0.00");
  QString 단가율 = QStringLiteral("100");
  QString 단위 = QStringLiteral("1");
  QString 단가구분;  // "1".."5", " " for another stored code, "" at opening
  QString 현장구분1;
  bool 신규입력 = false;
  bool 자동번호부여 = true;
  bool 송장거래현장조회 = false;
  QString 현장검색;
};

class 현장기초작업 {
 public:
  enum class 초점 { 그대로, 거래처목록, 현장목록 };

  struct 환경 {
    Globals& g;
    DialogService& dialogs;
    PickList& picks;
    거래처원장& 원장;
    // The customer-site search over the quality side's rows (`look_gername`),
    // used by the site half's customer-name box.
    거래처선택& 거래처찾기;
    CursorStore& cursors;  // where that search leaves `Ger_Search`
  };

  explicit 현장기초작업(환경 env) : e_(env) {}

  거래처상자 거래처;
  현장상자 현장;

  // The customer list (`ger`), the site list (`hyun_disp`) and the customer's
  // site rows (`hview`); the staff list (`sales`).
  const Cursor& 거래처목록() const { return ger_; }
  const Cursor& 현장목록() const { return hyun_disp_; }
  const Cursor& 담당자목록() const { return sales_; }
  int 거래처행() const { return ger_.eof() ? -1 : ger_.position(); }
  int 현장행() const { return hyun_disp_.eof() ? -1 : hyun_disp_.position(); }
  // Where the focus goes after the last action.
  초점 초점요청 = 초점::그대로;

  // Opening steps: record numbers, staff list, customer list and its first row.
  void 열기();

  // Row changes (also when the list receives the focus); row is 0-based.
  void 거래처행변경(int row);
  void 현장행변경(int row);
  void 헤더클릭(int header);  // 1-based

  // Staff combos: the chosen row of the staff list.
  void 거래처담당자선택(int row);
  void 현장담당자선택(int row);

  // Customer half.
  void 거래처신규입력();
  void 거래처등록();
  void 거래처수정();
  void 거래처삭제();
  void 거래처명검색();  // Enter in 거래처명 while 신규입력 is off
  void 대표자검색();
  void 거래처검색();

  // Site half.
  void 현장신규입력();
  void 현장거래처찾기(int key);  // Enter, F2 or F5 in 거래처명1
  void 현장명검색();             // Enter in 현장명 while the site's 신규입력 is off
  void 현장검색();
  void 현장등록();
  void 현장수정();
  void 현장삭제();
  void 출하현장조회();  // each click on "송장거래현장조회"

  // The postal-code lookup's confirmation.
  void 주소받기(const QString& 주소, const QString& 우편번호);

  // Caption of an automatic-numbering box.
  static QString 번호부여제목(bool on);
  // A personal identity number as the list shows it: its first six digits and
  // "-*******"; the box keeps the stored number.
  static QString 주민번호표시(const QString& stored);
  // Items of the combos.
  static QStringList 구분코드항목();  // "일반:1" .. "채권:5"
  static QStringList 단가구분항목();  // "1:민수(1)" .. "5:관수(2)"

  // Texts of the form.
  static inline const QString k구분코드입력 = QStringLiteral("구분코드를 입력하세요!!");
  static inline const QString k거래처코드입력 = QStringLiteral("거래처코드를 입력 하세요!");
  static inline const QString k거래처명입력 = QStringLiteral("거래처명을 입력 하세요!");
  static inline const QString k현장코드입력 = QStringLiteral("현장코드를 입력 하세요!");
  static inline const QString k현장명입력 = QStringLiteral("현장명을 입력 하세요!");
  static inline const QString k기존데이타 = QStringLiteral("기존 데이타가 있읍니다!");
  static inline const QString k입력실패 = QStringLiteral("입력 실패!");
  static inline const QString k거래처명없음 = QStringLiteral("해당거래처명이 없읍니다!");
  static inline const QString k현장명없음 = QStringLiteral("해당현장명이 없읍니다!");
  static inline const QString k데이타없음 = QStringLiteral("해당 데이타가 없읍니다!");
  static inline const QString k거래처먼저 = QStringLiteral("거래처 등록을 먼저 하세요!");
  static inline const QString k출하량없음 = QStringLiteral("해당 거래처 출하량이 없읍니다!");
  static inline const QString k조회만 = QStringLiteral("여기서는 조회만 할 수 있습니다!!");
  static inline const QString k민관선택 = QStringLiteral("민수 또는 관수를 선택 하세요!");
  static inline const QString k거래처다름 =
      QStringLiteral("거래처코드와 현장의 거래처코드가 다릅니다! 현장의 거래처를 확인 하세요!");
  static inline const QString k코드길이 = QStringLiteral("거래처코드는 6자리까지 입력할 수 있습니다!");
  static inline const QString k읽기실패 = QStringLiteral("거래처 자료를 읽을 수 없습니다.");
  static inline const QString k삭제실패 = QStringLiteral("삭제하지 못했습니다.");

 private:
  bool viewOnlyRefused();
  bool customerBoxesEmpty();
  bool siteBoxesEmpty();
  bool ask(const QString& text, const QString& title = QStringLiteral("삭제 확인"));
  void say(const QString& text);
  void readFailed(const QString& why);
  bool loadCustomers(const QString& orderKey);
  void loadSites(const QString& customer);
  void showCustomer(const QString& code);  // makes the code current and runs its row change
  int findCustomer(const QString& code) const;
  거래처값 customerValues(bool change) const;
  현장값 siteValues(bool change) const;
  void saveCustomer(bool change);
  void saveSite(bool change);
  void fillStaff(QString* code, QString* name, int row);
  void setSiteCode(const QString& customer);

  환경 e_;
  Cursor ger_, hview_, hyun_disp_, sales_;
  QString sitesOf_;  // customer whose sites hview and hyun_disp hold
};
