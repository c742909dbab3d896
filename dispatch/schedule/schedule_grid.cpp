/*
 * Describes the schedule grid as plain data: a fixed column table, the text of a cell and the
 * background of a row. The table is indexed from 0, while the text function takes column numbers
 * from 1.
 */
#include "dispatch/schedule/schedule_grid.h"

namespace 예정격자 {

const std::array<열, kColumns>& 열들() {
  // The order is tied to the case numbers in 글: the entry at index 10 is column 11, the planned
  // volume. An entry without a fourth value is left-aligned.
  static const std::array<열, kColumns> columns{{
      {"code", "No", 24, true},    {"scode", "코드", 0},       {"saho", "거  래  처", 150}, {"hcode", "코드", 0},
      {"hyun", "현      장", 250}, {"hon", "종류", 0, true},   {"bcode", "코드", 45},       {"bhap", "규 격", 90},
      {"gol", "골재", 0},          {"simen", "시멘", 0},       {"ye", "예정량", 70, true},  {"ch", "출하량", 70, true},
      {"jan", "잔량", 70, true},   {"nuge", "차수", 35, true}, {"f_time", "막차", 0},       {"spc_time", "간격", 0},
      {"STA_TIME", "상태", 40},    {"remk", "연 락 처", 120},  {"jagup", "예정시간", 200},
  }};
  return columns;
}

QString 글(const 예정& row, int column) {
  switch (column) {
    case 1:
      return 예정번호::두자리(row.code);
    case 2:
      return row.scode;
    case 3:
      return row.saho;
    case 4:
      return row.hcode;
    case 5:
      return row.hyun;
    case 6:
      return QString::number(row.hon);
    case 7:
      return row.bcode;
    case 8:
      return row.bhap;
    case 9:
      return row.gol;
    case 10:
      return row.simen;
    case 11:
      // Volumes show two decimals, so 12.5 reads 12.50.
      return QString::number(row.ye, 'f', 2);
    case 12:
      return QString::number(row.ch, 'f', 2);
    case 13:
      return QString::number(row.jan, 'f', 2);
    case 14:
      return QString::number(row.nuge);
    case 15:
      return row.f_time;
    case 16:
      return row.spc_time;
    case 17:
      return row.상태글();
    case 18:
      return row.remk.trimmed();
    case 19:
      return row.jagup.trimmed();
    default:
      return {};
  }
}

색 행색(const 예정& row, bool highlighted) {
  // Tested first, so a finished schedule turns grey while it is highlighted.
  if (highlighted) return 회색;
  if (row.완료()) return 청록;
  return 흰색;
}

}  // namespace 예정격자
