#pragma once
// The day's totals of the dispatch console: shipped volume and trucks by plant
// for the totals bar, shipped, planned and remaining volume and the rate by
// customer class for the class page. Only counted tickets (status neither 1
// nor 5) add to any total.

#include <QString>
#include <array>

#include "app/db/cursor.h"

namespace 일집계 {

// Customer class of a code by its first character: "2" public, "1" or any
// character that sorts before it (blank, "0") private, "3" individual, "4"
// private contract; any other character belongs to no class.
enum class 구분 { 관수, 수의, 민수, 개인, 없음 };
inline constexpr int k구분수 = 4;  // the four classes, in the class page's row order
구분 고객구분(const QString& scode);
QString 구분이름(구분 c);  // "관수", "수의", "민수", "개인"

// Plant of a ticket for the totals bar and the truck count: only codes "1" and
// "2"; 0 for every other code (mortar tickets "3" and "4" included).
int 상자호기(const QString& bno);
// Plant of a ticket for the class totals: odd numeric value plant 1, even
// (also 0 and blank) plant 2, so mortar tickets count with their plant.
int 구분호기(const QString& bno);

// shipped ÷ planned × 100 to one decimal, halves away from zero; 0 when the
// planned volume is 0 or less.
double 출하율(double shipped, double planned);

struct 구분합계 {
  double 예정 = 0;
  std::array<double, 3> 출하{};  // [1] plant 1, [2] plant 2
  double 출하합() const { return 출하[1] + 출하[2]; }
  double 잔량 = 0;
  double 율 = 0;
};

struct 결과 {
  std::array<double, 3> 호기량{};  // totals bar "1호", "2호"
  std::array<int, 3> 호기대수{};
  std::array<구분합계, k구분수> 구분{};  // indexed by 구분
  구분합계 총계;                         // the row "총계" of the class page
  double tot_ye = 0, tot_ch = 0, tot_jan = 0;
  int 대수 = 0;
};

// Totals of the day's tickets (the ticket shape) and schedules (the schedule
// shape, every row: a filter of the schedule grid does not change them).
결과 집계(const Cursor& tickets, const Cursor& schedules);

// The stored remaining volume `jan` of the schedules that the grid shows.
double 잔량합(const Cursor& shownSchedules);

}  // namespace 일집계
