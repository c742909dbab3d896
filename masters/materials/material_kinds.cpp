/*
 * Describes the four material kinds as data, so that one form logic can serve them all. Each
 * description names the code and name columns, the switches for boxes and code proposals, the
 * cursor names and the SQL pieces. The functions in 자재 build a description on first use and then
 * return that same object.
 */
#include "masters/materials/material_kinds.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The conditions trim the stored code because 자재관리작업 trims codes before comparing and deleting.
// The update also writes the code back, which replaces a stored value with blanks around it by the
// trimmed one.
자재정의 make골재() {
  자재정의 d;
  d.폼 = S("gol");
  d.캡션 = S("골재관리");
  d.메뉴 = S("골재 정보 관리");
  d.코드필드 = S("gno");
  d.이름필드 = S("gol");
  d.이름길이 = 16;
  d.머리글 = {S("코드"), S("골 재 종 류")};
  d.코드라벨 = S("골재코드");
  d.제안 = 코드제안::이름칸;
  d.읽는커서 = d.목록커서 = S("gol");
  d.테이블 = "goljae";
  d.목록조건 = "LTRIM(RTRIM(gno)) <> ''";
  d.목록순서 = "gno";
  d.넣기 = "INSERT INTO goljae (gno, gol) VALUES (?code, ?name)";
  d.고치기 = "UPDATE goljae SET gno = ?code, gol = ?name WHERE LTRIM(RTRIM(gno)) = ?code";
  d.지우기조건 = "LTRIM(RTRIM(gno)) = ?code";
  return d;
}

// The only kind with 비율칸 set: the form then loads fly and slag from the row and checks both on
// saving, and the statements here carry ?fly and ?slag. The next code is proposed on a click in
// either the name box or the slag box.
자재정의 make시멘트() {
  자재정의 d;
  d.폼 = S("siment");
  d.캡션 = S("시멘트관리");
  d.메뉴 = S("시멘트정보관리");
  d.코드필드 = S("sno");
  d.이름필드 = S("siment");
  d.이름길이 = 22;
  d.머리글 = {S("코드"), S("시멘트종류"), S("fly(%)"), S("slag(%)")};
  d.코드라벨 = S("시멘트코드");
  d.제목라벨 = S("시멘트 관리");
  d.비율칸 = true;
  d.수정단추 = false;
  d.제안 = 코드제안::이름칸슬래그칸;
  d.읽는커서 = S("siment");
  d.목록커서 = S("v_siment");
  d.테이블 = "siment";
  d.목록조건 = "LTRIM(RTRIM(sno)) <> ''";
  d.목록순서 = "sno";
  // sc and silc are other forms' to show; a new row leaves them at their defaults.
  d.넣기 = "INSERT INTO siment (sno, siment, fly, slag) VALUES (?code, ?name, ?fly, ?slag)";
  d.고치기 = "UPDATE siment SET sno = ?code, siment = ?name, fly = ?fly, slag = ?slag WHERE LTRIM(RTRIM(sno)) = ?code";
  d.지우기조건 = "LTRIM(RTRIM(sno)) = ?code";
  return d;
}

// With 코드제안::없음 none of the form's triggers proposes a code, so the operator types it.
자재정의 make혼화제() {
  자재정의 d;
  d.폼 = S("honhwa");
  d.캡션 = S("혼화제관리");
  d.메뉴 = S("혼화제정보관리");
  d.코드필드 = S("hno");
  d.이름필드 = S("honhwa");
  d.이름길이 = 20;
  d.머리글 = {S("코드"), S("혼화제종류")};
  d.코드라벨 = S("혼화제코드");
  d.제안 = 코드제안::없음;
  d.읽는커서 = S("vhonhwa");
  d.목록커서 = S("vhonhwa1");
  d.테이블 = "honhwa";
  d.목록조건 = "LTRIM(RTRIM(hno)) <> ''";
  d.목록순서 = "hno";
  d.넣기 = "INSERT INTO honhwa (hno, honhwa) VALUES (?code, ?name)";
  d.고치기 = "UPDATE honhwa SET hno = ?code, honhwa = ?name WHERE LTRIM(RTRIM(hno)) = ?code";
  d.지우기조건 = "LTRIM(RTRIM(hno)) = ?code";
  return d;
}

// A code is proposed only on Enter in the code box, and none follows a save. 선택시코드칸 makes a row
// change in pick mode ask for the focus on the grid's code cell.
자재정의 make플라이애쉬() {
  자재정의 d;
  d.폼 = S("FLY");
  d.캡션 = S("fly/slag 관리");
  d.메뉴 = S("혼화재정보관리");
  d.코드필드 = S("fno");
  d.이름필드 = S("fly");
  d.이름길이 = 50;
  d.머리글 = {S("코드"), S("fly/slag 종류")};
  d.코드라벨 = S("fly/slag코드");
  d.제안 = 코드제안::코드칸엔터;
  d.읽는커서 = S("vfly");
  d.목록커서 = S("vfly1");
  d.선택시코드칸 = true;
  d.테이블 = "fly";
  d.목록조건 = "LTRIM(RTRIM(fno)) <> ''";
  d.목록순서 = "fno";
  d.넣기 = "INSERT INTO fly (fno, fly) VALUES (?code, ?name)";
  d.고치기 = "UPDATE fly SET fno = ?code, fly = ?name WHERE LTRIM(RTRIM(fno)) = ?code";
  d.지우기조건 = "LTRIM(RTRIM(fno)) = ?code";
  return d;
}

}  // namespace

namespace 자재 {

// The static object is built once and lives until the program ends, which matters because 자재관리작업
// keeps only a reference to it.
const 자재정의& 골재() {
  static const 자재정의 d = make골재();
  return d;
}
const 자재정의& 시멘트() {
  static const 자재정의 d = make시멘트();
  return d;
}
const 자재정의& 혼화제() {
  static const 자재정의 d = make혼화제();
  return d;
}
const 자재정의& 플라이애쉬() {
  static const 자재정의 d = make플라이애쉬();
  return d;
}

// The pointers lead to the same objects the four functions return, so entries can be compared by
// address.
const std::vector<const 자재정의*>& 전부() {
  static const std::vector<const 자재정의*> all{&골재(), &시멘트(), &플라이애쉬(), &혼화제()};
  return all;
}

// The match is exact, including case: "FLY" finds its kind, while "fly" gives nullptr, which
// callers must expect.
const 자재정의* 폼으로(const QString& form) {
  for (const 자재정의* d : 전부())
    if (d->폼 == form) return d;
  return nullptr;
}

}  // namespace 자재
