#pragma once
// A material code form without its widgets, for any member of the family: the
// list in code order, the code and name boxes (the cement form's two shares),
// the next code the member proposes, Save with its question, Delete with the
// row above made current, and the pick-mode flip on F2. The list cursor stays
// in the station's store with the row the operator left current, for callers
// that use the form as a picker.

#include <QString>

#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/db/data_router.h"
#include "masters/materials/material_kinds.h"
#include "masters/materials/material_list.h"

// The boxes of the form.
struct 자재상자 {
  QString 코드, 이름, fly, slag;
};

class 자재관리작업 {
 public:
  enum class 초점 { 그대로, 목록, 목록코드칸, 이름칸 };

  struct 환경 {
    Globals& g;
    DialogService& dialogs;
    DataRouter& router;
  };

  자재관리작업(const 자재정의& kind, 환경 env) : kind_(kind), e_(env), list_(kind, env.router) {}

  자재상자 상자;
  초점 초점요청 = 초점::그대로;

  const 자재정의& 정의() const { return kind_; }
  const Cursor& 목록() { return list_.목록(); }
  int 현재행();  // -1: none

  // Opening: the list, first row current; in pick mode the grid takes the focus.
  void 열기();
  // The operator moved to a row: its code and name (and shares) into the boxes.
  void 행변경(int row);
  // The members' triggers of the next code (each does nothing for the others).
  void 이름칸클릭();
  void 슬래그칸클릭();
  void 코드칸엔터();
  // "등록" / "수정".
  void 저장();
  // "삭제".
  void 삭제();
  // Enter on a grid cell: Save while in pick mode.
  void 목록엔터();
  // F2 on a grid cell: flips isediting (the form restyles its grid); in the
  // code column an empty cell is pointed out.
  void F2(bool codeColumn, const QString& cellText);

  static inline const QString k코드없음 = QStringLiteral("코드번호를 입력 하세요!");
  static inline const QString k코드형식 = QStringLiteral("코드는 숫자 두 자리까지 입력 하세요!");
  static inline const QString k수정 = QStringLiteral(" 수정 합니까?");
  static inline const QString k지움 = QStringLiteral("자료를 지움니까?");
  static inline const QString k코드필수 = QStringLiteral("코드는 반드시 입력 해야 됩니다!");
  static inline const QString k코드없슴 = QStringLiteral("01부터 99까지 모든 코드를 쓰고 있어 줄 코드가 없습니다!");
  static inline const QString k비율 = QStringLiteral("fly, slag 비율은 0부터 100까지의 숫자로 입력 하세요!");
  static inline const QString k글자 = QStringLiteral("'%1' 글자는 저장할 수 없습니다. 다른 글자로 입력 하세요!");
  static inline const QString k저장실패 = QStringLiteral("자료를 저장하지 못했습니다. 입력한 내용은 그대로 있습니다.");
  static inline const QString k삭제실패 = QStringLiteral("자료를 지우지 못했습니다.");
  static inline const QString k읽기실패 = QStringLiteral("목록을 읽지 못했습니다. 잠시 후 다시 여세요.");
  static inline const QString k조회만 = QStringLiteral("여기서는 조회만 할 수 있습니다!!");

 private:
  bool 읽기();
  void 현재로(int row);
  void 다음코드제안();
  bool viewOnlyRefused();
  void say(const QString& text, DialogService::Icon icon = DialogService::Icon::Exclamation);

  const 자재정의& kind_;
  환경 e_;
  자재목록 list_;
};
