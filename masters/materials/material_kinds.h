#pragma once
// The four material code lists of the shipping database (aggregates, cement,
// chemical admixtures, fly ash and slag) as one family: what each member's
// form shows and when it proposes a code, and the statements on its table.
// The forms and the list logic are written once against this description.

#include <QString>
#include <QStringList>
#include <vector>

#include "app/db/sql_text.h"

// When a member puts the next code into the code box by itself.
enum class 코드제안 {
  이름칸,          // a click in the name box, and after each Save
  이름칸슬래그칸,  // a click in the name box or in the slag box, and after each Save
  코드칸엔터,      // Enter in the code box; after a Save the code box stays empty
  없음,            // never: the operator types the code
};

struct 자재정의 {
  QString 폼;    // registry name of the form ("gol", "siment", "honhwa", "FLY")
  QString 캡션;  // window caption
  QString 메뉴;  // the bar of "기초자료관리" that opens it
  QString 코드필드, 이름필드;
  int 이름길이 = 0;  // code page 949 bytes the name keeps
  QStringList 머리글;
  QString 코드라벨;
  QString 제목라벨;      // a title label above the list (empty: none)
  bool 비율칸 = false;   // the cement form's fly-ash and slag shares
  bool 수정단추 = true;  // "수정" beside "등록" (the same Save)
  코드제안 제안 = 코드제안::없음;
  QString 읽는커서;           // the cursor the list is read into
  QString 목록커서;           // the list cursor the grid shows (callers read the pick there)
  bool 선택시코드칸 = false;  // pick mode: every row change puts the focus into the code column

  // Statements of the table; values travel as ?code, ?name (and ?fly, ?slag).
  SqlText 테이블;
  SqlText 목록조건;  // rows with an empty code are never read
  SqlText 목록순서;
  SqlText 넣기;
  SqlText 고치기;
  SqlText 지우기조건;
};

namespace 자재 {
const 자재정의& 골재();
const 자재정의& 시멘트();
const 자재정의& 혼화제();
const 자재정의& 플라이애쉬();
// The four, in the order of the menu.
const std::vector<const 자재정의*>& 전부();
// The member of a registry name, or nullptr.
const 자재정의* 폼으로(const QString& form);
}  // namespace 자재
