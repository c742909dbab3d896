#pragma once
// `규격` ("규 격 관 리") without its widgets: the list of the mix
// grades in the order of the two headings with its highlighted row,
// the edit area with its opening values and the four material combos, the
// automatic numbering, register, modify and delete with their questions, and
// the print of the list with the layout BAEHAP.

#include <QString>
#include <QStringList>
#include <optional>

#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/db/data_router.h"
#include "app/print/layout_printer.h"
#include "masters/mixes/mix_grade_table.h"

// The boxes of the edit area, as typed (the prices may carry their commas).
struct 규격상자 {
  QString 규격코드, 규격명;
  QString 민수단가 = QStringLiteral("0"), 관수단가 = QStringLiteral("0");
  QString 골재종류, 혼화제종류;
  QString 시멘트종류 = QStringLiteral(" "), 플라이애쉬 = QStringLiteral(" ");
  QString 염화물 = QStringLiteral("0.3"), 공기량1 = QStringLiteral("4.5"), 공기량2 = QStringLiteral("1.5");
  QString ks구분;  // "KS", "비KS" or empty
};

// Where the printed list goes: the preview or the station's printer.
class 규격목록출력 {
 public:
  virtual ~규격목록출력() = default;
  virtual bool 미리보기(const PagePlan& plan, QString* error) = 0;
  virtual bool 인쇄(const PagePlan& plan, QString* error) = 0;
};

class 규격관리작업 {
 public:
  enum class 초점 { 그대로, 목록, 규격코드 };

  struct 환경 {
    Globals& g;
    DialogService& dialogs;
    DataRouter& router;
    const LayoutPrinter& printer;
    규격목록출력& output;
  };

  explicit 규격관리작업(환경 env) : e_(env), table_(env.router) {}

  규격상자 상자;
  bool 자동번호 = true;  // "자동번호부여" ticked
  bool 미리보기 = true;  // "미 리  보 기" ticked
  초점 초점요청 = 초점::그대로;

  QString 자동번호글() const { return 자동번호 ? QStringLiteral("자동번호부여") : QStringLiteral("수동번호부여"); }
  // The combos' lists, in code order of their material lists.
  QStringList 골재들, 혼화제들, 시멘트들, 플라이애쉬들;

  // disp_bhap in the current order, and the highlighted row (-1: none).
  const Cursor& 목록() { return table_.목록(); }
  int 강조행();

  void 열기();
  void 활성화();  // FINAME again on every activation
  void 행변경(int row);
  void 머리글(int column);  // 0-based: 0 "배합코드", 1 "규격명"
  void 신규입력();
  void 자동번호바꿈(bool ticked) { 자동번호 = ticked; }
  void 등록();
  void 수정();
  void 삭제();
  void 인쇄();
  // The layout file for the right mouse button on "인쇄".
  QString 양식파일() const;

  static inline const QString k코드없음 = QStringLiteral("규격코드를 입력 하세요!");
  static inline const QString k중복 = QStringLiteral(" 기존 배합코드가 이미 있습니다!");
  static inline const QString k입력실패 = QStringLiteral("입력 실패!");
  static inline const QString k수정실패 = QStringLiteral("수정 실패!");
  static inline const QString k삭제실패 = QStringLiteral("삭제 실패!");
  static inline const QString k읽기실패 = QStringLiteral("규격 목록을 읽지 못했습니다.");
  static inline const QString k코드형식 = QStringLiteral("규격코드는 숫자 1~4자리로 입력 하세요!");
  static inline const QString k번호끝 =
      QStringLiteral("9999 다음 번호는 자동으로 줄 수 없습니다. 규격코드를 직접 입력 하세요!");
  static inline const QString k소수 = QStringLiteral("염화물과 공기량은 0.0에서 9.9 사이의 숫자로 입력 하세요!");
  static inline const QString k단가 = QStringLiteral("단가는 0에서 999,999 사이의 숫자로 입력 하세요!");
  static inline const QString k글자 = QStringLiteral("'%1' 글자는 저장할 수 없습니다. 다른 글자로 입력 하세요!");
  static inline const QString k인쇄 = QStringLiteral(" 인쇄하시겠습니까?");
  static inline const QString k조회만 = QStringLiteral("여기서는 조회만 할 수 있습니다!!");

 private:
  bool 목록읽기();
  std::optional<규격기록> 편집영역();
  int 행of(const QString& code);
  bool viewOnlyRefused();
  void say(const QString& text, DialogService::Icon icon = DialogService::Icon::Exclamation);

  환경 e_;
  규격원장 table_;
};
